/*
 * fundo — the scenery (being written).
 */
#include "content/conteudo_interno.h"

void *CONTEUDO_fundo_inicio(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_fundo_animar_tiles(uint32_t e)
{
    (void)e;
    return nullptr;
}

