/*
 * memoria — a read-only file object over bytes in memory, for the fuzz
 * targets and the tests: it lets untrusted bytes sit under any layer without
 * touching the disk. `criar` shares the bytes (they must outlive the stacks).
 */
#ifndef OLVO_FUZZ_MEMORIA_H
#define OLVO_FUZZ_MEMORIA_H

#include <cstdlib>
#include <cstring>

#include "arquivo/arquivo.h"

struct _memoria_arquivo {
    const unsigned char *dados;
    uint32_t tamanho;
    uint32_t posicao;
};

inline _arquivo *memoria_abrir(const void *dados, uint32_t tamanho);

inline uint32_t MEMORIA_ler(_arquivo *a, void *destino, uint32_t n) {
    _memoria_arquivo *m = (_memoria_arquivo *)a->estado;
    if (m->posicao >= m->tamanho) return 0;
    if (n > m->tamanho - m->posicao) n = m->tamanho - m->posicao;
    memcpy(destino, m->dados + m->posicao, n);
    m->posicao += n;
    return n;
}
inline uint32_t MEMORIA_escrever(_arquivo *, const void *, uint32_t) { return 0; }
inline uint32_t MEMORIA_posicao(_arquivo *a) { return ((_memoria_arquivo *)a->estado)->posicao; }
inline void MEMORIA_irPara(_arquivo *a, uint32_t p) { ((_memoria_arquivo *)a->estado)->posicao = p; }
inline uint32_t MEMORIA_tamanho(_arquivo *a) { return ((_memoria_arquivo *)a->estado)->tamanho; }
inline void MEMORIA_fechar(_arquivo *a) {
    free(a->estado);
    free(a);
}
inline _arquivo *MEMORIA_criar(_arquivo *a) {
    _memoria_arquivo *m = (_memoria_arquivo *)a->estado;
    return memoria_abrir(m->dados, m->tamanho);
}

inline _arquivo *memoria_abrir(const void *dados, uint32_t tamanho) {
    _memoria_arquivo *m = (_memoria_arquivo *)malloc(sizeof(_memoria_arquivo));
    m->dados = (const unsigned char *)dados;
    m->tamanho = tamanho;
    m->posicao = 0;
    static const _arquivo operacoes = {MEMORIA_ler,     MEMORIA_escrever, MEMORIA_posicao, MEMORIA_irPara,
                                       MEMORIA_tamanho, MEMORIA_fechar,   MEMORIA_criar,   nullptr};
    return arquivo_montar(&operacoes, m);
}

#endif
