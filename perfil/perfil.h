/*
 * perfil — the player's own files: where they live, how they are written,
 * the progress through the levels and each level's ghost.
 *
 * Where: the XDG Base Directory convention, decided here only; "-perfil DIR"
 * puts data and config both in DIR. How: every file of ours is written whole
 * or not at all (perfil_gravarInteiro). Readers trust nothing: every bound
 * is named in perfil_interno.h, a file with any problem is refused whole and
 * told in one line "file:line: what was expected".
 * Results are "" on success, else one line saying why. Not thread-safe,
 * except perfil_gravarInteiro and the ghost calls, which keep no state.
 */
#ifndef OLVO_PERFIL_H
#define OLVO_PERFIL_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/* ---- where the player's files live ------------------------------------- */
void perfil_usarPasta(const char *pasta);      /* "-perfil DIR": data and config both go there; NULL: back to XDG */
std::string perfil_pastaDados(void);           /* $XDG_DATA_HOME/olvo, else ~/.local/share/olvo, else the -perfil folder */
std::string perfil_pastaConfig(void);          /* $XDG_CONFIG_HOME/olvo, else ~/.config/olvo, else the -perfil folder */

/* Writes the whole text or nothing: a temporary file in the same folder, written, fsync'd, renamed over
 * caminho (then the folder fsync'd). Creates missing folders. Returns "" on success, else one line saying
 * why (the system's reason). Every writer of ours (progress, ghosts, options) calls this one function. */
std::string perfil_gravarInteiro(const std::string &caminho, const std::string &conteudo);
/* The whole file into *dados when it is at most maximo bytes: "" or one line saying why (*existe false
 * when there is no such file). The bounded reader every reader of ours (progress, ghosts, options) uses. */
std::string perfil_lerInteiro(const std::string &caminho, size_t maximo, std::string *dados, bool *existe);
/* At most maximo bytes of texto safe to print in a message: non-printable bytes and backslashes as \xNN. */
std::string perfil_mostrar(const std::string &texto, size_t maximo);
/* A file a reader refused, out of the way before anything is written over it: renamed to
 * caminho.ruim-<unix time> (-1, -2... when taken; never over another). "" with the new name in *novo,
 * else why not. */
std::string perfil_porDeLado(const std::string &caminho, std::string *novo);

/* ---- progress: perfil_pastaDados()/progresso.txt ----------------------- */
struct _perfil_fase {
    uint64_t hash;       /* the level's hash (the same 64-bit value conteudo_nivel_hash() gives, written as 16 hex digits) */
    bool terminada;
    uint32_t melhorMs;   /* best time of a finished run, ms of game time */
    int64_t quando;      /* when that best was made, Unix seconds */
};
/* Reads the progress file (missing: no progress). Malformed or unreadable: the file is renamed aside
 * (progresso.txt.ruim-<unix time>), one line on standard error, and the game goes on with no progress.
 * With saving off the file is left where it is (a replay never touches the player's files). */
void perfil_progresso_carregar(void);
const _perfil_fase *perfil_progresso_fase(uint64_t hash);   /* NULL when that level was never finished */
/* Notes a finished run. Returns true when it is the level's first finish or beats its best. Writes the file
 * at once when saving is on; a failed write prints one line and play goes on. */
bool perfil_progresso_terminar(uint64_t hash, uint32_t ms, int64_t quando);
void perfil_progresso_salvarLigado(bool sim);  /* false for a replay without -perfil: nothing is ever written (on at start) */
bool perfil_progresso_salvando(void);           /* whether the player's files may be written now (ghosts follow it too) */
void perfil_progresso_esvaziar(void);          /* forget what was loaded (tests, a new process state) */

/* ---- ghosts: perfil_pastaDados()/fantasmas/<16 hex digits of the hash>.txt */
struct _perfil_fantasma_quadro {
    uint32_t ms;       /* game time since the controls unlocked on the level */
    int32_t x, y;      /* hero position, tenths of an internal pixel */
    int32_t tamanho;   /* 1..3 */
    int32_t lado;      /* facing: 1 right, -1 left */
    int32_t quadro;    /* the frame of the hero's sheet being drawn */
};
/* The most frames a ghost holds: an hour at 60 frames a second (a longer run keeps none). */
enum { PERFIL_FANTASMA_QUADROS = 60 * 60 * 60 };
struct _perfil_fantasma {
    uint64_t hash;
    uint32_t tempoMs;                               /* the run's time */
    std::vector<_perfil_fantasma_quadro> quadros;   /* ms strictly increasing */
};
std::string perfil_fantasma_caminho(uint64_t hash);
/* "" or "file:line: reason" (one line); a malformed file is refused whole, bounded in size, line length, frames. */
std::string perfil_fantasma_ler(const std::string &caminho, _perfil_fantasma *f);
/* Via perfil_gravarInteiro. A frame drawn exactly as the one before it is not written: the one before stays
 * in effect, so perfil_fantasma_em answers the same for every ms after reading it back. */
std::string perfil_fantasma_gravar(const std::string &caminho, const _perfil_fantasma &f);
/* The frame in effect at ms (the last with ms <= the given one); NULL when the track is empty or ms is before it. */
const _perfil_fantasma_quadro *perfil_fantasma_em(const _perfil_fantasma &f, uint32_t ms);

#endif
