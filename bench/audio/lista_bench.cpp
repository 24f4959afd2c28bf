/* CPU time to stream 30 s of OGG music through a list (pack decryption and
 * decompression, decoding, the list's own work), pulled as fast as the
 * callback answers, against the library's sound-file reader reading the
 * same file from disk in one loop. */
#include "audio/audio_interno.h"
#include "core/engine.h"
#include "platform/plataforma.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/System/FileInputStream.hpp>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

struct ListaSonda {
    static bool puxar(Lista &l, sf::SoundStream::Chunk &c) { return l.onGetData(c); }
};

namespace {

const unsigned TAXA = 44100, CANAIS = 2, SEGUNDOS = 30;
std::string musica; /* the OGG on disk */

/* A 30 s stereo piece: a few notes with overtones, so the encoder works as on music. */
void preparar()
{
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    char modelo[] = "/tmp/olvo-audio-bench-XXXXXX";
    std::string pasta = mkdtemp(modelo);
    musica = pasta + "/musica.ogg";
    {
        sf::OutputSoundFile f;
        if (!f.openFromFile(musica, TAXA, CANAIS))
            abort();
        std::vector<sf::Int16> bloco(TAXA * CANAIS);
        const double notas[] = {220.0, 277.18, 329.63, 440.0, 392.0, 293.66};
        for (unsigned s = 0; s < SEGUNDOS; s++) {
            for (unsigned q = 0; q < TAXA; q++) {
                double t = s + (double)q / TAXA, nota = notas[(unsigned)(t * 4) % 6];
                double v = 0.5 * std::sin(2 * M_PI * nota * t) + 0.25 * std::sin(4 * M_PI * nota * t) +
                           0.1 * std::sin(6 * M_PI * nota * t + t);
                bloco[q * 2] = (sf::Int16)(9000 * v);
                bloco[q * 2 + 1] = (sf::Int16)(9000 * v * (0.6 + 0.4 * std::sin(t)));
            }
            f.write(bloco.data(), bloco.size());
        }
    }
    std::vector<unsigned char> bytes;
    if (FILE *f = fopen(musica.c_str(), "rb")) {
        int c;
        while ((c = fgetc(f)) != EOF)
            bytes.push_back((unsigned char)c);
        fclose(f);
    }
    engine_iniciar(false);
    arquivo_iniciar('N');
    std::string pacote = pasta + "/recursos.dad";
    uint32_t arq = arquivo_criarArquivos(
        arquivo_criarXZ(arquivo_criarAES(plataforma_criarArquivo(pacote.c_str()), plataforma_chaveRecursos())));
    _arquivo *m = arquivo_criarArquivo(arq, "musica.ogg");
    m->escrever(m, bytes.data(), (uint32_t)bytes.size());
    m->fechar(m);
    fflush(stdout);
    int saida = dup(1);
    if (!freopen("/dev/null", "w", stdout)) /* the archive reports each member on stdout */
        abort();
    arquivo_finalizarArquivos(arq);
    fflush(stdout);
    dup2(saida, 1);
    close(saida);
    if (chdir(pasta.c_str()) != 0 || plataforma_iniciar('N') || audio_iniciar('N') != 1)
        abort();
}

sf::InputStream *abrirDoDisco(const char *)
{
    sf::FileInputStream *f = new sf::FileInputStream();
    f->open(musica);
    return f;
}

/* pacote: through the resource pack; else straight from disk, which leaves
   the list's own work and the decoding. */
void puxarLista(benchmark::State &state, bool pacote)
{
    preparar();
    audio_mudarAbridorRecurso(pacote ? nullptr : abrirDoDisco);
    uint32_t n = audio_criarLista();
    if (audio_lista_adicionarItem(n, "musica.ogg", 0, 0) != 0 || !AUDIO_lista(n)) {
        state.SkipWithError("could not add the music");
        return;
    }
    Lista &l = *AUDIO_lista(n);
    size_t amostras = 0;
    for (auto _ : state) {
        sf::SoundStream::Chunk c = {nullptr, 0};
        bool segue = true;
        /* One whole pass: the call that returns false rewinds the list. */
        while (segue) {
            segue = ListaSonda::puxar(l, c);
            amostras += c.sampleCount;
        }
    }
    state.counters["s_de_audio"] = benchmark::Counter((double)amostras / (TAXA * CANAIS),
                                                       benchmark::Counter::kAvgIterations);
    audio_destruirLista(n);
    audio_mudarAbridorRecurso(nullptr);
}

void BM_ListaDoPacote(benchmark::State &state)
{
    puxarLista(state, true);
}
BENCHMARK(BM_ListaDoPacote)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ListaDoDisco(benchmark::State &state)
{
    puxarLista(state, false);
}
BENCHMARK(BM_ListaDoDisco)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_LeitorDoDisco(benchmark::State &state)
{
    preparar();
    sf::InputSoundFile f;
    if (!f.openFromFile(musica)) {
        state.SkipWithError("could not open the music");
        return;
    }
    std::vector<sf::Int16> bloco(TAXA * CANAIS);
    size_t amostras = 0;
    for (auto _ : state) {
        f.seek(0);
        while (sf::Uint64 n = f.read(bloco.data(), bloco.size()))
            amostras += n;
    }
    state.counters["s_de_audio"] = benchmark::Counter((double)amostras / (TAXA * CANAIS),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LeitorDoDisco)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

namespace {

/* The pack's share alone: the music's bytes read through a resource stream. */
void BM_BytesDoPacote(benchmark::State &state)
{
    preparar();
    std::vector<char> bloco(65536);
    for (auto _ : state) {
        Recurso *r = plataforma_pegarRecurso("musica.ogg");
        while (r->read(bloco.data(), (sf::Int64)bloco.size()) > 0) {
        }
        delete r;
    }
}
BENCHMARK(BM_BytesDoPacote)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
