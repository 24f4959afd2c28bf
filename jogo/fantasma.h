/*
 * fantasma — the game shell's side of the ghost (content/conteudo.h draws and
 * records it): which ghost each level races, the player's own
 * (perfil_fantasma_caminho) or one given with "-fantasma FILE", and keeping a
 * finished run as the level's ghost when it is the best.
 *
 * Ghosts belong to the timed levels of a game with menus. A replay reads and
 * writes the player's ghosts only under -perfil, as it does the progress.
 */
#ifndef OLVO_JOGO_FANTASMA_H
#define OLVO_JOGO_FANTASMA_H

#include "jogo/argumentos.h"

#include <cstdint>

/* At start-up, once the level list and the progress are read: whether a
 * replay runs, whether the game has menus, and the level it starts in (0:
 * the title, any level of the list). Reads the -fantasma file; a malformed
 * one, or one of a level that is not played, is refused with one line on
 * standard error and the game plays without it. */
void jogo_fantasma_iniciar(const _jogo_argumentos *a, bool replay, bool menus, uint64_t hashDoComeco);
/* A level built: the content races its ghost (or none). */
void jogo_fantasma_comecarFase(uint64_t hash);
/* The end zone reached in ms: the run becomes the level's ghost when it is
 * faster than the one kept, or none is kept (only while saving is on). */
void jogo_fantasma_terminar(uint64_t hash, uint32_t ms);
/* The last finished run's time minus its ghost's, ms; false when no ghost raced it. */
bool jogo_fantasma_diferenca(int64_t *ms);

#endif
