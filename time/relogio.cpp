/*
 * relogio — where the time module gets its time: the wall clock by default,
 * or a source a test or headless driver installs; the measurement with its
 * stall correction, and the timed wait.
 */
#include "time/tempo_interno.h"

#include <sys/time.h>
#include <ctime>

_tempo_instante TEMPO_agora(void)
{
    _tempo_instante t;
    if (tempoRelogio) {
        uint64_t us = tempoRelogio();
        t.segundos = (int32_t)(uint32_t)(us / 1000000u);
        t.microsegundos = (int32_t)(us % 1000000u);
    } else {
        struct timeval tv;
        gettimeofday(&tv, nullptr);
        t.segundos = (int32_t)(uint32_t)tv.tv_sec;
        t.microsegundos = (int32_t)tv.tv_usec;
    }
    return t;
}

int32_t TEMPO_passado(void)
{
    _tempo_instante t = TEMPO_agora();
    /* 32-bit wrapping, done unsigned to stay defined. */
    uint32_t d = ((uint32_t)t.segundos - (uint32_t)tempoAnterior.segundos) * 1000000u +
                 ((uint32_t)t.microsegundos - (uint32_t)tempoAnterior.microsegundos);
    /* A stall or a clock stepped back counts as one to two seconds, never more. */
    if (d > 1000000u)
        d = 1000000u + (uint32_t)(t.microsegundos - tempoAnterior.microsegundos);
    tempoAnterior = t;
    return (int32_t)d;
}

void TEMPO_sleep(long microsegundos)
{
    if (tempoDormir) {
        tempoDormir((int64_t)microsegundos);
        return;
    }
    /* An absolute deadline with microsecond resolution; nothing signals the
       condition, so the wait ends at the deadline. */
    struct timeval agora;
    gettimeofday(&agora, nullptr);
    long total = agora.tv_usec + microsegundos;
    struct timespec prazo;
    prazo.tv_sec = agora.tv_sec + total / 1000000;
    prazo.tv_nsec = (total % 1000000) * 1000;
    if (prazo.tv_nsec < 0) {
        prazo.tv_sec -= 1;
        prazo.tv_nsec += 1000000000;
    }
    pthread_mutex_lock(&tempoFakeMutex);
    pthread_cond_timedwait(&tempoFakeCond, &tempoFakeMutex, &prazo);
    pthread_mutex_unlock(&tempoFakeMutex);
}

void tempo_mudarRelogio(tempo_relogio relogio, tempo_dormir dormir)
{
    tempoRelogio = relogio;
    tempoDormir = dormir;
    /* Readings of two sources are unrelated: start measuring afresh. */
    tempoAnterior = TEMPO_agora();
}

static uint64_t TEMPO_relogioSimulado(void) { return tempoSimulado; }

static void TEMPO_dormirSimulado(int64_t microsegundos)
{
    if (microsegundos > 0)
        tempoSimulado += (uint64_t)microsegundos;
}

void tempo_usarRelogioSimulado(uint64_t inicio)
{
    tempoSimulado = inicio;
    tempo_mudarRelogio(TEMPO_relogioSimulado, TEMPO_dormirSimulado);
}

void tempo_avancarSimulado(uint64_t microsegundos) { tempoSimulado += microsegundos; }
