/*
 * dados_interno — the data module's records and state, shared by its files
 * and its tests.
 */
#ifndef OLVO_DADOS_INTERNO_H
#define OLVO_DADOS_INTERNO_H

#include "data/dados.h"

#include <cstdint>

typedef struct _dados_variavel {
    int32_t valor;
    uint32_t filhos;     /* pointer vector of element records, 0 = none */
    uint32_t quantidade; /* elements created under this record */
    uint32_t posicao;    /* top-level records: handle in dadosVariaveis */
} _dados_variavel;

typedef struct _dados_numeroAleatorio {
    int32_t minimo;
    int32_t maximo;
} _dados_numeroAleatorio;

/* Entity numbers and element numbers above this are refused: both become
 * positions of pointer vectors, which would otherwise grow to that size. */
enum { DADOS_POSICAO_MAXIMA = 1u << 20 };

extern char dadosLog;
extern uint32_t dadosTempo;
extern uint32_t dadosVariaveis;
extern uint32_t dadosVariaveisIndice;
extern uint32_t dadosNumerosAleatorios;

int DADOS_logar(const char *texto, int32_t valor);
int32_t DADOS_variavel_pegarValor(uint32_t posicao);
const char *DADOS_variavel_mudarValor(uint32_t posicao, int32_t valor);
int32_t DADOS_numeroAleatorio_pegarValor(uint32_t numero);
const char *DADOS_numeroAleatorio_mudarValor(uint32_t numero, int32_t valor);

#endif
