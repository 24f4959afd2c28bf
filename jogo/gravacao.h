/*
 * gravacao — a recorded game as data: the random seed, each frame's elapsed
 * milliseconds and the input events delivered in each frame. Enough to play
 * the same game again, frame for frame, through the clock and input seams.
 *
 * The file is plain text, one line per frame or event, '#' to the end of a
 * line is a comment, blank lines are ignored:
 *
 *   olvo-gravacao 1         first line: the format and its version
 *   semente 1734051234      the C random generator's seed (optional, once)
 *   nivel 3f0c9a2e71d4b815  the hash of the level played (optional, once;
 *                           without it the game was on the pack's level)
 *   quadro 16               one frame of 16 ms
 *   quadros 625 16          625 frames of 16 ms each
 *   pressionar 0 72         an event, delivered in the frame of the last
 *                           frame line (the last of a run); events before any
 *                           frame line belong to the first frame
 *
 * Events are the input module's lines without their frame number:
 * pressionar/soltar <device> <element>, texto <code point>, roda <notches>,
 * mover/ponteiro <x> <y>, fechar, foco S|N, eixo <device> <axis> <value>,
 * conectar/desconectar <device>.
 */
#ifndef OLVO_GRAVACAO_H
#define OLVO_GRAVACAO_H

#include "input/entrada.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

/* A run of frames of equal length. */
struct _jogo_trecho {
    uint32_t quadros;
    uint32_t decorrido; /* ms per frame, 1 .. JOGO_DECORRIDO_MAXIMO */
};

struct _jogo_gravacao {
    uint32_t semente;
    bool temSemente;
    std::vector<_jogo_trecho> trechos;
    /* quadro = the frame's number from 0, in file order (non-decreasing). */
    std::vector<entrada_evento> eventos;
    uint64_t totalQuadros;
    uint64_t totalMs;
    bool temNivel;   /* "nivel <hash>": the level it was played on; without it, the pack's */
    uint64_t nivel;
};

enum { JOGO_DECORRIDO_MAXIMO = 2000, JOGO_LINHA_MAXIMA = 1024 };
/* Beyond these a file is refused rather than trusted. */
#define JOGO_QUADROS_MAXIMO 100000000ull

/* Reads a recording. Returns "" on success, else the first problem as
 * "<name>:<line>: <what was expected>" (the name is the file's or "texto"). */
std::string jogo_lerGravacao(const char *caminho, _jogo_gravacao *g);
std::string jogo_lerGravacaoTexto(const char *texto, _jogo_gravacao *g);

/* ---- writing a recording while playing ----------------------------------
 * Frames of equal length without events are gathered into one "quadros"
 * line. The file is flushed after every frame with events, so a game that
 * ends abruptly leaves a file that replays up to its last input. */
struct _jogo_gravador {
    FILE *arquivo;
    uint32_t quadro;         /* frame being played, from 0 */
    uint32_t pendentes;      /* frames waiting to be written as one run */
    uint32_t decorridoPendente;
    std::vector<std::string> eventos; /* events of the frame being played */
};
/* false when the file cannot be created. */
bool jogo_gravador_abrir(_jogo_gravador *w, const char *caminho, uint32_t semente);
/* The hash of the level being played (once, before the first frame). */
void jogo_gravador_nivel(_jogo_gravador *w, uint64_t hash);
/* An event of the frame being played (the input module's recorder). */
void jogo_gravador_evento(_jogo_gravador *w, const entrada_evento *e);
/* The frame just played took `decorrido` ms. */
void jogo_gravador_quadro(_jogo_gravador *w, uint32_t decorrido);
void jogo_gravador_fechar(_jogo_gravador *w);

#endif
