/* Lists played by the audio library's own streaming thread (OpenAL's null
 * output), what that thread does with our chunks, and lists changed and
 * destroyed while they stream (also run under ThreadSanitizer). */
#include "tests/audio/sons.h"

#include "audio/audio_interno.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using std::chrono::milliseconds;

/* Polls until the stream reaches `estado` or `limite` passes. */
bool esperarEstado(const sf::SoundStream &s, sf::SoundSource::Status estado, milliseconds limite)
{
    auto fim = std::chrono::steady_clock::now() + limite;
    while (s.getStatus() != estado) {
        if (std::chrono::steady_clock::now() > fim)
            return false;
        std::this_thread::sleep_for(milliseconds(10));
    }
    return true;
}

/* A bare stream of 50 ms chunks that misbehaves at its third chunk. */
class Fluxo : public sf::SoundStream {
public:
    enum Falha { VAZIO, REINICIAR };
    explicit Fluxo(Falha f) : falha(f), amostras(4410, 1000) { initialize(2, 44100); }
    ~Fluxo() override { stop(); }
    std::atomic<int> chamadas{0};

protected:
    bool onGetData(Chunk &c) override
    {
        int n = ++chamadas;
        c.samples = amostras.data();
        c.sampleCount = amostras.size();
        if (n == 3 && falha == VAZIO)
            c.sampleCount = 0;
        if (n == 3 && falha == REINICIAR)
            initialize(1, 22050);
        return n < 100;
    }
    void onSeek(sf::Time) override {}

private:
    Falha falha;
    std::vector<sf::Int16> amostras;
};

/* Why the list never hands the library an empty chunk with `true`, and never
   re-initialises its format from inside the callback: both end the stream. */
TEST(AudioBiblioteca, ChunkVazioOuReinicioDentroDoCallbackTerminamOFluxo)
{
    for (Fluxo::Falha f : {Fluxo::VAZIO, Fluxo::REINICIAR}) {
        SCOPED_TRACE(f);
        Fluxo s(f);
        s.play();
        EXPECT_TRUE(esperarEstado(s, sf::SoundSource::Stopped, milliseconds(3000)));
        EXPECT_EQ(s.chamadas.load(), 3);
    }
}

class AudioTocar : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        gravarRampa("t0.wav", 0, 300);
        gravarRampa("t1.wav", 1, 300);
        gravarRampa("curto0.wav", 0, 200);
        gravarRampa("curto1.wav", 1, 200);
        for (int i = 0; i < 4; i++)
            gravarRampa("m" + std::to_string(i) + ".wav", i % 3, 20);
    }
};

TEST_F(AudioTocar, ListaTocaPeloFluxoDaBibliotecaEChegaAoItemEsperado)
{
    uint32_t n = audio_criarLista();
    ASSERT_EQ(audio_lista_adicionarItem(n, "t0.wav", 0, 0), 0u);
    ASSERT_EQ(audio_lista_adicionarItem(n, "t1.wav", 0, 0), 1u);
    ASSERT_EQ(audio_lista_pularPara(n, 1, -1), nullptr);
    Lista &l = *AUDIO_lista(n);
    ASSERT_EQ(audio_lista_reproduzir(n), nullptr);
    ASSERT_TRUE(esperarEstado(l, sf::SoundSource::Playing, milliseconds(1000)));
    /* Item 0 lasts 300 ms: anything heard past it came from item 1, which
       loops for ever, so the stream is still playing. Waits for the offset
       (a loaded machine streams late), not for a wall-clock second. */
    auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (l.getPlayingOffset() <= sf::milliseconds(500) && l.getStatus() == sf::SoundSource::Playing &&
           std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(milliseconds(10));
    EXPECT_EQ(l.getStatus(), sf::SoundSource::Playing);
    EXPECT_GT(l.getPlayingOffset(), sf::milliseconds(500));
    EXPECT_EQ(audio_lista_pausar(n), nullptr);
    EXPECT_EQ(l.getStatus(), sf::SoundSource::Paused);
    EXPECT_EQ(audio_destruirLista(n), nullptr);

    /* A list that runs out stops by itself and plays again from the start. */
    n = audio_criarLista();
    ASSERT_EQ(audio_lista_adicionarItem(n, "curto0.wav", 0, 0), 0u);
    ASSERT_EQ(audio_lista_adicionarItem(n, "curto1.wav", 0, 0), 1u);
    Lista &m = *AUDIO_lista(n);
    audio_lista_reproduzir(n);
    ASSERT_TRUE(esperarEstado(m, sf::SoundSource::Playing, milliseconds(1000)));
    EXPECT_TRUE(esperarEstado(m, sf::SoundSource::Stopped, milliseconds(3000)));
    EXPECT_EQ(m.itemAtual, 0u);
    audio_lista_reproduzir(n);
    EXPECT_TRUE(esperarEstado(m, sf::SoundSource::Playing, milliseconds(1000)));
    EXPECT_EQ(audio_destruirLista(n), nullptr);
}

TEST_F(AudioTocar, MudarEDestruirListasEnquantoTocam)
{
    /* 20 ms items: the streaming thread jumps and starts loaders all the time
       while the main thread adds, stops, pauses and destroys. */
    for (int rodada = 0; rodada < 24; rodada++) {
        SCOPED_TRACE(rodada);
        uint32_t n = audio_criarLista();
        for (uint32_t i = 0; i < 3; i++)
            ASSERT_EQ(audio_lista_adicionarItem(n, ("m" + std::to_string(i) + ".wav").c_str(), 0, 0), i);
        ASSERT_EQ(audio_lista_pularPara(n, 0, rodada % 2 ? -1 : -2), nullptr);
        audio_lista_reproduzir(n);
        std::this_thread::sleep_for(milliseconds(5 + rodada % 4 * 10));
        switch (rodada % 4) {
        case 0:
            EXPECT_EQ(audio_lista_adicionarItem(n, "m3.wav", 0, 0), 3u);
            audio_lista_reproduzir(n);
            break;
        case 1:
            audio_lista_parar(n);
            audio_lista_reproduzir(n);
            audio_lista_pausar(n);
            audio_lista_reproduzir(n);
            break;
        case 2:
            EXPECT_EQ(audio_lista_adicionarItem(n, "nenhum.wav", 0, 0), 0u);
            EXPECT_EQ(audio_lista_pularPara(n, 1, 3), nullptr);
            break;
        default:
            break;
        }
        std::this_thread::sleep_for(milliseconds(10 + rodada % 3 * 15));
        EXPECT_EQ(audio_destruirLista(n), nullptr);
    }
}

/* Lists left playing at shutdown raced OpenAL's clean-up at process exit:
   audio_finalizar stops and releases them, and the module still works. */
TEST_F(AudioTocar, FinalizarLiberaListasQueTocam)
{
    uint32_t a = audio_criarLista(), b = audio_criarLista();
    ASSERT_EQ(audio_lista_adicionarItem(a, "t0.wav", 0, 0), 0u);
    ASSERT_EQ(audio_lista_adicionarItem(b, "t1.wav", 0, 0), 0u);
    ASSERT_EQ(audio_lista_pularPara(a, 0, -1), nullptr);
    audio_lista_reproduzir(a);
    ASSERT_TRUE(esperarEstado(*AUDIO_lista(a), sf::SoundSource::Playing, milliseconds(1000)));
    EXPECT_EQ(audio_finalizar(), 1);
    EXPECT_EQ(AUDIO_lista(a), nullptr);
    EXPECT_EQ(AUDIO_lista(b), nullptr);
    EXPECT_STREQ(audio_lista_reproduzir(a), "Lista invalida");
    uint32_t c = audio_criarLista();
    EXPECT_EQ(audio_lista_adicionarItem(c, "t0.wav", 0, 0), 0u);
    EXPECT_EQ(audio_destruirLista(c), nullptr);
}

} // namespace
