/*
 * cronometro — chronometers: ticks of the game clock since creation,
 * published read-only as property 8/1/1.
 */
#include "time/tempo_interno.h"

#include "core/engine.h"

#include <cstdlib>

uint32_t tempo_criarCronometro(void)
{
    _tempo_cronometro *c = (_tempo_cronometro *)malloc(sizeof *c);
    c->inicio = tempoTempo;
    // The start is the game clock at creation. TEMPO_guardar returns the handle, or frees the
    // record and returns 0 when the vector refuses it.
    return TEMPO_guardar(tempoCronometros, c);
}

const char *tempo_destruirCronometro(uint32_t cronometro)
{
    return engine_vetorPersistente_removerPosicao(ENGINE_MODULO_TEMPO, tempoCronometros, cronometro);
}

int32_t TEMPO_cronometro_pegarTempo(uint32_t cronometro)
{
    _tempo_cronometro *c =
        (_tempo_cronometro *)engine_vetorPersistente_pegarPonteiro(ENGINE_MODULO_TEMPO, tempoCronometros, cronometro);
    // Unsigned subtraction keeps the difference right across a clock wrap. Paused frames leave
    // tempoTempo still, so they add nothing. An unknown handle reads 0.
    return c ? (int32_t)(tempoTempo - c->inicio) : 0;
}

// Setter of the read-only property 8/1/1: changes nothing and returns no text.
const char *TEMPO_cronometro_mudarTempo(uint32_t, int32_t) { return nullptr; }
