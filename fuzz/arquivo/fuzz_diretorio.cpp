/* The archive directory reader on untrusted bytes: opening, member lookups
 * and member reads must stay inside the data whatever the directory says. */
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/arquivo/comum.h"

namespace {
void FUZZ_nome(void *contexto, const char *nome, uint32_t, uint32_t, uint32_t) {
    ((std::vector<std::string> *)contexto)->push_back(nome);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t n) {
    fuzz_iniciar();
    if (n > 0xFFFFFFF0u) return 0;
    _arquivo *base = memoria_abrir(dados, (uint32_t)n);
    std::vector<std::string> nomes;
    arquivo_percorrerArquivos(base, FUZZ_nome, &nomes);
    uint32_t arq = arquivo_lerArquivos(base);
    if (arq) {
        for (const std::string &nome : nomes) {
            _arquivo *m = arquivo_lerArquivo(arq, nome.c_str());
            if (!m) continue;
            fuzz_lerTudo(m, dados, n);
            m->fechar(m);
        }
        /* read archives live for the process; here each run releases its own */
        for (const std::string &nome : nomes) {
            void *registro = engine_vetorPonteiro_indice_pegarPonteiro(ENGINE_MODULO_ARQUIVO, arq, nome.c_str());
            if (!registro) continue;
            engine_vetorPonteiro_indice_removerPonteiro(ENGINE_MODULO_ARQUIVO, arq, nome.c_str(), 'S');
            free(registro);
        }
        engine_destruirVetorPonteiro(ENGINE_MODULO_ARQUIVO, arq);
    }
    base->fechar(base);
    return 0;
}
