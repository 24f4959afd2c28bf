/*
 * indice — the case-insensitive named index that can sit on a pointer vector.
 *
 * Entries (_engine_entradaIndice) are kept sorted by their lower-case name in
 * byte order, one entry per name. The value is never the index's to free.
 */
#include "core/engine_interno.h"
#include "data/dados_texto.h"

#include <cstdlib>
#include <cstring>

static inline const char *ENGINE_nomeEntrada(const _engine_vetorPonteiro *v, uint32_t i)
{
    const _engine_entradaIndice *e = (const _engine_entradaIndice *)v->itens[i];
    return (e && e->nome) ? e->nome : "";
}

/* strcmp(nome, minusculo(chave)) without building the lower-case copy, so
 * that a lookup allocates nothing. */
static int ENGINE_compararMinusculo(const char *nome, const char *chave)
{
    const unsigned char *a = (const unsigned char *)nome, *b = (const unsigned char *)chave;
    for (;; a++, b++) {
        unsigned char cb = (*b >= 'A' && *b <= 'Z') ? (unsigned char)(*b - 'A' + 'a') : *b;
        if (*a != cb || !*a)
            return (int)*a - (int)cb;
    }
}

/* The candidate position of the binary search; `minusculo` lowers the key as it compares. */
static uint32_t ENGINE_buscar(const _engine_vetorPonteiro *v, const char *nome, bool minusculo)
{
    if (!v->quantidade)
        return 0;
    uint32_t lo = 0, hi = v->quantidade;
    while (lo + 1 < hi) {
        uint32_t meio = lo + (hi - lo) / 2;
        const char *nomeMeio = ENGINE_nomeEntrada(v, meio);
        if ((minusculo ? ENGINE_compararMinusculo(nomeMeio, nome) : strcmp(nomeMeio, nome)) <= 0)
            lo = meio;
        else
            hi = meio;
    }
    const char *nomeLo = ENGINE_nomeEntrada(v, lo);
    if ((minusculo ? ENGINE_compararMinusculo(nomeLo, nome) : strcmp(nomeLo, nome)) < 0)
        lo++;
    return lo;
}

uint32_t ENGINE_pegarIndice(const _engine_vetorPonteiro *v, const char *nome)
{
    return ENGINE_buscar(v, nome, false);
}

int ENGINE_inserirIndice(_engine_vetorPonteiro *v, const char *nome, void *valor)
{
    char *chave = dados_texto_paraMinusculo(nome);
    if (!chave)
        return 0;
    uint32_t i = ENGINE_pegarIndice(v, chave);
    if (i < v->quantidade && strcmp(ENGINE_nomeEntrada(v, i), chave) == 0) {
        ((_engine_entradaIndice *)v->itens[i])->valor = valor;
        free(chave);
        return 0;
    }
    _engine_entradaIndice *e = (_engine_entradaIndice *)malloc(sizeof *e);
    e->valor = valor;
    e->nome = chave;
    if (ENGINE_inserirPonteiroEm(v, e, i + 1) != NULL) {
        free(chave);
        free(e);
    }
    return 0;
}

/* Position in v of the entry named like nome in any case (0-based), or -1. */
static long ENGINE_acharNome(const _engine_vetorPonteiro *v, const char *nome)
{
    if (!nome)
        return -1;
    uint32_t i = ENGINE_buscar(v, nome, true);
    if (i < v->quantidade && v->itens[i] && ENGINE_compararMinusculo(ENGINE_nomeEntrada(v, i), nome) == 0)
        return (long)i;
    return -1;
}

void *ENGINE_pegarValorEmIndice(const _engine_vetorPonteiro *v, const char *nome)
{
    if (!v->quantidade)
        return NULL;
    long i = ENGINE_acharNome(v, nome);
    return i < 0 ? NULL : ((_engine_entradaIndice *)v->itens[i])->valor;
}

const char *ENGINE_apagarIndice(_engine_vetorPonteiro *v, const char *nome, char liberar)
{
    if (!v->quantidade)
        return "Indice vazio";
    long i = ENGINE_acharNome(v, nome);
    if (i < 0)
        return "Nome nao encontrado";
    _engine_entradaIndice *e = (_engine_entradaIndice *)v->itens[i];
    free(e->nome);
    e->nome = NULL;
    return ENGINE_apagarPonteiro(v, (uint32_t)i + 1, liberar);
}
