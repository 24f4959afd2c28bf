/*
 * tiles — the solid terrain: the level's tile grid drawn row by row on layer
 * 5000, and its physics, one ground rectangle per run of like cells in each
 * row and three thin bands above it on the three platform sensors.
 *
 * Every run of every row gets its rectangles, also runs buried under the
 * row above; the bands inside solid ground are simply never reached. The
 * body scales are set last, after every figure is attached, so the figures
 * are given in the grid's own units (× 10: a 700 cell is 7000 × 7000).
 */
#include "content/conteudo_interno.h"
#include "content/nivel_interno.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "video/video.h"

/* Band height per character size 1, 2, 3. */
static const int32_t tilesFaixa[3] = {200, 500, 1000};

/* One ground rectangle and three bands per maximal run of like cells. A
 * lower-edge tile's ground is 4/7 of a cell high (4000 of 7000). */
static void TILES_fisica(uint32_t e, const _conteudo_grade &g, const std::string &linha, int32_t y, void *ctx)
{
    const uint32_t *sensores = (const uint32_t *)ctx;
    const int32_t y0 = y * 10, celula = g.celula * 10;
    int w = 0;
    bool baixa;
    for (int c = 0; CONTEUDO_nivel_trecho(linha, &c, &w, &baixa); c += w) {
        int32_t x0 = g.x * 10 + c * celula;
        int32_t largura = w * celula;
        fisica_anexarFigura(e, fisica_criarRetangulo(largura, baixa ? celula * 4 / 7 : celula), x0, y0);
        for (int s = 3; s >= 1; s--)
            fisica_anexarFigura(sensores[s - 1], fisica_criarRetangulo(largura, tilesFaixa[s - 1]), x0,
                                y0 - tilesFaixa[s - 1]);
    }
}

void *CONTEUDO_tiles_inicio(uint32_t e)
{
    const _conteudo_nivel *nivel = CONTEUDO_nivel_atual();
    const char *const *nomes = conteudoLadrilhos[nivel ? nivel->ladrilhos : 0].pecas;
    /* Letters in CONTEUDO_TERRENO_LETRAS; the order is the images' opening order. */
    _conteudo_peca pecas[7];
    for (int i = 0; i < 7; i++)
        pecas[i] = {CONTEUDO_TERRENO_LETRAS[i], video_abrirImagem(nomes[i], 1, 1)};
    /* The first palette's set has two more, opened though no cell uses them. */
    if (!nivel || nivel->ladrilhos == 0) {
        video_abrirImagem("GTM.png", 1, 1);
        video_abrirImagem("SBHL.png", 1, 1);
    }

    CONTEUDO_mudarVar(e, "camada", 5000);
    uint32_t sensores[3];
    CONTEUDO_criarPlataformas(e, sensores);

    if (nivel)
        CONTEUDO_grade_construir(e, nivel->terreno, pecas, (int)(sizeof pecas / sizeof pecas[0]), TILES_fisica,
                                 sensores);

    CONTEUDO_grade_escalar(e, sensores);
    return nullptr;
}

void *CONTEUDO_tiles_animar_tiles(uint32_t e)
{
    const _conteudo_nivel *nivel = CONTEUDO_nivel_atual();
    if (nivel)
        CONTEUDO_grade_animar(e, nivel->terreno.celula);
    return nullptr;
}
