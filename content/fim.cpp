/*
 * fim — the end zone: a wide strip whose first touch by the character shows
 * the end screen.
 */
#include "content/conteudo.h"
#include "content/conteudo_interno.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "time/tempo.h"

void *CONTEUDO_fim_inicio(uint32_t e)
{
    fisica_anexarFigura(e, fisica_criarRetangulo(10000, 700), 0, 0);
    fisica_tratarColisoes(e, e, "colisao");
    return nullptr;
}

void *CONTEUDO_fim_colisao(uint32_t e)
{
    if (fisica_iniciandoColisao() != 'S')
        return nullptr;
    CONTEUDO_cancelarColisao();
    uint32_t outro = CONTEUDO_outroCorpo(e);
    /* A game over already begun keeps its screen: no end picture over it. */
    if (CONTEUDO_ehJogador(outro) && CONTEUDO_var(e, "terminou") != 'S' && !CONTEUDO_terminou()) {
        CONTEUDO_mudarVar(e, "terminou", 'S');
        entidades_entidade_chamarFuncao(e, "fim");
    }
    return nullptr;
}

void *CONTEUDO_fim_fim(uint32_t e)
{
    (void)e;
    conteudoTelasFim = tempo_tempoAtual();
    if (conteudoTelas) {
        /* The shell takes the time; any level but the last goes on to its screen. */
        conteudoTelasPedido = CONTEUDO_PEDIDO_CHEGADA;
        if (!conteudoTelasUltima)
            return nullptr;
    }
    CONTEUDO_telaFinal(1000, "img fim");
    return nullptr;
}
