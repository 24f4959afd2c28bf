/*
 * gameover — one per game-over event (a duck, or a cane on the smallest
 * character): the white screen over 2000 ms, then "game over.png".
 */
#include "content/conteudo_interno.h"

void *CONTEUDO_gameover_inicio(uint32_t e)
{
    (void)e;
    CONTEUDO_telaFinal(2000, "img game over");
    return nullptr;
}
