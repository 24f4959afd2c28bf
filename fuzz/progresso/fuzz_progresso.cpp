/* The progress reader on any bytes: it accepts only files whose every level
 * keeps the invariant (a time only when finished, values in their bounds, at
 * most the level bound) and refuses the rest with one "<name>:<line>: ..."
 * line, keeping nothing. An accepted file written back reads back the same. */
#include "perfil/perfil_interno.h"

static void FUZZ_exigir(bool ok)
{
    if (!ok)
        __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t n)
{
    std::map<uint64_t, _perfil_fase> fases;
    const std::string erro = PERFIL_progresso_ler((const char *)dados, n, "fuzz", &fases);
    if (!erro.empty()) {
        FUZZ_exigir(erro.compare(0, 5, "fuzz:") == 0 && erro.size() > 6 && erro[5] >= '1' && erro[5] <= '9');
        for (char c : erro)
            FUZZ_exigir((unsigned char)c >= 0x20 && c != 0x7f);
        FUZZ_exigir(fases.empty());
        return 0;
    }
    FUZZ_exigir(fases.size() <= PERFIL_PROGRESSO_FASES_MAXIMAS);
    for (const auto &k : fases) {
        const _perfil_fase &f = k.second;
        FUZZ_exigir(k.first == f.hash && (f.terminada || f.melhorMs == 0));
        FUZZ_exigir(f.quando >= 0 && f.quando <= PERFIL_QUANDO_MAXIMO);
    }
    const std::string texto = PERFIL_progresso_texto(fases);
    std::map<uint64_t, _perfil_fase> de_novo;
    FUZZ_exigir(PERFIL_progresso_ler(texto.data(), texto.size(), "fuzz", &de_novo).empty());
    FUZZ_exigir(de_novo.size() == fases.size());
    for (const auto &k : fases) {
        const auto r = de_novo.find(k.first);
        FUZZ_exigir(r != de_novo.end() && r->second.terminada == k.second.terminada &&
                    r->second.melhorMs == k.second.melhorMs && r->second.quando == k.second.quando);
    }
    return 0;
}
