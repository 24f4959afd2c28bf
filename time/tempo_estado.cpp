/* tempo_estado — every piece of the time module's state, in one place, and
   the one way records enter its vectors. */
#include "time/tempo_interno.h"

#include "core/engine.h"

#include <cstdlib>

char tempoLog = 'N';
_tempo_instante tempoAnterior = {0, 0};
pthread_mutex_t tempoFakeMutex = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t tempoFakeCond = PTHREAD_COND_INITIALIZER;
uint32_t tempoTaxaFPS = 0;
/* 0 until a successful start: the pacer refuses to run on it. */
int32_t tempoMicroFrames = 0;
int32_t tempoResto = 0;
int32_t tempoTick = 0;
uint32_t tempoContadorVelocidade = 0;
int32_t tempoFPS = 0;
uint32_t tempoVelocidade = 0;
uint32_t tempoTempo = 0;
uint32_t tempoEventos = 0;
uint32_t tempoCronometros = 0;
tempo_relogio tempoRelogio = nullptr;
tempo_dormir tempoDormir = nullptr;
uint64_t tempoSimulado = 0;

uint32_t TEMPO_guardar(uint32_t vetor, void *registro)
{
    uint32_t h = engine_vetorPersistente_adicionarPonteiro(ENGINE_MODULO_TEMPO, vetor, registro);
    /* Refused: nobody else holds the record. */
    if (!h)
        free(registro);
    return h;
}
