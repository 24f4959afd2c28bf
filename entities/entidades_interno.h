/*
 * entidades_interno — the entities module's records and state, shared by its
 * files and its tests.
 */
#ifndef OLVO_ENTIDADES_INTERNO_H
#define OLVO_ENTIDADES_INTERNO_H

#include "entities/entidades.h"

#include <cstdint>

typedef struct _entidades_modelo {
    entidades_funcao inicio;
    uint32_t funcoes; /* named index: name -> entidades_funcao */
} _entidades_modelo;

typedef struct _entidades_entidade {
    uint32_t modelo;
} _entidades_entidade;

extern char entidadesLog;
extern uint32_t entidadesModelos;
extern uint32_t entidadesEntidades;
extern entidades_registro entidadesRegistro;

int ENTIDADES_logar(const char *mensagem, int32_t valor);

#endif
