/* The streaming callback driven directly: jump rules, segments, rewinds,
 * items of different formats, and the files refused at add time. */
#include "tests/audio/sons.h"

#include "audio/audio_interno.h"
#include "tests/data/captura_log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// One chunk pulled from the stream, decoded from the ramp files. Each sample there holds mark ×
// 10000 + millisecond, so sample 20500 reads as item 2 at 500 ms.
struct Pedaco {
    int item;     /* the ramp's mark */
    int inicioMs; /* the ramp's millisecond at the chunk's first sample */
    std::vector<sf::Int16> amostras;
};

/* Pulls chunks until the list ends (true) or `limite` chunks came. */
bool puxarTudo(Lista &l, size_t limite, std::vector<Pedaco> &pedacos)
{
    pedacos.clear();
    // Stops after `limite` chunks or after 4 × limite + 10 calls, whichever comes first. The call
    // cap keeps a stream that keeps answering true without samples from spinning forever. For
    // example, limite 3 allows at most 22 calls.
    for (size_t chamadas = 0; pedacos.size() < limite && chamadas < 4 * limite + 10; chamadas++) {
        // Reset before every call, so a call that fills nothing is seen as sampleCount 0 rather
        // than as the previous chunk.
        sf::SoundStream::Chunk c = {nullptr, 0};
        bool segue = ListaSonda::puxar(l, c);
        if (segue && !c.sampleCount)
            ADD_FAILURE() << "an empty chunk with true ends the library's stream";
        // A last chunk can come with false, so samples are kept before the end check below.
        if (c.sampleCount) {
            Pedaco p;
            p.item = c.samples[0] / 10000;
            p.inicioMs = c.samples[0] % 10000;
            p.amostras.assign(c.samples, c.samples + c.sampleCount);
            pedacos.push_back(p);
        }
        if (!segue)
            return true;
    }
    // The limit was reached with the stream still going. The looping cases rely on this false.
    return false;
}

// Marks of the chunks in arrival order, so a whole play sequence compares as one vector.
std::vector<int> itens(const std::vector<Pedaco> &pedacos)
{
    std::vector<int> v;
    for (const Pedaco &p : pedacos)
        v.push_back(p.item);
    return v;
}

class AudioLista : public ::testing::Test {
protected:
    // Writes r0, r1 and r2 as 300 ms ramps marked 0, 1 and 2, and longa.wav as a 3000 ms ramp
    // marked 2. All tests in the suite share them.
    static void SetUpTestSuite()
    {
        for (int i = 0; i < 3; i++)
            gravarRampa("r" + std::to_string(i) + ".wav", i, 300);
        gravarRampa("longa.wav", 2, 3000);
    }
    // Destroys each list made through criar. Lists made another way must be pushed into criadas by
    // hand, as LinhasDoLog does.
    void TearDown() override
    {
        for (uint32_t n : criadas)
            audio_destruirLista(n);
    }
    uint32_t criar()
    {
        uint32_t n = audio_criarLista();
        criadas.push_back(n);
        return n;
    }
    std::vector<uint32_t> criadas;
};

// Marks an item that gets no audio_lista_pularPara call at all.
const int SEM_PULO = -99;
struct Pulo {
    uint32_t destino;
    int32_t pulos;
};

TEST_F(AudioLista, RegrasDePuloDecidemASequencia)
{
    // `esperado` is the full mark sequence. For example, "item 2 pula 2 vezes para 0" plays 0,1,2,
    // then jumps twice back to 0, giving 9 chunks. `termina` tells whether the stream should end
    // by itself.
    struct Caso {
        const char *nome;
        std::vector<Pulo> pulos; /* one per item (items r0, r1, r2 in turn) */
        std::vector<int> esperado;
        bool termina;
    } casos[] = {
        {"sem pulos", {{0, SEM_PULO}, {0, SEM_PULO}, {0, SEM_PULO}}, {0, 1, 2}, true},
        {"item 2 pula 2 vezes para 0", {{0, SEM_PULO}, {0, SEM_PULO}, {0, 2}}, {0, 1, 2, 0, 1, 2, 0, 1, 2}, true},
        {"item 1 pula 1 vez para 0", {{0, SEM_PULO}, {0, 1}, {0, SEM_PULO}}, {0, 1, 0, 1, 2}, true},
        {"-2 no item 1 segue adiante", {{0, SEM_PULO}, {0, -2}, {0, SEM_PULO}}, {0, 1, 2}, true},
        {"-2 para 0 no ultimo repete", {{0, SEM_PULO}, {0, SEM_PULO}, {0, -2}}, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2}, false},
        {"-1 para 1 no ultimo", {{0, SEM_PULO}, {0, SEM_PULO}, {1, -1}}, {0, 1, 2, 1, 2, 1, 2, 1}, false},
        {"um item, -1 para 0", {{0, -1}}, {0, 0, 0, 0, 0, 0}, false},
        {"destino alem do ultimo termina", {{0, SEM_PULO}, {7, -1}}, {0, 1}, true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        uint32_t n = criar();
        for (size_t i = 0; i < k.pulos.size(); i++) {
            // The returned value is the new item's index, so item i must come back as i.
            ASSERT_EQ(audio_lista_adicionarItem(n, ("r" + std::to_string(i) + ".wav").c_str(), 0, 0), i);
            if (k.pulos[i].pulos != SEM_PULO) {
                // Set right after item i is added, which gives one rule per item as the table lays
                // out.
                ASSERT_EQ(audio_lista_pularPara(n, k.pulos[i].destino, k.pulos[i].pulos), nullptr);
            }
        }
        Lista &l = *AUDIO_lista(n);
        std::vector<Pedaco> p;
        /* The second pass starts after the end (the list rewound itself) or
           after a stop: both must replay the same sequence. */
        for (int passada = 0; passada < 2; passada++) {
            SCOPED_TRACE(passada);
            // Ending lists get 3 chunks of spare room, so a stray extra chunk before the end would
            // show. "sem pulos" allows 6 and must end after 3. Looping lists stop exactly at the
            // expected count and return false.
            bool terminou = puxarTudo(l, k.esperado.size() + (k.termina ? 3 : 0), p);
            EXPECT_EQ(itens(p), k.esperado);
            EXPECT_EQ(terminou, k.termina);
            // Each 300 ms ramp item arrives whole, as one chunk of 2400 samples starting at its
            // millisecond 0.
            for (const Pedaco &q : p) {
                EXPECT_EQ(q.inicioMs, 0);
                EXPECT_EQ(q.amostras.size(), 2400u);
            }
            // A looping list never ends on its own, so stop() must reset it before the second
            // pass.
            if (!terminou)
                l.stop();
        }
    }
}

TEST_F(AudioLista, SegmentosComecamETerminamNoLugar)
{
    struct Caso {
        // Segment bounds in ms as passed to audio_lista_adicionarItem, with the first ms and
        // length the stream must yield.
        int32_t inicio, fim;
        int primeiroMs, duracaoMs;
    } casos[] = {
        {0, 0, 0, 3000},
        {2000, 1000, 2000, 1000}, /* end before start: to the end of the file */
        {500, 1700, 500, 1200},
        {0, 2500, 0, 2500},       /* three chunks */
        {2900, 5000, 2900, 100},  /* end past the file's end */
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::to_string(k.inicio) + ".." + std::to_string(k.fim));
        uint32_t n = criar();
        ASSERT_EQ(audio_lista_adicionarItem(n, "longa.wav", k.inicio, k.fim), 0u);
        std::vector<Pedaco> p;
        // Each segment must end by itself within 10 chunks.
        ASSERT_TRUE(puxarTudo(*AUDIO_lista(n), 10, p));
        ASSERT_FALSE(p.empty());
        // longa.wav is the ramp marked 2.
        EXPECT_EQ(p[0].item, 2);
        EXPECT_EQ(p[0].inicioMs, k.primeiroMs);
        size_t total = 0;
        int esperadoMs = k.primeiroMs;
        for (const Pedaco &q : p) {
            // Each chunk must start one ms after the last sample of the one before, as set at the
            // end of this loop.
            EXPECT_EQ(q.inicioMs, esperadoMs) << "gap or overlap between chunks";
            total += q.amostras.size();
            esperadoMs = q.amostras.back() % 10000 + 1;
        }
        // Eight samples per millisecond. For example, 500..1700 gives 1200 ms, which is 9600
        // samples.
        EXPECT_EQ(total, (size_t)k.duracaoMs * 8);
    }
}

TEST_F(AudioLista, PararNoMeioRecomecaDoInicioDoItemZero)
{
    uint32_t n = criar();
    ASSERT_EQ(audio_lista_adicionarItem(n, "longa.wav", 500, 0), 0u);
    Lista &l = *AUDIO_lista(n);
    sf::SoundStream::Chunk c = {nullptr, 0};
    // After two pulls from a segment starting at 500, the second chunk begins at 1500, so each
    // chunk here covers 1000 ms.
    ASSERT_TRUE(ListaSonda::puxar(l, c));
    ASSERT_TRUE(ListaSonda::puxar(l, c));
    EXPECT_EQ(c.samples[0] % 10000, 1500);
    EXPECT_EQ(audio_lista_parar(n), nullptr);
    // After audio_lista_parar the next pull starts again at the segment's 500, not at the file's
    // 0.
    ASSERT_TRUE(ListaSonda::puxar(l, c));
    EXPECT_EQ(c.samples[0] % 10000, 500);
    // The duration reported is the whole 3000 ms file, not the segment that starts at 500.
    EXPECT_EQ(l.getDuration(), sf::milliseconds(3000));
}

/* Upward zero crossings of channel 0. */
int cruzamentos(const std::vector<sf::Int16> &v, unsigned canais)
{
    int n = 0;
    // Steps one frame at a time and counts a crossing when channel 0 goes from negative to zero or
    // above. A half-second tone of hz gives about hz/2 crossings.
    for (size_t i = canais; i < v.size(); i += canais)
        n += v[i - canais] < 0 && v[i] >= 0;
    return n;
}

TEST_F(AudioLista, ItensDeFormatosDiferentesTocamNoFormatoDoPrimeiro)
{
    struct Som {
        const char *nome;
        unsigned taxa, canais, hz;
    };
    struct Caso {
        Som a, b;
    } casos[] = {
        {{"a44s.wav", 44100, 2, 440}, {"b22m.ogg", 22050, 1, 880}},
        {{"a22m.wav", 22050, 1, 880}, {"b44s.wav", 44100, 2, 440}},
        {{"a48m.wav", 48000, 1, 440}, {"b8s.wav", 8000, 2, 220}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.a.nome) + " + " + k.b.nome);
        for (const Som &s : {k.a, k.b})
            gravarSom(s.nome, s.taxa, s.canais, s.taxa / 2, [s](size_t q, unsigned) {
                return (int16_t)(12000 * std::sin(2 * M_PI * s.hz * (double)q / s.taxa + 0.5));
            });
        uint32_t n = criar();
        ASSERT_EQ(audio_lista_adicionarItem(n, k.a.nome, 0, 0), 0u);
        ASSERT_EQ(audio_lista_adicionarItem(n, k.b.nome, 0, 0), 1u);
        Lista &l = *AUDIO_lista(n);
        // The list takes its rate and channel count from the first item added.
        EXPECT_EQ(l.getSampleRate(), k.a.taxa);
        EXPECT_EQ(l.getChannelCount(), k.a.canais);
        std::vector<Pedaco> p;
        ASSERT_TRUE(puxarTudo(l, 10, p));
        /* Each item is half a second: one chunk each. */
        ASSERT_EQ(p.size(), 2u);
        const unsigned c = k.a.canais;
        // The first item passes through exactly. The second is converted to the first's format, so
        // its length may differ by up to 2 frames. For example, 22050 Hz mono into 44100 Hz stereo
        // gives about 22050 frames, which is 44100 samples.
        EXPECT_EQ(p[0].amostras.size(), (size_t)k.a.taxa / 2 * c);
        EXPECT_NEAR((double)p[1].amostras.size() / c, k.a.taxa / 2.0, 2.0);
        EXPECT_NEAR(cruzamentos(p[0].amostras, c), k.a.hz / 2, 1);
        // Pitch kept through resampling means 880 Hz still gives about 440 crossings in its half
        // second.
        EXPECT_NEAR(cruzamentos(p[1].amostras, c), k.b.hz / 2, 2) << "the second item plays at the wrong pitch";
        // In a stereo output both channels of the second item must match. This holds whether it
        // was mono copied to both channels or stereo with equal channels.
        if (c == 2) {
            for (size_t i = 0; i + 1 < p[1].amostras.size(); i += 2)
                ASSERT_EQ(p[1].amostras[i], p[1].amostras[i + 1]);
        }
    }
}

TEST_F(AudioLista, ArquivosQueNaoTocamSaoRecusadosAoAdicionar)
{
    gravarSom("bom.wav", 8000, 1, 800, [](size_t q, unsigned) { return (int16_t)(q * 30); });
    gravarSom("bom.ogg", 22050, 2, 22050, [](size_t q, unsigned) { return (int16_t)(8000 * std::sin(q * 0.1)); });
    std::vector<unsigned char> wav = lerBytes("bom.wav"), ogg = lerBytes("bom.ogg");
    // A canonical WAV header is 44 bytes. cortado.wav keeps it plus 300 bytes of data.
    ASSERT_GT(wav.size(), 44u);
    gravarBytes("vazio.wav", {});
    std::string t = "isto nao e um som, so texto\n";
    std::vector<unsigned char> texto;
    for (int i = 0; i < 20; i++)
        texto.insert(texto.end(), t.begin(), t.end());
    gravarBytes("texto.wav", texto);
    gravarBytes("cortado.wav", std::vector<unsigned char>(wav.begin(), wav.begin() + 44 + 300));
    gravarBytes("cabecalho.ogg", std::vector<unsigned char>(ogg.begin(), ogg.begin() + 60));
    // Starts with the Ogg capture pattern, followed by generated bytes that form no valid stream.
    std::vector<unsigned char> lixo = {'O', 'g', 'g', 'S'};
    for (int i = 0; i < 4000; i++)
        lixo.push_back((unsigned char)(i * 7919 >> 3));
    gravarBytes("lixo.ogg", lixo);
    std::vector<unsigned char> taxa = wav;
    // Overwrites the sample-rate field of the WAV header with an out-of-range value.
    memcpy(&taxa[24], "\xff\xff\xff\x7f", 4); /* sample rate field */
    gravarBytes("taxa.wav", taxa);
    // A well-formed WAV holding zero frames.
    gravarSom("semAmostras.wav", 8000, 1, 0, [](size_t, unsigned) { return (int16_t)0; });

    struct Caso {
        const char *nome, *mensagem;
    } casos[] = {
        {"ausente.wav", "Erro: Som inexistente"},
        {"vazio.wav", "Erro: Som inexistente"},
        {"texto.wav", "Erro ao adicionar som"},
        {"cortado.wav", "Erro ao adicionar som"},
        {"cabecalho.ogg", "Erro ao adicionar som"},
        {"lixo.ogg", "Erro ao adicionar som"},
        {"taxa.wav", "Erro ao adicionar som"},
        {"semAmostras.wav", "Erro ao adicionar som"},
    };
    uint32_t n = criar();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Starts at 99 so the check below proves the call itself wrote 0.
        uint32_t i = 99;
        std::string log = captura_log(audioLog, [&] { i = audio_lista_adicionarItem(n, k.nome, 0, 0); });
        // A refused add returns 0 and logs the message with the list number.
        EXPECT_EQ(i, 0u);
        EXPECT_NE(log.find(std::string("AUDIO - ") + k.mensagem + "; Valor: " + std::to_string(n) + "\n"),
                  std::string::npos) << log;
        // After every refusal the list is still empty.
        EXPECT_STREQ(audio_lista_pularPara(n, 0, -1), "Adicione um item antes de pular");
    }
    /* Nothing was kept: the list still takes and plays good items. */
    EXPECT_EQ(audio_lista_adicionarItem(n, "bom.wav", 0, 0), 0u);
    // The refused add returns 0 again, the same value as the first index. bom.ogg then getting
    // index 1 shows nothing was appended.
    EXPECT_EQ(audio_lista_adicionarItem(n, "texto.wav", 0, 0), 0u);
    EXPECT_EQ(audio_lista_adicionarItem(n, "bom.ogg", 0, 0), 1u);
    std::vector<Pedaco> p;
    EXPECT_TRUE(puxarTudo(*AUDIO_lista(n), 10, p));
    size_t total = 0;
    for (const Pedaco &q : p)
        total += q.amostras.size();
    // bom.wav gives 800 samples. bom.ogg is one second at 22050 Hz stereo and plays at the first
    // item's 8 kHz mono.
    EXPECT_NEAR((double)total, 800 + 8000, 2); /* the OGG converted to 8 kHz mono */
}

TEST_F(AudioLista, CarregadorQueNaoAbreTentaUmaVezPorVezQueOItemChega)
{
    gravarRampa("c0.wav", 0, 300);
    gravarRampa("c1.wav", 1, 300);
    gravarRampa("c2.wav", 2, 300);
    uint32_t n = criar();
    for (uint32_t i = 0; i < 3; i++)
        ASSERT_EQ(audio_lista_adicionarItem(n, ("c" + std::to_string(i) + ".wav").c_str(), 0, 0), i);
    Lista &l = *AUDIO_lista(n);
    // Closes item 1's loaded file and makes further opens of c1.wav fail. aberturasDe counts the
    // open attempts.
    ListaSonda::fecharArquivo(l, 1);
    recusarSom("c1.wav", true);
    int antes = aberturasDe("c1.wav");
    std::vector<Pedaco> p;
    for (int passada = 1; passada <= 3; passada++) {
        // Every pass skips item 1 but tries to open it exactly once, which makes the count rise by
        // one per pass.
        EXPECT_TRUE(puxarTudo(l, 10, p));
        EXPECT_EQ(itens(p), (std::vector<int>{0, 2}));
        EXPECT_EQ(aberturasDe("c1.wav"), antes + passada);
    }
    /* Once the file opens again, the item is back. */
    recusarSom("c1.wav", false);
    EXPECT_TRUE(puxarTudo(l, 10, p));
    EXPECT_EQ(itens(p), (std::vector<int>{0, 1, 2}));
}

TEST_F(AudioLista, ListaSemAmostrasEmLacoTerminaEmVezDeGirar)
{
    uint32_t n = criar();
    /* Starts past the file's end: the item yields nothing, and loops onto itself. */
    ASSERT_EQ(audio_lista_adicionarItem(n, "r0.wav", 5000, 0), 0u);
    ASSERT_EQ(audio_lista_pularPara(n, 0, -1), nullptr);
    std::vector<Pedaco> p;
    // With limit 3 the stream must end (true) with no chunks, rather than retry the empty
    // self-loop until the limit.
    EXPECT_TRUE(puxarTudo(*AUDIO_lista(n), 3, p));
    EXPECT_TRUE(p.empty());
}

TEST_F(AudioLista, MensagensDeListaEPulo)
{
    uint32_t n = criar();
    EXPECT_STREQ(audio_lista_pularPara(n, 0, 0), "Adicione um item antes de pular");
    EXPECT_STREQ(audio_lista_pularPara(9999, 0, 0), "Lista invalida");
    EXPECT_EQ(audio_lista_adicionarItem(n, "r0.wav", 0, 0), 0u);
    EXPECT_EQ(audio_lista_adicionarItem(n, "r1.wav", 0, 0), 1u);
    // Adding to an unknown list returns 0 rather than an error string.
    EXPECT_EQ(audio_lista_adicionarItem(9999, "r1.wav", 0, 0), 0u);
    // -3 is refused while -2 is accepted.
    EXPECT_STREQ(audio_lista_pularPara(n, 0, -3), "Numero de pulos invalido");
    EXPECT_EQ(audio_lista_pularPara(n, 0, -2), nullptr);
    for (auto f : {audio_lista_reproduzir, audio_lista_pausar, audio_lista_parar})
        EXPECT_STREQ(f(9999), "Lista invalida");
    // Destroying an unknown list returns no message.
    EXPECT_EQ(audio_destruirLista(9999), nullptr);
}

TEST_F(AudioLista, SegundoInicioFalhaComAsLinhasDoLog)
{
    int r = 1;
    // audio_iniciar runs again while the module is already running. It returns 0 and logs three
    // lines.
    std::string log = captura_log(audioLog, [&] { r = audio_iniciar('S'); });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(log, "AUDIO - Iniciando m\xC3\xB3" "dulo de audio\n"
                   "AUDIO - Falha ao iniciar m\xC3\xB3" "dulo de audio\n"
                   "AUDIO - Erro ao registrar modulo: Posicao ocupada\n");
    /* The module keeps working with what it had. */
    uint32_t n = criar();
    EXPECT_EQ(audio_lista_adicionarItem(n, "r0.wav", 0, 0), 0u);
}

TEST_F(AudioLista, LinhasDoLog)
{
    // n + 50 stands for a list number that is never created.
    uint32_t n = 0, i = 0;
    std::string log = captura_log(audioLog, [&] {
        n = audio_criarLista();
        i = audio_lista_adicionarItem(n, "r0.wav", 10, 20);
        audio_lista_adicionarItem(n + 50, "r0.wav", 0, 0);
        audio_lista_adicionarItem(n, "ausente.wav", 0, 0);
        audio_finalizar();
    });
    // The list was made inside the capture, so it is registered by hand for TearDown.
    criadas.push_back(n);
    EXPECT_EQ(i, 0u);
    const std::string N = std::to_string(n), M = std::to_string(n + 50);
    EXPECT_EQ(log, "AUDIO - Criando lista\n"
                   "AUDIO - Lista criada com sucesso com c\xC3\xB3" "digo; Valor: " + N + "\n"
                   "AUDIO - Adicionando som na lista; Valor: " + N + "\n"
                   "AUDIO - r0.wav; Valor: 10\n"
                   "AUDIO - ...at\xC3\xA9; Valor: 20\n"
                   "AUDIO - Som adicionado com sucesso como item numero; Valor: 0\n"
                   "AUDIO - Adicionando som na lista; Valor: " + M + "\n"
                   "AUDIO - r0.wav; Valor: 0\n"
                   "AUDIO - ...at\xC3\xA9; Valor: 0\n"
                   "AUDIO - Erro: Lista inv\xC3\xA1lida; Valor: " + M + "\n"
                   "AUDIO - Adicionando som na lista; Valor: " + N + "\n"
                   "AUDIO - ausente.wav; Valor: 0\n"
                   "AUDIO - ...at\xC3\xA9; Valor: 0\n"
                   "AUDIO - Erro: Som inexistente; Valor: " + N + "\n"
                   "AUDIO - Finalizando m\xC3\xB3" "dulo de audio\n");
}

} // namespace
