/* The one engine the time tests share, and a clock they fully control. */
#ifndef OLVO_TESTS_TIME_AMBIENTE_H
#define OLVO_TESTS_TIME_AMBIENTE_H

#include <cstdint>
#include <string>
#include <vector>

/* Starts engine, time and entities once per process; the time module starts
   with its log on, and its lines are kept in logDoInicio. */
void ambiente_iniciar();
extern std::string logDoInicio;

/* Test clock: microseconds that the test sets; sleeps advance it and are summed. */
extern uint64_t relogioAgora;
extern int64_t relogioDormido;
uint64_t relogio_ler();
void relogio_dormir(int64_t us);

/* One frame of `ms` whole ticks on the test clock; what tempo_aguardar returns. */
uint32_t ambiente_quadro(uint32_t ms);

/* Puts the pacer back to a fresh start on the test clock at `inicio` µs,
   with the game clock at `tempo` and no events or chronometers. */
void ambiente_zerar(uint64_t inicio, uint32_t tempo);

/* An entity whose functions record "<entity>:<name>" in chamadas. */
extern std::vector<std::string> chamadas;
uint32_t ambiente_entidade();

#endif
