/*
 * pato — the duck: a picture, a small sensor at its feet and a wide
 * rectangle below it. The first touch of the character ends the game.
 */
#include "content/conteudo_interno.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "video/video.h"

void *CONTEUDO_pato_inicio(uint32_t e)
{
    uint32_t s = entidades_criarEntidade(conteudoSensor, CONTEUDO_corpo(e, FISICA_CORPO_X),
                                         CONTEUDO_corpo(e, FISICA_CORPO_Y));
    fisica_anexarFigura(s, fisica_criarRetangulo(1400, 700), 0, 700);
    fisica_anexarFigura(e, fisica_criarRetangulo(14000, 1000), 0, 15000);
    CONTEUDO_mudarVar(e, "sensor", (int32_t)s);
    fisica_tratarColisoes(e, s, "colisao");
    CONTEUDO_criarImpressao(video_abrirImagem("pato1.png", 1, 1), e, 30500);
    CONTEUDO_mudarCorpo(e, FISICA_CORPO_ESCALA_X, 100);
    CONTEUDO_mudarCorpo(e, FISICA_CORPO_ESCALA_Y, 100);
    return nullptr;
}

void *CONTEUDO_pato_colisao(uint32_t e)
{
    if (fisica_iniciandoColisao() != 'S' || CONTEUDO_var(e, "terminou") == 'S')
        return nullptr;
    CONTEUDO_cancelarColisao();
    uint32_t outro = CONTEUDO_outroCorpo((uint32_t)CONTEUDO_var(e, "sensor"));
    if (CONTEUDO_ehJogador(outro) && !CONTEUDO_terminou()) {
        CONTEUDO_mudarVar(e, "terminou", 'S');
        entidades_criarEntidade(conteudoGameover, 0, 0);
    }
    return nullptr;
}
