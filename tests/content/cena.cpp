/*
 * cena — the fresh-process runner, accessors and the stand-in hero of the
 * content tests (see cena.h).
 */
#include "tests/content/cena.h"

#include "content/conteudo_interno.h"
#include "core/engine.h"
#include "data/dados.h"
#include "entities/entidades.h"
#include "entities/entidades_interno.h"
#include "physics/fisica.h"
#include "physics/fisica_interno.h"
#include "time/tempo.h"
#include "video/video.h"
#include "video/video_interno.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

// Buffered output is flushed before the fork; otherwise the child would write a second copy of it.
bool emProcessoNovo(const std::function<void()> &cenario)
{
    fflush(stdout);
    fflush(stderr);
    pid_t pid = fork();
    if (pid == 0) {
        cenario();
        fflush(stdout);
        fflush(stderr);
        // _exit skips atexit handlers and static destructors, so the child ends without tearing
        // down the modules it inherited. The exit code carries HasFailure, which covers the
        // child's own failed expectations.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal or crashing does not count as WIFEXITED, so it reports false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int32_t corpo(uint32_t e, uint32_t p) { return engine_propriedade_pegarValor(2, 1, p, e, nullptr); }
void mudarCorpo(uint32_t e, uint32_t p, int32_t v) { engine_propriedade_mudarValor(2, 1, p, e, v); }
int32_t impressao(uint32_t i, uint32_t p) { return engine_propriedade_pegarValor(3, 1, p, i, nullptr); }

/* ---- stand-in hero ----------------------------------------------------------- */

int heroiPisou = 0, heroiSaiu = 0;
// The model is created lazily on first use; each scenario's child process starts from the parent's
// value.
static uint32_t heroiModelo = 0;
// Holds the circle of the most recently created hero only, so HEROI_colisao counts just that
// hero's circle.
static uint32_t heroiRoda = 0;

static void *HEROI_avisar(uint32_t e)
{
    // Walks the "avisar tamanho" list from its last 1-based entry down to the first; with size 0
    // the loop does not run.
    for (uint32_t k = dados_variavel_pegarTamanho(e, "avisar tamanho", 0); k >= 1; k--)
        entidades_entidade_chamarFuncao((uint32_t)dados_pegarVariavel(e, "avisar tamanho", 1, k), "mudou_tamanho");
    return nullptr;
}

static void *HEROI_crescer(uint32_t e)
{
    uint32_t t = (uint32_t)dados_pegarVariavel(e, "tamanho", 0);
    // Growth stops at 3: a hero of size 3 neither changes nor notifies.
    if (t <= 2) {
        dados_mudarVariavel(e, "tamanho", (int32_t)t + 1, 0);
        HEROI_avisar(e);
    }
    return nullptr;
}

static void *HEROI_diminuir(uint32_t e)
{
    uint32_t t = (uint32_t)dados_pegarVariavel(e, "tamanho", 0);
    // Size never drops below 1, and nothing is notified when it stays.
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
    // The "plataforma" flag is indexed by the hero's current size, and either body may be the
    // platform, so both are checked.
    if (dados_pegarVariavel(a, "plataforma", 1, t) != 'S' && dados_pegarVariavel(b, "plataforma", 1, t) != 'S')
        return nullptr;
    /* The circle is what it stands on; the box may graze the thickest band. */
    if (fisica_colisao_comFigura(n, e, heroiRoda) != 'S')
        return nullptr;
    // Begin and end are tested separately, so an event that is neither changes no counter.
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
    uint32_t caixa = fisica_criarRetangulo(200, 300), roda = fisica_criarCirculo(100);
    heroiRoda = roda;
    fisica_anexarFigura(e, caixa, -100, -300);
    fisica_anexarFigura(e, roda, -100, -100);
    /* Fully damped, as the real hero's: what lands stays. */
    engine_propriedade_mudarValor(2, 2, FISICA_FIGURA_AMORTECIMENTO, caixa, 1000);
    engine_propriedade_mudarValor(2, 2, FISICA_FIGURA_AMORTECIMENTO, roda, 1000);
    mudarCorpo(e, FISICA_CORPO_MASSA, 1000);
    mudarCorpo(e, FISICA_CORPO_PODE_RODAR, 'N');
    mudarCorpo(e, FISICA_CORPO_DINAMICO, 'S');
    // Routes the hero's own collisions to its "colisao" function.
    fisica_tratarColisoes(e, e, "colisao");
    dados_mudarVariavel(e, "jogador", 'S', 0);
    dados_mudarVariavel(e, "tamanho", tamanho, 0);
    return e;
}

uint32_t corpos_vivos()
{
    uint32_t n = 0;
    // Body numbers run from 1 to the vector's size; removed bodies do not report 'S'.
    uint32_t limite = engine_vetorPonteiro_pegarTamanho(ENGINE_MODULO_FISICA, fisicaCorpos);
    for (uint32_t b = 1; b <= limite; b++)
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
    // Layer camada sits at slot camada + 1; a missing layer counts 0 impressions.
    auto *c = (_video_camada *)engine_vetorPonteiro_pegarPonteiro(ENGINE_MODULO_VIDEO, videoCamadas, camada + 1);
    return c ? engine_vetorInteiro_pegarTamanho(ENGINE_MODULO_VIDEO, c->impressoes) : 0;
}

uint32_t personagem_criar(int32_t x, int32_t y)
{
    uint32_t p = entidades_criarEntidade(conteudoPersonagem, x, y);
    dados_mudarTexto(p, "recurso", "personagem.png");
    dados_mudarVariavel(p, "linhas", 9, 0);
    dados_mudarVariavel(p, "força", 100, 0);
    dados_mudarVariavel(p, "jogador", 'S', 0);
    entidades_entidade_chamarFuncao(p, "iniciar");
    return p;
}

uint32_t heroi_preparar(Heroi tipo, int32_t tamanho)
{
    // Held far from the level so it touches nothing while it is made static.
    const int32_t longe = -200000;
    uint32_t h;
    if (tipo == FIGURANTE) {
        h = heroi_criar(0, longe, tamanho);
        // Stays static until heroi_soltar makes it dynamic again.
        mudarCorpo(h, FISICA_CORPO_DINAMICO, 'N');
        return h;
    }
    h = personagem_criar(0, longe);
    mudarCorpo(h, FISICA_CORPO_DINAMICO, 'N');
    // 1100 ms covers the first size arriving at 1000 ms; each growth then gets 700 ms. Size 3
    // takes 1100 + 2 * 700 = 2500 ms, and sizes 1 or less skip the loop.
    cena_passar(1100);
    for (int32_t t = 1; t < tamanho; t++) {
        entidades_entidade_chamarFuncao(h, "crescer");
        cena_passar(700);
    }
    return h;
}

void heroi_soltar(uint32_t h, int32_t x, int32_t y)
{
    mudarCorpo(h, FISICA_CORPO_X, x);
    mudarCorpo(h, FISICA_CORPO_Y, y);
    // Zeroing the velocity makes it fall from rest; it is made dynamic only after its place is
    // set.
    mudarCorpo(h, FISICA_CORPO_VELOCIDADE_X, 0);
    mudarCorpo(h, FISICA_CORPO_VELOCIDADE_Y, 0);
    mudarCorpo(h, FISICA_CORPO_DINAMICO, 'S');
}

const char *heroi_nome(Heroi tipo) { return tipo == FIGURANTE ? "stand-in" : "character"; }

void telas_preparar()
{
    uint32_t branco = video_criarAnimacao(video_abrirImagem("branco.png", 1, 1));
    engine_propriedade_mudarValor(3, 1, VIDEO_IMPRESSAO_CAMADA, branco, 30000);
    engine_propriedade_mudarValor(3, 1, VIDEO_IMPRESSAO_LARGURA, branco, 6400);
    engine_propriedade_mudarValor(3, 1, VIDEO_IMPRESSAO_ALTURA, branco, 3600);
    engine_propriedade_mudarValor(3, 1, VIDEO_IMPRESSAO_TRANSPARENCIA, branco, 1000);
    // The handles are kept in entity 0's variables, where the ending screens read them.
    dados_mudarVariavel(0, "anm branco", (int32_t)branco, 0);
    dados_mudarVariavel(0, "img fim", (int32_t)video_abrirImagem("fim.png", 1, 1), 0);
    dados_mudarVariavel(0, "img game over", (int32_t)video_abrirImagem("game over.png", 1, 1), 0);
}

uint32_t impressao_daCamada(uint32_t camada, uint32_t k)
{
    auto *c = (_video_camada *)engine_vetorPonteiro_pegarPonteiro(ENGINE_MODULO_VIDEO, videoCamadas, camada + 1);
    // k is 1-based; a missing layer yields 0.
    return c ? (uint32_t)engine_vetorInteiro_pegarNumero(ENGINE_MODULO_VIDEO, c->impressoes, k) : 0;
}

void cena_ate(uint32_t instante)
{
    // Steps are at most 10 ms, and the last is shortened to land exactly on the instant: from 1003
    // to 1025 the frames are 10, 10 and 2. An instant already reached runs no frame.
    while (tempo_tempoAtual() < instante)
        cena_quadro(std::min<uint32_t>(10, instante - tempo_tempoAtual()));
}
