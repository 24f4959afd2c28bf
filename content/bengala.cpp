/*
 * bengala — the cane (being written).
 */
#include "content/conteudo_interno.h"

void *CONTEUDO_bengala_iniciar(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_bengala_colisao(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_bengala_sumir(uint32_t e)
{
    (void)e;
    return nullptr;
}

