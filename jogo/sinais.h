/*
 * sinais — SIGINT, SIGTERM and SIGHUP (Ctrl+C, kill, a logout) end the game
 * as closing its window does: the frame loop sees the request before its
 * next frame and closes the window, so shutdown runs in order, a recording
 * is closed whole and the final state is printed.
 *
 * During start-up (until jogo_sinais_comecarLaco) the same signals end the
 * process at once, killed by the signal, without waiting for the start-up
 * to finish; a file registered with jogo_sinais_apagarAoInterromper is
 * removed first.
 *
 * The handler only notes the signal in a sig_atomic_t; all the work happens
 * in the frame loop. A second signal of the same kind ends the process at
 * once, for a shutdown that hangs.
 */
#ifndef OLVO_SINAIS_H
#define OLVO_SINAIS_H

/* Installs the handlers (main only: tests and tools keep the defaults). */
void jogo_sinais_instalar(void);
/* The file a signal during start-up removes (NULL: none): a recording made
 * for a game that never started. */
void jogo_sinais_apagarAoInterromper(const char *caminho);
/* From now on a signal is noted for the frame loop (jogo_rodar calls it). */
void jogo_sinais_comecarLaco(void);
/* The signal that asked the game to end, 0 while none has. */
int jogo_sinais_recebido(void);

#endif
