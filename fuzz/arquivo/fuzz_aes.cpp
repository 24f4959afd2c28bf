/* The AES layer reader on untrusted bytes: final-block check, windows, seeks. */
#include <cstdint>

#include "fuzz/arquivo/comum.h"

/* Not the pack key: the corpus seeds are made with this one. */
const unsigned char fuzzChave[16] = {'f', 'u', 'z', 'z', '-', 'o', 'l', 'v', 'o', '-', 'c', 'h', 'a', 'v', 'e', '!'};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t n) {
    return fuzz_camada(dados, n, [](_arquivo *base) { return arquivo_lerAES(base, fuzzChave); });
}
