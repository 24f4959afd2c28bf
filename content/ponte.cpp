/*
 * ponte — the bridge (being written).
 */
#include "content/conteudo_interno.h"

void *CONTEUDO_ponte_iniciar(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_ponte_colisao(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_ponte_mudou_tamanho(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_ponte_voltar(uint32_t e)
{
    (void)e;
    return nullptr;
}

