/* Shared start-up and reading of the file-layer fuzz targets. */
#ifndef OLVO_FUZZ_COMUM_H
#define OLVO_FUZZ_COMUM_H

#include "arquivo/arquivo.h"
#include "core/engine.h"
#include "fuzz/arquivo/memoria.h"

inline void fuzz_iniciar() {
    static bool feito = false;
    if (feito) return;
    feito = true;
    engine_iniciar(false);
    arquivo_iniciar('N');
}

/* Reads the object whole in pieces whose sizes come from the input, with a
 * few seeks in between; everything it delivers must stay within its size. */
inline void fuzz_lerTudo(_arquivo *a, const uint8_t *dados, size_t n) {
    static unsigned char buffer[1 << 17];
    uint32_t tamanho = a->tamanho(a);
    for (size_t i = 0; i < 64; i++) {
        uint32_t pedaco = n ? 1u + (dados[i % n] * 509u) % sizeof buffer : 4096;
        if (i % 8 == 7 && n >= 4) {
            uint32_t p = (uint32_t)dados[(i + 1) % n] << 16 | (uint32_t)dados[(i + 2) % n] << 8 | dados[(i + 3) % n];
            a->irPara(a, tamanho ? p % tamanho : 0);
        }
        uint32_t antes = a->posicao(a);
        uint32_t veio = a->ler(a, buffer, pedaco);
        if (veio > pedaco || (veio && (uint64_t)antes + veio > tamanho)) __builtin_trap();
        if (!veio && i % 8 != 6) break;
    }
}

/* One fuzz run of a reader layer: `abrir` opens it over the input bytes; a
 * refused opening leaves the bytes' object to us. */
template <class Abrir> inline int fuzz_camada(const uint8_t *dados, size_t n, Abrir abrir) {
    fuzz_iniciar();
    if (n > 0xFFFFFFF0u) return 0;
    _arquivo *base = memoria_abrir(dados, (uint32_t)n);
    _arquivo *camada = abrir(base);
    if (camada) {
        fuzz_lerTudo(camada, dados, n);
        camada->fechar(camada);
    } else {
        base->fechar(base);
    }
    return 0;
}

#endif
