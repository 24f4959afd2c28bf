/*
 * pato — the duck (being written).
 */
#include "content/conteudo_interno.h"

void *CONTEUDO_pato_inicio(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_pato_colisao(uint32_t e)
{
    (void)e;
    return nullptr;
}

