/*
 * Starts the engine, then the data module, once per process.
 */
#include "ambiente.h"

#include "core/engine.h"
#include "data/dados.h"

void ambiente_iniciar()
{
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    engine_iniciar(false);
    dados_iniciar('N');
}
