/*
 * What the player sees along the end route stays what it was: screenshots
 * of several frames (intro, play in three parts of the level, the end
 * screen) against pictures taken with the video module's skipping of hidden
 * pixels switched off (tests/game/aparencia/; last retaken when pictures
 * drawn small came to be read from one mipmap level).
 * Filtering may move a pixel a little; a missing or extra picture moves
 * many a lot. The end picture's word, painted in once, is written over it
 * by the game now, in the same place and look.
 */
#include "tests/game/cenario.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

const std::string FOTOS = OLVO_DIR_BUILD "/tests-aparencia-";
const std::string REFERENCIAS = OLVO_DIR_GRAVACOES "/../aparencia/";

/* Pixels whose largest channel difference passes the limit, and the mean
   channel difference over the picture (x 1000). */
struct Diferenca {
    int64_t fora, mediaMil;
};

Diferenca comparar(const std::string &a, const std::string &b, int limite)
{
    sf::Image ia, ib;
    if (!ia.loadFromFile(a) || !ib.loadFromFile(b) || ia.getSize() != ib.getSize())
        return {-1, -1};
    const sf::Uint8 *pa = ia.getPixelsPtr(), *pb = ib.getPixelsPtr();
    const size_t n = (size_t)ia.getSize().x * ia.getSize().y;
    int64_t fora = 0, soma = 0;
    for (size_t i = 0; i < n; i++) {
        int maior = 0;
        for (int c = 0; c < 3; c++) {
            const int d = std::abs((int)pa[4 * i + c] - (int)pb[4 * i + c]);
            soma += d;
            maior = d > maior ? d : maior;
        }
        fora += maior > limite;
    }
    return {fora, soma * 1000 / (int64_t)(3 * n)};
}

TEST(Aparencia, TheEndRouteLooksAsItDidFrameByFrame)
{
    /* White page, the logo, the first corridor, the fall past the bridges,
       the duck's shaft, the low corridor, the end screen fading in. */
    const uint32_t tempos[] = {500, 6000, 13000, 19000, 24000, 27500, 32500};
    Cenario c;
    /* The end picture's word is written in the player's language: the
       references show it in Portuguese. */
    c.perfil = pastaTemporaria("aparencia");
    ASSERT_FALSE(c.perfil.empty());
    std::ofstream(c.perfil + "/opcoes.txt") << "idioma = pt\n";
    for (uint32_t t : tempos)
        c.fotos.push_back({t, FOTOS + std::to_string(t) + ".png"});
    const Resultado r = rodarCenario("fim.txt", c);
    ASSERT_EQ(r.erro, "");
    for (uint32_t t : tempos) {
        const std::string nome = std::to_string(t) + ".png";
        const Diferenca d = comparar(FOTOS + nome, REFERENCIAS + nome, 24);
        ASSERT_GE(d.fora, 0) << nome << " could not be read";
        /* 640 x 360 = 230400 pixels: at most 0.2 % visibly different, and
           on average well under one step of a channel. */
        EXPECT_LE(d.fora, 460) << nome;
        EXPECT_LE(d.mediaMil, 800) << nome;
    }
}

} // namespace
