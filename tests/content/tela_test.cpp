/*
 * The level as built, on screen: one frame through the hero's camera at the
 * player controller's start, with the intro's overlays hidden. Pixels of
 * tiles and scenery are checked against their images (the scenery showing
 * through a tile's clear part proves the order), then the background with
 * the grids hidden, so a broken grid, a missing image or a wrong layer
 * order shows. With
 * OLVO_CAPTURA set, the frame is also written to that file.
 */
#include "tests/content/cena.h"

#include "content/conteudo_interno.h"
#include "data/dados.h"
#include "entities/entidades.h"
#include "video/video_interno.h"

#include <SFML/Graphics.hpp>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

sf::Image imagem(const char *nome)
{
    std::string b = cena_imagem(nome);
    sf::Image i;
    i.loadFromMemory(b.data(), b.size());
    return i;
}

/* Whether the colour seen is img's around (u, v): some opaque texel within
 * `raio` has it, or their mean has it (textures are drawn smoothed, so a
 * minified picture shows the average of a few texels). */
bool combina(sf::Color visto, const sf::Image &img, float u, float v, int raio)
{
    auto perto = [&](int r, int g, int b, int tolerancia) {
        return std::abs(r - visto.r) <= tolerancia && std::abs(g - visto.g) <= tolerancia &&
               std::abs(b - visto.b) <= tolerancia;
    };
    int soma[3] = {0, 0, 0}, n = 0;
    for (int dv = -raio; dv <= raio; dv++)
        for (int du = -raio; du <= raio; du++) {
            int x = (int)u + du, y = (int)v + dv;
            if (x < 0 || y < 0 || x >= (int)img.getSize().x || y >= (int)img.getSize().y)
                continue;
            sf::Color c = img.getPixel((unsigned)x, (unsigned)y);
            if (c.a != 255)
                continue;
            if (perto(c.r, c.g, c.b, 8))
                return true;
            soma[0] += c.r, soma[1] += c.g, soma[2] += c.b, n++;
        }
    return n > 0 && perto(soma[0] / n, soma[1] / n, soma[2] / n, 16);
}

std::string txt(sf::Color c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

/* One frame drawn and read back before it is shown. */
sf::Image capturar()
{
    sf::RenderWindow *j = cena_janela();
    VIDEO_configurarCameras();
    VIDEO_desenharQuadro(1);
    VIDEO_lote_descarregar();
    sf::Texture t;
    t.create(j->getSize().x, j->getSize().y);
    t.update(*j);
    return t.copyToImage();
}

TEST(Tela, NivelDesenhadoNaOrdemDasCamadas)
{
    bool limpo = emProcessoNovo([] {
        cena_iniciar(true, true);
        /* The intro covers the level at first: hide whatever lies above it. */
        for (uint32_t camada : {15000u, 30000u, 30500u, 32000u})
            for (uint32_t k = 1; k <= impressoes_naCamada(camada); k++)
                engine_propriedade_mudarValor(3, 1, VIDEO_IMPRESSAO_TRANSPARENCIA, impressao_daCamada(camada, k),
                                              1000);
        cena_quadro(1);
        ASSERT_EQ(VIDEO_numeroRegioes(), 1u);

        sf::RenderWindow *j = cena_janela();
        sf::Image tela = capturar();
        if (const char *arquivo = getenv("OLVO_CAPTURA"))
            tela.saveToFile(arquivo);
        const sf::View &vista = *VIDEO_regiao(1)->vista;

        sf::Image stm = imagem("STM.png"), shbm = imagem("SHBM.png"), sfmm = imagem("SFMM.png");
        sf::Image fundo = imagem("fundo.png");
        struct {
            const char *caso;
            float x, y;           /* world pixels */
            const sf::Image *img; /* the image expected there */
            float cx, cy;         /* its grid cell's top-left corner */
        } casos[] = {
            /* Row 4, column 17: a full top tile under the start. */
            {"tile T, row 4 column 17", 1645, 735, &stm, 1610, 700},
            {"tile T, row 4 column 18, its grass", 1700, 704, &stm, 1680, 700},
            /* Row 3, column 20: a lower-edge tile over the scenery's row 2;
               its upper part is the tile, its clear lower part the scenery. */
            {"lower-edge tile m, upper part", 1855, 645, &shbm, 1820, 630},
            {"scenery through the tile's clear part", 1855, 695, &sfmm, 1820, 630},
            /* Row 4, column 22 is empty; the scenery's row 3 fills it. */
            {"scenery S, row 3 column 22", 1925, 735, &sfmm, 1890, 700},
        };
        sf::Vector2u tamanho = tela.getSize();
        for (const auto &k : casos) {
            sf::Vector2i p = j->mapCoordsToPixel({k.x, k.y}, vista);
            ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x < (int)tamanho.x && p.y < (int)tamanho.y)
                << k.caso << " is off screen";
            sf::Color visto = tela.getPixel((unsigned)p.x, (unsigned)p.y);
            sf::Vector2f de = j->mapPixelToCoords(p, vista);
            EXPECT_TRUE(combina(visto, *k.img, (de.x - k.cx) * 10.f, (de.y - k.cy) * 10.f, 6))
                << k.caso << ": saw " << txt(visto);
        }

        /* The grids hide the whole background at the start: without them
           (and the props) the background picture fills the screen. */
        for (uint32_t camada : {2500u, 5000u, 11000u})
            for (uint32_t k = 1; k <= impressoes_naCamada(camada); k++)
                engine_propriedade_mudarValor(3, 1, VIDEO_IMPRESSAO_TRANSPARENCIA, impressao_daCamada(camada, k),
                                              1000);
        sf::Image atras = capturar();
        for (sf::Vector2f f : {sf::Vector2f{0.2f, 0.2f}, sf::Vector2f{0.5f, 0.5f}, sf::Vector2f{0.8f, 0.7f}}) {
            unsigned x = (unsigned)(f.x * (float)tamanho.x), y = (unsigned)(f.y * (float)tamanho.y);
            sf::Color visto = atras.getPixel(x, y);
            EXPECT_TRUE(combina(visto, fundo, f.x * (float)fundo.getSize().x, f.y * (float)fundo.getSize().y, 2))
                << "background at " << f.x << "," << f.y << ": saw " << txt(visto);
        }
    });
    EXPECT_TRUE(limpo);
}

} // namespace
