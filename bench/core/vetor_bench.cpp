/* Persistent vectors under insert/remove churn, and named-index lookups in a
 * 1,000-name index, each beside a plain baseline. */
#include "core/engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

/* Baseline: the allocation and release every cycle pays anyway. */
static void BM_Base_MallocFree(benchmark::State &state)
{
    // DoNotOptimize makes the pointer count as used, so the allocation and release stay in the
    // timed loop instead of being dropped as dead code.
    for (auto _ : state) {
        void *p = malloc(16);
        benchmark::DoNotOptimize(p);
        free(p);
    }
}
BENCHMARK(BM_Base_MallocFree);

/* One cycle: remove a live handle among 1,000, add a new element (it takes the freed handle). */
static void BM_Persistente_InserirRemover(benchmark::State &state)
{
    // Each run starts the engine afresh and fills a new vector with 1,000 16-byte blocks; vivos
    // keeps the handle of every live element, indexed 0 to 999.
    engine_iniciar(false);
    uint32_t v = engine_criarVetorPersistente(1);
    std::vector<uint32_t> vivos;
    for (int i = 0; i < 1000; i++)
        vivos.push_back(engine_vetorPersistente_adicionarPonteiro(1, v, malloc(16)));
    // The fixed seed gives every run the same removal order, and drawing the 100,000 indices
    // beforehand keeps the generator out of the timed loop; the index wraps after 100,000 cycles.
    std::mt19937 gerador(7);
    std::vector<uint32_t> ordem(100000);
    for (auto &o : ordem)
        o = gerador() % 1000;
    size_t i = 0;
    for (auto _ : state) {
        uint32_t k = ordem[i++ % ordem.size()];
        engine_vetorPersistente_removerPosicao(1, v, vivos[k]);
        // Storing the new handle back in vivos[k] means a later draw of k removes a live element
        // rather than one already removed.
        vivos[k] = engine_vetorPersistente_adicionarPonteiro(1, v, malloc(16));
        benchmark::DoNotOptimize(vivos[k]);
    }
}
BENCHMARK(BM_Persistente_InserirRemover);

/* 100,000 cycles per iteration on the last handle: the shrink-and-regrow path. */
static void BM_Persistente_100milCiclosNoFim(benchmark::State &state)
{
    engine_iniciar(false);
    uint32_t v = engine_criarVetorPersistente(1);
    for (int i = 0; i < 1000; i++)
        engine_vetorPersistente_adicionarPonteiro(1, v, malloc(16));
    for (auto _ : state) {
        // Each pair adds and then removes the handle just returned, so the vector is back to 1,000
        // elements after every cycle.
        for (int i = 0; i < 100000; i++) {
            uint32_t h = engine_vetorPersistente_adicionarPonteiro(1, v, malloc(16));
            engine_vetorPersistente_removerPosicao(1, v, h);
        }
    }
    // Counts one item per add/remove pair, so the reported rate is per cycle rather than per
    // 100,000-cycle iteration.
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_Persistente_100milCiclosNoFim)->Unit(benchmark::kMillisecond);

static std::vector<std::string> nomesDoIndice()
{
    std::vector<std::string> nomes;
    for (int i = 0; i < 1000; i++)
        nomes.push_back("Recurso_" + std::to_string(i * 7919 % 100000) + ".PNG");
    return nomes;
}

/* Baseline: binary search over sorted lower-case std::strings (no allocation). */
static void BM_Base_BuscaBinaria(benchmark::State &state)
{
    auto nomes = nomesDoIndice();
    std::vector<std::string> ordenados;
    for (auto &n : nomes) {
        std::string m = n;
        // Only A to Z are shifted by 32, so "Recurso_2947.PNG" becomes "recurso_2947.png" and
        // digits and punctuation are kept.
        std::transform(m.begin(), m.end(), m.begin(), [](char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; });
        ordenados.push_back(m);
    }
    std::sort(ordenados.begin(), ordenados.end());
    size_t i = 0;
    for (auto _ : state) {
        // 13 and 1,000 share no factor, so the stride visits every name before repeating; each key
        // is itself in the vector, so lower_bound always lands on an exact match.
        const std::string &chave = ordenados[(i++ * 13) % ordenados.size()];
        auto it = std::lower_bound(ordenados.begin(), ordenados.end(), chave);
        benchmark::DoNotOptimize(it);
    }
}
BENCHMARK(BM_Base_BuscaBinaria);

static void BM_Indice_Pegar1000Nomes(benchmark::State &state)
{
    engine_iniciar(false);
    uint32_t v = engine_criarVetorPonteiro(1);
    auto nomes = nomesDoIndice();
    // Static storage gives each of the 1,000 names a distinct address that outlives this function.
    static int valores[1000];
    for (size_t k = 0; k < nomes.size(); k++)
        engine_vetorPonteiro_indice_adicionarPonteiro(1, v, nomes[k].c_str(), &valores[k]);
    size_t i = 0;
    for (auto _ : state) {
        // Looks up the mixed-case names in the same stride-13 order as the baseline.
        void *p = engine_vetorPonteiro_indice_pegarPonteiro(1, v, nomes[(i++ * 13) % nomes.size()].c_str());
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_Indice_Pegar1000Nomes);
