/* The ghost reader on any bytes: it accepts only tracks that keep the
 * ghost's invariant (ms strictly increasing, every value in its bounds, at
 * most the frame bound) and refuses the rest with one "<name>:<line>: ..."
 * line, keeping nothing. An accepted track written back reads back the same. */
#include "perfil/perfil_interno.h"

static void FUZZ_exigir(bool ok)
{
    if (!ok)
        __builtin_trap();
}

static void FUZZ_trilha(const _perfil_fantasma &f)
{
    FUZZ_exigir(f.quadros.size() <= PERFIL_FANTASMA_QUADROS_MAXIMOS);
    for (size_t i = 0; i < f.quadros.size(); i++) {
        const _perfil_fantasma_quadro &q = f.quadros[i];
        FUZZ_exigir(i == 0 || q.ms > f.quadros[i - 1].ms);
        FUZZ_exigir(q.x >= -PERFIL_FANTASMA_POSICAO_MAXIMA && q.x <= PERFIL_FANTASMA_POSICAO_MAXIMA);
        FUZZ_exigir(q.y >= -PERFIL_FANTASMA_POSICAO_MAXIMA && q.y <= PERFIL_FANTASMA_POSICAO_MAXIMA);
        FUZZ_exigir(q.tamanho >= 1 && q.tamanho <= 3 && (q.lado == 1 || q.lado == -1));
        FUZZ_exigir(q.quadro >= 0 && q.quadro <= PERFIL_FANTASMA_QUADRO_MAXIMO);
        FUZZ_exigir(perfil_fantasma_em(f, q.ms) == &q);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t n)
{
    _perfil_fantasma f;
    const std::string erro = PERFIL_fantasma_lerTexto((const char *)dados, n, "fuzz", &f);
    if (!erro.empty()) {
        FUZZ_exigir(erro.compare(0, 5, "fuzz:") == 0 && erro.size() > 6 && erro[5] >= '1' && erro[5] <= '9');
        for (char c : erro)
            FUZZ_exigir((unsigned char)c >= 0x20 && c != 0x7f);
        FUZZ_exigir(f.quadros.empty() && f.hash == 0 && f.tempoMs == 0);
        return 0;
    }
    FUZZ_trilha(f);
    std::string erroTexto;
    const std::string texto = PERFIL_fantasma_texto(f, &erroTexto);
    FUZZ_exigir(erroTexto.empty());
    _perfil_fantasma de_novo;
    FUZZ_exigir(PERFIL_fantasma_lerTexto(texto.data(), texto.size(), "fuzz", &de_novo).empty());
    FUZZ_exigir(de_novo.hash == f.hash && de_novo.tempoMs == f.tempoMs && de_novo.quadros.size() <= f.quadros.size());
    for (const _perfil_fantasma_quadro &q : f.quadros) {
        const _perfil_fantasma_quadro *r = perfil_fantasma_em(de_novo, q.ms);
        FUZZ_exigir(r && r->x == q.x && r->y == q.y && r->tamanho == q.tamanho && r->lado == q.lado &&
                    r->quadro == q.quadro);
    }
    return 0;
}
