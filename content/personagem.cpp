/*
 * personagem — the player's character (to be written: minimal definitions so the game links).
 */
#include "content/conteudo_interno.h"

void *CONTEUDO_personagem_iniciar(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_personagem_colisao(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_personagem_virar(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_personagem_virou(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_personagem_desvirar(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_personagem_desvirou(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_personagem_pular(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_personagem_pulou(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_personagem_andar(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_personagem_parar(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_personagem_ligar(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_personagem_desligar(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_personagem_crescer(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_personagem_diminuir(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_personagem_mudar_tamanho(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_personagem_mudou_tamanho(uint32_t e)
{
    (void)e;
    return nullptr;
}

