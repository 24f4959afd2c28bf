/*
 * fisica_esvaziar — a new game in the same process: every body but the
 * mouse pointer's, every figure and every collision record goes, and the
 * library's world is made afresh, so the next game steps exactly as a first
 * one would (same handles, an empty broadphase, no carried-over step time).
 * The module's clock goes on: configs are stamped with it, never reset.
 */
#include "physics/fisica.h"
#include "physics/fisica_interno.h"

#include "core/engine.h"

/* The entry of the collisions' name index, as the index keeps it. */
struct _fisica_entradaNome {
    void *valor;
    char *nome;
};

static void FISICA_esvaziarColisoes() {
    while (engine_vetorPonteiro_pegarTamanho(FISICA_MODULO, fisicaColisoesOrdenadas)) {
        _fisica_entradaNome *e =
            (_fisica_entradaNome *)engine_vetorPonteiro_pegarPonteiro(FISICA_MODULO, fisicaColisoesOrdenadas, 1);
        if (!e || engine_vetorPonteiro_indice_removerPonteiro(FISICA_MODULO, fisicaColisoesOrdenadas, e->nome, 'S'))
            engine_vetorPonteiro_removerPonteiro(FISICA_MODULO, fisicaColisoesOrdenadas, 1);
    }
    for (uint32_t n = engine_vetorPersistente_pegarTamanho(FISICA_MODULO, fisicaColisoes); n >= 1; n--)
        engine_vetorPersistente_removerPosicao(FISICA_MODULO, fisicaColisoes, n);
    fisicaColisaoDoEvento = 0;
}

void fisica_esvaziar() {
    FISICA_executarAdiadas();
    for (uint32_t c = engine_vetorPonteiro_pegarTamanho(FISICA_MODULO, fisicaCorpos); c >= 2; c--)
        if (fisica_corpo(c)) fisica_destruirCorpo(c);
    for (uint32_t f = engine_vetorPersistente_pegarTamanho(FISICA_MODULO, fisicaFiguras); f >= 1; f--)
        fisica_destruirFigura(f);
    FISICA_esvaziarColisoes();
    FISICA_executarAdiadas();

    _fisica_corpo *ponteiro = fisica_corpo(1);
    if (ponteiro && FISICA_noMundo(ponteiro)) fisicaDiscreteDynamicsWorld->removeRigidBody(ponteiro->corpo);
    FISICA_desmontarMundo();
    FISICA_montarMundo();
    if (ponteiro) fisicaDiscreteDynamicsWorld->addRigidBody(ponteiro->corpo);

    engine_modelo_esvaziar(FISICA_MODULO, FISICA_MODELO_CORPO);
    engine_modelo_esvaziar(FISICA_MODULO, FISICA_MODELO_FIGURA);
}
