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
/* The ending picture up (CONTEUDO_FINAL_FIM: the end zone's, _GAMEOVER)
 * and how see-through it is, with any identical one still under it, in
 * the video module's unit (0 opaque .. 1000); _NENHUM when none is. The
 * shell writes the picture's word over it (menu/final.cpp). */
enum { CONTEUDO_FINAL_NENHUM, CONTEUDO_FINAL_FIM, CONTEUDO_FINAL_GAMEOVER };
int conteudo_final(int32_t *transparencia);

/* ---- screens of the game shell (menus) ------------------------------------
 * With screens on (a game with menus), the content leaves three moments to
 * the shell instead of acting alone, and says so through
 * conteudo_telas_pedido (read and cleared by the shell after each frame):
 * the intro's end (the title menu), Escape (the pause menu) and the end zone
 * of a level that is not the last (the level-complete screen). Off (the
 * default: -nivel, recordings of before), the game plays as it always did. */
enum { CONTEUDO_PEDIDO_NADA, CONTEUDO_PEDIDO_TITULO, CONTEUDO_PEDIDO_PAUSA, CONTEUDO_PEDIDO_CHEGADA };
void conteudo_telas_ligar(bool ligadas);
/* The level built next is the list's last: its end zone shows the end
 * picture (and still asks CHEGADA, for the time). */
void conteudo_telas_mudarUltima(bool ultima);
/* How the game built next starts: the intro (then the title), a short
 * white fade and the controls unlocked after it, or standing still under
 * the title menu (no fade, no unlock, no cane). */
enum { CONTEUDO_COMECO_ABERTURA, CONTEUDO_COMECO_FADE, CONTEUDO_COMECO_TRAVADO };
void conteudo_telas_mudarComeco(int comeco);
/* While a screen is open, the player controller ignores every input. */
void conteudo_telas_mudarAberta(bool aberta);
int conteudo_telas_pedido(void);
/* Back to play from a screen: P's pause lifted, the hero following the
 * keys held now. */
void conteudo_telas_retomar(void);
/* Game time at which the controls unlocked on this level (0: not yet), and
 * at which the end zone was reached (0: not yet). */
uint32_t conteudo_telas_inicioCorrida(void);
uint32_t conteudo_telas_fimCorrida(void);

/* ---- the ghost: a level's best run, raced beside the hero ------------------
 * Recording: after every frame of a game with screens the shell calls
 * conteudo_fantasma_gravarQuadro, which notes the hero as drawn (position,
 * size, facing, sheet frame) at the run's time, from the unlock to the end
 * zone; conteudo_fantasma_gravado is the run so far (its frames only: the
 * shell names the level and the time). Racing: the track handed to
 * conteudo_fantasma_correr is drawn from then on, see-through and tinted,
 * just under the hero, at the run's time; it has no body and touches
 * nothing. Its frames are taken as perfil_fantasma_ler gives them. */
struct _perfil_fantasma;
struct _perfil_fantasma_quadro;
void conteudo_fantasma_ligar(bool ligado);   /* the option: ghosts shown (on at start) */
bool conteudo_fantasma_ligado(void);
void conteudo_fantasma_correr(const _perfil_fantasma *f); /* copied; NULL: no ghost */
bool conteudo_fantasma_correndo(void);       /* a track is raced and ghosts are on */
uint32_t conteudo_fantasma_tempo(void);      /* the raced run's time, ms (0: none) */
void conteudo_fantasma_gravarQuadro(void);
/* The run recorded since the last unlock; NULL when it was too long to keep. */
const _perfil_fantasma *conteudo_fantasma_gravado(void);
/* Where the ghost was drawn in the last frame drawn, and how see-through
 * (0..1000); false when it was not drawn. */
bool conteudo_fantasma_desenhado(_perfil_fantasma_quadro *q, int32_t *transparencia);

/* ---- the controls' bindings ----------------------------------------------
 * The keys (up to two, the windowing library's key codes) and the gamepad
 * button that each action of play answers to, -1 for none; confirm is the
 * menus' confirm, which in play skips the intro or starts a new game. The
 * game shell sets them (the options, or a recording's); until then they are
 * the keys the game always had. */
enum {
    CONTEUDO_ATALHO_ESQUERDA, CONTEUDO_ATALHO_DIREITA, CONTEUDO_ATALHO_PULAR, CONTEUDO_ATALHO_PAUSA,
    CONTEUDO_ATALHO_CONFIRMAR, CONTEUDO_ATALHOS
};
void conteudo_controles_mudar(int atalho, int32_t tecla1, int32_t tecla2, int32_t botao);

/* ---- the sound's levels ----------------------------------------------------
 * The player's share of the music's and the effects' levels, in percent
 * (0..100, 100 at start). The music list's volume property follows at once. */
void conteudo_som_mudarVolumes(int32_t musica, int32_t efeitos);

#endif
