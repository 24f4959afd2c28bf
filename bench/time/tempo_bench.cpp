/* The cost of one paced frame on the simulated clock, with no events and
   with many pending ones (the firing pass looks at every live handle). */
#include "entities/entidades.h"
#include "tests/time/ambiente.h"
#include "time/tempo.h"

#include <benchmark/benchmark.h>

/* The time tests' engine (bodies faked: they play no part in pacing), on
   the simulated clock so that frames cost no real sleep. */
static void iniciar()
{
    ambiente_iniciar();
    tempo_usarRelogioSimulado(0);
}

static void BM_aguardar(benchmark::State &s)
{
    iniciar();
    std::vector<uint32_t> eventos;
    for (int64_t i = 0; i < s.range(0); i++)
        eventos.push_back(tempo_criarEvento(2, "nada", 1 << 30));
    for (auto _ : s) {
        tempo_avancarSimulado(16000);
        benchmark::DoNotOptimize(tempo_aguardar());
    }
    for (uint32_t e : eventos)
        tempo_destruirEvento(e);
}
BENCHMARK(BM_aguardar)->Arg(0)->Arg(100)->Arg(1000);

/* Firing: per frame, 100 events fall due and 100 new ones are scheduled. */
static void BM_dispararCem(benchmark::State &s)
{
    iniciar();
    static uint32_t modelo = entidades_criarModelo(nullptr);
    static uint32_t e = 0;
    if (!e) {
        entidades_modelo_criarFuncao(modelo, "nada", [](uint32_t) -> void * { return nullptr; });
        e = entidades_criarEntidade(modelo, 0, 0);
    }
    for (auto _ : s) {
        for (int i = 0; i < 100; i++)
            tempo_criarEvento(e, "nada", 1);
        tempo_avancarSimulado(16000);
        benchmark::DoNotOptimize(tempo_aguardar());
    }
}
BENCHMARK(BM_dispararCem);
