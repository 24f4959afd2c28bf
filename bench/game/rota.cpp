/*
 * olvo-rota — plays a replay through the real game and prints the hero's
 * path: one line every N ms of game time (default 100) with its position,
 * velocity, size, ground contacts and sprite column, plus a line for every
 * game-over entity and the end zone firing. The tool routes and frame sizes
 * are tuned with; run it under Xvfb from the build folder (recursos.dad).
 *
 *   olvo-rota REPLAY [every-ms]
 */
#include "content/conteudo_interno.h"
#include "jogo/argumentos.h"
#include "core/engine.h"
#include "data/dados.h"
#include "jogo/jogo.h"
#include "physics/fisica.h"
#include "time/tempo.h"
#include "video/video.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <cstdio>
#include <cstdlib>

static uint32_t rotaPasso = 100, rotaProxima = 0;
static int32_t rotaGameover = 0, rotaTamanho = 0;

static int32_t ROTA_var(uint32_t e, const char *n) { return dados_pegarVariavel(e, n, 0); }

static bool ROTA_quadro(void *)
{
    const uint32_t agora = tempo_tempoAtual();
    const uint32_t p = (uint32_t)ROTA_var((uint32_t)ROTA_var(0, "jogador"), "personagem");
    const int32_t t = ROTA_var(p, "tamanho");
    if (t != rotaTamanho) {
        printf("%6u tamanho %d -> %d\n", agora, rotaTamanho, t);
        rotaTamanho = t;
    }
    /* A game over shows as the white screen fading in again after the intro. */
    const int32_t branco = engine_propriedade_pegarValor(3, 1, VIDEO_IMPRESSAO_TRANSPARENCIA,
                                                         (uint32_t)ROTA_var(0, "anm branco"), nullptr);
    if (agora > 15000 && branco < 1000 && !rotaGameover) {
        rotaGameover = 1;
        printf("%6u tela branca voltando (fim ou game over)\n", agora);
    }
    if (agora >= rotaProxima) {
        rotaProxima = agora + rotaPasso;
        printf("%6u x %6d y %6d vx %6d vy %6d t %d plat %d/%d/%d col %2d andando %c pulando %c\n", agora,
               engine_propriedade_pegarValor(2, 1, FISICA_CORPO_X, p, nullptr),
               engine_propriedade_pegarValor(2, 1, FISICA_CORPO_Y, p, nullptr),
               engine_propriedade_pegarValor(2, 1, FISICA_CORPO_VELOCIDADE_X, p, nullptr),
               engine_propriedade_pegarValor(2, 1, FISICA_CORPO_VELOCIDADE_Y, p, nullptr), t,
               dados_pegarVariavel(0, "plataformas", 1, 1), dados_pegarVariavel(0, "plataformas", 1, 2),
               dados_pegarVariavel(0, "plataformas", 1, 3),
               engine_propriedade_pegarValor(3, 1, VIDEO_ANIMACAO_QUADROX, (uint32_t)ROTA_var(p, "animacao"), nullptr),
               (char)ROTA_var(p, "andando"), (char)ROTA_var(p, "pulando"));
    }
    fflush(stdout);
    return true;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "uso: olvo-rota GRAVACAO [ms entre linhas]\n");
        return 2;
    }
    if (argc > 2)
        rotaPasso = (uint32_t)atoi(argv[2]);
    _jogo_gravacao g;
    const std::string erro = jogo_lerGravacao(argv[1], &g);
    if (!erro.empty()) {
        fprintf(stderr, "%s\n", erro.c_str());
        return 1;
    }
    _jogo_argumentos a = {'N', 'N', 'N', nullptr, nullptr, 'N', nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr};
    sf::RenderWindow janela;
    _jogo_conducao c = {&g, false, nullptr, ROTA_quadro, nullptr};
    return jogo_conduzir(&a, &janela, &c) < 0 ? 1 : 0;
}
