/*
 * gameover — the game-over screen (being written).
 */
#include "content/conteudo_interno.h"

void *CONTEUDO_gameover_inicio(uint32_t e)
{
    (void)e;
    return nullptr;
}

