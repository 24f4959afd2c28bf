/*
 * Tests text impressions: each writing is built from a font served from memory, and its box and
 * drawing are checked against an sf::Text built from the same font bytes. The fixture serves the
 * font file, opens it through the engine and loads the same bytes into a reference font, so
 * measurements from both sides share one source. Tests read and set properties, read back rendered
 * frames, and locate the drawn text with the bounding box of its non-black pixels. Sizes in
 * properties are tenths of a pixel, so a 73.6 px natural width is stored as 736.
 */
#include "ambiente.h"

#include <cmath>
#include <cstring>

namespace {
/* Bounding box of the non-black pixels of a frame. */
sf::IntRect tinta(const sf::Image &img)
{
    // The minimums start far above any frame size and the maximums at -1, so the first non-black
    // pixel sets all four bounds.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (unsigned y = 0; y < img.getSize().y; y++)
        for (unsigned x = 0; x < img.getSize().x; x++)
            if (img.getPixel(x, y) != sf::Color::Black) {
                x0 = std::min<int>(x0, x), y0 = std::min<int>(y0, y);
                x1 = std::max<int>(x1, x), y1 = std::max<int>(y1, y);
            }
    // If no pixel was found, x1 is still -1 and an empty rectangle comes back; tests use its zero
    // width to mean nothing was drawn.
    return x1 < 0 ? sf::IntRect() : sf::IntRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

// Holds the engine's handle for the opened font, the same font loaded directly by SFML, and the
// raw bytes, which later tests serve again under another name.
class Escritura : public Video {
protected:
    uint32_t fonte = 0;
    sf::Font referencia;
    std::string bytes;
    void SetUp() override
    {
        Video::SetUp();
        bytes = fonte_bytes();
        // Without the font file every test in this fixture is skipped rather than failed.
        if (bytes.empty())
            GTEST_SKIP() << "fonts-dejavu-core is not installed";
        recurso_servir("f.ttf", bytes);
        fonte = video_abrirFonte("f.ttf");
        ASSERT_NE(fonte, 0u);
        // The reference font reads the fixture's own bytes, which stay alive as a member for as
        // long as SFML may read them.
        referencia.loadFromMemory(bytes.data(), bytes.size());
    }
    // Gives the expected size of a text: an SFML text with the same string, size and style, whose
    // local bounds the engine's box should match once multiplied by 10 and truncated.
    sf::FloatRect natural(const char *texto, unsigned tamanho, sf::Uint32 estilo = 0)
    {
        sf::Text t(sf::String::fromUtf8(texto, texto + strlen(texto)), referencia, tamanho);
        t.setStyle(estilo);
        return t.getLocalBounds();
    }
};
} // namespace

TEST_F(Escritura, TamanhoNaturalEAsPropriedades)
{
    uint32_t e = video_criarEscritura(fonte, "Olvo 123", 20);
    ASSERT_NE(e, 0u);
    sf::FloatRect b = natural("Olvo 123", 20);
    EXPECT_EQ(pegar(e, VIDEO_IMPRESSAO_LARGURA), (int32_t)(b.width * 10));
    EXPECT_EQ(pegar(e, VIDEO_IMPRESSAO_ALTURA), (int32_t)(b.height * 10));
    EXPECT_EQ(pegar(e, VIDEO_ESCRITURA_FONTE), (int32_t)fonte);
    EXPECT_EQ(pegar(e, VIDEO_ESCRITURA_TAMANHO), 20);
    // A new writing is not bold; the flags use 'N' and 'S' as their values.
    EXPECT_EQ(pegar(e, VIDEO_ESCRITURA_NEGRITO), 'N');
    EXPECT_STREQ(engine_texto_pegar((uint32_t)pegar(e, VIDEO_ESCRITURA_TEXTO)), "Olvo 123");

    /* Each setter rebuilds and resets the box to the new natural size. */
    struct Caso {
        uint32_t prop;
        int32_t valor;
        const char *texto;
        unsigned tamanho;
        sf::Uint32 estilo;
    } casos[] = {
        {VIDEO_ESCRITURA_TEXTO, (int32_t)engine_texto_registrar("Fim de jogo"), "Fim de jogo", 20, 0},
        {VIDEO_ESCRITURA_TAMANHO, 40, "Fim de jogo", 40, 0},
        {VIDEO_ESCRITURA_NEGRITO, 'S', "Fim de jogo", 40, sf::Text::Bold},
        {VIDEO_ESCRITURA_ITALICO, 'S', "Fim de jogo", 40, sf::Text::Bold | sf::Text::Italic},
        {VIDEO_ESCRITURA_SUBLINHADO, 'S', "Fim de jogo", 40, sf::Text::Bold | sf::Text::Italic | sf::Text::Underlined},
    };
    for (const Caso &k : casos) {
        // Shrinking the box first makes the check below prove that the setter restored the natural
        // size instead of leaving the old one.
        mudar(e, VIDEO_IMPRESSAO_LARGURA, 1);
        // The cases run in order and each keeps the changes of the ones before, so the bold case
        // is measured at size 40 and the underline case with all three styles.
        EXPECT_EQ(mudar(e, k.prop, k.valor), nullptr) << k.prop;
        EXPECT_EQ(pegar(e, k.prop), k.valor) << k.prop;
        sf::FloatRect n = natural(k.texto, k.tamanho, k.estilo);
        EXPECT_EQ(pegar(e, VIDEO_IMPRESSAO_LARGURA), (int32_t)(n.width * 10)) << k.prop;
        EXPECT_EQ(pegar(e, VIDEO_IMPRESSAO_ALTURA), (int32_t)(n.height * 10)) << k.prop;
    }
}

TEST_F(Escritura, TextoUtf8MostraAsLetrasAcentuadas)
{
    uint32_t e = video_criarEscritura(fonte, "a\xC3\xA7\xC3\xA3o", 30); /* "ação" */
    // Reaches into the writing's record to read the string SFML actually holds, so the UTF-8
    // decoding is checked directly.
    const sf::String &s = ((_video_escritura *)VIDEO_impressao(e)->registro)->objetoTexto->getString();
    // The four code points show that each two-byte sequence became one character rather than two.
    ASSERT_EQ(s.getSize(), 4u);
    EXPECT_EQ(s[1], 0xE7u);
    EXPECT_EQ(s[2], 0xE3u);
    /* The cedilla reaches below the baseline of a plain "acao". */
    uint32_t plano = video_criarEscritura(fonte, "acao", 30);
    EXPECT_GT(pegar(e, VIDEO_IMPRESSAO_ALTURA), pegar(plano, VIDEO_IMPRESSAO_ALTURA));
}

TEST_F(Escritura, DesenhoNoTamanhoNaturalEEsticado)
{
    uint32_t e = video_criarEscritura(fonte, "MMMM", 40);
    // Moving the text away from the corner keeps its whole drawing inside the frame.
    mudar(e, VIDEO_IMPRESSAO_X, 500), mudar(e, VIDEO_IMPRESSAO_Y, 500);
    sf::IntRect r = tinta(quadro());
    ASSERT_GT(r.width, 0);
    // The drawn ink must match the box width, in pixels, to within 3 px of glyph margins.
    EXPECT_NEAR(r.width, pegar(e, VIDEO_IMPRESSAO_LARGURA) / 10, 3);
    // Doubling only the width stretches the text sideways: the ink about doubles while its height
    // barely changes.
    mudar(e, VIDEO_IMPRESSAO_LARGURA, 2 * pegar(e, VIDEO_IMPRESSAO_LARGURA));
    sf::IntRect r2 = tinta(quadro());
    EXPECT_NEAR(r2.width, 2 * r.width, 4);
    EXPECT_NEAR(r2.height, r.height, 2);
}

TEST_F(Escritura, EscrituraDoMundoPassaPorCadaRegiao)
{
    video_criarCamera();
    uint32_t b = video_criarCamera();
    // The first camera stays at the origin and the second is moved 20000 world units to the right,
    // so each shows its own part of the world.
    video_camera_mudarX(b, 20000); /* two views side by side, each 640 × 720 world pixels in half the window */
    uint32_t e = video_criarEscritura(fonte, "MMMM", 40);
    // Tying the writing to entity 2 makes it follow that body's position in the world.
    mudar(e, VIDEO_IMPRESSAO_ENTIDADE, 2);
    corpo_colocar(2, 1000, 1000);
    sf::IntRect r = tinta(quadro());
    ASSERT_GT(r.width, 0);
    // At x 1000 the body is seen only by the first camera, so all the ink lies in the left half of
    // the 640 px frame.
    EXPECT_LT(r.left + r.width, 320);
    corpo_colocar(2, 21000, 1000);
    r = tinta(quadro());
    ASSERT_GT(r.width, 0);
    // At x 21000 it falls inside the second camera's view, so the ink moves to the right half.
    EXPECT_GE(r.left, 320);
}

TEST_F(Escritura, CorteGuardaSoAParteDeCima)
{
    uint32_t e = video_criarEscritura(fonte, "MMMM", 40);
    // Negative offsets of half the box put the text's middle on the point it is drawn at.
    mudar(e, VIDEO_IMPRESSAO_X, -pegar(e, VIDEO_IMPRESSAO_LARGURA) / 2);
    mudar(e, VIDEO_IMPRESSAO_Y, -pegar(e, VIDEO_IMPRESSAO_ALTURA) / 2);
    _video_impressao *i = VIDEO_impressao(e);
    limpar();
    VIDEO_desenharImpressao(i, 3200, 1800, 0, 1000, 1000, 0, 0, 0);
    sf::IntRect inteiro = tinta(capturar());
    ASSERT_GT(inteiro.height, 0);
    float sx = pegar(e, 30) / 10.f, sy = pegar(e, 31) / 10.f;
    // d is half the box's diagonal plus one pixel; with a box of 80 × 40 px it is sqrt(6400 +
    // 1600) / 2 + 1 ≈ 45.7, giving a cut of 457 tenths.
    float d = std::sqrt(sx * sx + sy * sy) / 2 + 1;
    /* cut away everything below the target's middle: the text's lower half goes */
    int32_t corte = (int32_t)(d * 10);
    limpar();
    VIDEO_desenharImpressao(i, 3200, 1800, 0, 1000, 1000, 0, corte, 0);
    sf::IntRect cortado = tinta(capturar());
    ASSERT_GT(cortado.height, 0);
    EXPECT_NEAR(cortado.top, inteiro.top, 1); /* the target sits on whole pixels */
    // Drawn at 3200, 1800, which is 320, 180 px, the cut text must end at the target's middle,
    // with one pixel to spare.
    EXPECT_LE(cortado.top + cortado.height, 181);
    EXPECT_LT(cortado.height, inteiro.height);
    /* A cut taller than the target leaves nothing to draw. */
    limpar();
    // 30 × d tenths is three times d in pixels, more than the whole target, so nothing is left to
    // draw.
    VIDEO_desenharImpressao(i, 3200, 1800, 0, 1000, 1000, 0, (int32_t)(30 * d), 0);
    EXPECT_EQ(tinta(capturar()).width, 0);
}

TEST_F(Escritura, ErrosEFonteFechada)
{
    // An unknown font handle makes creation fail with 0 instead of a writing.
    EXPECT_EQ(video_criarEscritura(999, "x", 10), 0u);
    uint32_t e = video_criarEscritura(fonte, "x", 10);
    EXPECT_STREQ(mudar(999, VIDEO_ESCRITURA_TAMANHO, 5), "Escritura invalida");
    EXPECT_STREQ(mudar(e, VIDEO_ESCRITURA_FONTE, 999), "Fonte invalida");
    EXPECT_EQ(pegar(999, VIDEO_ESCRITURA_TAMANHO), 0);
    /* Another kind's record is not a writing's. */
    recurso_servir("p.png", png_liso(4, 4, sf::Color::White));
    uint32_t a = video_criarAnimacao(video_abrirImagem("p.png", 1, 1));
    // A handle from another kind of impression is refused by the writing setters and reads as 0
    // from their getter.
    EXPECT_STREQ(mudar(a, VIDEO_ESCRITURA_TAMANHO, 5), "Escritura invalida");
    EXPECT_EQ(pegar(a, VIDEO_ESCRITURA_TAMANHO), 0);
    video_destruirImpressao(a);

    recurso_servir("g.ttf", bytes);
    uint32_t outra = video_abrirFonte("g.ttf"); /* opened first: it cannot take the closed font's handle */
    ASSERT_NE(outra, 0u);
    // Opening the same file again gives back the handle already open instead of a new one.
    EXPECT_EQ(video_abrirFonte("f.ttf"), fonte);
    // The font was opened twice, so two closes succeed and only the third reports it as invalid.
    EXPECT_EQ(video_fecharFonte(fonte), nullptr);
    EXPECT_EQ(video_fecharFonte(fonte), nullptr);
    EXPECT_STREQ(video_fecharFonte(fonte), "Fonte invalida");
    /* Every setter, the font's included, refuses a writing whose font is gone. */
    struct { uint32_t prop; int32_t valor; } casos[] = {
        {VIDEO_ESCRITURA_FONTE, (int32_t)outra}, {VIDEO_ESCRITURA_TAMANHO, 5}, {VIDEO_ESCRITURA_NEGRITO, 'S'},
        {VIDEO_ESCRITURA_TEXTO, (int32_t)engine_texto_registrar("y")},
    };
    for (auto k : casos)
        EXPECT_STREQ(mudar(e, k.prop, k.valor), "Fonte invalida") << k.prop;
    // The refused setters left the writing's fields as they were.
    EXPECT_EQ(pegar(e, VIDEO_ESCRITURA_FONTE), (int32_t)fonte);
    EXPECT_EQ(pegar(e, VIDEO_ESCRITURA_TAMANHO), 10);
    mudar(e, VIDEO_IMPRESSAO_X, 500);
    EXPECT_EQ(tinta(quadro()).width, 0); /* nothing drawn, nothing broken */
}

TEST_F(Escritura, TamanhoEnormeNaoAlocaSemLimite)
{
    // A size near the top of the signed range is stored unchanged, yet the measured box stays
    // below 2000 px, so the size reaching the glyphs is bounded.
    uint32_t e = video_criarEscritura(fonte, "M", 2000000000u);
    ASSERT_NE(e, 0u);
    EXPECT_EQ(pegar(e, VIDEO_ESCRITURA_TAMANHO), 2000000000);
    EXPECT_LT(pegar(e, VIDEO_IMPRESSAO_ALTURA), 20000);
}

TEST_F(Escritura, CopiaTemTextoProprio)
{
    uint32_t e = video_criarEscritura(fonte, "um", 20);
    // The copy has to keep its own text: changing the original's text or destroying the original
    // must not change what the copy reads.
    uint32_t c = video_copiarImpressao(e);
    mudar(e, VIDEO_ESCRITURA_TEXTO, (int32_t)engine_texto_registrar("dois"));
    EXPECT_STREQ(engine_texto_pegar((uint32_t)pegar(c, VIDEO_ESCRITURA_TEXTO)), "um");
    EXPECT_EQ(video_destruirImpressao(e), nullptr);
    EXPECT_STREQ(engine_texto_pegar((uint32_t)pegar(c, VIDEO_ESCRITURA_TEXTO)), "um");
}

TEST_F(Escritura, WrappersDeConfigDaEscritura)
{
    uint32_t e = video_criarEscritura(fonte, "abc", 20);
    recurso_servir("g.ttf", bytes);
    uint32_t outra = video_abrirFonte("g.ttf");
    uint32_t cfg = video_configurarImpressao();
    EXPECT_EQ(video_configuracao_escritura_mudarTamanho(cfg, 30), nullptr);
    EXPECT_EQ(video_configuracao_escritura_mudarFonte(cfg, (int32_t)outra), nullptr);
    EXPECT_EQ(video_configuracao_escritura_mudarNegrito(cfg, 'S'), nullptr);
    EXPECT_EQ(video_configuracao_escritura_mudarItalico(cfg, 'S'), nullptr);
    EXPECT_EQ(video_configuracao_escritura_mudarSublinhado(cfg, 'S'), nullptr);
    // The configuration only records the changes; they reach the writing once video_atualizar
    // runs.
    uint32_t r = video_aplicarConfiguracaoImpressao(cfg, e);
    ASSERT_NE(r, 0u);
    video_atualizar(1);
    EXPECT_EQ(pegar(e, VIDEO_ESCRITURA_TAMANHO), 30);
    EXPECT_EQ(pegar(e, VIDEO_ESCRITURA_FONTE), (int32_t)outra);
    EXPECT_EQ(pegar(e, VIDEO_ESCRITURA_NEGRITO), 'S');
    EXPECT_EQ(pegar(e, VIDEO_ESCRITURA_ITALICO), 'S');
    EXPECT_EQ(pegar(e, VIDEO_ESCRITURA_SUBLINHADO), 'S');

    /* A cancelled playback changes nothing more. */
    uint32_t c2 = video_configurarImpressao();
    // The time step comes before the size change, so the size would only be applied after 100 has
    // passed.
    video_configuracao_impressao_passarTempo(c2, 100);
    video_configuracao_escritura_mudarTamanho(c2, 90);
    uint32_t r2 = video_aplicarConfiguracaoImpressao(c2, e);
    // Cancelling before that time passes drops the pending change; a second cancel of the same
    // playback then returns an error.
    EXPECT_EQ(video_cancelarConfiguracaoImpressao(r2), nullptr);
    video_atualizar(200);
    EXPECT_EQ(pegar(e, VIDEO_ESCRITURA_TAMANHO), 30);
    EXPECT_NE(video_cancelarConfiguracaoImpressao(r2), nullptr);
}
