/*
 * esvaziar — a new game in the same process: every registration of the
 * finished game goes, so the new game's entities (which get the same
 * numbers) are called once per event, not once per game played. What is
 * held, the pointer and the input source stay as they are.
 */
#include "input/entrada.h"
#include "input/entrada_interno.h"

#include "core/engine.h"

void entrada_esvaziar(void)
{
    static const struct {
        const uint32_t *vetor;
        const char *(*destruir)(uint32_t);
    } registros[] = {
        {&entradaEventosFechar, entrada_destruirEventoFechar},
        {&entradaEventosFoco, entrada_destruirEventoFoco},
        {&entradaEventosTexto, entrada_destruirEventoTexto},
        {&entradaEventosPressionar, entrada_destruirEventoPressionar},
        {&entradaEventosSoltar, entrada_destruirEventoSoltar},
        {&entradaEventosEixo, entrada_destruirEventoEixo},
        {&entradaEventosDispositivos, entrada_destruirEventoDispositivos},
    };
    for (const auto &r : registros)
        for (uint32_t h = engine_vetorPersistente_pegarTamanho(ENTRADA_MODULO, *r.vetor); h >= 1; h--)
            r.destruir(h);
}
