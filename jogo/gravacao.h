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
 *
 * The second format ("olvo-gravacao 2") is a game with menus; before its
 * first frame it may say how the game started and the progress its menus
 * read then (the player's files are never read by a replay):
 *
 *   comeco menu             the intro and the title menu (the default)
 *   comeco fase 2           "-fase 2": straight into level 2 of the list
 *   progresso 3f0c9a2e71d4b815 41230 1765620000
 *                           a level finished before: hash, best ms, when
 *
 * Either format may say, before its first frame, the controls in effect when
 * the game started (keys are recorded as the physical events, so a replay
 * needs the bindings that gave them meaning); an action not named, and every
 * action of a recording without such lines, has the default bindings:
 *
 *   controle pular 73 -1 0  action, two keys and a gamepad button (-1: none)
 *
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
 *
 * Every line ends with a newline. A last line without one is the cut end of
 * a recording whose game was killed mid-write: it is left out, and the rest
 * plays (a malformed line anywhere else refuses the file).
 */
#ifndef OLVO_GRAVACAO_H
#define OLVO_GRAVACAO_H

#include "input/entrada.h"
#include "opcoes/opcoes.h"

#include <cstdint>
#include <string>
#include <vector>

/* A level finished before the recorded game started. */
struct _jogo_progresso {
    uint64_t hash;
    uint32_t ms;
    int64_t quando;
};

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
    /* 0, or the number of the cut last line that was left out. */
    uint32_t linhaCortada;
    bool temNivel;   /* "nivel <hash>": the level it was played on; without it, the pack's */
    uint64_t nivel;
    uint32_t versao = 1; /* 2: a game with menus */
    uint32_t comeco = 0; /* 0: intro and title; N: -fase N */
    bool temComeco = false;
    std::vector<_jogo_progresso> progresso;
    uint32_t acoesGravadas = 0;  /* bit a: a "controle" line for action a */
    _opcoes_controles controles = opcoes_controlesPadrao(); /* the bindings the game started with */
};

enum { JOGO_DECORRIDO_MAXIMO = 2000, JOGO_LINHA_MAXIMA = 1024 };
/* As many levels as a level list may hold. */
enum { JOGO_PROGRESSO_MAXIMO = 99 };
/* Beyond these a file is refused rather than trusted. */
#define JOGO_QUADROS_MAXIMO 100000000ull

/* Reads a recording. Returns "" on success, else the first problem as
 * "<name>:<line>: <what was expected>" (the name is the file's or "texto"). */
std::string jogo_lerGravacao(const char *caminho, _jogo_gravacao *g);
std::string jogo_lerGravacaoTexto(const std::string &texto, _jogo_gravacao *g);
/* The one line telling that a cut last line was left out ("" when none). */
std::string jogo_avisoDeCorte(const char *nome, const _jogo_gravacao *g);

/* ---- writing a recording while playing ----------------------------------
 * Each frame goes to the file as it ends, as whole lines in one write: its
 * "quadro" line and its events. A game killed at any moment (SIGKILL, a
 * crash) leaves every frame it finished; one killed inside that write leaves
 * at worst a cut last line, which the reader leaves out. */
struct _jogo_gravador {
    int arquivo = -1;        /* descriptor; -1 when closed or after a failed write */
    std::string nome;
    uint32_t quadro = 0;     /* frame being played, from 0 */
    std::string eventos;     /* the event lines of the frame being played */
    std::string saida;       /* the frame's text on its way to the file */
    bool criado = false;     /* the file did not exist before this game */
    std::string erro;        /* why jogo_gravador_abrir failed: one line */
    std::string aviso;       /* "" or the line saying where the older file went */
};
/* Takes the file for this game and writes the header. The file is locked for
 * as long as it is open: a second game recording into it is refused, before
 * it has changed anything. An older non-empty file there is kept as
 * "<caminho>~" (replacing an older one), and `aviso` says so. false, with
 * the reason in `erro` (ending in the system's), when the file cannot be
 * taken, kept or written. versao 2: a game with menus. */
bool jogo_gravador_abrir(_jogo_gravador *w, const char *caminho, uint32_t semente, uint32_t versao = 1);
/* How a game with menus started and the progress it read (once, before the first frame). */
void jogo_gravador_comeco(_jogo_gravador *w, uint32_t comeco, const std::vector<_jogo_progresso> &progresso);
/* The bindings in effect as the game starts (once, before the first frame). */
void jogo_gravador_controles(_jogo_gravador *w, const _opcoes_controles &c);
/* The hash of the level being played (once, before the first frame). */
void jogo_gravador_nivel(_jogo_gravador *w, uint64_t hash);
/* An event of the frame being played (the input module's recorder). */
void jogo_gravador_evento(_jogo_gravador *w, const entrada_evento *e);
/* The frame just played took `decorrido` ms: it goes to the file now. A
 * failed write is said once on standard error; recording stops there. */
void jogo_gravador_quadro(_jogo_gravador *w, uint32_t decorrido);
void jogo_gravador_fechar(_jogo_gravador *w);

#endif
