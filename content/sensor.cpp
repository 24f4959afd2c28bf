/*
 * sensor — a bare body that detects and never pushes: every collision it
 * starts is cancelled. Platform bands, money, ducks, bridges and canes hang
 * their figures and their own handlers on sensors.
 */
#include "content/conteudo_interno.h"
#include "physics/fisica.h"

void *CONTEUDO_sensor_inicio(uint32_t e)
{
    fisica_tratarColisoes(e, e, "colisao");
    return nullptr;
}

void *CONTEUDO_sensor_colisao(uint32_t e)
{
    (void)e;
    if (fisica_iniciandoColisao() == 'S')
        CONTEUDO_cancelarColisao();
    return nullptr;
}
