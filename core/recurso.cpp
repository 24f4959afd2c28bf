/*
 * recurso — resources: the nodes of integer expressions (constants,
 * operations on two nodes, references to a property position) that property
 * positions can be bound to.
 *
 * Values are computed lazily and cached per node; a change invalidates only
 * what depends on it, and positions with push flag 'S' are written back to
 * their modules at once. References to random numbers are never cached.
 */
#include "core/engine_interno.h"

#include <climits>
#include <cmath>
#include <cstdlib>

static const char ENGINE_RECURSO_INVALIDO[] = "Recurso invalido";

static uint32_t engineRecursosVisita = 0;

static uint32_t ENGINE_inserirRecurso(uint32_t tipo, uint32_t d0, uint32_t d1, uint32_t d2, uint32_t d3)
{
    _engine_recurso *r = (_engine_recurso *)calloc(1, sizeof *r);
    r->dados[0] = d0;
    r->dados[1] = d1;
    r->dados[2] = d2;
    r->dados[3] = d3;
    r->tipo = tipo;
    r->valido = 'N';
    uint32_t h = ENGINE_inserirPersistente(&engineRecursos, r);
    if (!h)
        free(r);
    return h;
}

/* Operand links are not updated when a node is destroyed, so a node created
 * at a reused handle could become an operand of its own operands, and
 * evaluating it would never end. True when `alvo` is reachable from `inicio`
 * through operand links. */
static bool ENGINE_alcanca(uint32_t inicio, uint32_t alvo)
{
    if (++engineRecursosVisita == 0)
        engineRecursosVisita = 1;
    _engine_vetorInteiro pilha = {NULL, 0, 0};
    ENGINE_inserirNumero(&pilha, (int32_t)inicio);
    bool achou = false;
    while (pilha.quantidade && !achou) {
        uint32_t h = (uint32_t)pilha.itens[--pilha.quantidade];
        if (h == alvo) {
            achou = true;
            break;
        }
        _engine_recurso *r = ENGINE_pegarRecurso(h);
        /* Only the operands an evaluation reads: none for constants and unknown codes, a alone for 7. */
        if (!r || r->visita == engineRecursosVisita || r->tipo != ENGINE_RECURSO_OPERACAO ||
            r->dados[2] > ENGINE_OP_MAXIMO)
            continue;
        r->visita = engineRecursosVisita;
        ENGINE_inserirNumero(&pilha, (int32_t)r->dados[0]);
        if (r->dados[2] != ENGINE_OP_MODULO)
            ENGINE_inserirNumero(&pilha, (int32_t)r->dados[1]);
    }
    ENGINE_liberarVetorInteiro(&pilha);
    return achou;
}

/* The handle the next insertion will receive. */
static uint32_t ENGINE_proximoRecurso(void)
{
    if (engineRecursos.quantidadeLivres)
        return engineRecursos.livres[engineRecursos.inicioLivres] + 1;
    return engineRecursos.quantidade + 1;
}

uint32_t engine_criarOperacao(uint32_t a, uint32_t code, uint32_t b)
{
    if (code == ENGINE_OP_CONSTANTE)
        return ENGINE_inserirRecurso(ENGINE_RECURSO_OPERACAO, a, b, code, 0);
    if (!ENGINE_pegarRecurso(a) || !ENGINE_pegarRecurso(b))
        return 0;
    /* Refused like an invalid operand: the loop would make the node unreadable. */
    uint32_t novo = ENGINE_proximoRecurso();
    if (ENGINE_alcanca(a, novo) || ENGINE_alcanca(b, novo))
        return 0;
    uint32_t h = ENGINE_inserirRecurso(ENGINE_RECURSO_OPERACAO, a, b, code, 0);
    if (!h)
        return 0;
    ENGINE_inserirNumero(&ENGINE_pegarRecurso(a)->dependentes, (int32_t)h);
    ENGINE_inserirNumero(&ENGINE_pegarRecurso(b)->dependentes, (int32_t)h);
    return h;
}

uint32_t engine_criarReferencia(uint32_t module, uint32_t model, uint32_t property, uint32_t position)
{
    const char *erro;
    _engine_propriedade *prop = ENGINE_pegarPropriedade(module, model, property, &erro);
    if (!prop)
        return 0;
    /* Position 0 never has a record: such a reference reads the getter live and is never cached. */
    _engine_posicao *p = NULL;
    if (position) {
        p = ENGINE_criarPosicao(module, model, property, prop, position, 'S');
        if (!p)
            return 0;
    }
    uint32_t h = ENGINE_inserirRecurso(ENGINE_RECURSO_REFERENCIA, module, model, property, position);
    if (h && p)
        ENGINE_inserirNumero(&p->dependentes, (int32_t)h);
    return h;
}

const char *engine_destruirRecurso(uint32_t resource)
{
    _engine_recurso *r = ENGINE_pegarRecurso(resource);
    if (!r)
        return ENGINE_RECURSO_INVALIDO;
    ENGINE_liberarRecurso(r);
    return ENGINE_apagarPersistente(&engineRecursos, resource);
}

void ENGINE_liberarRecurso(_engine_recurso *r)
{
    ENGINE_liberarVetorInteiro(&r->dependentes);
    ENGINE_liberarVetorInteiro(&r->modulos);
    ENGINE_liberarVetorInteiro(&r->modelos);
    ENGINE_liberarVetorInteiro(&r->propriedades);
    ENGINE_liberarVetorInteiro(&r->posicoes);
}

/* ---- binding --------------------------------------------------------------- */

const char *engine_propriedade_mudarRecurso(uint32_t module, uint32_t model, uint32_t property,
                                            uint32_t position, uint32_t resource)
{
    if (resource && !ENGINE_pegarRecurso(resource))
        return ENGINE_RECURSO_INVALIDO;
    const char *erro = NULL;
    _engine_propriedade *prop = ENGINE_pegarPropriedade(module, model, property, &erro);
    if (!prop)
        return erro;
    _engine_posicao *p = position ? ENGINE_criarPosicao(module, model, property, prop, position, 'N') : NULL;
    if (!p)
        return "Erro ao inserir posicao";
    p->recurso = resource;
    if (resource) {
        _engine_recurso *r = ENGINE_pegarRecurso(resource);
        ENGINE_inserirNumero(&r->modulos, (int32_t)module);
        ENGINE_inserirNumero(&r->modelos, (int32_t)model);
        ENGINE_inserirNumero(&r->propriedades, (int32_t)property);
        ENGINE_inserirNumero(&r->posicoes, (int32_t)position);
    } else {
        p->valorGuardado = prop->pegar(position);
    }
    ENGINE_invalidarPosicao(module, model, property, position, prop, p);
    return NULL;
}

/* ---- evaluation ------------------------------------------------------------ */

/* A double result that does not fit in 32 bits (or is NaN) has no value: 0. */
static int32_t ENGINE_truncar(double x)
{
    if (!(x > -2147483649.0 && x < 2147483648.0))
        return 0;
    return (int32_t)x;
}

static int32_t ENGINE_operar(uint32_t codigo, int32_t a, int32_t b)
{
    switch (codigo) {
    case ENGINE_OP_SOMA: return (int32_t)((uint32_t)a + (uint32_t)b);
    case ENGINE_OP_SUBTRACAO: return (int32_t)((uint32_t)a - (uint32_t)b);
    case ENGINE_OP_MULTIPLICACAO: return (int32_t)((uint32_t)a * (uint32_t)b);
    /* Division by zero and INT_MIN / -1 would trap: they give 0. */
    case ENGINE_OP_DIVISAO: return (b == 0 || (a == INT32_MIN && b == -1)) ? 0 : a / b;
    case ENGINE_OP_RESTO: return (b == 0 || b == -1) ? 0 : a % b;
    case ENGINE_OP_POTENCIA: return ENGINE_truncar(pow((double)a, (double)b));
    case ENGINE_OP_RAIZ: return b == 0 ? 0 : ENGINE_truncar(pow((double)a, 1.0 / (double)b));
    case ENGINE_OP_MINIMO: return a < b ? a : b;
    case ENGINE_OP_MAXIMO: return a > b ? a : b;
    default: return 0;
    }
}

static int32_t ENGINE_avaliarReferencia(_engine_recurso *r, char *flag)
{
    _engine_propriedade *prop;
    const char *erro;
    if (!(prop = ENGINE_pegarPropriedade(r->dados[0], r->dados[1], r->dados[2], &erro)))
        return 0;
    uint32_t posicao = r->dados[3];
    bool volatil = r->dados[0] == ENGINE_MODULO_DADOS && r->dados[1] == 2;
    if (volatil)
        *flag = 'N';
    _engine_posicao *p = ENGINE_pegarPosicao(prop, posicao);
    if (!p) {
        /* Nothing will tell this node of a change: never cache it. */
        *flag = 'N';
        r->valor = prop->pegar(posicao);
        return r->valor;
    }
    if (p->valido == 'S') {
        r->valor = p->valorCalculado;
        return r->valor;
    }
    char f = 'S';
    if (volatil) {
        p->valorGuardado = prop->pegar(posicao);
        ENGINE_corrigirPosicao(p, &f);
    } else {
        ENGINE_corrigirPosicao(p, &f);
        r->valido = f;
        if (f != 'S')
            *flag = 'N';
    }
    r->valor = p->valorCalculado;
    return r->valor;
}

int32_t ENGINE_pegarValor(uint32_t recurso, char *flag)
{
    _engine_recurso *r = ENGINE_pegarRecurso(recurso);
    if (!r)
        return 0;
    if (r->valido == 'S')
        return r->valor;
    int32_t valor;
    if (r->tipo == ENGINE_RECURSO_REFERENCIA) {
        valor = ENGINE_avaliarReferencia(r, flag);
    } else {
        uint32_t codigo = r->dados[2];
        char fa = 'S', fb = 'S';
        if (codigo == ENGINE_OP_CONSTANTE) {
            valor = (int32_t)r->dados[0];
        } else if (codigo == ENGINE_OP_MODULO) {
            int32_t a = ENGINE_pegarValor(r->dados[0], &fa);
            valor = a < 0 ? (int32_t)(0u - (uint32_t)a) : a;
        } else if (codigo <= ENGINE_OP_MAXIMO) {
            int32_t a = ENGINE_pegarValor(r->dados[0], &fa);
            int32_t b = ENGINE_pegarValor(r->dados[1], &fb);
            valor = ENGINE_operar(codigo, a, b);
        } else {
            valor = 0;
        }
        r->valor = valor;
        r->valido = (fa == 'S' && fb == 'S') ? 'S' : 'N';
        if (r->valido != 'S')
            *flag = 'N';
    }
    return valor;
}

/* ---- invalidation ---------------------------------------------------------- */

void ENGINE_invalidarRecurso(uint32_t recurso)
{
    _engine_recurso *r = ENGINE_pegarRecurso(recurso);
    if (!r)
        return;
    r->valido = 'N';
    /* Lists and records are re-read at every turn: a setter called by a push may change them. */
    for (uint32_t i = r->posicoes.quantidade; i > 0; i--) {
        if (!(r = ENGINE_pegarRecurso(recurso)) || i > r->posicoes.quantidade)
            break;
        uint32_t modulo = (uint32_t)r->modulos.itens[i - 1], modelo = (uint32_t)r->modelos.itens[i - 1];
        uint32_t propriedade = (uint32_t)r->propriedades.itens[i - 1], posicao = (uint32_t)r->posicoes.itens[i - 1];
        const char *erro;
        _engine_propriedade *prop = ENGINE_pegarPropriedade(modulo, modelo, propriedade, &erro);
        _engine_posicao *p = prop ? ENGINE_pegarPosicao(prop, posicao) : NULL;
        /* A record whose invalidation is under way is not visited again: with
         * push flag 'S' a position bound to an expression that reads it would
         * otherwise be made valid and invalidated forever. */
        if (!p || p->valido != 'S' || p->invalidando == 'S')
            continue;
        ENGINE_invalidarPosicao(modulo, modelo, propriedade, posicao, prop, p);
    }
    for (uint32_t i = r ? r->dependentes.quantidade : 0; i > 0; i--) {
        if (!(r = ENGINE_pegarRecurso(recurso)) || i > r->dependentes.quantidade)
            break;
        ENGINE_invalidarRecurso((uint32_t)r->dependentes.itens[i - 1]);
    }
}
