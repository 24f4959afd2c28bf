/*
 * tiles — the tile map (being written).
 */
#include "content/conteudo_interno.h"

void *CONTEUDO_tiles_inicio(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_tiles_animar_tiles(uint32_t e)
{
    (void)e;
    return nullptr;
}

