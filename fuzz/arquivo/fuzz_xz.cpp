/* The XZ layer reader on untrusted bytes: index, slot decoding, seeks. */
#include <cstdint>

#include "fuzz/arquivo/comum.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t n) {
    return fuzz_camada(dados, n, arquivo_lerXZ);
}
