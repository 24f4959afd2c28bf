#include "tests/content/cena.h"

#include "audio/audio.h"
#include "content/conteudo.h"
#include "content/conteudo_interno.h"
#include "core/engine.h"
#include "data/dados.h"
#include "entities/entidades.h"
#include "entities/entidades_interno.h"
#include "physics/fisica.h"
#include "tests/video/memoria.h"
#include "time/tempo.h"
#include "video/video.h"
#include "video/video_interno.h"

#include <SFML/Graphics.hpp>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

bool emProcessoNovo(const std::function<void()> &cenario)
{
    fflush(stdout);
    fflush(stderr);
    pid_t pid = fork();
    if (pid == 0) {
        cenario();
        fflush(stdout);
        fflush(stderr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/* Stand-in pictures for images the art has not delivered: tiles are one
 * cell (700 px, a tenth of it on screen at the grids' scale), the rest a
 * plain size; each name its own colour so a pixel tells which was drawn. */
static std::string CENA_substituta(const char *nome)
{
    unsigned h = 0;
    for (const char *c = nome; *c; c++)
        h = h * 31 + (unsigned char)*c;
    sf::Color cor((sf::Uint8)(h & 0xFF), (sf::Uint8)((h >> 8) & 0xFF), (sf::Uint8)((h >> 16) & 0xFF));
    std::string n = nome;
    unsigned w = 300, a = 300;
    if (n[0] == 'S' || n == "GTM.png")
        w = a = 700;
    else if (n == "fundo.png" || n == "branco.png" || n == "fim.png" || n == "game over.png" || n == "logo.png")
        w = 640, a = 360;
    else if (n == "ponte.png" || n == "ponte2.png")
        w = 700, a = 200;
    sf::Image img;
    img.create(w, a, cor);
    return png_de(img);
}

std::string cena_imagem(const char *nome)
{
    std::ifstream f(std::string(OLVO_FONTE) + "/assets/" + nome, std::ios::binary);
    if (!f)
        return CENA_substituta(nome);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

static sf::InputStream *CENA_abrir(const char *nome) { return new FluxoMemoria(cena_imagem(nome)); }

static const char *CENA_soModelos(void)
{
    CONTEUDO_registrarModelos();
    return nullptr;
}

void cena_iniciar(bool nivel, bool janela)
{
    static sf::RenderWindow *j = new sf::RenderWindow();
    engine_iniciar(false);
    tempo_iniciar('N', 1000);
    tempo_usarRelogioSimulado(0);
    fisica_iniciar('N', 1000);
    video_iniciar('N', 'N', 'N', j);
    video_mudarAbridorRecurso(CENA_abrir);
    audio_iniciar('N');
    dados_iniciar('N');
    entidades_mudarRegistro(nivel ? conteudo_registrar_entidades : CENA_soModelos);
    entidades_iniciar('N');
    if (janela)
        video_criarJanela();
}

void cena_quadro(uint32_t ms)
{
    tempo_avancarSimulado((uint64_t)ms * 1000);
    uint32_t d = tempo_aguardar();
    dados_atualizar((int32_t)d);
    fisica_atualizar((int)d);
    video_atualizar((int32_t)d);
    audio_atualizar((int32_t)d);
}

void cena_passar(uint32_t ms)
{
    for (uint32_t t = 0; t < ms; t += 16)
        cena_quadro(16);
}

int32_t corpo(uint32_t e, uint32_t p) { return engine_propriedade_pegarValor(2, 1, p, e, nullptr); }
void mudarCorpo(uint32_t e, uint32_t p, int32_t v) { engine_propriedade_mudarValor(2, 1, p, e, v); }
int32_t impressao(uint32_t i, uint32_t p) { return engine_propriedade_pegarValor(3, 1, p, i, nullptr); }

/* ---- stand-in hero ----------------------------------------------------------- */

int heroiPisou = 0, heroiSaiu = 0;
static uint32_t heroiModelo = 0;

static void *HEROI_avisar(uint32_t e)
{
    for (uint32_t k = dados_variavel_pegarTamanho(e, "avisar tamanho", 0); k >= 1; k--)
        entidades_entidade_chamarFuncao((uint32_t)dados_pegarVariavel(e, "avisar tamanho", 1, k), "mudou_tamanho");
    return nullptr;
}

static void *HEROI_crescer(uint32_t e)
{
    uint32_t t = (uint32_t)dados_pegarVariavel(e, "tamanho", 0);
    if (t <= 2) {
        dados_mudarVariavel(e, "tamanho", (int32_t)t + 1, 0);
        HEROI_avisar(e);
    }
    return nullptr;
}

static void *HEROI_diminuir(uint32_t e)
{
    uint32_t t = (uint32_t)dados_pegarVariavel(e, "tamanho", 0);
    if (t > 1) {
        dados_mudarVariavel(e, "tamanho", (int32_t)t - 1, 0);
        HEROI_avisar(e);
    }
    return nullptr;
}

static void *HEROI_colisao(uint32_t e)
{
    uint32_t n = fisica_colisaoDoEvento();
    uint32_t t = (uint32_t)dados_pegarVariavel(e, "tamanho", 0);
    uint32_t a = fisica_colisao_pegarPrimeiroCorpo(n), b = fisica_colisao_pegarSegundoCorpo(n);
    if (dados_pegarVariavel(a, "plataforma", 1, t) != 'S' && dados_pegarVariavel(b, "plataforma", 1, t) != 'S')
        return nullptr;
    if (fisica_iniciandoColisao() == 'S')
        heroiPisou++;
    if (fisica_terminandoColisao() == 'S')
        heroiSaiu++;
    return nullptr;
}

uint32_t heroi_criar(int32_t x, int32_t y, int32_t tamanho)
{
    if (!heroiModelo) {
        heroiModelo = entidades_criarModelo(nullptr);
        entidades_modelo_criarFuncao(heroiModelo, "crescer", HEROI_crescer);
        entidades_modelo_criarFuncao(heroiModelo, "diminuir", HEROI_diminuir);
        entidades_modelo_criarFuncao(heroiModelo, "colisao", HEROI_colisao);
    }
    uint32_t e = entidades_criarEntidade(heroiModelo, x, y);
    /* A box over a circle, about the real hero's size-1 figures. */
    fisica_anexarFigura(e, fisica_criarRetangulo(200, 300), -100, -300);
    fisica_anexarFigura(e, fisica_criarCirculo(100), -100, -100);
    mudarCorpo(e, FISICA_CORPO_PODE_RODAR, 'N');
    mudarCorpo(e, FISICA_CORPO_DINAMICO, 'S');
    fisica_tratarColisoes(e, e, "colisao");
    dados_mudarVariavel(e, "jogador", 'S', 0);
    dados_mudarVariavel(e, "tamanho", tamanho, 0);
    return e;
}

uint32_t corpos_vivos()
{
    uint32_t n = 0;
    for (uint32_t b = 1; b < 100000; b++)
        n += fisica_existeCorpo(b) == 'S';
    return n;
}

std::vector<uint32_t> entidades_doModelo(uint32_t modelo)
{
    std::vector<uint32_t> r;
    uint32_t n = engine_vetorPersistente_pegarTamanho(ENGINE_MODULO_ENTIDADES, entidadesEntidades);
    for (uint32_t h = 1; h <= n; h++) {
        auto *e = (_entidades_entidade *)engine_vetorPersistente_pegarPonteiro(ENGINE_MODULO_ENTIDADES,
                                                                              entidadesEntidades, h);
        if (e && e->modelo == modelo)
            r.push_back(h + 1);
    }
    return r;
}

uint32_t impressoes_naCamada(uint32_t camada)
{
    auto *c = (_video_camada *)engine_vetorPonteiro_pegarPonteiro(ENGINE_MODULO_VIDEO, videoCamadas, camada + 1);
    return c ? engine_vetorInteiro_pegarTamanho(ENGINE_MODULO_VIDEO, c->impressoes) : 0;
}
