/*
 * reproducao — playing a recorded game: the frame lengths come from the
 * recording through the simulated clock and the events through the input
 * module's scripted source, so frame n of the replay gets exactly the ticks
 * and the deliveries frame n of the recorded game got.
 */
#include "jogo/jogo.h"
#include "jogo/nivel.h"
#include "jogo/opcoes.h"
#include "jogo/telas.h"

#include "content/fases.h"
#include "content/nivel.h"

#include "content/conteudo.h"
#include "core/engine.h"
#include "data/dados.h"
#include "input/entrada.h"
#include "physics/fisica.h"
#include "video/video.h"
#include "time/tempo.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

struct _jogo_reproducao {
    const _jogo_conducao *c;
    size_t trecho;      /* run being played */
    uint32_t restantes; /* frames left in it */
    uint64_t quadro;    /* frames played */
    uint64_t ms;        /* game time played */
    std::chrono::steady_clock::time_point inicio;
};

bool JOGO_antes(void *ctx)
{
    _jogo_reproducao *r = (_jogo_reproducao *)ctx;
    const _jogo_gravacao *g = r->c->gravacao;
    while (r->restantes == 0) {
        if (r->trecho >= g->trechos.size())
            return false;
        r->restantes = g->trechos[r->trecho++].quadros;
    }
    r->restantes--;
    const uint32_t d = g->trechos[r->trecho - 1].decorrido;
    if (r->c->tempoReal) {
        /* Keep the game no faster than the wall clock, as it was recorded. */
        const auto alvo = r->inicio + std::chrono::milliseconds(r->ms);
        std::this_thread::sleep_until(alvo);
    }
    if (d > 1000) {
        /* The clock counts a gap of more than a second as one second plus
           the change of its sub-second part, which depends on where the
           second started; measured from a fresh origin at 0 the gap reads
           back exactly as recorded. */
        tempo_usarRelogioSimulado(0);
    }
    tempo_avancarSimulado((uint64_t)d * 1000u);
    r->ms += d;
    return true;
}

void JOGO_depois(void *ctx, uint32_t)
{
    _jogo_reproducao *r = (_jogo_reproducao *)ctx;
    r->quadro++;
    if (r->c->aoQuadro && !r->c->aoQuadro(r->c->ctx))
        r->restantes = 0, r->trecho = r->c->gravacao->trechos.size();
}

} // namespace

static std::string jogoEstadoFinal;

const std::string &jogo_estadoFinal(void) { return jogoEstadoFinal; }

/* What the player sees: a menu of the shell when one is open, else the game's own screen. */
static const char *JOGO_nomeDaTela(void)
{
    const char *menu = jogo_telas_nomeDaTela();
    return menu ? menu : conteudo_nomeDaTela();
}

std::string jogo_descreverEstado(void)
{
    const uint32_t p = (uint32_t)dados_pegarVariavel((uint32_t)dados_pegarVariavel(0, "jogador", 0), "personagem", 0);
    auto corpo = [p](uint32_t q) { return engine_propriedade_pegarValor(ENGINE_MODULO_FISICA, 1, q, p, nullptr); };
    char linha[256];
    snprintf(linha, sizeof linha, "tempo %u personagem %d %d velocidade %d %d tamanho %d branco %d tela %s",
             tempo_tempoAtual(), corpo(FISICA_CORPO_X), corpo(FISICA_CORPO_Y), corpo(FISICA_CORPO_VELOCIDADE_X),
             corpo(FISICA_CORPO_VELOCIDADE_Y), dados_pegarVariavel(p, "tamanho", 0),
             engine_propriedade_pegarValor(ENGINE_MODULO_VIDEO, 1, VIDEO_IMPRESSAO_TRANSPARENCIA,
                                           (uint32_t)dados_pegarVariavel(0, "anm branco", 0), nullptr),
             JOGO_nomeDaTela());
    /* The level by its place in the list (0: a level file not in it). */
    const int fase = jogo_telas_ligadas() ? jogo_telas_fase() : conteudo_fases_procurar(conteudo_nivel_hash());
    return std::string(linha) + " fase " + std::to_string(fase);
}

int64_t jogo_conduzir(const _jogo_argumentos *a, sf::RenderWindow *janela, const _jogo_conducao *c)
{
    srand(c->gravacao->semente);
    (void)rand();
    jogo_nivel_esperarGravacao(c->gravacao);
    jogo_telas_escolher(a, c->gravacao);
    jogo_opcoes_usarGravacao(c->gravacao);
    const bool comecou = jogo_iniciar(a, janela);
    jogo_nivel_esperarGravacao(nullptr);
    if (!comecou) {
        jogo_finalizar(false);
        return -1;
    }
    /* Start-up took its own wall time; the recording's first frame says how
       much of it the game counted. */
    tempo_usarRelogioSimulado(0);
    entrada_usarRoteiro();
    jogo_telas_mudarGravador(nullptr);
    for (const entrada_evento &e : c->gravacao->eventos)
        entrada_roteiro_adicionar(&e);

    _jogo_reproducao r = {c, 0, 0, 0, 0, std::chrono::steady_clock::now()};
    _jogo_laco laco = {JOGO_antes, JOGO_depois, &r, c->medidas};
    jogo_rodar(janela, &laco);
    jogoEstadoFinal = jogo_descreverEstado();
    jogo_finalizar(true);
    return (int64_t)r.quadro;
}
