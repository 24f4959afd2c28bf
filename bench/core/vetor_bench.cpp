/* Persistent vectors and named indexes under load. */
#include "core/engine.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

static void BM_PlainMallocFree(benchmark::State &state)
{
    for (auto _ : state) {
        void *p = malloc(16);
        benchmark::DoNotOptimize(p);
        free(p);
    }
}
BENCHMARK(BM_PlainMallocFree);
