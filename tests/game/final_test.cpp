/*
 * The word over the ending pictures (menu/final.cpp): in the player's
 * language, where the painted word was, and exactly as see-through as its
 * picture in every frame of the fade. The recordings are of the first
 * format (no menus): the word is there in every game.
 */
#include "tests/game/cenario.h"

#include "menu/menu.h"
#include "video/video.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

/* The picture's alpha as the video module draws it (0 with no picture up). */
int alfaDaFigura(void)
{
    const uint32_t tela = (uint32_t)varDe(0, "tela final");
    return tela ? 255 - impressaoDe(tela, VIDEO_IMPRESSAO_TRANSPARENCIA) * 255 / 1000 : 0;
}

int alfaDaPalavra(void)
{
    std::string palavra;
    int alfa;
    menu_finalDesenhado(&palavra, &alfa);
    return alfa;
}

/* The box of the pixels where two screenshots differ by more than 24 in a
   channel, in their rows above y1; empty when none. */
sf::IntRect caixaDaDiferenca(const std::string &a, const std::string &b, unsigned y1)
{
    sf::Image ia, ib;
    if (!ia.loadFromFile(a) || !ib.loadFromFile(b) || ia.getSize() != ib.getSize())
        return {};
    int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, yb = -1;
    for (unsigned y = 0; y < y1 && y < ia.getSize().y; y++)
        for (unsigned x = 0; x < ia.getSize().x; x++) {
            const sf::Color p = ia.getPixel(x, y), q = ib.getPixel(x, y);
            if (std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 24) {
                x0 = std::min(x0, (int)x), x1 = std::max(x1, (int)x);
                y0 = std::min(y0, (int)y), yb = std::max(yb, (int)y);
            }
        }
    return x1 < 0 ? sf::IntRect() : sf::IntRect(x0, y0, x1 - x0 + 1, yb - y0 + 1);
}

} // namespace

TEST(Final, TheWordIsInThePlayersLanguageAndFadesWithItsPicture)
{
    /* Where the painted word changed the picture (letters, outline, shadow),
       on the 640 x 360 screen: "Fim" x 196..443 y 92..195, "Game Over" x
       85..554 y 103..160. Another word keeps the centre. */
    const struct {
        const char *caso;
        const char *idioma;
        bool fim;
        const char *palavra;
        bool comoPintada;
    } casos[] = {
        {"game over, en", "en", false, "Game Over", true},
        {"game over, pt", "pt", false, "Fim de jogo", false},
        {"the end, pt", "pt", true, "Fim", true},
        {"the end, en", "en", true, "The End", false},
    };
    const std::string gameover = "olvo-gravacao 1\nsemente 5\nquadros 10 200\npressionar 0 58\nsoltar 0 58\n"
                                 "quadros 800 20\n";
    const std::string fim = lerArquivo(OLVO_DIR_GRAVACOES "/pular_abertura.txt") + "quadros 200 20\n";
    ASSERT_FALSE(fim.empty());
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        const std::string perfil = pastaTemporaria("final");
        ASSERT_FALSE(perfil.empty());
        std::ofstream(perfil + "/opcoes.txt") << "idioma = " << k.idioma << "\n";
        const std::string arquivo = perfil + "/final.txt";
        std::ofstream(arquivo) << (k.fim ? fim : gameover);
        Cenario c;
        c.perfil = perfil;
        c.vigias.push_back({"diferente", [] { return alfaDaPalavra() != alfaDaFigura(); }});
        c.vigias.push_back({"meio", [] { return alfaDaPalavra() > 0 && alfaDaPalavra() < 255; }});
        c.vigias.push_back({"opaca", [] { return alfaDaPalavra() == 255; }});
        const std::string esperada = k.palavra;
        c.vigias.push_back({"palavra", [esperada] {
                                std::string p;
                                int alfa;
                                menu_finalDesenhado(&p, &alfa);
                                return alfa > 0 && p == esperada;
                            }});
        /* The opaque picture with its word, then without (the overlay taken away). */
        const uint32_t t = k.fim ? 25000 : 17500;
        const std::string com = perfil + "/com.png", sem = perfil + "/sem.png";
        c.fotos.push_back({t, com});
        c.acoes.push_back({t + 100, [] { video_mudarSobreposicao(nullptr, nullptr); }});
        c.fotos.push_back({t + 300, sem});
        const Resultado r = rodarCenario(arquivo, c);
        ASSERT_EQ(r.erro, "");
        EXPECT_FALSE(r.tem("diferente")) << "at " << r["diferente"] << " ms the word and its picture differ";
        EXPECT_TRUE(r.tem("meio"));
        ASSERT_TRUE(r.tem("opaca"));
        ASSERT_LT(r["opaca"], t);
        EXPECT_TRUE(r.tem("palavra"));

        const int x0 = k.fim ? 196 : 85, x1 = k.fim ? 443 : 554, y0 = k.fim ? 92 : 103, y1 = k.fim ? 195 : 160;
        const sf::IntRect caixa = caixaDaDiferenca(com, sem, 240);
        ASSERT_GT(caixa.width, 0);
        EXPECT_NEAR(caixa.left + (caixa.width - 1) / 2.0, (x0 + x1) / 2.0, 2);
        EXPECT_NEAR(caixa.top + (caixa.height - 1) / 2.0, (y0 + y1) / 2.0, 2);
        if (k.comoPintada) {
            EXPECT_NEAR(caixa.left, x0, 2);
            EXPECT_NEAR(caixa.left + caixa.width - 1, x1, 2);
            EXPECT_NEAR(caixa.top, y0, 2);
            EXPECT_NEAR(caixa.top + caixa.height - 1, y1, 2);
        } else {
            EXPECT_GT(std::abs(caixa.width - (x1 - x0 + 1)), 10) << "another word, another width";
        }
    }
}
