/* The level reader on any bytes: it accepts only levels that keep the
 * parsed level's invariant (content/nivel_interno.h) and refuses the rest
 * with a bounded number of "<name>:<line>: ..." lines, keeping nothing. */
#include "content/nivel_interno.h"

#include <cstring>

// Traps the process, so the fuzzer records the current input as a crash whenever an invariant
// fails.
static void FUZZ_exigir(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// A grade that is absent must hold no rows. A present one must have one to the maximum rows, each
// exactly largura wide, with a positive cell size. The `c &&` guard matters because strchr also
// matches the terminating zero, so a NUL byte would otherwise pass as a letter.
static void FUZZ_grade(const _conteudo_grade &g, const char *letras)
{
    if (!g.tem) {
        FUZZ_exigir(g.linhas.empty());
        return;
    }
    FUZZ_exigir(!g.linhas.empty() && g.linhas.size() <= CONTEUDO_NIVEL_LINHAS_MAXIMAS);
    FUZZ_exigir(g.largura > 0 && g.largura <= CONTEUDO_NIVEL_COLUNAS_MAXIMAS && g.celula > 0);
    for (const std::string &linha : g.linhas) {
        FUZZ_exigir((int)linha.size() == g.largura);
        for (char c : linha)
            FUZZ_exigir(c == '.' || (c && strchr(letras, c)));
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t n)
{
    _conteudo_nivel nivel;
    std::vector<std::string> erros;
    const bool ok = CONTEUDO_nivel_ler((const char *)dados, n, "fuzz", &nivel, &erros);
    if (!ok) {
        FUZZ_exigir(!erros.empty() && erros.size() <= CONTEUDO_NIVEL_ERROS_MAXIMOS);
        for (const std::string &e : erros)
            FUZZ_exigir(e.compare(0, 5, "fuzz:") == 0 && e.size() > 6 && e[5] >= '1' && e[5] <= '9');
        FUZZ_exigir(!nivel.terreno.tem && !nivel.cenario.tem && nivel.objetos.empty());
        return 0;
    }
    FUZZ_exigir(erros.empty());
    FUZZ_grade(nivel.terreno, CONTEUDO_TERRENO_LETRAS);
    FUZZ_grade(nivel.cenario, CONTEUDO_CENARIO_LETRAS);
    FUZZ_exigir(nivel.terreno.tem && nivel.objetos.size() <= CONTEUDO_NIVEL_OBJETOS_MAXIMOS);
    const _conteudo_grade &t = nivel.terreno;
    int herois = 0, chegadas = 0;
    for (const _conteudo_objeto &o : nivel.objetos) {
        herois += o.tipo == CONTEUDO_HEROI;
        chegadas += o.tipo == CONTEUDO_CHEGADA;
        // The int64_t product keeps largura × celula from overflowing int. The bound is inclusive,
        // so an object may sit exactly on the far edge.
        FUZZ_exigir(o.x >= t.x && o.x <= t.x + (int64_t)t.largura * t.celula);
        FUZZ_exigir(o.y >= t.y && o.y <= t.y + (int64_t)t.linhas.size() * t.celula);
        FUZZ_exigir(o.tipo != CONTEUDO_PONTE || o.tamanho == 1 || o.tamanho == 2);
    }
    // A level is accepted only with exactly one hero and at least one finish.
    FUZZ_exigir(herois == 1 && chegadas >= 1);
    /* The runs the terrain's physics cuts cover every non-empty cell once. */
    for (const std::string &linha : t.linhas) {
        size_t cheias = 0, cobertas = 0;
        for (char c : linha)
            cheias += c != '.';
        int w = 0;
        bool baixa;
        // CONTEUDO_nivel_trecho receives c by address; after each run the loop steps c past that
        // run's w cells. Each run must stay inside the row.
        for (int c = 0; CONTEUDO_nivel_trecho(linha, &c, &w, &baixa); c += w) {
            FUZZ_exigir(w >= 1 && c + w <= (int)linha.size());
            cobertas += (size_t)w;
        }
        FUZZ_exigir(cheias == cobertas);
    }
    (void)CONTEUDO_nivel_hash(&nivel);
    return 0;
}
