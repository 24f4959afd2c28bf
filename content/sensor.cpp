/*
 * sensor — detection bodies (being written).
 */
#include "content/conteudo_interno.h"

void *CONTEUDO_sensor_inicio(uint32_t e)
{
    (void)e;
    return nullptr;
}

void *CONTEUDO_sensor_colisao(uint32_t e)
{
    (void)e;
    return nullptr;
}

