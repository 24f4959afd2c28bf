/*
 * tempo — the game clock (module 8).
 *
 * Paces the frame loop on a fixed tick (1 ms in the game), counts frames per
 * second and speed, and owns chronometers (read-only property 8/1/1) and
 * timed events that call an entity function by name once the clock reaches
 * their instant. The clock reads time through a replaceable source so a
 * headless driver can step the engine deterministically.
 */
#ifndef OLVO_TEMPO_H
#define OLVO_TEMPO_H

#include <cstdint>

/* ---- module ------------------------------------------------------------ */
/* ticks: ticks per second, 1 to 1 000 000. Returns 1, or 0 when module 8
 * cannot be registered. */
int tempo_iniciar(char log, uint32_t ticks);
/* Waits until at least one tick passed since the previous call, advances the
 * clock, fires due events; returns the whole ticks elapsed (at least 1). */
uint32_t tempo_aguardar(void);
uint32_t tempo_tempoAtual(void);
int32_t tempo_pegarFPS(void);
uint32_t tempo_pegarVelocidade(void);

/* A new game: every timed event and chronometer goes; the clock goes on. */
void tempo_esvaziar(void);

/* ---- pause -------------------------------------------------------------
 * 'S' asks to hold the game clock from the next tempo_aguardar on: it still
 * paces and returns the frame's measured ticks, but the game time stays and
 * no event fires. tempo_pausado: whether the current frame runs paused. */
void tempo_mudarPausa(char pausa);
char tempo_pegarPausaPedida(void);
char tempo_pausado(void);

/* ---- clock source ------------------------------------------------------
 * relogio: current time in microseconds since any fixed origin.
 * dormir: blocks (or pretends to) for the given microseconds.
 * NULL for either restores the wall clock / the real timed wait. Switching
 * takes a fresh measurement base from the new source, so no gap is counted. */
typedef uint64_t (*tempo_relogio)(void);
typedef void (*tempo_dormir)(int64_t microsegundos);
void tempo_mudarRelogio(tempo_relogio relogio, tempo_dormir dormir);

/* A ready simulated source: time stands at `inicio` µs, moves only through
 * tempo_avancarSimulado and through the pacer's waits (which advance it by
 * exactly the requested amount). Same calls → same clock, frame by frame. */
void tempo_usarRelogioSimulado(uint64_t inicio);
void tempo_avancarSimulado(uint64_t microsegundos);

/* ---- chronometers and timed events ------------------------------------ */
uint32_t tempo_criarCronometro(void);
const char *tempo_destruirCronometro(uint32_t cronometro);
/* funcao is not copied: it must outlive the event (string literals do). */
uint32_t tempo_criarEvento(uint32_t entidade, const char *funcao, int32_t atraso);
const char *tempo_destruirEvento(uint32_t evento);

#endif
