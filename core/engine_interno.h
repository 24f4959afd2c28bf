/*
 * engine_interno — the engine core's records, state and internal primitives.
 *
 * Shared only by the core's own files: the three vector kinds and the named
 * index, the registry tree (module → model → property → position), the
 * expression nodes and the config timelines.
 */
#ifndef OLVO_ENGINE_INTERNO_H
#define OLVO_ENGINE_INTERNO_H

#include "core/engine.h"

#include <cstddef>
#include <cstdint>

/* ---- vectors ------------------------------------------------------------ */

/* Spare capacity is kept so that a steady add/remove pattern allocates nothing. */
typedef struct _engine_vetorPonteiro {
    void **itens;
    uint32_t quantidade;
    uint32_t capacidade;
} _engine_vetorPonteiro;

typedef struct _engine_vetorInteiro {
    int32_t *itens;
    uint32_t quantidade;
    uint32_t capacidade;
} _engine_vetorInteiro;

/* The free list is a queue: livres[inicioLivres .. inicioLivres+quantidadeLivres),
 * oldest freed first. */
typedef struct _engine_vetorPersistente {
    void **itens;
    uint32_t quantidade;
    uint32_t *livres;
    uint32_t quantidadeLivres;
    uint32_t capacidade;
    uint32_t inicioLivres;
    uint32_t capacidadeLivres;
} _engine_vetorPersistente;

typedef struct _engine_entradaIndice {
    void *valor;
    char *nome;
} _engine_entradaIndice;

/* Gaps opened by placing far beyond the end are bounded: a stray handle must
 * not turn into a multi-gigabyte allocation. */
#define ENGINE_POSICAO_MAXIMA (1u << 24)

uint32_t ENGINE_inserirPonteiro(_engine_vetorPonteiro *v, void *p);
const char *ENGINE_inserirPonteiroEm(_engine_vetorPonteiro *v, void *p, uint32_t posicao);
const char *ENGINE_apagarPonteiro(_engine_vetorPonteiro *v, uint32_t posicao, char liberar);
const char *ENGINE_limparPonteiro(_engine_vetorPonteiro *v, uint32_t posicao);
void ENGINE_liberarVetorPonteiro(_engine_vetorPonteiro *v);

uint32_t ENGINE_inserirNumero(_engine_vetorInteiro *v, int32_t n);
const char *ENGINE_apagarNumero(_engine_vetorInteiro *v, uint32_t posicao);
void ENGINE_liberarVetorInteiro(_engine_vetorInteiro *v);

void ENGINE_construirVetorPersistente(_engine_vetorPersistente *v);
uint32_t ENGINE_inserirPersistente(_engine_vetorPersistente *v, void *p);
const char *ENGINE_apagarPersistente(_engine_vetorPersistente *v, uint32_t handle);
void ENGINE_liberarVetorPersistente(_engine_vetorPersistente *v);
/* The free list, oldest first, copied into out (at most max entries); returns its length. */
uint32_t ENGINE_pegarLivres(const _engine_vetorPersistente *v, uint32_t *out, uint32_t max);

static inline void *ENGINE_pegarPonteiro(const _engine_vetorPonteiro *v, uint32_t posicao)
{
    return (posicao && posicao <= v->quantidade) ? v->itens[posicao - 1] : NULL;
}

static inline void *ENGINE_pegarPersistente(const _engine_vetorPersistente *v, uint32_t handle)
{
    return (handle && handle <= v->quantidade) ? v->itens[handle - 1] : NULL;
}

/* The three kinds a module's registries hold, in the order of its records. */
enum { ENGINE_VETOR_PONTEIRO = 0, ENGINE_VETOR_INTEIRO = 1, ENGINE_VETOR_PERSISTENTE = 2 };
/* Frees a vector of the kind's arrays (not its record, nor its elements). */
void ENGINE_liberarVetor(void *v, int tipo);

/* Named index over a pointer vector of _engine_entradaIndice. */
uint32_t ENGINE_pegarIndice(const _engine_vetorPonteiro *v, const char *nome);
int ENGINE_inserirIndice(_engine_vetorPonteiro *v, const char *nome, void *valor);
const char *ENGINE_apagarIndice(_engine_vetorPonteiro *v, const char *nome, char liberar);
void *ENGINE_pegarValorEmIndice(const _engine_vetorPonteiro *v, const char *nome);

/* ---- registry ------------------------------------------------------------ */

typedef struct _engine_modulo {
    _engine_vetorPersistente vetoresPonteiro;
    _engine_vetorPersistente vetoresInteiro;
    _engine_vetorPersistente vetoresPersistente;
    _engine_vetorPonteiro modelos;
} _engine_modulo;

typedef struct _engine_modelo {
    _engine_vetorPonteiro propriedades;
    _engine_vetorPersistente configs;
    _engine_vetorPersistente aplicadas;
} _engine_modelo;

typedef struct _engine_propriedade {
    engine_getter pegar;
    engine_setter mudar;
    _engine_vetorPonteiro posicoes;
    char empurrar;
} _engine_propriedade;

typedef struct _engine_posicao {
    int32_t valorGuardado;
    int32_t valorCalculado;
    uint32_t recurso;
    char valido;
    char invalidando; /* 'S' while its invalidation runs: the push can make it valid again */
    _engine_vetorInteiro dependentes;
} _engine_posicao;

/* ---- resources ----------------------------------------------------------- */

enum { ENGINE_RECURSO_REFERENCIA = 0, ENGINE_RECURSO_OPERACAO = 1 };

/* The payload lives inline: operations use dados[0..2] (a, b, code),
 * references dados[0..3] (module, model, property, position). */
typedef struct _engine_recurso {
    uint32_t dados[4];
    int32_t valor;
    uint32_t tipo;
    char valido;
    uint32_t visita; /* marks of the walk that keeps operand links acyclic */
    _engine_vetorInteiro dependentes;
    _engine_vetorInteiro modulos;
    _engine_vetorInteiro modelos;
    _engine_vetorInteiro propriedades;
    _engine_vetorInteiro posicoes;
} _engine_recurso;

/* ---- configs -------------------------------------------------------------- */

/* One change of a step; a step keeps its changes sorted by property. */
typedef struct _engine_mudanca {
    uint32_t propriedade;
    int32_t valor;
    char continua;
} _engine_mudanca;

typedef struct _engine_passo {
    _engine_mudanca *mudancas;
    uint32_t quantidade;
    int32_t atraso;
} _engine_passo;

typedef struct _engine_segmento {
    _engine_vetorPonteiro passos;
    uint32_t alvo;
    int32_t modo;
} _engine_segmento;

typedef struct _engine_config {
    _engine_vetorPonteiro segmentos;
    _engine_vetorInteiro aplicadas;
    uint32_t velocidade;
} _engine_config;

typedef struct _engine_configAplicada {
    uint32_t config;
    uint32_t segmento;
    uint32_t passo;
    int64_t inicio; /* wider than the clock: a fast speed pulls it below 0 */
    int32_t restoVelocidade;
    uint32_t ultimoRestante;
    float *acumuladores;
    uint32_t quantidadeAcumuladores;
    int32_t *repeticoes;
    uint32_t quantidadeRepeticoes;
    uint32_t posicao;
} _engine_configAplicada;

/* ---- state ------------------------------------------------------------------ */

extern bool engineLog;
extern _engine_vetorPonteiro engineModulos;
extern _engine_vetorPersistente engineRecursos;

static inline _engine_modulo *ENGINE_pegarModulo(uint32_t modulo)
{
    return (_engine_modulo *)ENGINE_pegarPonteiro(&engineModulos, modulo);
}

/* The module's registry of vectors of one kind. */
static inline _engine_vetorPersistente *ENGINE_registroVetores(_engine_modulo *m, int tipo)
{
    return tipo == ENGINE_VETOR_PONTEIRO ? &m->vetoresPonteiro
         : tipo == ENGINE_VETOR_INTEIRO  ? &m->vetoresInteiro
                                         : &m->vetoresPersistente;
}

/* Resolves a quadruple's first three numbers; on failure *erro names the
 * first bad one. Inline: every property read goes through here. */
static inline _engine_modelo *ENGINE_pegarModelo(uint32_t modulo, uint32_t modelo, const char **erro)
{
    _engine_modulo *m = ENGINE_pegarModulo(modulo);
    if (!m) {
        *erro = "Modulo invalido";
        return NULL;
    }
    _engine_modelo *o = (_engine_modelo *)ENGINE_pegarPonteiro(&m->modelos, modelo);
    if (!o)
        *erro = "Modelo invalido";
    return o;
}

static inline _engine_propriedade *ENGINE_pegarPropriedade(uint32_t modulo, uint32_t modelo, uint32_t propriedade,
                                                           const char **erro)
{
    _engine_modelo *o = ENGINE_pegarModelo(modulo, modelo, erro);
    if (!o)
        return NULL;
    _engine_propriedade *p = (_engine_propriedade *)ENGINE_pegarPonteiro(&o->propriedades, propriedade);
    if (!p)
        *erro = "Propriedade invalida";
    return p;
}

/* ---- property values ------------------------------------------------------ */

const char *ENGINE_corrigirPosicao(_engine_posicao *p, char *flag);
void ENGINE_invalidarPosicao(uint32_t modulo, uint32_t modelo, uint32_t propriedade, uint32_t posicao,
                             _engine_propriedade *prop, _engine_posicao *p);
void ENGINE_empurrar(_engine_propriedade *prop, uint32_t posicao, _engine_posicao *p);
/* A write with the semantics of engine_propriedade_mudarValor on a resolved property. */
const char *ENGINE_mudarValor(uint32_t modulo, uint32_t modelo, uint32_t propriedade, _engine_propriedade *prop,
                              uint32_t posicao, int32_t valor);
/* The position's record, creating it (stored value from the getter) if absent; a new
 * record is invalidated at once when `invalidar` is 'S'. NULL for position 0. */
_engine_posicao *ENGINE_criarPosicao(uint32_t modulo, uint32_t modelo, uint32_t propriedade,
                                     _engine_propriedade *prop, uint32_t posicao, char invalidar);

static inline _engine_posicao *ENGINE_pegarPosicao(const _engine_propriedade *prop, uint32_t posicao)
{
    return (_engine_posicao *)ENGINE_pegarPonteiro(&prop->posicoes, posicao);
}

/* ---- resources ------------------------------------------------------------ */

int32_t ENGINE_pegarValor(uint32_t recurso, char *flag);
void ENGINE_invalidarRecurso(uint32_t recurso);

static inline _engine_recurso *ENGINE_pegarRecurso(uint32_t recurso)
{
    return (_engine_recurso *)ENGINE_pegarPersistente(&engineRecursos, recurso);
}

/* Releases everything the engine owns (not the modules' elements); used by engine_iniciar. */
void ENGINE_liberarModulo(_engine_modulo *m);
void ENGINE_liberarRecurso(_engine_recurso *r);
void ENGINE_liberarConfig(_engine_config *c);
void ENGINE_liberarAplicada(_engine_configAplicada *a);

#endif
