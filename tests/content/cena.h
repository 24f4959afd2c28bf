/*
 * cena — what the content tests stand on: the real modules started in a
 * fresh child process on the simulated clock, images served from assets/
 * (or made here when an image is not there yet), frames stepped by hand,
 * and a stand-in hero with the variables and functions the props use.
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

/* Starts engine, time (simulated clock at 0), physics, video (window open
 * when `janela`), audio, data and entities. With `nivel` the content builds
 * the whole level as the game does; without, only the models exist. */
void cena_iniciar(bool nivel, bool janela = false);

/* One frame of `ms` milliseconds through the modules in the game's order. */
void cena_quadro(uint32_t ms = 16);
/* Frames of 16 ms until `ms` have passed. */
void cena_passar(uint32_t ms);

/* The image bytes the scene serves for a name: assets/<name> when present. */
std::string cena_imagem(const char *nome);

/* Body property p of entity e, through the engine. */
int32_t corpo(uint32_t e, uint32_t p);
void mudarCorpo(uint32_t e, uint32_t p, int32_t v);
int32_t impressao(uint32_t i, uint32_t p);

/* ---- stand-in hero --------------------------------------------------------
 * A dynamic body with a box and a circle (two figures, as the real one),
 * "jogador" 'S', "tamanho", "avisar tamanho", and "crescer"/"diminuir" that
 * change the size and at once tell every entity of "avisar tamanho" (last to
 * first) through its "mudou_tamanho". It counts the begin and end events of
 * its collisions with platform bands of its own size. */
uint32_t heroi_criar(int32_t x, int32_t y, int32_t tamanho);
extern int heroiPisou, heroiSaiu;

/* Live physics bodies (numbers 1 .. limit with a body). */
uint32_t corpos_vivos();



#include <vector>
/* Live entities of a model, in creation order. */
std::vector<uint32_t> entidades_doModelo(uint32_t modelo);
/* Impressions listed in a layer (0 when the layer does not exist). */
uint32_t impressoes_naCamada(uint32_t camada);
#endif
