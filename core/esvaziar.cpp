/*
 * esvaziar — a new game in the same process: the registry drops everything
 * a finished game left in a model (its configs, their applications, every
 * position's stored value and bound resource), and every resource.
 *
 * Handles are removed from the highest down, which leaves each vector as a
 * fresh one: the next game gets the same numbers the first one got.
 */
#include "core/engine.h"
#include "core/engine_interno.h"

const char *engine_modelo_esvaziarConfigs(uint32_t module, uint32_t model)
{
    const char *erro = NULL;
    _engine_modelo *o = ENGINE_pegarModelo(module, model, &erro);
    if (!o)
        return erro;
    for (uint32_t c = o->configs.quantidade; c >= 1; c--)
        engine_destruirConfig(module, model, c);
    return NULL;
}

const char *engine_modelo_esvaziar(uint32_t module, uint32_t model)
{
    const char *erro = engine_modelo_esvaziarConfigs(module, model);
    if (erro)
        return erro;
    _engine_modelo *o = ENGINE_pegarModelo(module, model, &erro);
    for (uint32_t p = 1; p <= o->propriedades.quantidade; p++) {
        _engine_propriedade *prop = (_engine_propriedade *)ENGINE_pegarPonteiro(&o->propriedades, p);
        if (!prop)
            continue;
        for (uint32_t pos = prop->posicoes.quantidade; pos >= 1; pos--)
            engine_propriedade_removerPosicao(module, model, p, pos);
    }
    return NULL;
}

void engine_esvaziarRecursos(void)
{
    for (uint32_t r = engineRecursos.quantidade; r >= 1; r--)
        engine_destruirRecurso(r);
}
