/*
 * nivel_interno — the parsed level the grids and the level entity build
 * from, and the reader the loader, the checker, the tests and the fuzz
 * target share.
 *
 * Invariant of a level the reader accepts: it has a terrain grid and at most
 * one scenery grid, every row of a grid has the grid's width and only the
 * grid's letters, there is exactly one hero start and at least one end zone,
 * and every object lies inside the terrain grid. The limits below bound the
 * memory any input can cost.
 */
#ifndef OLVO_NIVEL_INTERNO_H
#define OLVO_NIVEL_INTERNO_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum {
    CONTEUDO_NIVEL_LINHA_MAXIMA = 1024,
    CONTEUDO_NIVEL_COLUNAS_MAXIMAS = 256,
    CONTEUDO_NIVEL_LINHAS_MAXIMAS = 256,
    CONTEUDO_NIVEL_OBJETOS_MAXIMOS = 1000,
    CONTEUDO_NIVEL_ERROS_MAXIMOS = 10,
    CONTEUDO_NIVEL_BYTES_MAXIMOS = 1 << 20,
    CONTEUDO_NIVEL_NOME_MAXIMO = 64, /* bytes of the name: one line of a menu */
};

/* What keeps any accepted level playable on a modest 2-core machine: the
 * start-up under 2 s and the engine's update under 4 ms a frame (measured:
 * bench/content/limites_bench.cpp; per frame, the median update's wall time
 * on a loaded machine). The physics re-adds every body each frame and piled
 * bodies cost by the pair, so piles are bounded per cell. All bounds at once
 * cost 0.2 s of CPU to build and 1.0-1.3 ms of CPU a frame. */
enum {
    /* 16 000 runs took 1.2 s of CPU to build (3.5 s wall on a loaded
     * machine); 4000 take 0.16 s. The largest real level has 235. */
    CONTEUDO_NIVEL_TRECHOS_MAXIMOS = 4000,
    /* Spread out, 998 ducks cost 17 ms a frame, 998 money 9 ms, 998 bridges
     * (four bodies each) 55 ms; 100 ducks or money 0.2 ms. Real levels: 76
     * ducks, 7 money, 9 bridges, 1 end zone. */
    CONTEUDO_NIVEL_PATOS_MAXIMOS = 150,
    CONTEUDO_NIVEL_DINHEIROS_MAXIMOS = 100,
    CONTEUDO_NIVEL_PONTES_MAXIMAS = 25,
    CONTEUDO_NIVEL_CHEGADAS_MAXIMAS = 10,
    /* On one spot 32 bridges cost 5 ms a frame, 100 money 4 ms, 998 money
     * 620 ms, 998 bridges 14 s. Real levels never put two in one cell. */
    CONTEUDO_NIVEL_OBJETOS_POR_CELULA = 3,
};

/* Cell letters; '.' is an empty cell in both grids. The lower-edge tiles
 * have a shorter ground rectangle. */
#define CONTEUDO_TERRENO_LETRAS "LTRMlmr"
#define CONTEUDO_TERRENO_BAIXAS "lmr"
#define CONTEUDO_CENARIO_LETRAS "S"

struct _conteudo_grade {
    bool tem;
    int32_t x, y;   /* top-left of the first cell, body units */
    int32_t celula; /* cell width and height, body units */
    int largura;    /* cells per row */
    std::vector<std::string> linhas;
};

enum _conteudo_tipo { CONTEUDO_PONTE, CONTEUDO_DINHEIRO, CONTEUDO_HEROI, CONTEUDO_CHEGADA, CONTEUDO_PATO };

struct _conteudo_objeto {
    int tipo;        /* _conteudo_tipo */
    int32_t x, y;    /* body position, relative to the level's */
    int32_t tamanho; /* bridges: the largest hero size it carries, 1 or 2 */
};

/* The pictures a level may name: the backgrounds, and the tile palettes
 * (one picture per terrain letter, in CONTEUDO_TERRENO_LETRAS order, then
 * the scenery's). Entry 0 of each is the look of a file that names none. */
struct _conteudo_ladrilhos {
    const char *nome;
    const char *pecas[8];
};
extern const char *const conteudoFundos[];
extern const int conteudoQuantosFundos;
extern const _conteudo_ladrilhos conteudoLadrilhos[];
extern const int conteudoQuantosLadrilhos;

struct _conteudo_nivel {
    _conteudo_grade terreno, cenario;
    std::vector<_conteudo_objeto> objetos; /* created in this order */
    std::string nome;  /* UTF-8 without control characters; "" when none */
    /* (language, name) from "nome.<language>" lines, in the file's order; a
       language at most once. A language the game does not speak is kept and
       never shown: a level may be written for later games. */
    std::vector<std::pair<std::string, std::string>> nomes;
    int fundo = 0;     /* index in conteudoFundos */
    int ladrilhos = 0; /* index in conteudoLadrilhos */
};

/* The name in the game's language: its "nome.<language>" when there is one,
 * else nome. */
const std::string &CONTEUDO_nivel_nomeNoIdioma(const std::string &nome,
                                               const std::vector<std::pair<std::string, std::string>> &nomes);

/* Parses a level file's bytes. true with *nivel filled, or false with up to
 * CONTEUDO_NIVEL_ERROS_MAXIMOS lines "<nome>:<line>: <what was expected>". */
bool CONTEUDO_nivel_ler(const char *dados, size_t n, const char *nome, _conteudo_nivel *nivel,
                        std::vector<std::string> *erros);

/* The kept level. When none was loaded, the pack's is loaded at first use;
 * NULL when that fails (its line is then on standard error). */
const _conteudo_nivel *CONTEUDO_nivel_atual(void);

/* FNV-1a 64 over the level's canonical text. */
uint64_t CONTEUDO_nivel_hash(const _conteudo_nivel *n);

/* The next run of like cells of a terrain row at or after column *c
 * (0-based): its first column in *c, its width in *w, whether it is of
 * lower-edge tiles. false when the row has no more runs. */
bool CONTEUDO_nivel_trecho(const std::string &linha, int *c, int *w, bool *baixa);

#endif
