/*
 * registro — the registry tree: module → model → property, each property a
 * getter/setter pair of its module with its sparse position records.
 *
 * Registration failures are new texts the caller owns; a number already taken
 * is refused, since inserting before it would renumber every later record.
 */
#include "core/engine_interno.h"
#include "data/dados_texto.h"

#include <cstdlib>
#include <cstring>

/* A new message: prefix followed by reason. */
static const char *ENGINE_erroRegistro(const char *prefixo, const char *motivo)
{
    char *copia = (char *)malloc(strlen(prefixo) + 1);
    strcpy(copia, prefixo);
    char *texto = dados_texto_concatenar(copia, motivo);
    free(copia);
    return texto;
}

/* Places a zeroed record of `tamanho` bytes at a free number of v. */
static const char *ENGINE_registrar(_engine_vetorPonteiro *v, uint32_t numero, size_t tamanho,
                                    const char *prefixo, void **registro)
{
    if (ENGINE_pegarPonteiro(v, numero))
        return ENGINE_erroRegistro(prefixo, "Posicao ocupada");
    void *novo = calloc(1, tamanho);
    const char *erro = ENGINE_inserirPonteiroEm(v, novo, numero);
    if (erro) {
        free(novo);
        return ENGINE_erroRegistro(prefixo, erro);
    }
    if (registro)
        *registro = novo;
    return NULL;
}

const char *engine_registrarModulo(uint32_t module)
{
    return ENGINE_registrar(&engineModulos, module, sizeof(_engine_modulo), "Erro ao registrar modulo: ", NULL);
}

const char *engine_registrarModelo(uint32_t module, uint32_t model)
{
    static const char prefixo[] = "Erro ao registrar modelo: ";
    _engine_modulo *m = ENGINE_pegarModulo(module);
    /* A message, not null: null would report a registration that never happened as done. */
    if (!m)
        return ENGINE_erroRegistro(prefixo, "Modulo invalido");
    return ENGINE_registrar(&m->modelos, model, sizeof(_engine_modelo), prefixo, NULL);
}

const char *engine_registrarPropriedade(uint32_t module, uint32_t model, uint32_t property,
                                        engine_getter getter, engine_setter setter, char flag)
{
    static const char prefixo[] = "Erro ao registrar propriedade: ";
    const char *erro = NULL;
    _engine_modelo *m = ENGINE_pegarModelo(module, model, &erro);
    /* Messages, not null, as for models: nothing was registered. */
    if (!m)
        return ENGINE_erroRegistro(prefixo, erro);
    if (!getter || !setter)
        return ENGINE_erroRegistro(prefixo, "Funcao invalida");
    void *registro = NULL;
    erro = ENGINE_registrar(&m->propriedades, property, sizeof(_engine_propriedade), prefixo, &registro);
    if (erro)
        return erro;
    _engine_propriedade *p = (_engine_propriedade *)registro;
    p->pegar = getter;
    p->mudar = setter;
    p->empurrar = flag;
    return NULL;
}

/* ---- release (a second engine_iniciar) ----------------------------------- */

static void ENGINE_liberarRegistroVetores(_engine_vetorPersistente *registro, int tipo)
{
    for (uint32_t i = 0; i < registro->quantidade; i++) {
        void *v = registro->itens[i];
        if (!v)
            continue;
        ENGINE_liberarVetor(v, tipo);
        free(v);
    }
    ENGINE_liberarVetorPersistente(registro);
}

static void ENGINE_liberarModelo(_engine_modelo *o)
{
    for (uint32_t i = 0; i < o->propriedades.quantidade; i++) {
        _engine_propriedade *p = (_engine_propriedade *)o->propriedades.itens[i];
        if (!p)
            continue;
        for (uint32_t j = 0; j < p->posicoes.quantidade; j++) {
            _engine_posicao *pos = (_engine_posicao *)p->posicoes.itens[j];
            if (pos)
                ENGINE_liberarVetorInteiro(&pos->dependentes);
            free(pos);
        }
        ENGINE_liberarVetorPonteiro(&p->posicoes);
        free(p);
    }
    ENGINE_liberarVetorPonteiro(&o->propriedades);
    for (uint32_t i = 0; i < o->configs.quantidade; i++)
        if (o->configs.itens[i]) {
            ENGINE_liberarConfig((_engine_config *)o->configs.itens[i]);
            free(o->configs.itens[i]);
        }
    ENGINE_liberarVetorPersistente(&o->configs);
    for (uint32_t i = 0; i < o->aplicadas.quantidade; i++)
        if (o->aplicadas.itens[i]) {
            ENGINE_liberarAplicada((_engine_configAplicada *)o->aplicadas.itens[i]);
            free(o->aplicadas.itens[i]);
        }
    ENGINE_liberarVetorPersistente(&o->aplicadas);
}

void ENGINE_liberarModulo(_engine_modulo *m)
{
    for (int tipo = ENGINE_VETOR_PONTEIRO; tipo <= ENGINE_VETOR_PERSISTENTE; tipo++)
        ENGINE_liberarRegistroVetores(ENGINE_registroVetores(m, tipo), tipo);
    for (uint32_t i = 0; i < m->modelos.quantidade; i++) {
        _engine_modelo *o = (_engine_modelo *)m->modelos.itens[i];
        if (o)
            ENGINE_liberarModelo(o);
        free(o);
    }
    ENGINE_liberarVetorPonteiro(&m->modelos);
}
