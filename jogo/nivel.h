/*
 * nivel — which level the game plays ("-nivel FILE", else the pack's), the
 * check that a replay runs on the level it was recorded on, and the level
 * checker ("-verificar-nivel FILE").
 *
 * A recording names its level by the level's hash; one without that line
 * was made on the pack's level. A replay on any other level would diverge
 * silently, so it is refused instead.
 */
#ifndef OLVO_JOGO_NIVEL_H
#define OLVO_JOGO_NIVEL_H

#include "jogo/argumentos.h"
#include "jogo/gravacao.h"

/* For the next start-up: the recording about to be replayed (NULL: none). */
void jogo_nivel_esperarGravacao(const _jogo_gravacao *g);
/* Loads the level after the platform has started (the pack is open) and
 * before anything is built. false: the reason is on standard error. */
bool jogo_nivel_carregar(const _jogo_argumentos *a);
/* Whether the last start-up stopped at the level (the program exits 1). */
bool jogo_nivel_recusado(void);
/* olvo -verificar-nivel FILE, headless: the report on standard output (exit
 * 0) or the problems on standard error (exit 1). Returns the exit code. */
int jogo_nivel_verificar(const char *arquivo);

#endif
