/*
 * modelo — entity models: a start function and a case-insensitive table of
 * named functions.
 */
#include "entities/entidades_interno.h"

#include "core/engine.h"

#include <cstdlib>
#include <cstring>

uint32_t entidades_criarModelo(entidades_funcao inicio)
{
    uint32_t funcoes = engine_criarVetorPonteiro(ENGINE_MODULO_ENTIDADES);
    if (!funcoes)
        return 0;
    _entidades_modelo *m = (_entidades_modelo *)malloc(sizeof *m);
    m->inicio = inicio;
    m->funcoes = funcoes;
    uint32_t h = engine_vetorPersistente_adicionarPonteiro(ENGINE_MODULO_ENTIDADES, entidadesModelos, m);
    if (!h) {
        free(m);
        engine_destruirVetorPonteiro(ENGINE_MODULO_ENTIDADES, funcoes);
    }
    return h;
}

const char *entidades_modelo_criarFuncao(uint32_t modelo, const char *nome, entidades_funcao funcao)
{
    _entidades_modelo *m =
        (_entidades_modelo *)engine_vetorPersistente_pegarPonteiro(ENGINE_MODULO_ENTIDADES, entidadesModelos, modelo);
    if (!m)
        return "Modelo invalido";
    /* A nameless or null function could only be found to be called into nothing. */
    if (!nome || !funcao)
        return "Funcao invalida";
    /* The index keeps its own lower-case copy of the key. */
    char *copia = strdup(nome);
    engine_vetorPonteiro_indice_adicionarPonteiro(ENGINE_MODULO_ENTIDADES, m->funcoes, copia, (void *)funcao);
    free(copia);
    return nullptr;
}
