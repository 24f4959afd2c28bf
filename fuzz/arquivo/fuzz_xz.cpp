/* The XZ layer reader on untrusted bytes: index, slot decoding, seeks. */
#include <cstdint>

#include "fuzz/arquivo/comum.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t n) {
    fuzz_iniciar();
    if (n > 0xFFFFFFF0u) return 0;
    _arquivo *base = memoria_abrir(dados, (uint32_t)n);
    _arquivo *xz = arquivo_lerXZ(base);
    if (xz) {
        fuzz_lerTudo(xz, dados, n);
        xz->fechar(xz);
    } else {
        base->fechar(base);
    }
    return 0;
}
