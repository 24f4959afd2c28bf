/*
 * tela — whether a graphical display can be opened, asked before the first
 * window or GL resource: the windowing library aborts the process when it
 * finds none, so without this check every command dumped core.
 *
 * Also what happens when the display goes away mid-game (the X server
 * killed, a lost ssh tunnel): the files closed, one line, exit 1.
 */
#ifndef OLVO_TELA_H
#define OLVO_TELA_H

/* NULL when the display opens; else one line saying that a graphical
 * display is needed and how to get one. */
const char *jogo_verificarTela(void);

/* What to close when the display connection breaks (NULL: nothing); it runs
 * on the thread of the failed X call, before the line and exit 1. */
void jogo_tela_aoPerder(void (*fechar)(void));

#endif
