/* Property reads through the engine, expression re-evaluation and config
 * playbacks, each beside the plain code it stands in for. */
#include "core/engine.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

static int32_t benchValores[16384];
static int32_t BENCH_pegar(uint32_t p) { return benchValores[p & 16383]; }
static const char *BENCH_mudar(uint32_t p, int32_t v)
{
    benchValores[p & 16383] = v;
    return NULL;
}
static int32_t benchOutros[16];
static int32_t BENCH_pegarOutro(uint32_t p) { return benchOutros[p & 15]; }
static const char *BENCH_mudarOutro(uint32_t p, int32_t v)
{
    benchOutros[p & 15] = v;
    return NULL;
}

static void BENCH_iniciar()
{
    engine_iniciar(false);
    free((void *)engine_registrarModulo(3));
    free((void *)engine_registrarModelo(3, 1));
    free((void *)engine_registrarPropriedade(3, 1, 1, BENCH_pegar, BENCH_mudar, 'S'));
    free((void *)engine_registrarPropriedade(3, 1, 2, BENCH_pegarOutro, BENCH_mudarOutro, 'N'));
}

/* Baseline: the module's getter called through a pointer the compiler cannot see through. */
static void BM_Base_GetterDireto(benchmark::State &state)
{
    engine_getter volatile getter = BENCH_pegar;
    benchValores[5] = 42;
    for (auto _ : state) {
        int32_t v = getter(5);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_Base_GetterDireto);

/* A position with a valid cached record: the engine's read answers from the cache. */
static void BM_PegarValor_EmCache(benchmark::State &state)
{
    BENCH_iniciar();
    engine_propriedade_mudarRecurso(3, 1, 1, 5, engine_criarOperacao(42, ENGINE_OP_CONSTANTE, 0));
    engine_propriedade_pegarValor(3, 1, 1, 5, NULL);
    for (auto _ : state) {
        int32_t v = engine_propriedade_pegarValor(3, 1, 1, 5, NULL);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_PegarValor_EmCache);

/* A position without a record: the engine resolves the quadruple and calls the getter. */
static void BM_PegarValor_SemRegistro(benchmark::State &state)
{
    BENCH_iniciar();
    benchValores[5] = 42;
    for (auto _ : state) {
        int32_t v = engine_propriedade_pegarValor(3, 1, 1, 5, NULL);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_PegarValor_SemRegistro);

/* Baseline for the expression: the same arithmetic written by hand after a write. */
static void BM_Base_ExpressaoAMao(benchmark::State &state)
{
    engine_getter volatile getter = BENCH_pegarOutro;
    int32_t i = 0;
    for (auto _ : state) {
        benchOutros[1] = ++i;
        int32_t v = getter(1) * 3 + 7;
        benchOutros[2] = v;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_Base_ExpressaoAMao);

/* ref × 3 + 7 (five nodes) bound to a push-'N' position: write the referenced
 * value, then read the bound position, which re-evaluates the expression. */
static void BM_Expressao5Nos_MudarELer(benchmark::State &state)
{
    BENCH_iniciar();
    uint32_t ref = engine_criarReferencia(3, 1, 2, 1);
    uint32_t expr = engine_criarOperacao(
        engine_criarOperacao(ref, ENGINE_OP_MULTIPLICACAO, engine_criarOperacao(3, ENGINE_OP_CONSTANTE, 0)),
        ENGINE_OP_SOMA, engine_criarOperacao(7, ENGINE_OP_CONSTANTE, 0));
    engine_propriedade_mudarRecurso(3, 1, 2, 2, expr);
    int32_t i = 0;
    for (auto _ : state) {
        engine_propriedade_mudarValor(3, 1, 2, 1, ++i);
        int32_t v = engine_propriedade_pegarValor(3, 1, 2, 2, NULL);
        benchmark::DoNotOptimize(v);
    }
    if (engine_propriedade_pegarValor(3, 1, 2, 2, NULL) != i * 3 + 7)
        state.SkipWithError("wrong value");
}
BENCHMARK(BM_Expressao5Nos_MudarELer);

static const int PLAYBACKS = 10000;

/* Baseline: a hand-written per-object animation, one linear frame value per object. */
static void BM_Base_AnimacaoAMao10mil(benchmark::State &state)
{
    engine_setter volatile setter = BENCH_mudar;
    uint32_t agora = 0;
    for (auto _ : state) {
        agora += 16;
        for (int p = 1; p <= PLAYBACKS; p++) {
            uint32_t fase = (agora + p) % 1000;
            int32_t quadro = fase >= 900 ? 9 : (int32_t)(fase * 9 / 900);
            if (quadro != benchValores[p])
                setter(p, quadro);
        }
    }
    state.counters["por_objeto"] =
        benchmark::Counter(PLAYBACKS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Base_AnimacaoAMao10mil);

/* The walk cycle (frame 0 → 9 continuous over 900, held 100, looped) on 10,000 objects, one 16-unit frame per iteration. */
static void BM_Config_10milReproducoes(benchmark::State &state)
{
    BENCH_iniciar();
    uint32_t c = engine_criarConfig(3, 1);
    engine_config_mudarPropriedadeContinua(3, 1, c, 1, 0);
    engine_config_passarTempo(3, 1, c, 900);
    engine_config_mudarPropriedadeContinua(3, 1, c, 1, 9);
    engine_config_passarTempo(3, 1, c, 100);
    engine_config_criarPonto(3, 1, c, 0, -1);
    for (int p = 1; p <= PLAYBACKS; p++)
        engine_config_aplicar(3, 1, c, (uint32_t)p, (uint32_t)(p % 1000));
    uint32_t agora = 1000;
    engine_config_configurar(3, 1, agora, 0);
    for (auto _ : state) {
        agora += 16;
        engine_config_configurar(3, 1, agora, 16);
    }
    state.counters["por_objeto"] =
        benchmark::Counter(PLAYBACKS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Config_10milReproducoes);
