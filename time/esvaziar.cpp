/*
 * esvaziar — a new game in the same process: every timed event and
 * chronometer of the finished game goes (a pending call would land on the
 * new game's entity of that number). The clock goes on.
 */
#include "time/tempo_interno.h"

#include "core/engine.h"

void tempo_esvaziar(void)
{
    const uint32_t vetores[] = {tempoEventos, tempoCronometros};
    for (uint32_t v : vetores)
        for (uint32_t h = engine_vetorPersistente_pegarTamanho(ENGINE_MODULO_TEMPO, v); h >= 1; h--)
            engine_vetorPersistente_removerPosicao(ENGINE_MODULO_TEMPO, v, h);
    engine_modelo_esvaziar(ENGINE_MODULO_TEMPO, 1);
}
