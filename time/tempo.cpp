/*
 * tempo — the time module's start and the frame pacer: the game clock, the
 * FPS and speed figures.
 */
#include "time/tempo_interno.h"

#include "core/engine.h"
#include "core/log.h"

#include <cstdlib>

int TEMPO_logar(const char *texto, int32_t valor)
{
    return engine_log_escrever(tempoLog, "TEMPO - %s", texto, valor);
}

int tempo_iniciar(char log, uint32_t ticks)
{
    tempoLog = log;
    TEMPO_logar("Iniciando m\xF3" "dulo de tempo", -1);
    /* A rate of 0 would divide by zero and one above 1 000 000 gives a tick of 0 µs. */
    if (ticks == 0 || ticks > 1000000u) {
        TEMPO_logar("Taxa de ticks inv\xE1lida", (int32_t)ticks);
        return 0;
    }
    if (const char *erro = engine_registrarModulo(ENGINE_MODULO_TEMPO)) {
        free((void *)erro); /* a new text we own; the failure is not reported */
        return 0;
    }
    tempoTaxaFPS = ticks;
    tempoMicroFrames = (int32_t)(1000000u / ticks);
    tempoResto = 0;
    tempoTick = 0;
    tempoContadorVelocidade = 0;
    tempoFPS = 0;
    tempoVelocidade = 0;
    tempoAnterior = TEMPO_agora();
    tempoTempo = 0;
    tempoPausaPedida = tempoPausado = 'N';
    tempoEventos = engine_criarVetorPersistente(ENGINE_MODULO_TEMPO);
    tempoCronometros = engine_criarVetorPersistente(ENGINE_MODULO_TEMPO);
    engine_registrarModelo(ENGINE_MODULO_TEMPO, 1);
    engine_registrarPropriedade(ENGINE_MODULO_TEMPO, 1, 1, TEMPO_cronometro_pegarTempo,
                                TEMPO_cronometro_mudarTempo, 'S');
    return 1;
}

uint32_t tempo_aguardar(void)
{
    /* Not started (or refused): there is no tick to wait for. */
    if (tempoMicroFrames <= 0)
        return 0;
    int32_t acc = TEMPO_passado() + tempoResto;
    while (acc < tempoMicroFrames) {
        TEMPO_sleep(tempoMicroFrames - acc);
        acc += TEMPO_passado();
    }
    /* The time since the last wake-up belongs to this frame too. */
    acc += TEMPO_passado();
    int32_t q = acc / tempoMicroFrames;
    tempoResto = acc % tempoMicroFrames;
    tempoTick++;
    tempoContadorVelocidade += (uint32_t)q;
    if (tempoContadorVelocidade >= tempoTaxaFPS) {
        tempoFPS = tempoTick;
        tempoTick = 0;
        tempoVelocidade = (uint32_t)((uint64_t)tempoContadorVelocidade * 1000u / tempoTaxaFPS);
        tempoContadorVelocidade = 0;
    }
    tempoPausado = tempoPausaPedida;
    if (tempoPausado == 'S')
        return (uint32_t)q;
    tempoTempo += (uint32_t)q;
    TEMPO_dispararEventos();
    return (uint32_t)q;
}

uint32_t tempo_tempoAtual(void) { return tempoTempo; }

int32_t tempo_pegarFPS(void) { return tempoFPS; }

uint32_t tempo_pegarVelocidade(void) { return tempoVelocidade; }
