/*
 * dinheiro — money (being written).
 */
#include "content/conteudo_interno.h"

void *CONTEUDO_dinheiro_inicio(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_dinheiro_colisao(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_dinheiro_voltar(uint32_t e)
{
    (void)e;
    return nullptr;
}

