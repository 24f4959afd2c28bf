/*
 * jogo — the game's whole life as functions that main and the headless
 * driver share: the modules' start-up in their binding order, one frame (the
 * seven updates in order), the frame loop, shutdown in order, and playing a
 * recorded game through the clock and input seams.
 *
 * A replayed game is the live game with two sources swapped: the time
 * module reads the recorded frame lengths from its simulated clock and the
 * input module delivers the recorded events from its scripted source, so the
 * same frames see the same inputs and reach the same state.
 */
#ifndef OLVO_JOGO_H
#define OLVO_JOGO_H

#include "jogo/argumentos.h"
#include "jogo/gravacao.h"

#include <cstdint>
#include <string>

namespace sf {
class RenderWindow;
}

/* The seven updates of a frame, in their order. */
enum {
    JOGO_TEMPO, JOGO_PLATAFORMA, JOGO_ENTRADA, JOGO_DADOS, JOGO_FISICA, JOGO_VIDEO, JOGO_AUDIO,
    JOGO_ETAPAS
};
extern const char *const jogoEtapas[JOGO_ETAPAS];

/* Wall time spent in each update, summed over the frames measured. */
struct _jogo_medidas {
    uint64_t quadros;
    uint64_t ns[JOGO_ETAPAS];
};

/* Starts every module, registers the content (which builds the level) and
 * opens the window. false when the resource pack cannot be opened: the
 * platform module's message is already on standard error and only the
 * shutdown may follow. */
bool jogo_iniciar(const _jogo_argumentos *a, sf::RenderWindow *janela);
/* One frame; returns the ticks it advanced. medidas may be NULL. */
uint32_t jogo_quadro(_jogo_medidas *medidas);
/* A new game in the same process (jogo_quadro starts one after the frame in
 * which a player asked for it): the finished game released, the content
 * built again. jogo_novosJogos: how many this process started. */
void jogo_novoJogo(void);
uint64_t jogo_novosJogos(void);
/* Shutdown in order; rodou: whether the frame loop ran (the entities are
 * finalised only then). */
void jogo_finalizar(bool rodou);

/* The frame loop: while the window is open, antes (may be NULL; false ends
 * the loop), one frame, depois (may be NULL). Returns the frames played. An
 * end-of-game signal (jogo/sinais.h) closes the window before the next frame. */
struct _jogo_laco {
    bool (*antes)(void *ctx);
    void (*depois)(void *ctx, uint32_t decorrido);
    void *ctx;
    _jogo_medidas *medidas;
};
uint64_t jogo_rodar(sf::RenderWindow *janela, const _jogo_laco *laco);

/* ---- recorded play ---------------------------------------------------------
 * Plays a whole recording: seeds the random generator with it, starts the
 * game, swaps in the simulated clock and the scripted input, runs the frame
 * loop until the recording (or the window) ends, shuts down. aoQuadro (may
 * be NULL) runs after every frame; false stops early. tempoReal paces the
 * frames to the wall clock, for watching; otherwise the game runs as fast as
 * it can. Returns the frames played, or -1 when the game could not start. */
struct _jogo_conducao {
    const _jogo_gravacao *gravacao;
    bool tempoReal;
    _jogo_medidas *medidas;
    bool (*aoQuadro)(void *ctx);
    void *ctx;
};
int64_t jogo_conduzir(const _jogo_argumentos *a, sf::RenderWindow *janela, const _jogo_conducao *c);

/* One line saying where the game stands (game time, the hero's position,
 * velocity and size, the end and game-over counts): two plays of one
 * recording end on the same line. Valid between start-up and shutdown; the
 * replay keeps the line of its last frame for jogo_estadoFinal. */
std::string jogo_descreverEstado(void);
const std::string &jogo_estadoFinal(void);

#endif
