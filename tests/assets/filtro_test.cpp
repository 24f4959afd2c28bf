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

TEST_F(Video, ImagemReduzidaMostraACorMediaSemCintilar) {
    // A one-pixel checkerboard: its honest reduction is grey everywhere;
    // unfiltered (or filtered without mipmaps) it shows black and white specks.
    sf::Image xadrez;
    xadrez.create(256, 256);
    for (unsigned y = 0; y < 256; y++)
        for (unsigned x = 0; x < 256; x++)
            xadrez.setPixel(x, y, (x + y) % 2 ? sf::Color::White : sf::Color::Black);
    uint32_t a = animacao_de("xadrez.png", png_de(xadrez));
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
