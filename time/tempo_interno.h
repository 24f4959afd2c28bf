/*
 * tempo_interno — the time module's state and internal steps, shared by its
 * files (and by its tests, which drive the pacer from a known state).
 */
#ifndef OLVO_TEMPO_INTERNO_H
#define OLVO_TEMPO_INTERNO_H

#include "time/tempo.h"

#include <cstdint>
#include <pthread.h>

/* A reading of the clock split as gettimeofday splits it: the measurement
 * correction works on the microsecond field alone. */
typedef struct _tempo_instante {
    int32_t segundos;
    int32_t microsegundos;
} _tempo_instante;

typedef struct _tempo_cronometro {
    uint32_t inicio;
} _tempo_cronometro;

typedef struct _tempo_evento {
    uint32_t entidade;
    const char *funcao;
    uint32_t instante;
} _tempo_evento;

/* ---- module state (tempo_estado.cpp) ----------------------------------- */
extern char tempoLog;
extern _tempo_instante tempoAnterior;
extern pthread_mutex_t tempoFakeMutex;
extern pthread_cond_t tempoFakeCond;
extern uint32_t tempoTaxaFPS;
extern int32_t tempoMicroFrames;
extern int32_t tempoResto;
extern int32_t tempoTick;
extern uint32_t tempoContadorVelocidade;
extern int32_t tempoFPS;
extern uint32_t tempoVelocidade;
extern uint32_t tempoTempo;
extern uint32_t tempoEventos;
extern uint32_t tempoCronometros;
extern tempo_relogio tempoRelogio;
extern tempo_dormir tempoDormir;
extern uint64_t tempoSimulado;
/* pausa.cpp: the pause asked for, and the one this frame runs under. */
extern char tempoPausaPedida;
extern char tempoPausado;

/* ---- internal steps ---------------------------------------------------- */
_tempo_instante TEMPO_agora(void);
int32_t TEMPO_passado(void);
void TEMPO_sleep(long microsegundos);
int TEMPO_logar(const char *texto, int32_t valor);
/* Adds a malloc'd record to a module-8 persistent vector; frees it when the
   vector refuses it. Returns the handle or 0. */
uint32_t TEMPO_guardar(uint32_t vetor, void *registro);
void TEMPO_dispararEventos(void);
int32_t TEMPO_cronometro_pegarTempo(uint32_t cronometro);
const char *TEMPO_cronometro_mudarTempo(uint32_t cronometro, int32_t valor);

#endif
