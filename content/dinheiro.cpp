/*
 * dinheiro — money: a picture with a sensor that follows it. A character of
 * size 1 or 2 that touches it grows; the money leaves the playing area for
 * 30 s (it and its sensor move 300000 to the left) and then comes back.
 */
#include "content/conteudo_interno.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "time/tempo.h"
#include "video/video.h"

static const int32_t DINHEIRO_FORA = 300000;
static const int32_t DINHEIRO_AUSENCIA = 30000;

void *CONTEUDO_dinheiro_inicio(uint32_t e)
{
    uint32_t i = CONTEUDO_criarImpressao(video_abrirImagem("dinheiro.png", 1, 1), e, 11000);

    uint32_t s = CONTEUDO_criarSensorSeguidor(e);
    fisica_anexarFigura(s,
                        fisica_criarRetangulo(CONTEUDO_impressao(i, VIDEO_IMPRESSAO_LARGURA) / 10,
                                              CONTEUDO_impressao(i, VIDEO_IMPRESSAO_ALTURA) / 10),
                        0, 0);
    CONTEUDO_mudarVar(e, "sensor", (int32_t)s);
    fisica_tratarColisoes(e, s, "colisao");

    CONTEUDO_mudarCorpo(e, FISICA_CORPO_ESCALA_X, 100);
    CONTEUDO_mudarCorpo(e, FISICA_CORPO_ESCALA_Y, 100);
    CONTEUDO_mudarCorpo(e, FISICA_CORPO_DINAMICO, 'N');
    CONTEUDO_mudarVar(e, "pronto", 'S');
    return nullptr;
}

void *CONTEUDO_dinheiro_colisao(uint32_t e)
{
    if (fisica_iniciandoColisao() != 'S' || CONTEUDO_var(e, "pronto") != 'S')
        return nullptr;
    CONTEUDO_cancelarColisao();
    uint32_t outro = CONTEUDO_outroCorpo((uint32_t)CONTEUDO_var(e, "sensor"));
    if (CONTEUDO_ehJogador(outro) && (uint32_t)CONTEUDO_var(outro, "tamanho") <= 2 && !CONTEUDO_terminou()) {
        CONTEUDO_mudarCorpo(e, FISICA_CORPO_X, CONTEUDO_corpo(e, FISICA_CORPO_X) - DINHEIRO_FORA);
        entidades_entidade_chamarFuncao(outro, "crescer");
        CONTEUDO_mudarVar(e, "pronto", 'N');
        tempo_criarEvento(e, "voltar", DINHEIRO_AUSENCIA);
    }
    return nullptr;
}

void *CONTEUDO_dinheiro_voltar(uint32_t e)
{
    CONTEUDO_mudarVar(e, "pronto", 'S');
    CONTEUDO_mudarCorpo(e, FISICA_CORPO_X, CONTEUDO_corpo(e, FISICA_CORPO_X) + DINHEIRO_FORA);
    return nullptr;
}
