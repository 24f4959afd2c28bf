/*
 * cena — what the content tests stand on besides the started modules: a
 * fresh child process per scenario, property and layer accessors, and a
 * stand-in hero with the variables and functions the props use.
 */
#ifndef OLVO_TESTS_CONTENT_CENA_H
#define OLVO_TESTS_CONTENT_CENA_H

#include <cstdint>
#include <functional>
#include <string>

/* Runs the scenario in a child process (modules start once per process) and
 * returns true when it exited cleanly with no failed expectation; the
 * child's failures are printed as usual. */
bool emProcessoNovo(const std::function<void()> &cenario);

#include "tests/content/partida.h"

/* Body property p of entity e, through the engine. */
int32_t corpo(uint32_t e, uint32_t p);
void mudarCorpo(uint32_t e, uint32_t p, int32_t v);
int32_t impressao(uint32_t i, uint32_t p);

/* ---- stand-in hero --------------------------------------------------------
 * A dynamic body with a box and a circle (two figures, as the real one),
 * "jogador" 'S', "tamanho", "avisar tamanho", and "crescer"/"diminuir" that
 * change the size and at once tell every entity of "avisar tamanho" (last to
 * first) through its "mudou_tamanho". It counts the begin and end events of
 * its circle's collisions with platform bands of its own size. */
uint32_t heroi_criar(int32_t x, int32_t y, int32_t tamanho);
extern int heroiPisou, heroiSaiu;

/* Column 11 of row 14 of the level's tiles: open above, the ground's top at y 14000. */
const int32_t X_LIVRE = 12250, Y_CHAO = 14000;

/* The game's own character, made as the player controller makes it. */
uint32_t personagem_criar(int32_t x, int32_t y);

/* A hero of either kind held still far away until it has its size (the real
 * one takes its first size 1000 ms after it starts, and each growth 264 ms
 * more), then dropped at (x, y). */
enum Heroi { FIGURANTE, PERSONAGEM };
uint32_t heroi_preparar(Heroi tipo, int32_t tamanho);
void heroi_soltar(uint32_t h, int32_t x, int32_t y);
const char *heroi_nome(Heroi tipo);

/* Live physics bodies. */
uint32_t corpos_vivos();



#include <vector>
/* What the player controller leaves for the ending screens: the white
 * screen (transparent, as after the intro) and the two pictures. */
void telas_preparar();

/* Live entities of a model, in creation order. */
std::vector<uint32_t> entidades_doModelo(uint32_t modelo);
/* Impressions listed in a layer (0 when the layer does not exist), and the
 * k-th of them (1-based). */
uint32_t impressoes_naCamada(uint32_t camada);
uint32_t impressao_daCamada(uint32_t camada, uint32_t k);
/* Frames of at most 10 ms until the game clock reads `instante`. */
void cena_ate(uint32_t instante);
#endif
