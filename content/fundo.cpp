/*
 * fundo — the background scenery: the level's second grid, of one image,
 * of the level's palette, drawn on layer 2500 behind the terrain through the same "tiles" list. No
 * physics; its three platform sensors are made like the other grids' but get
 * no figures. A level without a scenery grid has an empty one.
 */
#include "content/conteudo_interno.h"
#include "content/nivel_interno.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "video/video.h"

void *CONTEUDO_fundo_inicio(uint32_t e)
{
    const _conteudo_nivel *nivel = CONTEUDO_nivel_atual();
    const _conteudo_peca pecas[] = {{'S', video_abrirImagem(conteudoLadrilhos[nivel ? nivel->ladrilhos : 0].pecas[7], 1, 1)}};
    CONTEUDO_mudarVar(e, "camada", 2500);
    uint32_t sensores[3];
    CONTEUDO_criarPlataformas(e, sensores);

    if (nivel)
        CONTEUDO_grade_construir(e, nivel->cenario, pecas, 1, nullptr, nullptr);

    CONTEUDO_grade_escalar(e, sensores);
    return nullptr;
}

void *CONTEUDO_fundo_animar_tiles(uint32_t e)
{
    const _conteudo_nivel *nivel = CONTEUDO_nivel_atual();
    if (nivel)
        CONTEUDO_grade_animar(e, nivel->cenario.celula);
    return nullptr;
}
