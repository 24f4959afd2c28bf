/*
 * ponte — the bridge: two halves that swing open under a character too big
 * for it, platform bands that move away while it is open, and a trigger
 * body that tells the character to report its size changes here.
 *
 * The character has two figures (a box and a circle) and each starts its own
 * collision with the trigger. The bridge counts those touches in "toques" and
 * keeps a single entry in the character's "avisar tamanho" list while any of
 * them lasts: one entry per touch would leave a stale one behind when the
 * other ends, and a later size change anywhere would open the bridge from
 * afar.
 */
#include "content/conteudo_interno.h"
#include "data/dados.h"
#include "core/engine.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "time/tempo.h"
#include "video/video.h"

static const int32_t PONTE_AFASTAR = 50000;
static const int32_t PONTE_GIRO = 500;
static const int32_t PONTE_ABERTA = 1500;
static const char *const pontePlataformas[3] = {"plataforma1", "plataforma2", "plataforma3"};

static uint32_t PONTE_metade(uint32_t e, uint32_t img, int32_t dx, int32_t deslocamento)
{
    uint32_t m = entidades_criarEntidade(conteudoVazio, CONTEUDO_corpo(e, FISICA_CORPO_X) + dx,
                                         CONTEUDO_corpo(e, FISICA_CORPO_Y) + 100);
    uint32_t i = CONTEUDO_criarImpressao(img, m, 11000);
    CONTEUDO_mudarImpressao(i, VIDEO_IMPRESSAO_X, deslocamento);
    CONTEUDO_mudarImpressao(i, VIDEO_IMPRESSAO_Y, -1000);
    fisica_anexarFigura(m, fisica_criarRetangulo(7000, 2000), deslocamento, -1000);
    CONTEUDO_mudarCorpo(m, FISICA_CORPO_ESCALA_X, 100);
    CONTEUDO_mudarCorpo(m, FISICA_CORPO_ESCALA_Y, 100);
    return m;
}

/* Swings one half to `alvo` over 500 ms; the half's previous swing goes, so
 * two never pull at once and a bridge holds at most one config per half. */
static void PONTE_girar(uint32_t e, const char *lado, const char *giro, int32_t alvo)
{
    uint32_t anterior = (uint32_t)CONTEUDO_var(e, giro);
    if (anterior)
        engine_destruirConfig(ENGINE_MODULO_FISICA, 1, anterior);
    uint32_t metade = (uint32_t)CONTEUDO_var(e, lado);
    CONTEUDO_mudarVar(e, giro, (int32_t)CONTEUDO_configurarCorpo(metade, PONTE_GIRO, FISICA_CORPO_ROTACAO, alvo));
}

static void PONTE_moverPlataformas(uint32_t e, int32_t dy)
{
    for (const char *nome : pontePlataformas) {
        uint32_t s = (uint32_t)CONTEUDO_var(e, nome);
        CONTEUDO_mudarCorpo(s, FISICA_CORPO_Y, CONTEUDO_corpo(s, FISICA_CORPO_Y) + dy);
    }
}

void *CONTEUDO_ponte_iniciar(uint32_t e)
{
    uint32_t img = video_abrirImagem(dados_pegarTexto(e, "imagem"), 1, 1);

    CONTEUDO_mudarVar(e, "lado esquerdo", (int32_t)PONTE_metade(e, img, 100, -1000));
    CONTEUDO_mudarVar(e, "lado direito", (int32_t)PONTE_metade(e, img, 1300, -6000));

    uint32_t sensores[3];
    CONTEUDO_criarPlataformas(e, sensores);
    fisica_anexarFigura(sensores[2], fisica_criarRetangulo(1400, 100), 0, -100);
    uint32_t fina = fisica_criarRetangulo(1400, 50);
    fisica_anexarFigura(sensores[1], fina, 0, -50);
    fisica_anexarFigura(sensores[0], fina, 0, -20);
    for (int s = 0; s < 3; s++)
        CONTEUDO_mudarVar(e, pontePlataformas[s], (int32_t)sensores[s]);

    fisica_anexarFigura(e, fisica_criarRetangulo(800, 100), 300, -100);
    fisica_tratarColisoes(e, e, "colisao");
    CONTEUDO_mudarVar(e, "pronto", 'S');
    return nullptr;
}

void *CONTEUDO_ponte_colisao(uint32_t e)
{
    CONTEUDO_cancelarColisao();
    uint32_t outro = CONTEUDO_outroCorpo(e);
    if (!CONTEUDO_ehJogador(outro))
        return nullptr;
    int32_t toques = CONTEUDO_var(e, "toques");
    if (fisica_iniciandoColisao() == 'S') {
        if (toques == 0) {
            CONTEUDO_mudarVar(e, "personagem", (int32_t)outro);
            uint32_t n = CONTEUDO_tamanhoLista(outro, "avisar tamanho");
            CONTEUDO_mudarVar(e, "pos", (int32_t)(n + 1));
            CONTEUDO_mudarElem(outro, "avisar tamanho", n + 1, (int32_t)e);
        }
        CONTEUDO_mudarVar(e, "toques", toques + 1);
        entidades_entidade_chamarFuncao(e, "mudou_tamanho");
    } else if (fisica_terminandoColisao() == 'S' && toques > 0) {
        CONTEUDO_mudarVar(e, "toques", toques - 1);
        if (toques == 1)
            dados_destruirVariavel(outro, "avisar tamanho", 1, (uint32_t)CONTEUDO_var(e, "pos"));
    }
    return nullptr;
}

void *CONTEUDO_ponte_mudou_tamanho(uint32_t e)
{
    uint32_t p = (uint32_t)CONTEUDO_var(e, "personagem");
    uint32_t c = (uint32_t)CONTEUDO_var(p, "tamanho");
    if (CONTEUDO_var(e, "pronto") != 'S' || !CONTEUDO_ehJogador(p) || !((uint32_t)CONTEUDO_var(e, "tamanho") < c))
        return nullptr;
    CONTEUDO_mudarVar(e, "pronto", 'N');
    PONTE_moverPlataformas(e, -PONTE_AFASTAR);
    PONTE_girar(e, "lado esquerdo", "giro esquerdo", 900);
    PONTE_girar(e, "lado direito", "giro direito", -900);
    tempo_criarEvento(e, "voltar", PONTE_ABERTA);
    return nullptr;
}

void *CONTEUDO_ponte_voltar(uint32_t e)
{
    CONTEUDO_mudarVar(e, "pronto", 'S');
    PONTE_moverPlataformas(e, PONTE_AFASTAR);
    PONTE_girar(e, "lado esquerdo", "giro esquerdo", 0);
    PONTE_girar(e, "lado direito", "giro direito", 0);
    return nullptr;
}
