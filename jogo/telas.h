/*
 * telas — the game with menus: which level of the list is played, the
 * screens over it (menu/menu.h), the timer, the way from level to level,
 * and the progress kept (perfil/perfil.h).
 *
 * A game without menus (-nivel FILE, every recording of the first format)
 * never turns this on and plays exactly as it always did. With menus, a
 * live game starts with the intro and the title menu, or with "-fase N"
 * straight in level N; a recording of the second format says which, and
 * with what progress the menus started (jogo/gravacao.h).
 */
#ifndef OLVO_JOGO_TELAS_H
#define OLVO_JOGO_TELAS_H

#include "jogo/argumentos.h"
#include "jogo/gravacao.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sf {
class RenderWindow;
}

/* Before start-up: whether this game has menus, from the switches and the
 * recording to replay (NULL: a live game). */
void jogo_telas_escolher(const _jogo_argumentos *a, const _jogo_gravacao *g);
bool jogo_telas_ligadas(void);
/* At start-up, once the pack is open: reads the level list (a game without
 * menus only notes which level of it is played), loads the level to play and
 * the progress. false: the reason is on standard error. */
bool jogo_telas_carregar(const _jogo_argumentos *a, const _jogo_gravacao *g);
/* Whether the last start-up stopped there (no list, no font, no such level,
 * a recording of another level): the program exits 1. */
bool jogo_telas_recusado(void);
/* After the window: the overlay and the input the screens listen to. */
void jogo_telas_abrirJanela(sf::RenderWindow *janela);
/* The recorder of the input events (main's, for -gravar); the screens hear
 * every event before it. NULL: none. */
void jogo_telas_mudarGravador(entrada_gravador gravador);
/* What a new recording must carry: the start and the progress read. */
void jogo_telas_gravarComeco(_jogo_gravador *w);

/* After each frame: the content's requests and the screens' choices acted
 * on (a level change, a new game, a screen opened or closed). */
void jogo_telas_depoisDoQuadro(void);
/* A screen holds the frame (drawn by video_desenharParado), and whether the
 * sound plays on under it. */
bool jogo_telas_aberta(void);
bool jogo_telas_somContinua(void);

/* For the state line: the level's number in the list (0: not in it), the
 * open screen's name (NULL: none). */
int jogo_telas_fase(void);
const char *jogo_telas_nomeDaTela(void);
/* The run's time on the timer now, ms (0 before the unlock). */
uint32_t jogo_telas_cronometro(void);
/* Wall time of each level change so far: from the choice to the end of the
 * first frame of the level, ms (-medir). */
const std::vector<double> &jogo_telas_trocasMs(void);
/* Back to a process's first state (tests). */
void jogo_telas_esvaziar(void);

#endif
