/*
 * conteudo — the game itself: its thirteen entity models and the level.
 *
 * Everything the game does is reached from here: the models' functions drive
 * the engine modules through properties, configs, variables, timed events,
 * input events and collision handlers. Main thread only.
 */
#ifndef OLVO_CONTEUDO_H
#define OLVO_CONTEUDO_H

/* Registers the thirteen models (handles 1 to 13 when first), then creates
 * the level entity at (0, 0), which builds the rest of the game. NULL. */
const char *conteudo_registrar_entidades(void);

#endif
