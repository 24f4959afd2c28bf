/*
 * The level as built, on screen: one frame through the hero's camera at the
 * player controller's start, with the intro's overlays hidden. Pixels of
 * tiles, scenery and background are checked against their images, so a
 * broken grid, a missing image or a wrong layer order shows. With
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

/* Whether some texel of img within `raio` of (u, v) has the colour seen:
 * sampling lands a texel or two either way, and the pictures are textured. */
bool combina(sf::Color visto, const sf::Image &img, float u, float v, int raio)
{
    for (int dv = -raio; dv <= raio; dv++)
        for (int du = -raio; du <= raio; du++) {
            int x = (int)u + du, y = (int)v + dv;
            if (x < 0 || y < 0 || x >= (int)img.getSize().x || y >= (int)img.getSize().y)
                continue;
            sf::Color c = img.getPixel((unsigned)x, (unsigned)y);
            if (c.a == 255 && std::abs(c.r - visto.r) <= 8 && std::abs(c.g - visto.g) <= 8 &&
                std::abs(c.b - visto.b) <= 8)
                return true;
        }
    return false;
}

std::string txt(sf::Color c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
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
        VIDEO_configurarCameras();
        VIDEO_desenharQuadro(1);
        VIDEO_lote_descarregar();
        sf::Texture t;
        t.create(j->getSize().x, j->getSize().y);
        t.update(*j);
        sf::Image tela = t.copyToImage();
        if (const char *arquivo = getenv("OLVO_CAPTURA"))
            tela.saveToFile(arquivo);
        const sf::View &vista = *VIDEO_regiao(1)->vista;

        sf::Image stm = imagem("STM.png"), shbm = imagem("SHBM.png"), sfmm = imagem("SFMM.png");
        sf::Image fundo = imagem("fundo.png");
        struct {
            const char *caso;
            float x, y;           /* world pixels */
            const sf::Image *img; /* the image expected there */
            float cx, cy;         /* its grid cell's top-left corner; -1: fixed to the screen */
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
            /* The top edge of a T tile is clear and nothing of the grids lies
               behind it there: the background picture shows. */
            {"background behind the tile's clear edge", 1645, 701.2f, &fundo, -1, -1},
        };
        sf::Vector2u tamanho = tela.getSize();
        for (const auto &k : casos) {
            sf::Vector2i p = j->mapCoordsToPixel({k.x, k.y}, vista);
            ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x < (int)tamanho.x && p.y < (int)tamanho.y)
                << k.caso << " is off screen";
            sf::Color visto = tela.getPixel((unsigned)p.x, (unsigned)p.y);
            bool certo;
            if (k.cx < 0) {
                /* Screen-fixed: the picture spans the internal screen. */
                certo = combina(visto, *k.img, (float)p.x * k.img->getSize().x / (float)tamanho.x,
                                (float)p.y * k.img->getSize().y / (float)tamanho.y, 2);
            } else {
                sf::Vector2f de = j->mapPixelToCoords(p, vista);
                certo = combina(visto, *k.img, (de.x - k.cx) * 10.f, (de.y - k.cy) * 10.f, 6);
            }
            EXPECT_TRUE(certo) << k.caso << ": saw " << txt(visto);
        }
    });
    EXPECT_TRUE(limpo);
}

} // namespace
