/*
 * aleatorio — random numbers: bounds whose value, read through the engine
 * (property 6/2/1), is a fresh draw from the process-wide C generator.
 */
#include "data/dados_interno.h"

#include "core/engine.h"

#include <cstdlib>

static _dados_numeroAleatorio *DADOS_numero(uint32_t numero)
{
    return (_dados_numeroAleatorio *)engine_vetorPersistente_pegarPonteiro(ENGINE_MODULO_DADOS,
                                                                          dadosNumerosAleatorios, numero);
}

/* The draw rule is built on 15-bit draws; glibc's rand() gives 31 bits, whose
   low 15 are as uniform as the whole. */
static int64_t DADOS_r(void) { return rand() & 0x7FFF; }

uint32_t dados_criarNumeroAleatorio(int32_t minimo, int32_t maximo)
{
    if (maximo < minimo) {
        DADOS_logar("Limites inv\xE1lidos na cria\xE7\xE3o de n\xFAmero aleat\xF3rio", -1);
        return 0;
    }
    _dados_numeroAleatorio *n = (_dados_numeroAleatorio *)malloc(sizeof *n);
    n->minimo = minimo;
    n->maximo = maximo;
    uint32_t h = engine_vetorPersistente_adicionarPonteiro(ENGINE_MODULO_DADOS, dadosNumerosAleatorios, n);
    if (!h) {
        DADOS_logar("Erro ao inserir n\xFAmero aleat\xF3rio no vetor", -1);
        free(n);
    }
    return h;
}

int32_t dados_numeroAleatorio_pegarValor(uint32_t numero)
{
    if (!DADOS_numero(numero)) {
        DADOS_logar("N\xFAmero aleat\xF3rio inv\xE1lido ao pegar valor", -1);
        return 0;
    }
    return engine_propriedade_pegarValor(ENGINE_MODULO_DADOS, 2, 1, numero, nullptr);
}

const char *dados_destruirNumeroAleatorio(uint32_t numero)
{
    return engine_vetorPersistente_removerPosicao(ENGINE_MODULO_DADOS, dadosNumerosAleatorios, numero);
}

int32_t DADOS_numeroAleatorio_pegarValor(uint32_t numero)
{
    _dados_numeroAleatorio *a = DADOS_numero(numero);
    if (!a)
        return 0;
    if (a->maximo <= a->minimo)
        return a->minimo;
    /* Counted in 64 bits: in 32 a span wider than 2^31 turns negative and
       draws fall outside the bounds. */
    int64_t n = (int64_t)a->maximo + 1 - a->minimo;
    int64_t r, d;
    if (n <= 32767) {
        r = DADOS_r();
        d = 32768;
    } else {
        int64_t m = 32767;
        r = DADOS_r();
        while (m < n) {
            m = (m + 1) * 32767;
            r = r * 32767 + DADOS_r();
        }
        d = m + 1;
    }
    /* r < d, so the quotient stays below n; the product needs 128 bits once
       three draws are combined. */
    int64_t q = (int64_t)((unsigned __int128)r * (unsigned __int128)n / (unsigned __int128)d);
    return (int32_t)((int64_t)a->minimo + q);
}

const char *DADOS_numeroAleatorio_mudarValor(uint32_t, int32_t) { return nullptr; }
