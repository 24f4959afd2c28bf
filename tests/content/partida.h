/*
 * partida — the real modules started as the game starts them, for the
 * content's tests and benchmarks: the simulated clock, an empty input
 * script, images served from assets/ (or made here when an image is not
 * there yet), and frames stepped by hand through the modules in the game's
 * order, each update timed.
 */
#ifndef OLVO_TESTS_CONTENT_PARTIDA_H
#define OLVO_TESTS_CONTENT_PARTIDA_H

#include <cstdint>
#include <string>

namespace sf {
class RenderWindow;
}

/* Starts engine, time (simulated clock at 0), physics, video, audio, data,
 * input and entities. With `nivel` the content builds the whole level as the
 * game does (the pack's, or the file `arquivoNivel`); without, only the
 * models exist. With `janela` the window is
 * opened and frames are drawn; without, video has no window and draws
 * nothing (its configs and cameras still run). */
void cena_iniciar(bool nivel, bool janela = false, const char *arquivoNivel = nullptr);
sf::RenderWindow *cena_janela();
/* Wall time the last cena_iniciar spent registering the content (and with
 * `nivel`, building the level): seconds. */
extern double cenaRegistroSegundos;

/* The updates of a frame, in the game's order. */
enum { CENA_TEMPO, CENA_ENTRADA, CENA_DADOS, CENA_FISICA, CENA_VIDEO, CENA_AUDIO, CENA_ETAPAS };
extern const char *const cenaEtapas[CENA_ETAPAS];
/* One frame of `ms` milliseconds; with `ns`, each update's wall time is added
 * to ns[etapa]. */
void cena_quadro(uint32_t ms = 16, uint64_t *ns = nullptr);
/* Frames of 16 ms until `ms` have passed. */
void cena_passar(uint32_t ms);

/* The image bytes served for a name: assets/<name> when present. */
std::string cena_imagem(const char *nome);

#endif
