/*
 * propriedade — property values: reads and writes of (module, model,
 * property, position), and the engine's own position records.
 *
 * A quadruple without a record goes straight to the module's getter and
 * setter. A record keeps the value set through the engine, the value in force
 * (an expression's, when bound) and whether that is up to date; push flag 'S'
 * writes every change back to the module at once, 'N' only on a read.
 */
#include "core/engine_interno.h"

#include <cstdlib>

static const char ENGINE_POSICAO_INVALIDA[] = "Posicao invalida";

const char *ENGINE_corrigirPosicao(_engine_posicao *p, char *flag)
{
    if (!p)
        return ENGINE_POSICAO_INVALIDA;
    if (p->valido == 'S')
        return NULL;
    p->valido = 'S';
    p->valorCalculado = p->valorGuardado;
    if (p->recurso) {
        /* Marked valid first: an expression reading this very position sees its stored value. */
        int32_t valor = ENGINE_pegarValor(p->recurso, flag);
        p->valorCalculado = valor;
        p->valido = *flag;
    }
    return NULL;
}

void ENGINE_empurrar(_engine_propriedade *prop, uint32_t posicao, _engine_posicao *p)
{
    if (p->valido == 'S')
        return;
    char flag = 'S';
    ENGINE_corrigirPosicao(p, &flag);
    int32_t valor = p->valorCalculado;
    if (prop->pegar(posicao) != valor)
        prop->mudar(posicao, valor);
}

void ENGINE_invalidarPosicao(uint32_t modulo, uint32_t modelo, uint32_t propriedade, uint32_t posicao,
                             _engine_propriedade *prop, _engine_posicao *p)
{
    (void)modulo, (void)modelo, (void)propriedade;
    char antes = p->invalidando;
    p->invalidando = 'S';
    p->valido = 'N';
    if (prop->empurrar == 'S')
        ENGINE_empurrar(prop, posicao, p);
    /* Re-read each time: a setter may have grown the list. */
    for (uint32_t i = p->dependentes.quantidade; i > 0; i--)
        if (i <= p->dependentes.quantidade)
            ENGINE_invalidarRecurso((uint32_t)p->dependentes.itens[i - 1]);
    p->invalidando = antes;
}

_engine_posicao *ENGINE_criarPosicao(uint32_t modulo, uint32_t modelo, uint32_t propriedade,
                                     _engine_propriedade *prop, uint32_t posicao, char invalidar)
{
    _engine_posicao *p = ENGINE_pegarPosicao(prop, posicao);
    if (p)
        return p;
    if (posicao == 0)
        return NULL;
    p = (_engine_posicao *)calloc(1, sizeof *p);
    p->valorGuardado = prop->pegar(posicao);
    p->valido = 'N';
    if (ENGINE_inserirPonteiroEm(&prop->posicoes, p, posicao) != NULL) {
        free(p);
        return NULL;
    }
    if (invalidar == 'S')
        ENGINE_invalidarPosicao(modulo, modelo, propriedade, posicao, prop, p);
    return p;
}

int32_t engine_propriedade_pegarValor(uint32_t module, uint32_t model, uint32_t property, uint32_t position,
                                      char *changed)
{
    const char *erro;
    _engine_propriedade *prop = ENGINE_pegarPropriedade(module, model, property, &erro);
    if (!prop)
        return 0;
    _engine_posicao *p = ENGINE_pegarPosicao(prop, position);
    if (!p)
        return prop->pegar(position);
    if (p->valido == 'S')
        return p->valorCalculado;
    if (changed)
        *changed = 'S';
    ENGINE_empurrar(prop, position, p);
    return p->valorCalculado;
}

const char *ENGINE_mudarValor(uint32_t modulo, uint32_t modelo, uint32_t propriedade, _engine_propriedade *prop,
                              uint32_t posicao, int32_t valor)
{
    _engine_posicao *p = ENGINE_pegarPosicao(prop, posicao);
    if (!p)
        return prop->mudar(posicao, valor);
    if (p->valorGuardado == valor)
        return NULL;
    p->valorGuardado = valor;
    ENGINE_invalidarPosicao(modulo, modelo, propriedade, posicao, prop, p);
    return NULL;
}

const char *engine_propriedade_mudarValor(uint32_t module, uint32_t model, uint32_t property, uint32_t position,
                                          int32_t value)
{
    const char *erro = NULL;
    _engine_propriedade *prop = ENGINE_pegarPropriedade(module, model, property, &erro);
    if (!prop)
        return erro;
    return ENGINE_mudarValor(module, model, property, prop, position, value);
}

/* The quadruple's record; on failure *erro says what is missing, "Posicao invalida" for the record. */
static _engine_posicao *ENGINE_pegarRegistro(uint32_t modulo, uint32_t modelo, uint32_t propriedade,
                                             uint32_t posicao, _engine_propriedade **prop, const char **erro)
{
    *prop = ENGINE_pegarPropriedade(modulo, modelo, propriedade, erro);
    if (!*prop)
        return NULL;
    _engine_posicao *p = ENGINE_pegarPosicao(*prop, posicao);
    if (!p)
        *erro = ENGINE_POSICAO_INVALIDA;
    return p;
}

const char *engine_propriedade_invalidar(uint32_t module, uint32_t model, uint32_t property, uint32_t position)
{
    const char *erro = NULL;
    _engine_propriedade *prop;
    _engine_posicao *p = ENGINE_pegarRegistro(module, model, property, position, &prop, &erro);
    if (!p)
        return erro;
    p->valorGuardado = prop->pegar(position);
    ENGINE_invalidarPosicao(module, model, property, position, prop, p);
    return NULL;
}

const char *engine_propriedade_removerPosicao(uint32_t module, uint32_t model, uint32_t property,
                                              uint32_t position)
{
    const char *erro = NULL;
    _engine_propriedade *prop;
    _engine_posicao *p = ENGINE_pegarRegistro(module, model, property, position, &prop, &erro);
    if (!p)
        return erro;
    /* Detached first, so that nothing reached while destroying finds a half-freed record. */
    prop->posicoes.itens[position - 1] = NULL;
    for (uint32_t i = 0; i < p->dependentes.quantidade; i++)
        engine_destruirRecurso((uint32_t)p->dependentes.itens[i]);
    ENGINE_liberarVetorInteiro(&p->dependentes);
    free(p);
    return NULL;
}
