/*
 * Pictures drawn smaller than their pixels: filtered and mipmapped, they keep
 * their average colour instead of shimmering, and a frame of the hero's sheet
 * shows nothing of its neighbours.
 */
#include "tests/video/ambiente.h"
#include "tests/video/memoria.h"

#include <fstream>
#include <sstream>

namespace {

std::string arquivo(const std::string &caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

/* A 256 x 256 one-pixel checkerboard, black and white, as a PNG. */
std::string xadrez() {
    sf::Image img;
    img.create(256, 256);
    for (unsigned y = 0; y < 256; y++)
        for (unsigned x = 0; x < 256; x++)
            img.setPixel(x, y, (x + y) % 2 ? sf::Color::White : sf::Color::Black);
    return png_de(img);
}

TEST_F(Video, ImagemReduzidaMostraACorMediaSemCintilar) {
    // A one-pixel checkerboard: its honest reduction is grey everywhere;
    // unfiltered (or filtered without mipmaps) it shows black and white specks.
    uint32_t a = animacao_de("xadrez.png", xadrez());
    ASSERT_NE(a, 0u);
    // About 4.3 times smaller, at no whole ratio.
    ASSERT_EQ(mudar(a, 30, 600), nullptr);
    ASSERT_EQ(mudar(a, 31, 600), nullptr);
    ASSERT_EQ(mudar(a, 28, 1000), nullptr);
    ASSERT_EQ(mudar(a, 29, 1000), nullptr);
    sf::Image tela = quadro();
    int fora = 0;
    for (unsigned y = 102; y < 158; y++)
        for (unsigned x = 102; x < 158; x++) {
            sf::Color c = tela.getPixel(x, y);
            fora += c.r < 96 || c.r > 160;
        }
    EXPECT_EQ(fora, 0);
}

/* The record of the texture opened under nome. */
_video_textura *textura_de(const char *nome) {
    uint32_t n = engine_vetorPersistente_pegarTamanho(VIDEO_MODULO, videoTexturas);
    for (uint32_t h = 1; h <= n; h++) {
        _video_textura *t = VIDEO_textura(h);
        if (t && std::string(t->caminho) == nome)
            return t;
    }
    return nullptr;
}

struct CasoNivel {
    int32_t lado; // drawn side, internal pixels (= window pixels here)
    int nivel;    // level read: round(log2(256 / lado)), half down
    bool cinza;   // every pixel inside is the checkerboard's grey
};
class VideoNivel : public Video, public ::testing::WithParamInterface<CasoNivel> {};

TEST_P(VideoNivel, UmaImagemReduzidaLeUmSoNivelDeMipmapOMaisPertoDaSuaEscala) {
    // One level read per picture, bilinear (a software renderer pays twice
    // for mipmap filtering): the level GL's nearest-level rule picks. A
    // one-pixel checkerboard shows it: level 1 on is flat grey, level 0
    // is not, and a blend of the two (trilinear) is not either.
    const CasoNivel c = GetParam();
    uint32_t a = animacao_de("xadrez.png", xadrez());
    ASSERT_NE(a, 0u);
    ASSERT_EQ(mudar(a, 30, c.lado * 10), nullptr);
    ASSERT_EQ(mudar(a, 31, c.lado * 10), nullptr);
    ASSERT_EQ(mudar(a, 28, 3200 - c.lado * 5), nullptr);
    ASSERT_EQ(mudar(a, 29, 1800 - c.lado * 5), nullptr);
    sf::Image tela = quadro();
    _video_textura *t = textura_de("xadrez.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->mipmap == 'S', c.nivel > 0) << "mipmaps only when a level other than the picture is read";
    if (c.nivel > 0) {
        EXPECT_EQ(t->nivel, c.nivel);
    }
    int fora = 0, dentro = 0;
    for (int y = 180 - c.lado / 2 + 2; y < 180 + c.lado / 2 - 2; y++)
        for (int x = 320 - c.lado / 2 + 2; x < 320 + c.lado / 2 - 2; x++, dentro++) {
            const sf::Color p = tela.getPixel((unsigned)x, (unsigned)y);
            fora += p.r < 120 || p.r > 136;
        }
    if (c.cinza)
        EXPECT_EQ(fora, 0) << "of " << dentro;
    else
        EXPECT_GT(fora, dentro / 10) << "of " << dentro;
}

// Sides kept clear of the rule's edges (181, 90.5, 45.3 ... pixels): a
// half width is whole internal pixels, so a side may come out 2 smaller.
INSTANTIATE_TEST_SUITE_P(Escalas, VideoNivel,
                         ::testing::Values(CasoNivel{230, 0, false}, // 1.11 texels a pixel: no mipmaps at all
                                           CasoNivel{196, 0, false}, // 1.31: still the picture itself
                                           CasoNivel{160, 1, true},  // 1.6: trilinear kept 31 % of level 0
                                           CasoNivel{100, 1, true},  // 2.56
                                           CasoNivel{70, 2, true},   // 3.66
                                           CasoNivel{40, 3, true},   // 6.4
                                           CasoNivel{8, 5, true}));  // 32

TEST_F(Video, QuadroDaFolhaDoHeroiNaoMostraOsVizinhos) {
    // The hero's real sheet at its size-1 scale (0.12), the way the game
    // draws it: around every frame the picture stays background colour.
    std::string png = arquivo(OLVO_PASTA_ASSETS "/personagem.png");
    ASSERT_FALSE(png.empty());
    uint32_t a = animacao_de("personagem.png", png, 31, 9);
    ASSERT_NE(a, 0u);
    int32_t w = pegar(a, 30), h = pegar(a, 31);
    corpo_colocar(2, 3200, 1800, 0, 120, 120);
    ASSERT_EQ(mudar(a, 26, 2), nullptr);
    ASSERT_EQ(mudar(a, 28, -w / 2), nullptr);
    ASSERT_EQ(mudar(a, 29, -h / 2), nullptr);
    // The drawn rectangle, in internal pixels.
    int meiaL = (int)(w * 0.12 / 20), meiaA = (int)(h * 0.12 / 20);
    for (int linha = 0; linha < 9; linha++)
        for (int col = 0; col < 31; col++) {
            ASSERT_EQ(mudar(a, 2, col), nullptr);
            ASSERT_EQ(mudar(a, 3, linha), nullptr);
            limpar();
            sf::Image tela = quadro();
            int acesos = 0;
            for (int y = 180 - meiaA; y < 180 + meiaA; y++)
                for (int x = 320 - meiaL; x < 320 + meiaL; x++) {
                    bool borda = x == 320 - meiaL || x == 320 + meiaL - 1 || y == 180 - meiaA ||
                                 y == 180 + meiaA - 1;
                    sf::Color c = tela.getPixel(x, y);
                    if (borda && c.r + c.g + c.b > 12)
                        acesos++;
                }
            EXPECT_EQ(acesos, 0) << "frame " << col << "," << linha;
        }
}

} // namespace
