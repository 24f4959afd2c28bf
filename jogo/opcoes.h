/*
 * opcoes — the player's options in the running game: read at start-up,
 * applied to the modules (window, sound, controls, language, what is drawn
 * over play), changed by the options screens and kept at once.
 *
 * A live game reads perfil_pastaConfig()/opcoes.txt. A replay reads none of
 * the player's options: the defaults, or the -perfil folder's file, and the
 * controls always from the recording; it never writes the options file but
 * under -perfil. The switches -telacheia and -vsyncOff win for the run.
 */
#ifndef OLVO_JOGO_OPCOES_H
#define OLVO_JOGO_OPCOES_H

#include "jogo/argumentos.h"
#include "jogo/gravacao.h"
#include "opcoes/opcoes.h"

/* The recording to replay (NULL: a live game), before jogo_iniciar. */
void jogo_opcoes_usarGravacao(const _jogo_gravacao *g);
/* The language to start in, before any message: -idioma, else the options
 * file's (the one this run would read: none for a replay without -perfil),
 * else "auto". Reads the file quietly: its warnings come with
 * jogo_opcoes_carregar, in that language. */
const char *jogo_opcoes_idiomaInicial(const _jogo_argumentos *a);
/* At start-up, before the window: reads the options (their warnings on
 * standard error), chooses the language, and says in *a whether the window
 * is full screen and synced (the switches given win). */
void jogo_opcoes_carregar(_jogo_argumentos *a);
/* Once the content is registered: the volumes and the controls applied. */
void jogo_opcoes_aplicar(void);
const _opcoes &jogo_opcoes(void);

/* The options screens' changes: applied at once, then written (when this
 * run may write). */
void jogo_opcoes_mudar(int opcao, int passo);
void jogo_opcoes_definir(int acao, int32_t elemento, bool botao);
void jogo_opcoes_restaurarControles(void);
/* After each frame: the window made full screen or a window again by F11
 * keeps the option in step (and written, as a change on the screen is). */
void jogo_opcoes_seguirJanela(void);

#endif
