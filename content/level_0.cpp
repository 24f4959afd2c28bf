/*
 * level_0 — the level (being written).
 */
#include "content/conteudo_interno.h"

void *CONTEUDO_level_0_inicio(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_level_0_gambiarra(uint32_t e)
{
    (void)e;
    return nullptr;
}

