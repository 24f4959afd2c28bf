/*
 * The content's costs: building the level at start (registration to the
 * level's last prop) beside registering the models alone and building the
 * tile map alone; and one engine update of the idle level per frame (every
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
            Relogio::time_point a = Relogio::now();
            cena_iniciar(true);
            Relogio::time_point b = Relogio::now();
            return std::vector<double>{segundos(a, b)};
        });
        state.SetIterationTime(t.empty() ? 0 : t[0]);
    }
}

/* Reference: everything above but the level (the modules' own start-up). */
void BM_SoModelos(benchmark::State &state)
{
    for (auto _ : state) {
        std::vector<double> t = emFilho([] {
            Relogio::time_point a = Relogio::now();
            cena_iniciar(false);
            Relogio::time_point b = Relogio::now();
            return std::vector<double>{segundos(a, b)};
        });
        state.SetIterationTime(t.empty() ? 0 : t[0]);
    }
}

/* The largest part of the level: the tile map and its 564 rectangles. */
void BM_SoTiles(benchmark::State &state)
{
    for (auto _ : state) {
        std::vector<double> t = emFilho([] {
            cena_iniciar(false);
            Relogio::time_point a = Relogio::now();
            entidades_criarEntidade(conteudoTiles, 0, 0);
            Relogio::time_point b = Relogio::now();
            return std::vector<double>{segundos(a, b)};
        });
        state.SetIterationTime(t.empty() ? 0 : t[0]);
    }
}

/* ---- the idle frame ---------------------------------------------------------- */

const int QUADROS = 2000;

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
        for (int q = 0; q < QUADROS; q++) {
            uint64_t antes = 0, depois = 0;
            for (uint64_t x : ns)
                antes += x;
            cena_quadro(16, ns);
            for (uint64_t x : ns)
                depois += x;
            v.push_back((double)(depois - antes) * 1e-9);
        }
        for (uint64_t x : ns)
            v.push_back((double)x / QUADROS);
        return v;
    });
    if (r.size() != (size_t)QUADROS + CENA_ETAPAS) {
        state.SkipWithError("the child did not report");
        return;
    }
    size_t i = 0;
    for (auto _ : state)
        state.SetIterationTime(r[i++]);
    for (int e = 0; e < CENA_ETAPAS; e++)
        state.counters[std::string(cenaEtapas[e]) + "_us"] = r[QUADROS + e] / 1000.0;
}

void BM_QuadroNivelOcioso(benchmark::State &state) { quadros(state, true); }
void BM_QuadroSemNivel(benchmark::State &state) { quadros(state, false); }

} // namespace

BENCHMARK(BM_ConstruirNivel)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoModelos)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoTiles)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuadroNivelOcioso)->UseManualTime()->Iterations(QUADROS)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuadroSemNivel)->UseManualTime()->Iterations(QUADROS)->Unit(benchmark::kMicrosecond);
