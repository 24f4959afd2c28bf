/*
 * conteudo — the game itself: its thirteen entity models and the level.
 *
 * Everything the game does is reached from here: the models' functions drive
 * the engine modules through properties, configs, variables, timed events,
 * input events and collision handlers. Main thread only.
 */
#ifndef OLVO_CONTEUDO_H
#define OLVO_CONTEUDO_H

#include <cstdint>

/* Registers the thirteen models (handles 1 to 13 when first), then creates
 * the level entity at (0, 0), which builds the rest of the game. NULL. */
const char *conteudo_registrar_entidades(void);

/* ---- a new game ------------------------------------------------------------
 * conteudo_novoJogoPedido: a player asked for a new game. The shell then,
 * between frames, keeps the music list (conteudo_musica), calls
 * conteudo_prepararNovoJogo with it, releases every module's objects and
 * restarts the entities module's content (entidades_reiniciar): the next
 * conteudo_registrar_entidades builds a new game on the registered models. */
bool conteudo_novoJogoPedido(void);
uint32_t conteudo_musica(void);
void conteudo_prepararNovoJogo(uint32_t musica);

/* What the player sees: "jogo", "pausa", "fim" (the end zone's screen) or
 * "gameover", an ending named from the start of its fade. */
const char *conteudo_nomeDaTela(void);

#endif
