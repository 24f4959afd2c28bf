/* Reading and writing entity variables and drawing random numbers, each next
   to a plain baseline doing the nearest equivalent work. */
#include "data/dados.h"
#include "tests/data/ambiente.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unordered_map>

static void iniciar()
{
    ambiente_iniciar();
    /* a realistic table: a few dozen names on the entity (rewriting the same
       values on a later call changes nothing) */
    for (int i = 0; i < 40; i++)
        dados_mudarVariavel(5, ("var" + std::to_string(i)).c_str(), i, 0);
    dados_mudarVariavel(5, "Velocidade", 250, 0);
    for (unsigned x = 1; x <= 100; x++)
        for (unsigned y = 1; y <= 20; y++)
            dados_mudarVariavel(0, "tiles", (int32_t)(x * y), 2, x, y);
}

/* Baseline: a hash-map lookup of the same name. */
static void BM_linhaDeBase_mapa(benchmark::State &s)
{
    std::unordered_map<std::string, int32_t> mapa;
    for (int i = 0; i < 40; i++)
        mapa["var" + std::to_string(i)] = i;
    mapa["velocidade"] = 250;
    const char *nome = "velocidade";
    for (auto _ : s)
        benchmark::DoNotOptimize(mapa.find(nome)->second);
}
BENCHMARK(BM_linhaDeBase_mapa);

static void BM_pegarVariavel(benchmark::State &s)
{
    iniciar();
    for (auto _ : s)
        benchmark::DoNotOptimize(dados_pegarVariavel(5, "Velocidade", 0));
}
BENCHMARK(BM_pegarVariavel);

static void BM_mudarVariavel(benchmark::State &s)
{
    iniciar();
    int32_t v = 0;
    for (auto _ : s)
        benchmark::DoNotOptimize(dados_mudarVariavel(5, "Velocidade", v++, 0));
}
BENCHMARK(BM_mudarVariavel);

static void BM_pegarElementoDeMatriz(benchmark::State &s)
{
    iniciar();
    unsigned x = 1;
    for (auto _ : s) {
        benchmark::DoNotOptimize(dados_pegarVariavel(0, "tiles", 2, x, 7u));
        x = x % 100 + 1;
    }
}
BENCHMARK(BM_pegarElementoDeMatriz);

/* Baseline: one rand() call. */
static void BM_linhaDeBase_rand(benchmark::State &s)
{
    for (auto _ : s)
        benchmark::DoNotOptimize(rand());
}
BENCHMARK(BM_linhaDeBase_rand);

static void BM_sortear(benchmark::State &s)
{
    iniciar();
    uint32_t h = dados_criarNumeroAleatorio(0, (int32_t)s.range(0));
    for (auto _ : s)
        benchmark::DoNotOptimize(dados_numeroAleatorio_pegarValor(h));
    dados_destruirNumeroAleatorio(h);
}
BENCHMARK(BM_sortear)->Arg(5)->Arg(100000)->Arg(2000000000);
