/*
 * The level checker's bounds, measured: the start-up (building the level,
 * wall and CPU time) and the engine update per frame without drawing, for
 * levels the generator below makes: the worst level the checker accepts,
 * and each bound alone at its maximum. Over the bounds (content/
 * nivel_interno.h says what was seen there) the checker refuses the level.
 *
 * Each level runs in a child process (modules start once per process); the
 * times reported are the children's. Run under a display, like the other
 * content benchmark.
 */
#include "tests/content/partida.h"

#include "content/nivel_interno.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct _forma {
    int trechos;   /* ground runs wanted: rows of alternating cells */
    int cenario;   /* scenery cells wanted (all 'S') */
    int objetos[5]; /* how many of each _conteudo_tipo besides the hero and one end zone */
    int porCelula;  /* how many share each cell (1: spread out) */
};

/* A level of 256 columns: `trechos` runs, rows of "Ml" over a floor, the
 * hero on that floor's left, the objects from the hero's cell rightwards,
 * `porCelula` to a cell. */
std::string gerar(const _forma &f)
{
    const int C = 700, L = CONTEUDO_NIVEL_COLUNAS_MAXIMAS;
    const int linhasTrecho = (f.trechos + L - 1) / L;
    const int linhasCenario = (f.cenario + L - 1) / L;
    const int linhas = std::max(linhasTrecho + 8, linhasCenario);
    std::string s = "olvo-nivel 1\nterreno 0 0 700\n";
    int resto = f.trechos - 1; /* the floor is one run */
    for (int r = 0; r < linhas; r++) {
        std::string linha(L, '.');
        if (r == linhas - 1)
            linha.assign(L, 'M');
        else if (r < linhasTrecho)
            for (int c = 0; c < L && resto > 0; c++, resto--)
                linha[c] = c % 2 ? 'l' : 'M';
        s += linha + "\n";
    }
    s += "fim\n";
    if (f.cenario > 0) {
        s += "cenario 0 0 700\n";
        for (int r = 0, n = f.cenario; r < linhasCenario; r++) {
            std::string linha(L, '.');
            for (int c = 0; c < L && n > 0; c++, n--)
                linha[c] = 'S';
            s += linha + "\n";
        }
        s += "fim\n";
    }
    const int chao = (linhas - 1) * C; /* top of the floor */
    s += "heroi 1400 " + std::to_string(chao) + "\n";
    s += "chegada " + std::to_string(C * (L - 2)) + " " + std::to_string(chao) + "\n";
    static const char *const nomes[] = {"ponte", "dinheiro", "heroi", "chegada", "pato"};
    for (int tipo = 0, i = 0; tipo < 5; tipo++)
        for (int k = 0; k < f.objetos[tipo]; k++, i++) {
            const int x = 1400 + (i / f.porCelula) % (L - 4) * C, y = chao - C / 2 - (i / f.porCelula) / (L - 4) * C;
            s += std::string(nomes[tipo]) + " " + std::to_string(x) + " " + std::to_string(y) +
                 (tipo == CONTEUDO_PONTE ? " 1\n" : "\n");
        }
    return s;
}

double cpu(clockid_t relogio = CLOCK_PROCESS_CPUTIME_ID)
{
    timespec t;
    clock_gettime(relogio, &t);
    return (double)t.tv_sec + t.tv_nsec * 1e-9;
}

const int QUADROS_MEDIDOS = 120;

/* In a child: start-up wall and CPU seconds, then the update seconds (every
 * update but drawing) of each of QUADROS_MEDIDOS frames after the intro. Empty when the level
 * is refused or the child fails. */
std::vector<double> medir(const _forma &f)
{
    char nome[] = "/tmp/olvo_limites_XXXXXX";
    int fd = mkstemp(nome);
    if (fd < 0)
        return {};
    const std::string texto = gerar(f);
    if (write(fd, texto.data(), texto.size()) != (ssize_t)texto.size()) {
        close(fd);
        unlink(nome);
        return {};
    }
    close(fd);
    std::vector<double> v;
    {
        _conteudo_nivel n;
        std::vector<std::string> erros;
        if (!CONTEUDO_nivel_ler(texto.data(), texto.size(), "gerado", &n, &erros)) {
            fprintf(stderr, "%s\n", erros[0].c_str());
            unlink(nome);
            return {};
        }
    }
    int canal[2];
    if (pipe(canal) != 0) {
        unlink(nome);
        return {};
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(canal[0]);
        const double c0 = cpu();
        cena_iniciar(true, false, nome);
        std::vector<double> r = {cenaRegistroSegundos, cpu() - c0};
        /* Past the intro, as the idle-level bench: the hero in play. */
        cena_passar(17000);
        std::vector<double> cpus;
        for (int q = 0; q < QUADROS_MEDIDOS; q++) {
            uint64_t ns[CENA_ETAPAS] = {};
            const double c = cpu(CLOCK_THREAD_CPUTIME_ID);
            cena_quadro(16, ns);
            cpus.push_back(cpu(CLOCK_THREAD_CPUTIME_ID) - c);
            uint64_t t = 0;
            for (uint64_t x : ns)
                t += x;
            r.push_back((double)t * 1e-9);
        }
        r.insert(r.end(), cpus.begin(), cpus.end());
        size_t feito = 0, total = r.size() * sizeof(double);
        while (feito < total) {
            ssize_t n = write(canal[1], (const char *)r.data() + feito, total - feito);
            if (n <= 0)
                _exit(2);
            feito += (size_t)n;
        }
        _exit(0);
    }
    close(canal[1]);
    double x;
    size_t lido = 0;
    for (ssize_t n; (n = read(canal[0], (char *)&x + lido, sizeof x - lido)) > 0;)
        if ((lido += (size_t)n) == sizeof x) {
            v.push_back(x);
            lido = 0;
        }
    close(canal[0]);
    waitpid(pid, nullptr, 0);
    unlink(nome);
    return v;
}

/* Start-up (wall) as the iteration time; as counters its CPU time, and the
 * frames' wall median and worst and CPU median, 90th percentile and worst. */
void nivel(benchmark::State &state, const _forma &f)
{
    for (auto _ : state) {
        std::vector<double> v = medir(f);
        if (v.size() != 2 + 2 * (size_t)QUADROS_MEDIDOS) {
            state.SkipWithError("the child did not report");
            return;
        }
        state.SetIterationTime(v[0]);
        state.counters["inicio_cpu_s"] = v[1];
        std::vector<double> q(v.begin() + 2, v.begin() + 2 + QUADROS_MEDIDOS), c(v.begin() + 2 + QUADROS_MEDIDOS, v.end());
        std::sort(q.begin(), q.end());
        std::sort(c.begin(), c.end());
        state.counters["quadro_mediana_ms"] = q[q.size() / 2] * 1e3;
        /* CPU of the updating thread: what a loaded machine's waits leave out. */
        state.counters["quadro_cpu_mediana_ms"] = c[c.size() / 2] * 1e3;
        state.counters["quadro_cpu_p90_ms"] = c[c.size() * 9 / 10] * 1e3;
        state.counters["quadro_cpu_pior_ms"] = c.back() * 1e3;
        state.counters["quadro_pior_ms"] = q.back() * 1e3;
    }
}

/* The worst level the checker accepts: every bound at its maximum at once. */
void BM_PiorNivelAceito(benchmark::State &state)
{
    _forma f = {CONTEUDO_NIVEL_TRECHOS_MAXIMOS, CONTEUDO_NIVEL_COLUNAS_MAXIMAS * CONTEUDO_NIVEL_LINHAS_MAXIMAS, {}, 0};
    f.objetos[CONTEUDO_PONTE] = CONTEUDO_NIVEL_PONTES_MAXIMAS;
    f.objetos[CONTEUDO_DINHEIRO] = CONTEUDO_NIVEL_DINHEIROS_MAXIMOS;
    f.objetos[CONTEUDO_CHEGADA] = CONTEUDO_NIVEL_CHEGADAS_MAXIMAS - 1;
    f.objetos[CONTEUDO_PATO] = CONTEUDO_NIVEL_PATOS_MAXIMOS;
    f.porCelula = CONTEUDO_NIVEL_OBJETOS_POR_CELULA;
    nivel(state, f);
}

/* Each bound alone at its maximum: runs, scenery cells, or one kind of
 * object (arg 0), how many (arg 1), how many to a cell (arg 2). */
void BM_Trechos(benchmark::State &state) { nivel(state, {(int)state.range(0), 0, {}, 1}); }
void BM_Cenario(benchmark::State &state) { nivel(state, {0, (int)state.range(0), {}, 1}); }
void BM_Objetos(benchmark::State &state)
{
    _forma f = {0, 0, {}, (int)state.range(2)};
    f.objetos[state.range(0)] = (int)state.range(1);
    nivel(state, f);
}

} // namespace

BENCHMARK(BM_PiorNivelAceito)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Trechos)->Arg(1000)->Arg(CONTEUDO_NIVEL_TRECHOS_MAXIMOS)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cenario)->Arg(CONTEUDO_NIVEL_COLUNAS_MAXIMAS * CONTEUDO_NIVEL_LINHAS_MAXIMAS)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Objetos)
    ->Args({CONTEUDO_PONTE, CONTEUDO_NIVEL_PONTES_MAXIMAS, 1})
    ->Args({CONTEUDO_PONTE, CONTEUDO_NIVEL_PONTES_MAXIMAS, CONTEUDO_NIVEL_OBJETOS_POR_CELULA})
    ->Args({CONTEUDO_DINHEIRO, CONTEUDO_NIVEL_DINHEIROS_MAXIMOS, 1})
    ->Args({CONTEUDO_DINHEIRO, CONTEUDO_NIVEL_DINHEIROS_MAXIMOS, CONTEUDO_NIVEL_OBJETOS_POR_CELULA})
    ->Args({CONTEUDO_PATO, CONTEUDO_NIVEL_PATOS_MAXIMOS, 1})
    ->Args({CONTEUDO_PATO, CONTEUDO_NIVEL_PATOS_MAXIMOS, CONTEUDO_NIVEL_OBJETOS_POR_CELULA})
    ->Args({CONTEUDO_CHEGADA, CONTEUDO_NIVEL_CHEGADAS_MAXIMAS - 1, CONTEUDO_NIVEL_OBJETOS_POR_CELULA})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
