/*
 * Tests the properties shared by every impression: layer membership, color text, hexadecimal
 * helpers, copying and destruction, using animations built from plain PNG images. A helper reads
 * the handle list of a layer straight from the engine's layer vector, so tests can check order and
 * membership directly. Several tests use raw property numbers: 26 entity, 27 layer, 28 and 29
 * position, 30 and 31 size in tenths of a pixel, 32 rotation, 34 to 36 red, green and blue from 0
 * to 1000, and 37 transparency, as the config wrapper table pairs them. Destruction is tested both
 * immediately and deferred to the next frame drawing.
 */
#include "ambiente.h"

#include <cstdlib>

// Returns the handles of one layer in list order, or an empty list if the layer does not exist.
static std::vector<int32_t> lista(uint32_t camada)
{
    std::vector<int32_t> r;
    // The engine vectors start at 1, so layer n sits in slot n + 1, and layer 0 in slot 1.
    _video_camada *c = (_video_camada *)engine_vetorPonteiro_pegarPonteiro(3, videoCamadas, camada + 1);
    if (!c)
        return r;
    for (uint32_t k = 1; k <= engine_vetorInteiro_pegarTamanho(3, c->impressoes); k++)
        r.push_back(engine_vetorInteiro_pegarNumero(3, c->impressoes, k));
    return r;
}

TEST_F(Video, NovaImpressaoComecaNaCamada10000ComOsValoresIniciais)
{
    // A 124 × 18 image split into 31 × 9 frames gives 4 × 2 px frames, which is why the expected
    // size is 40 by 20 tenths.
    uint32_t a = animacao_de("a.png", png_liso(31 * 4, 9 * 2, sf::Color::White), 31, 9);
    ASSERT_NE(a, 0u);
    EXPECT_EQ(lista(10000), std::vector<int32_t>{(int32_t)a});
    struct { uint32_t prop; int32_t v; } casos[] = {
        {26, 0}, {27, 10000}, {28, 0}, {29, 0}, {30, 40}, {31, 20}, {32, 0}, {34, 1000}, {35, 1000}, {36, 1000}, {37, 0}};
    for (auto k : casos)
        EXPECT_EQ(pegar(a, k.prop), k.v) << k.prop;
}

TEST_F(Video, MudarDeCamadaMoveEApagaACamadaVazia)
{
    uint32_t a = animacao_de("a.png", png_liso(4, 4, sf::Color::White));
    EXPECT_EQ(mudar(a, VIDEO_IMPRESSAO_CAMADA, 30000), nullptr);
    EXPECT_EQ(lista(30000), std::vector<int32_t>{(int32_t)a});
    // Slot 10001 holds layer 10000; it is empty once the only impression leaves it, and is then
    // freed.
    EXPECT_EQ(engine_vetorPonteiro_pegarPonteiro(3, videoCamadas, 10001), nullptr);
}

TEST_F(Video, CamadaGrandeDemaisERecusadaSemAlocar)
{
    uint32_t a = animacao_de("a.png", png_liso(4, 4, sf::Color::White));
    uint32_t tamanho = engine_vetorPonteiro_pegarTamanho(3, videoCamadas);
    // Out-of-range layers must fail before the layer vector grows, so neither a huge value nor -1
    // allocates slots.
    EXPECT_STREQ(mudar(a, VIDEO_IMPRESSAO_CAMADA, 2000000000), "Camada invalida");
    EXPECT_STREQ(mudar(a, VIDEO_IMPRESSAO_CAMADA, -1), "Camada invalida");
    EXPECT_EQ(engine_vetorPonteiro_pegarTamanho(3, videoCamadas), tamanho);
    EXPECT_EQ(pegar(a, VIDEO_IMPRESSAO_CAMADA), 10000);
    EXPECT_EQ(lista(10000), std::vector<int32_t>{(int32_t)a});
    // The largest allowed layer itself is accepted.
    EXPECT_EQ(mudar(a, VIDEO_IMPRESSAO_CAMADA, (int32_t)VIDEO_CAMADA_MAXIMA), nullptr);
}

TEST_F(Video, MesmaCamadaTrazParaCima)
{
    uint32_t a = animacao_de("a.png", png_liso(4, 4, sf::Color::White));
    uint32_t b = video_criarAnimacao((uint32_t)pegar(a, VIDEO_ANIMACAO_TEXTURA));
    mudar(a, VIDEO_IMPRESSAO_CAMADA, 5);
    mudar(b, VIDEO_IMPRESSAO_CAMADA, 5);
    EXPECT_EQ(lista(5), (std::vector<int32_t>{(int32_t)a, (int32_t)b}));
    /* The engine only calls the setter for a new value or without a record: call it as the engine would. */
    mudar(a, VIDEO_IMPRESSAO_CAMADA, 5);
    EXPECT_EQ(lista(5), (std::vector<int32_t>{(int32_t)b, (int32_t)a}));
}

TEST_F(Video, TextoDeCor)
{
    uint32_t a = animacao_de("a.png", png_liso(4, 4, sf::Color::White));
    struct Caso {
        const char *texto;
        const char *erro;
        int32_t r, g, b;
        const char *lido;
    } casos[] = {
        {"FF8000", nullptr, 1000, 501, 0, "FF8000"},
        {"ff8000", nullptr, 0, 501, 0, "008000"},
        {"FF", nullptr, 1000, 0, 0, "FF0000"},
        {"0A0B0C", nullptr, 39, 43, 47, "0A0B0C"},
        {"FFFFFFFF", nullptr, 1000, 1000, 1000, "FFFFFF"},
        {"F", "Texto usado como cor com menos de 2 caracteres", 1000, 1000, 1000, "FFFFFF"},
        {"", "Texto usado como cor com menos de 2 caracteres", 1000, 1000, 1000, "FFFFFF"},
    };
    for (const Caso &k : casos) {
        // Each case starts from white so that the unchanged values after an error can be checked.
        mudar(a, 34, 1000), mudar(a, 35, 1000), mudar(a, 36, 1000);
        const char *m = mudar(a, VIDEO_IMPRESSAO_COR, (int32_t)engine_texto_registrar(k.texto));
        if (k.erro) {
            EXPECT_STREQ(m, k.erro) << k.texto;
        } else {
            EXPECT_EQ(m, nullptr) << k.texto;
        }
        EXPECT_EQ(pegar(a, 34), k.r) << k.texto;
        EXPECT_EQ(pegar(a, 35), k.g) << k.texto;
        EXPECT_EQ(pegar(a, 36), k.b) << k.texto;
        EXPECT_STREQ(engine_texto_pegar((uint32_t)pegar(a, VIDEO_IMPRESSAO_COR)), k.lido) << k.texto;
    }
    EXPECT_EQ(pegar(999, VIDEO_IMPRESSAO_COR), 0);
    EXPECT_STREQ(mudar(999, VIDEO_IMPRESSAO_COR, (int32_t)engine_texto_registrar("FF")), "Impressao invalida");
}

TEST_F(Video, CodigosHex)
{
    struct { int32_t v; const char *t; } casos[] = {{0, "00"}, {9, "09"}, {15, "0F"}, {16, "10"}, {171, "AB"}, {255, "FF"}};
    for (auto k : casos) {
        // The hex text comes back as a newly allocated string, freed here with free.
        char *t = VIDEO_codigoHex(k.v);
        EXPECT_STREQ(t, k.t);
        EXPECT_EQ(VIDEO_valorHex(k.t[0]) * 16 + VIDEO_valorHex(k.t[1]), k.v);
        free(t);
    }
    // Only digits and uppercase A to F have values; other characters read as 0.
    EXPECT_EQ(VIDEO_valorHex('a'), 0);
    EXPECT_EQ(VIDEO_valorHex('G'), 0);
    EXPECT_EQ(VIDEO_charHex(12), 'C');
}

TEST_F(Video, PropriedadesComunsInvalidas)
{
    for (uint32_t p = 26; p <= 37; p++) {
        EXPECT_EQ(pegar(999, p), 0) << p;
        // Property 33 is read for an invalid handle but is not set through this loop.
        if (p != 33) {
            EXPECT_STREQ(mudar(999, p, 1), "Impressao invalida") << p;
        }
    }
    EXPECT_STREQ(mudar(999, VIDEO_IMPRESSAO_DESTRUIR, 0), "Impressao invalida");
}

TEST_F(Video, CopiarNaoEntraEmCamadaEGuardaOsCampos)
{
    uint32_t a = animacao_de("a.png", png_liso(4, 4, sf::Color::White));
    mudar(a, 28, 12), mudar(a, 29, -7), mudar(a, 32, 450), mudar(a, 37, 300), mudar(a, 34, 10);
    mudar(a, VIDEO_ANIMACAO_QUADROX, 3);
    uint32_t c = video_copiarImpressao(a);
    ASSERT_NE(c, 0u);
    for (uint32_t p = 1; p <= 37; p++)
        if (p != 33) {
            EXPECT_EQ(pegar(c, p), pegar(a, p)) << p;
        }
    // The copy joins no layer: layer 10000 still lists only the original.
    EXPECT_EQ(lista(10000), std::vector<int32_t>{(int32_t)a});
    // The copy's record points to its own handle, not to the original's.
    EXPECT_EQ(VIDEO_impressao(c)->proprio, c);
    EXPECT_EQ(video_copiarImpressao(999), 0u);
    EXPECT_EQ(video_destruirImpressao(c), nullptr);
    EXPECT_EQ(VIDEO_impressao(c), nullptr);
}

TEST_F(Video, DestruirImpressao)
{
    uint32_t a = animacao_de("a.png", png_liso(4, 4, sf::Color::White));
    EXPECT_STREQ(video_destruirImpressao(999), "Impressao invalida");
    uint32_t s = video_criarParticulas(a);
    ASSERT_NE(s, 0u);
    // An impression used as a particle model cannot be destroyed while its system exists.
    EXPECT_STREQ(video_destruirImpressao(a), "Proibido destruir impressoes usadas em ligacoes ou particulas");
    EXPECT_NE(VIDEO_impressao(a), nullptr);
    /* The system dies first; the layer drawing removes it once it is empty. */
    EXPECT_EQ(video_destruirImpressao(s), nullptr);
    ASSERT_NE(VIDEO_impressao(s), nullptr);
    // Destroying a system only marks it as dying; the record stays until the next drawing.
    EXPECT_EQ(((_video_particulas *)VIDEO_impressao(s)->registro)->morrendo, 'S');
    quadro();
    EXPECT_EQ(VIDEO_impressao(s), nullptr);
    EXPECT_EQ(engine_vetorPonteiro_pegarPonteiro(3, videoCamadas, 10001), nullptr);
    /* Freed from its system, the model can go. */
    EXPECT_EQ(video_destruirImpressao(a), nullptr);
    EXPECT_EQ(VIDEO_impressao(a), nullptr);
}

TEST_F(Video, DestruirPelaPropriedade38EPorConfig)
{
    uint32_t a = animacao_de("a.png", png_liso(4, 4, sf::Color::White));
    uint32_t b = video_criarAnimacao((uint32_t)pegar(a, VIDEO_ANIMACAO_TEXTURA));
    // Setting property 38 destroys the impression at once, whatever value is passed.
    EXPECT_EQ(mudar(a, VIDEO_IMPRESSAO_DESTRUIR, 123), nullptr);
    EXPECT_EQ(VIDEO_impressao(a), nullptr);
    uint32_t cfg = video_configurarImpressao();
    video_configuracao_impressao_passarTempo(cfg, 30);
    video_configuracao_impressao_destruirImpressao(cfg);
    video_aplicarConfiguracaoImpressao(cfg, b);
    // The destruction waits 30 time units: still present after 20, gone after 40.
    video_atualizar(20);
    EXPECT_NE(VIDEO_impressao(b), nullptr);
    video_atualizar(20);
    EXPECT_EQ(VIDEO_impressao(b), nullptr);
}

TEST_F(Video, WrappersDeConfigMudamAPropriedadeCerta)
{
    recurso_servir("a.png", png_liso(4, 4, sf::Color::White));
    uint32_t t = video_abrirImagem("a.png", 4, 4);
    uint32_t a = video_criarAnimacao(t);
    const CasoWrapper casos[] = {
        {video_configuracao_impressao_mudarX, 28, 55},
        {video_configuracao_impressao_mudarY, 29, -55},
        {video_configuracao_impressao_mudarCamada, 27, 77},
        {video_configuracao_impressao_mudarRotacao, 32, 900},
        {video_configuracao_impressao_mudarVermelho, 34, 100},
        {video_configuracao_impressao_mudarVerde, 35, 200},
        {video_configuracao_impressao_mudarAzul, 36, 300},
        {video_configuracao_impressao_mudarTransparencia, 37, 400},
        {video_configuracao_impressao_mudarEntidade, 26, 7},
        {video_configuracao_animacao_mudarQuadroX, 2, 3},
        {video_configuracao_animacao_mudarQuadroY, 3, 2},
        {video_configuracao_animacao_mudarTextura, 1, (int32_t)t},
    };
    // Each row pairs a config wrapper with the property number it must change and the value
    // expected there.
    conferir_wrappers(a, casos, sizeof casos / sizeof casos[0]);
    uint32_t cfg = video_configurarImpressao();
    EXPECT_EQ(video_configuracao_impressao_mudarCor(cfg, "00FF00"), nullptr);
    video_aplicarConfiguracaoImpressao(cfg, a);
    video_atualizar(1);
    EXPECT_EQ(pegar(a, 34), 0);
    EXPECT_EQ(pegar(a, 35), 1000);
}

TEST_F(Video, ImpressaoDepoisDeSistemaRemovidoAindaEDesenhadaNoQuadro)
{
    uint32_t modelo = animacao_de("m.png", png_liso(4, 4, sf::Color::Blue));
    uint32_t s = video_criarParticulas(modelo);
    uint32_t a = animacao_de("v.png", png_liso(64, 36, sf::Color::Red));
    // 6400 × 3600 tenths cover 640 × 360 px, so the red image fills the whole frame.
    mudar(a, VIDEO_IMPRESSAO_LARGURA, 6400), mudar(a, VIDEO_IMPRESSAO_ALTURA, 3600);
    mudar(s, VIDEO_IMPRESSAO_CAMADA, 5), mudar(a, VIDEO_IMPRESSAO_CAMADA, 5);
    video_destruirImpressao(s); /* dying and empty: removed by the next drawing */
    sf::Image img = quadro();
    EXPECT_EQ(VIDEO_impressao(s), nullptr);
    // The system's removal during drawing must not stop the rest of its layer from being drawn.
    EXPECT_EQ(img.getPixel(320, 180), sf::Color::Red);
}
