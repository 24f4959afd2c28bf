/*
 * The content's costs: building the level at start (registration to the
 * level's last prop, inside the entities module's start) beside registering
 * the models alone and building the tile map alone; and one engine update of the idle level per frame (every
 * update but the drawing: video runs its configs and cameras without a
 * window), split by module, beside the same frame with no level.
 *
 * Modules start once per process, so each measurement runs in a child
 * process and hands its samples back; the times reported are the children's.
 * Run under a display (the video module asks for the desktop's mode).
 */
#include "tests/content/partida.h"

#include "content/conteudo_interno.h"
#include "entities/entidades.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <vector>

namespace {

typedef std::chrono::steady_clock Relogio;

double segundos(Relogio::time_point a, Relogio::time_point b) { return std::chrono::duration<double>(b - a).count(); }

/* Runs medir in a child process and returns the numbers it produced. */
std::vector<double> emFilho(const std::function<std::vector<double>()> &medir)
{
    int canal[2];
    if (pipe(canal) != 0)
        return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(canal[0]);
        std::vector<double> v = medir();
        size_t feito = 0, total = v.size() * sizeof(double);
        const char *p = (const char *)v.data();
        while (feito < total) {
            ssize_t n = write(canal[1], p + feito, total - feito);
            if (n <= 0)
                _exit(2);
            feito += (size_t)n;
        }
        _exit(0);
    }
    close(canal[1]);
    std::vector<double> v;
    double x;
    size_t lido = 0;
    char *p = (char *)&x;
    for (ssize_t n; (n = read(canal[0], p + lido, sizeof x - lido)) > 0;) {
        lido += (size_t)n;
        if (lido == sizeof x) {
            v.push_back(x);
            lido = 0;
        }
    }
    close(canal[0]);
    waitpid(pid, nullptr, 0);
    return v;
}

/* ---- building ---------------------------------------------------------------- */

void BM_ConstruirNivel(benchmark::State &state)
{
    for (auto _ : state) {
        std::vector<double> t = emFilho([] {
            cena_iniciar(true);
            return std::vector<double>{cenaRegistroSegundos};
        });
        state.SetIterationTime(t.empty() ? 0 : t[0]);
    }
}

/* Reference: registering the thirteen models alone. */
void BM_SoModelos(benchmark::State &state)
{
    for (auto _ : state) {
        std::vector<double> t = emFilho([] {
            cena_iniciar(false);
            return std::vector<double>{cenaRegistroSegundos};
        });
        state.SetIterationTime(t.empty() ? 0 : t[0]);
    }
}

/* One entity of the level alone, on the registered models. */
void umaEntidade(benchmark::State &state, uint32_t *modelo, int32_t x, int32_t y)
{
    for (auto _ : state) {
        std::vector<double> t = emFilho([modelo, x, y] {
            cena_iniciar(false);
            Relogio::time_point a = Relogio::now();
            entidades_criarEntidade(*modelo, x, y);
            Relogio::time_point b = Relogio::now();
            return std::vector<double>{segundos(a, b)};
        });
        state.SetIterationTime(t.empty() ? 0 : t[0]);
    }
}

/* The tile map and its 564 rectangles and 1081 impressions. */
void BM_SoTiles(benchmark::State &state) { umaEntidade(state, &conteudoTiles, 0, 0); }
/* The player controller: its character, camera, intro screens and music. */
void BM_SoJogador(benchmark::State &state) { umaEntidade(state, &conteudoJogador, 16150, 7000); }

/* ---- the idle frame ---------------------------------------------------------- */

const int QUADROS_PARADOS = 2000;

/* Per frame: its seconds; then, after the frames, each module's mean ns. */
void quadros(benchmark::State &state, bool nivel)
{
    std::vector<double> r = emFilho([nivel] {
        cena_iniciar(nivel);
        /* Past the intro, with canes in the air. */
        for (int q = 0; q < 17000 / 16; q++)
            cena_quadro(16);
        std::vector<double> v;
        uint64_t ns[CENA_ETAPAS] = {};
        for (int q = 0; q < QUADROS_PARADOS; q++) {
            uint64_t antes = 0, depois = 0;
            for (uint64_t x : ns)
                antes += x;
            cena_quadro(16, ns);
            for (uint64_t x : ns)
                depois += x;
            v.push_back((double)(depois - antes) * 1e-9);
        }
        for (uint64_t x : ns)
            v.push_back((double)x / QUADROS_PARADOS);
        return v;
    });
    if (r.size() != (size_t)QUADROS_PARADOS + CENA_ETAPAS) {
        state.SkipWithError("the child did not report");
        return;
    }
    size_t i = 0;
    for (auto _ : state)
        state.SetIterationTime(r[i++]);
    for (int e = 0; e < CENA_ETAPAS; e++)
        state.counters[std::string(cenaEtapas[e]) + "_us"] = r[QUADROS_PARADOS + e] / 1000.0;
}

void BM_QuadroNivelOcioso(benchmark::State &state) { quadros(state, true); }
void BM_QuadroSemNivel(benchmark::State &state) { quadros(state, false); }

} // namespace

BENCHMARK(BM_ConstruirNivel)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoModelos)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoTiles)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoJogador)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuadroNivelOcioso)->UseManualTime()->Iterations(QUADROS_PARADOS)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuadroSemNivel)->UseManualTime()->Iterations(QUADROS_PARADOS)->Unit(benchmark::kMicrosecond);
