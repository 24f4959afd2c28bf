/*
 * Shared fixtures for the audio tests. A global gtest environment makes a scratch folder with
 * mkdtemp, falling back to /tmp. It then starts the engine and the audio module and installs
 * abrirSom as the module's resource opener. The writers and readers reach files by bare name
 * through caminhoSom, so that setup must come first. abrirSom, aberturasDe and recusarSom share
 * one mutex over the per-name open counts and the set of refused names.
 */
#include "tests/audio/sons.h"

#include "audio/audio_interno.h"
#include "core/engine.h"

#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/System/FileInputStream.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

namespace {
std::string pasta;
std::mutex travaContagem;
std::map<std::string, int> contagem;
std::set<std::string> recusados;

class Ambiente : public ::testing::Environment {
public:
    void SetUp() override
    {
        // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array; pasta
        // copies the result before the array goes out of scope.
        char modelo[] = "/tmp/olvo-audio-XXXXXX";
        const char *p = mkdtemp(modelo);
        pasta = p ? p : "/tmp";
        engine_iniciar(false);
        // A failed ASSERT returns from SetUp at once, so the opener is never installed if the
        // module does not start.
        ASSERT_EQ(audio_iniciar('N'), 1);
        audio_mudarAbridorRecurso(abrirSom);
    }
};
::testing::Environment *const ambiente = ::testing::AddGlobalTestEnvironment(new Ambiente);
}

void ListaSonda::fecharArquivo(Lista &l, unsigned i)
{
    delete l.arquivos[i].leitor;
    delete l.arquivos[i].fluxo;
    // Nulling both pointers makes a second close of the same item delete nothing.
    l.arquivos[i] = _audio_arquivo{nullptr, nullptr};
}

std::string caminhoSom(const std::string &nome)
{
    return pasta + "/" + nome;
}

void gravarSom(const std::string &nome, unsigned taxa, unsigned canais, size_t quadros,
               const std::function<int16_t(size_t, unsigned)> &amostra)
{
    sf::OutputSoundFile f;
    ASSERT_TRUE(f.openFromFile(caminhoSom(nome), taxa, canais));
    // Samples are interleaved by frame: in stereo, frame 3 channel 1 lands at index 3 * 2 + 1 = 7.
    std::vector<sf::Int16> v(quadros * canais);
    for (size_t q = 0; q < quadros; q++)
        for (unsigned c = 0; c < canais; c++)
            v[q * canais + c] = amostra(q, c);
    f.write(v.data(), v.size());
}

void gravarRampa(const std::string &nome, int marca, unsigned ms)
{
    // At 8000 Hz there are 8 frames per millisecond, so q / 8 is the millisecond: marca 1 at frame
    // 800 gives 10100.
    gravarSom(nome, 8000, 1, ms * 8, [marca](size_t q, unsigned) { return (int16_t)(marca * 10000 + q / 8); });
}

void gravarBytes(const std::string &nome, const std::vector<unsigned char> &bytes)
{
    FILE *f = fopen(caminhoSom(nome).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // An empty vector still leaves a zero-byte file behind.
    if (!bytes.empty())
        fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

std::vector<unsigned char> lerBytes(const std::string &nome)
{
    std::vector<unsigned char> v;
    // A missing file yields an empty vector.
    if (FILE *f = fopen(caminhoSom(nome).c_str(), "rb")) {
        int c;
        while ((c = fgetc(f)) != EOF)
            v.push_back((unsigned char)c);
        fclose(f);
    }
    return v;
}

sf::InputStream *abrirSom(const char *nome)
{
    bool recusar;
    {
        std::lock_guard<std::mutex> lock(travaContagem);
        // Refused opens are counted too.
        contagem[nome]++;
        recusar = recusados.count(nome) > 0;
    }
    // The caller gets a new stream every time; refused names get it unopened.
    sf::FileInputStream *f = new sf::FileInputStream();
    if (!recusar)
        f->open(caminhoSom(nome)); /* a missing file leaves it at size -1 */
    return f;
}

int aberturasDe(const std::string &nome)
{
    std::lock_guard<std::mutex> lock(travaContagem);
    // operator[] inserts a zero entry, so a name never opened reads 0.
    return contagem[nome];
}

void recusarSom(const std::string &nome, bool recusar)
{
    std::lock_guard<std::mutex> lock(travaContagem);
    if (recusar)
        recusados.insert(nome);
    else
        recusados.erase(nome);
}

/* OpenAL's mixer thread syncs with the main thread through atomics in its
   own (uninstrumented) code; ThreadSanitizer sees only the memcpy calls it
   makes and reports them as races. Our own code stays fully checked. */
extern "C" const char *__tsan_default_suppressions()
{
    return "called_from_lib:libopenal.so.1\n";
}
