/*
 * fundo — the background scenery: a second grid of one image drawn on layer
 * 2500 behind the terrain, through the same "tiles" list. No physics; its
 * three platform sensors are made like the other grids' but get no figures.
 */
#include "content/conteudo_interno.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "video/video.h"

/* Rows 24 to 38 repeat the last one. */
static const int FUNDO_LINHAS = 38;
static const char *const fundoGrade[] = {
    "........................................",
    "................SSSSSSSSSSSSSS..........",
    "...................SSSSSSSSSSS..........",
    ".SSSSSSSSSSSSSS.....SSSSSS.SSS..........",
    ".SSSSSSSSSSSSSS.....SSSSSSSSSS..........",
    ".SSSSSSSSSSSSSS............SSS..........",
    ".SSSSSSSSSSSSSS...SSSSSSSSSSSS..........",
    ".SSSSSSSSSSSSSS...SSSSSSSSSSSS..........",
    ".SSSSSSSSSSSSS....SSSSSSSSSSSS..........",
    ".SSSSSSSSSSSS.....SSSSSSSSSSSS..........",
    ".SSSSSS..SSSS.....SSSSSSSSSSSS..........",
    ".SS.SSSSSSSSSSSSSSSSSSSSSSSSSS..........",
    ".SS.....................SSS.............",
    ".SS.....................SS..............",
    ".SS.....................SS..............",
    ".SS.....................SSSS............",
    ".SS.....................SSSS............",
    ".SS......................SSS............",
    ".SS.....................SSSS............",
    ".SS.....................SSSS..SSSSSSSSS.",
    ".SS.....................SSSSSSSSSSSSSSS.",
    ".SS......................SSSSSSS.SSSS...",
    ".SS.......................SS......SS....",
};
static const int FUNDO_DESENHADAS = (int)(sizeof fundoGrade / sizeof fundoGrade[0]);

void *CONTEUDO_fundo_inicio(uint32_t e)
{
    const _conteudo_peca pecas[] = {{'S', video_abrirImagem("SFMM.png", 1, 1)}};
    CONTEUDO_mudarVar(e, "camada", 2500);
    uint32_t sensores[3];
    CONTEUDO_criarPlataformas(e, sensores);
    CONTEUDO_mudarVar(e, "x", 4900);
    CONTEUDO_mudarVar(e, "y", 5600);

    for (uint32_t k = 1; k <= 37; k++)
        CONTEUDO_mudarElem(0, "tiles", k, 0);

    const char *anterior = "........................................";
    for (int r = 0; r < FUNDO_LINHAS; r++) {
        const char *linha = fundoGrade[r < FUNDO_DESENHADAS ? r : FUNDO_DESENHADAS - 1];
        CONTEUDO_grade_mudarLinha(linha, anterior, pecas, 1);
        entidades_entidade_chamarFuncao(e, "animar_tiles");
        CONTEUDO_mudarVar(e, "y", CONTEUDO_var(e, "y") + 700);
        anterior = linha;
    }

    CONTEUDO_grade_escalar(e, sensores);
    return nullptr;
}

void *CONTEUDO_fundo_animar_tiles(uint32_t e)
{
    CONTEUDO_grade_animar(e);
    return nullptr;
}
