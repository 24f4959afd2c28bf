/*
 * fim — the end zone (being written).
 */
#include "content/conteudo_interno.h"

void *CONTEUDO_fim_inicio(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_fim_colisao(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_fim_fim(uint32_t e)
{
    (void)e;
    return nullptr;
}

