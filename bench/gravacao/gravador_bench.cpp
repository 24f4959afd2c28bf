/*
 * Cost per frame of the recorder, which hands every frame to the kernel as
 * it ends (one write(2) per frame, so a killed game loses nothing), against
 * the same lines written through a buffered stdio file that reaches the
 * kernel only every 4 KiB (what a recorder that can lose its last frames
 * costs). Both write to a real file in the working directory.
 *
 * Two kinds of frame: an idle one (the "quadro" line alone) and a busy one
 * (a press and a release, as when a key is tapped).
 */
#include <benchmark/benchmark.h>

#include "jogo/gravacao.h"

#include <cstdio>
#include <cstring>

static const char *const benchArquivo = "gravador_bench.txt";

static const entrada_evento benchEventos[] = {{0, ENTRADA_PRESSIONAR, 0, 72, 0, 0}, {0, ENTRADA_SOLTAR, 0, 72, 0, 0}};

static void BM_Gravador(benchmark::State &state)
{
    const int64_t eventos = state.range(0);
    _jogo_gravador w;
    if (!jogo_gravador_abrir(&w, benchArquivo, 1)) {
        state.SkipWithError("cannot create the file");
        return;
    }
    for (auto _ : state) {
        for (int64_t i = 0; i < eventos; i++)
            jogo_gravador_evento(&w, &benchEventos[i]);
        jogo_gravador_quadro(&w, 16);
    }
    jogo_gravador_fechar(&w);
    remove(benchArquivo);
}
BENCHMARK(BM_Gravador)->Arg(0)->Arg(2);

/* Reference: the same text, formatted the same way, through stdio's buffer. */
static void BM_ReferenciaBufferizada(benchmark::State &state)
{
    const int64_t eventos = state.range(0);
    FILE *f = fopen(benchArquivo, "w");
    if (!f) {
        state.SkipWithError("cannot create the file");
        return;
    }
    char linha[128];
    for (auto _ : state) {
        for (int64_t i = 0; i < eventos; i++) {
            entrada_evento_escrever(&benchEventos[i], linha, sizeof linha);
            fprintf(f, "%s\n", strchr(linha, ' ') + 1);
        }
        fprintf(f, "quadro %u\n", 16u);
    }
    fclose(f);
    remove(benchArquivo);
}
BENCHMARK(BM_ReferenciaBufferizada)->Arg(0)->Arg(2);
