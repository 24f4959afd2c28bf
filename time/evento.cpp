/*
 * evento — timed events: a named entity function called once, in the frame
 * in which the game clock reaches the event's instant.
 */
#include "time/tempo_interno.h"

#include "core/engine.h"
#include "entities/entidades.h"

#include <cstdlib>

uint32_t tempo_criarEvento(uint32_t entidade, const char *funcao, int32_t atraso)
{
    /* A nameless event could only fire into a null name. */
    if (!funcao)
        return 0;
    _tempo_evento *e = (_tempo_evento *)malloc(sizeof *e);
    e->entidade = entidade;
    e->funcao = funcao;
    e->instante = tempoTempo + (uint32_t)atraso;
    return TEMPO_guardar(tempoEventos, e);
}

const char *tempo_destruirEvento(uint32_t evento)
{
    return engine_vetorPersistente_removerPosicao(ENGINE_MODULO_TEMPO, tempoEventos, evento);
}

void TEMPO_dispararEventos(void)
{
    /* Read once: events appended by a callback wait for the next frame. */
    uint32_t n = engine_vetorPersistente_pegarTamanho(ENGINE_MODULO_TEMPO, tempoEventos);
    for (uint32_t h = n; h >= 1; h--) {
        _tempo_evento *e = (_tempo_evento *)engine_vetorPersistente_pegarPonteiro(ENGINE_MODULO_TEMPO, tempoEventos, h);
        if (!e || e->instante > tempoTempo)
            continue;
        entidades_entidade_chamarFuncao(e->entidade, e->funcao);
        /* Whatever holds h now goes: the callback may have replaced it. */
        engine_vetorPersistente_removerPosicao(ENGINE_MODULO_TEMPO, tempoEventos, h);
    }
}
