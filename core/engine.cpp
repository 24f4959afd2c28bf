/*
 * engine — the engine core's state and its start.
 *
 * engineModulos holds one _engine_modulo per module number (5 stays empty);
 * engineRecursos holds every expression node of the system. Nothing here is
 * ever shut down: the records live until the process ends.
 */
#include "core/engine_interno.h"

#include <cstdlib>

bool engineLog = false;
_engine_vetorPonteiro engineModulos = {NULL, 0, 0};
_engine_vetorPersistente engineRecursos = {NULL, 0, NULL, 0, 0, 0, 0};

int engine_iniciar(bool log)
{
    engineLog = log;
    /* A second start (tests) releases what the engine owns instead of losing it. */
    for (uint32_t i = 0; i < engineModulos.quantidade; i++)
        if (engineModulos.itens[i]) {
            ENGINE_liberarModulo((_engine_modulo *)engineModulos.itens[i]);
            free(engineModulos.itens[i]);
        }
    ENGINE_liberarVetorPonteiro(&engineModulos);
    for (uint32_t i = 0; i < engineRecursos.quantidade; i++)
        if (engineRecursos.itens[i]) {
            ENGINE_liberarRecurso((_engine_recurso *)engineRecursos.itens[i]);
            free(engineRecursos.itens[i]);
        }
    ENGINE_liberarVetorPersistente(&engineRecursos);
    free((void *)engine_registrarModulo(ENGINE_MODULO_ENGINE));
    return 0;
}
