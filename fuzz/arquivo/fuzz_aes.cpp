/* The AES layer reader on untrusted bytes: final-block check, windows, seeks. */
#include <cstdint>

#include "fuzz/arquivo/comum.h"

/* Not the pack key: the corpus seeds are made with this one. */
const unsigned char fuzzChave[16] = {'f', 'u', 'z', 'z', '-', 'o', 'l', 'v', 'o', '-', 'c', 'h', 'a', 'v', 'e', '!'};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t n) {
    fuzz_iniciar();
    if (n > 0xFFFFFFF0u) return 0;
    _arquivo *base = memoria_abrir(dados, (uint32_t)n);
    _arquivo *aes = arquivo_lerAES(base, fuzzChave);
    if (aes) {
        fuzz_lerTudo(aes, dados, n);
        aes->fechar(aes);
    } else {
        base->fechar(base);
    }
    return 0;
}
