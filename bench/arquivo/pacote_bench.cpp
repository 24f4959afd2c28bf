/*
 * The resource pack against plain xz on the same 20 MB member: sequential
 * read through a resource stream vs `xz -dc`, pack build vs `xz -9e -T1`,
 * random seek + 4 KiB read, and opening a stream; and the olvo-pack program
 * as the build and users run it: extraction vs `xz -dc` into a file, verify
 * against the source folder vs `xz -dc | cmp`, and the build's pack step
 * (build, then verify against the folder) vs `xz -9e -T1`. Baselines run in
 * this same binary, on the same data, one after the other.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "arquivo/arquivo.h"
#include "core/engine.h"
#include "platform/plataforma.h"

namespace {

const size_t TAMANHO = 20u << 20;
std::string pasta;
bool pacotePronto = false;

/* Half text-like, half incompressible, in 256 KiB runs: like a mix of
 * images, sounds and fonts, neither trivial nor hopeless for the coder. */
const std::string &dadosPath() {
    static std::string caminho;
    if (!caminho.empty()) return caminho;
    char modelo[] = "/tmp/olvo-bench-XXXXXX";
    pasta = mkdtemp(modelo);
    caminho = pasta + "/fonte/membro.bin";
    mkdir((pasta + "/fonte").c_str(), 0700);
    std::vector<unsigned char> v(TAMANHO);
    std::mt19937 g(42);
    static const char *palavras[] = {"olvo ", "pomar ", "ponte ", "pato ", "bengala ", "dinheiro ", "fim ", "\n"};
    for (size_t i = 0; i < TAMANHO;) {
        size_t fim = std::min(TAMANHO, i + (256u << 10));
        if ((i >> 18) % 2) {
            for (; i < fim; i++) v[i] = (unsigned char)g();
        } else {
            while (i < fim) {
                const char *p = palavras[g() % 8];
                while (*p && i < fim) v[i++] = (unsigned char)*p++;
                if (g() % 4 == 0 && i < fim) v[i++] = (unsigned char)('a' + g() % 26);
            }
        }
    }
    FILE *f = fopen(caminho.c_str(), "wb");
    fwrite(v.data(), 1, v.size(), f);
    fclose(f);
    engine_iniciar(false);
    arquivo_iniciar('N');
    return caminho;
}

void construirPacote() {
    std::string pacote = pasta + "/recursos.dad";
    uint32_t arq = arquivo_criarArquivos(
        arquivo_criarXZ(arquivo_criarAES(plataforma_criarArquivo(pacote.c_str()), plataforma_chaveRecursos())));
    _arquivo *m = arquivo_criarArquivo(arq, "membro.bin");
    FILE *f = fopen(dadosPath().c_str(), "rb");
    std::vector<unsigned char> b(1 << 20);
    size_t n;
    while ((n = fread(b.data(), 1, b.size(), f)) > 0) m->escrever(m, b.data(), (uint32_t)n);
    fclose(f);
    m->fechar(m);
    // the finalisation prints a line per member; keep it out of the report
    fflush(stdout);
    int salvo = dup(1), nulo = open("/dev/null", O_WRONLY);
    dup2(nulo, 1);
    arquivo_finalizarArquivos(arq);
    fflush(stdout);
    dup2(salvo, 1);
    close(nulo);
    close(salvo);
}

void garantirPacote() {
    dadosPath();
    if (pacotePronto) return;
    construirPacote();
    if (chdir(pasta.c_str()) != 0)
        abort();
    plataforma_iniciar('N');
    pacotePronto = true;
}

void garantirXz() {
    static bool feito = false;
    if (feito) return;
    std::string cmd = "xz -9e -T1 -k -c " + dadosPath() + " > " + pasta + "/membro.bin.xz";
    if (system(cmd.c_str()) != 0) abort();
    feito = true;
}

void rodarOuFalhar(benchmark::State &s, const std::string &cmd) {
    if (system(cmd.c_str()) != 0) s.SkipWithError(("failed: " + cmd).c_str());
}

/* CPU seconds (user + system) the finished children have used so far: on a
 * shared machine this, not the wall clock, compares two programs fairly. */
double cpuDosFilhos() {
    struct rusage u;
    getrusage(RUSAGE_CHILDREN, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

/* Runs `corpo` under the benchmark loop and reports the children's CPU time per iteration. */
template <typename F> void medirFilhos(benchmark::State &s, F corpo) {
    double antes = cpuDosFilhos();
    for (auto _ : s) corpo();
    s.counters["cpu_filhos_ms"] = (cpuDosFilhos() - antes) * 1000 / (double)s.iterations();
    s.SetBytesProcessed((int64_t)s.iterations() * TAMANHO);
}

void BM_ConstruirPacote(benchmark::State &s) {
    dadosPath();
    for (auto _ : s) construirPacote();
    s.SetBytesProcessed((int64_t)s.iterations() * TAMANHO);
    if (chdir(pasta.c_str()) != 0)
        abort();
    plataforma_iniciar('N');
    pacotePronto = true;
}

void BM_Xz9eT1(benchmark::State &s) {
    std::string cmd = "xz -9e -T1 -k -c " + dadosPath() + " > " + pasta + "/membro.bin.xz";
    medirFilhos(s, [&] { rodarOuFalhar(s, cmd); });
}

void BM_LerRecursoSequencial(benchmark::State &s) {
    garantirPacote();
    std::vector<unsigned char> b(64 << 10);
    for (auto _ : s) {
        Recurso *r = plataforma_pegarRecurso("membro.bin");
        int64_t total = 0, n;
        while ((n = r->read(b.data(), (sf::Int64)b.size())) > 0) total += n;
        if (total != (int64_t)TAMANHO) s.SkipWithError("short read");
        delete r;
    }
    s.SetBytesProcessed((int64_t)s.iterations() * TAMANHO);
}

void BM_XzDc(benchmark::State &s) {
    garantirXz();
    std::string cmd = "xz -dc " + pasta + "/membro.bin.xz > /dev/null";
    medirFilhos(s, [&] { rodarOuFalhar(s, cmd); });
}

void BM_BuscaAleatoriaMais4KiB(benchmark::State &s) {
    garantirPacote();
    Recurso *r = plataforma_pegarRecurso("membro.bin");
    std::mt19937 g(7);
    unsigned char b[4096];
    for (auto _ : s) {
        r->seek(g() % (TAMANHO - 4096));
        benchmark::DoNotOptimize(r->read(b, sizeof b));
    }
    delete r;
}

void BM_AbrirStream(benchmark::State &s) {
    garantirPacote();
    for (auto _ : s) {
        Recurso *r = plataforma_pegarRecurso("membro.bin");
        benchmark::DoNotOptimize(r->getSize());
        delete r;
    }
}

/* Opening plus the first read, which decodes the first slot. */
void BM_AbrirStreamELer1Byte(benchmark::State &s) {
    garantirPacote();
    for (auto _ : s) {
        Recurso *r = plataforma_pegarRecurso("membro.bin");
        unsigned char c;
        benchmark::DoNotOptimize(r->read(&c, 1));
        delete r;
    }
}

/* Into an empty folder each time, as a first extraction is. */
void BM_OlvoPackExtract(benchmark::State &s) {
    garantirPacote();
    medirFilhos(s, [&] {
        s.PauseTiming();
        if (system(("rm -rf " + pasta + "/saida").c_str()) != 0)
            abort();
        s.ResumeTiming();
        rodarOuFalhar(s, std::string(OLVO_PACK_BIN) + " extract " + pasta + "/recursos.dad " + pasta + "/saida");
    });
}

void BM_XzDcParaArquivo(benchmark::State &s) {
    garantirXz();
    mkdir((pasta + "/saida-xz").c_str(), 0700);
    medirFilhos(s, [&] { rodarOuFalhar(s, "xz -dc " + pasta + "/membro.bin.xz > " + pasta + "/saida-xz/membro.bin"); });
}

void BM_OlvoPackVerifyComPasta(benchmark::State &s) {
    garantirPacote();
    medirFilhos(s, [&] {
        rodarOuFalhar(s, std::string(OLVO_PACK_BIN) + " verify " + pasta + "/recursos.dad " + pasta + "/fonte > /dev/null");
    });
}

void BM_XzDcCmp(benchmark::State &s) {
    garantirXz();
    medirFilhos(s, [&] { rodarOuFalhar(s, "xz -dc " + pasta + "/membro.bin.xz | cmp -s - " + dadosPath()); });
}

/* What the build runs when assets/ changes. */
void BM_OlvoPackPassoDeBuild(benchmark::State &s) {
    dadosPath();
    std::string pacote = pasta + "/passo.dad", fonte = pasta + "/fonte";
    medirFilhos(s, [&] {
        rodarOuFalhar(s, std::string(OLVO_PACK_BIN) + " build " + fonte + " " + pacote + " > /dev/null && " +
                             OLVO_PACK_BIN + " verify " + pacote + " " + fonte + " > /dev/null");
    });
}

} // namespace

BENCHMARK(BM_ConstruirPacote)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Xz9eT1)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LerRecursoSequencial)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XzDc)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscaAleatoriaMais4KiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AbrirStream)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AbrirStreamELer1Byte)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OlvoPackExtract)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XzDcParaArquivo)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OlvoPackVerifyComPasta)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XzDcCmp)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OlvoPackPassoDeBuild)->Iterations(1)->Unit(benchmark::kSecond);
