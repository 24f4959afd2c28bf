/*
 * pausa — holding the game clock. A paused clock still paces the frames
 * and measures their length, but counts none of it as game time and fires
 * no event: nothing timed moves while the game is paused.
 *
 * A request takes effect at the next tempo_aguardar, so a frame is either
 * wholly paused or wholly running for every module that looks.
 */
#include "time/tempo_interno.h"

char tempoPausaPedida = 'N';
char tempoPausado = 'N';

void tempo_mudarPausa(char pausa) { tempoPausaPedida = pausa == 'S' ? 'S' : 'N'; }

char tempo_pegarPausaPedida(void) { return tempoPausaPedida; }

char tempo_pausado(void) { return tempoPausado; }
