/*
 * jogador — the player controller (to be written: minimal definitions so the game links).
 */
#include "content/conteudo_interno.h"

void *CONTEUDO_jogador_inicio(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_jogador_pressionar(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_jogador_soltar(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_jogador_parar(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_jogador_continuar(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_jogador_bengalada(uint32_t e)
{
    (void)e;
    return nullptr;
}

