/*
 * tiles — the solid terrain: the tile grid drawn row by row on layer 5000,
 * and its physics, one ground rectangle per run of like cells in each row
 * and three thin bands above it on the three platform sensors.
 *
 * Every run of every row gets its rectangles, also runs buried under the
 * row above; the bands inside solid ground are simply never reached. The
 * body scales are set last, after every figure is attached, so the figures
 * are given in the grid's own units (a cell is 7000 × 7000).
 */
#include "content/conteudo_interno.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "video/video.h"

/* Rows 27 to 39 repeat the last one. */
static const int TILES_LINHAS = 39;
static const char *const tilesGrade[] = {
    "LTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTR...",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM...",
    "MMMMMMMMMMMMMMMMmmmmmmmmmmmmmmMMMMMMM...",
    "MMMMMMMMMMMMMMMMTTTR..........MMMMMMM...",
    "M..............MMMMM.....LTR..MMMMMMM...",
    "M..............MMMMM.lmr......MMMMMMM...",
    "M..............MMMMMTTTTTTTR..MMMMMMM...",
    "M..............MMM............MMMMMMM...",
    "M..............MMM............MMMMMMM...",
    "M............LTMMM............MMMMMMM...",
    "M.......L....MMMMM............MMMMMMM...",
    "M..R..LTM....MMMMM............MMMMMMM...",
    "M..MR.lmr.....................MMMMMMM...",
    "M..MMTTTTTTTTTTTTTTTTTTT..LTTTMMMMMMM...",
    "M..MMMMMMMMMMMMMMMMMMMMM..MMMMMMMMMMM...",
    "M..MMMMMMMMMMMMMMMMMMMMM..MMMMMMMMMMM...",
    "M..MMMMMMMMMMMMMMMMMMMMM..lmMMMMMMMMM...",
    "M..MMMMMMMMMMMMMMMMMMMMM....MMMMMMMMM...",
    "M..MMMMMMMMMMMMMMMMMMMMMTR..MMMMMMMMM...",
    "M..MMMMMMMMMMMMMMMMMMMMMmr..MMMMMMMMMTTR",
    "M..MMMMMMMMMMMMMMMMMMMMM...LMM.........M",
    "M..MMMMMMMMMMMMMMMMMMMMM...lmr.........M",
    "M..MMMMMMMMMMMMMMMMMMMMMTR.....LTR..L..r",
    "M..MMMMMMMMMMMMMMMMMMMMMMM.LTTTMMM..M...",
    "M..MMMMMMMMMMMMMMMMMMMMMMM.lMMMMMM..M...",
    "M..MMMMMMMMMMMMMMMMMMMMMMM..MMMMMM..M...",
};
static const int TILES_DESENHADAS = (int)(sizeof tilesGrade / sizeof tilesGrade[0]);

static const int32_t TILES_CELULA = 7000;
static const int32_t TILES_CHAO_CHEIO = 7000;
static const int32_t TILES_CHAO_BAIXO = 4000;
/* Band height per character size 1, 2, 3. */
static const int32_t tilesFaixa[3] = {200, 500, 1000};

static bool TILES_baixa(char c) { return c == 'l' || c == 'm' || c == 'r'; }

/* One ground rectangle and three bands per maximal run of like cells. */
static void TILES_fisica(uint32_t e, const uint32_t sensores[3], const char *linha, int32_t y)
{
    int32_t y0 = y * 10;
    for (int c = 0; c < CONTEUDO_GRADE_COLUNAS;) {
        if (linha[c] == '.') {
            c++;
            continue;
        }
        bool baixa = TILES_baixa(linha[c]);
        int w = 1;
        while (c + w < CONTEUDO_GRADE_COLUNAS && linha[c + w] != '.' && TILES_baixa(linha[c + w]) == baixa)
            w++;
        int32_t x0 = 49000 + c * TILES_CELULA;
        int32_t largura = w * TILES_CELULA;
        fisica_anexarFigura(e, fisica_criarRetangulo(largura, baixa ? TILES_CHAO_BAIXO : TILES_CHAO_CHEIO), x0, y0);
        for (int s = 3; s >= 1; s--)
            fisica_anexarFigura(sensores[s - 1], fisica_criarRetangulo(largura, tilesFaixa[s - 1]), x0,
                                y0 - tilesFaixa[s - 1]);
        c += w;
    }
}

void *CONTEUDO_tiles_inicio(uint32_t e)
{
    const _conteudo_peca pecas[] = {
        {'L', video_abrirImagem("STL.png", 1, 1)},  {'T', video_abrirImagem("STM.png", 1, 1)},
        {'R', video_abrirImagem("STR.png", 1, 1)},  {'M', video_abrirImagem("SMM.png", 1, 1)},
        {'l', video_abrirImagem("SHBL.png", 1, 1)}, {'m', video_abrirImagem("SHBM.png", 1, 1)},
        {'r', video_abrirImagem("SHBR.png", 1, 1)},
    };
    /* Opened with the set though no cell uses them. */
    video_abrirImagem("GTM.png", 1, 1);
    video_abrirImagem("SBHL.png", 1, 1);

    CONTEUDO_mudarVar(e, "camada", 5000);
    uint32_t sensores[3];
    CONTEUDO_criarPlataformas(e, sensores);
    CONTEUDO_mudarVar(e, "x", 4900);
    CONTEUDO_mudarVar(e, "y", 4900);

    const char *anterior = "........................................";
    for (int r = 0; r < TILES_LINHAS; r++) {
        const char *linha = tilesGrade[r < TILES_DESENHADAS ? r : TILES_DESENHADAS - 1];
        CONTEUDO_grade_mudarLinha(linha, anterior, pecas, (int)(sizeof pecas / sizeof pecas[0]));
        TILES_fisica(e, sensores, linha, CONTEUDO_var(e, "y"));
        entidades_entidade_chamarFuncao(e, "animar_tiles");
        CONTEUDO_mudarVar(e, "y", CONTEUDO_var(e, "y") + 700);
        anterior = linha;
    }

    CONTEUDO_grade_escalar(e, sensores);
    return nullptr;
}

void *CONTEUDO_tiles_animar_tiles(uint32_t e)
{
    CONTEUDO_grade_animar(e);
    return nullptr;
}
