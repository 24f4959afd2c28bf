/*
 * entidade — entities: instances of a model, numbered handle + 1 so that
 * entity n owns physics body n; calling their functions by name.
 */
#include "entities/entidades_interno.h"

#include "core/engine.h"
#include "physics/fisica.h"

#include <cstdlib>

static _entidades_entidade *ENTIDADES_pegar(uint32_t entidade)
{
    /* Entity 0 wraps to handle 0xFFFFFFFF, which is never live. */
    return (_entidades_entidade *)engine_vetorPersistente_pegarPonteiro(ENGINE_MODULO_ENTIDADES, entidadesEntidades,
                                                                         entidade - 1);
}

uint32_t entidades_criarEntidade(uint32_t modelo, int32_t x, int32_t y)
{
    _entidades_modelo *m =
        (_entidades_modelo *)engine_vetorPersistente_pegarPonteiro(ENGINE_MODULO_ENTIDADES, entidadesModelos, modelo);
    if (!m)
        return 0;
    _entidades_entidade *e = (_entidades_entidade *)malloc(sizeof *e);
    e->modelo = modelo;
    uint32_t h = engine_vetorPersistente_adicionarPonteiro(ENGINE_MODULO_ENTIDADES, entidadesEntidades, e);
    if (!h) {
        free(e);
        return 0;
    }
    uint32_t numero = h + 1;
    fisica_criarCorpo(numero, x, y);
    if (m->inicio)
        m->inicio(numero);
    return numero;
}

const char *entidades_entidade_chamarFuncao(uint32_t entidade, const char *nome)
{
    _entidades_entidade *e = ENTIDADES_pegar(entidade);
    if (!e)
        return "Entidade invalida";
    _entidades_modelo *m =
        (_entidades_modelo *)engine_vetorPersistente_pegarPonteiro(ENGINE_MODULO_ENTIDADES, entidadesModelos, e->modelo);
    if (!m)
        return "Modelo invalido";
    /* No name names no function; the index would lower-case a null key. */
    if (!nome)
        return "Funcao invalida";
    entidades_funcao f =
        (entidades_funcao)engine_vetorPonteiro_indice_pegarPonteiro(ENGINE_MODULO_ENTIDADES, m->funcoes, nome);
    if (!f)
        return "Funcao invalida";
    f(entidade);
    return nullptr;
}

int entidades_destruirEntidade(uint32_t entidade)
{
    /* Only a live entity's body goes: an unknown or stale number must not take
       a body that is not an entity's (body 1, the mouse pointer). */
    if (!ENTIDADES_pegar(entidade))
        return 0;
    fisica_destruirCorpo(entidade);
    engine_vetorPersistente_removerPosicao(ENGINE_MODULO_ENTIDADES, entidadesEntidades, entidade - 1);
    return 0;
}
