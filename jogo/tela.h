/*
 * tela — whether a graphical display can be opened, asked before the first
 * window or GL resource: the windowing library aborts the process when it
 * finds none, so without this check every command dumped core.
 */
#ifndef OLVO_TELA_H
#define OLVO_TELA_H

/* NULL when the display opens; else one line saying that a graphical
 * display is needed and how to get one. */
const char *jogo_verificarTela(void);

#endif
