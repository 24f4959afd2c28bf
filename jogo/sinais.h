/*
 * sinais — SIGINT, SIGTERM and SIGHUP (Ctrl+C, kill, a logout) end the game
 * as closing its window does: the frame loop sees the request before its
 * next frame and closes the window, so shutdown runs in order, a recording
 * is closed whole and the final state is printed.
 *
 * The handler only notes the signal in a sig_atomic_t; all the work happens
 * in the frame loop. A second signal of the same kind ends the process at
 * once, for a shutdown that hangs.
 */
#ifndef OLVO_SINAIS_H
#define OLVO_SINAIS_H

/* Installs the handlers (main only: tests and tools keep the defaults). */
void jogo_sinais_instalar(void);
/* The signal that asked the game to end, 0 while none has. */
int jogo_sinais_recebido(void);

#endif
