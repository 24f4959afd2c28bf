/*
 * The run against its ghost on the level-complete screen: the difference as
 * the timer's hundredths read, green when faster, red when slower, and the
 * line only when a ghost raced.
 */
#include "menu/menu.h"

#include <gtest/gtest.h>

#include "tests/lingua/escolher.h"

// The messages are compared in Portuguese, whatever the machine's language.
TESTE_EM_LINGUA("pt");

namespace {

const uint32_t VERDE = 0x5AE05A, VERMELHO = 0xFF6464, BRANCO = 0xF0F0F0;

TEST(MenuFantasma, TheDifferenceReadsInSecondsWithItsSignAndColour)
{
    const struct {
        int64_t ms;
        const char *texto;
        uint32_t cor;
    } casos[] = {
        {-1240, "-1,24 s", VERDE},  {800, "+0,80 s", VERMELHO}, {0, "0,00 s", BRANCO},
        {-10, "-0,01 s", VERDE},    {10, "+0,01 s", VERMELHO},  {-61050, "-61,05 s", VERDE},
        {4294967290, "+4294967,29 s", VERMELHO}, {-4294967290, "-4294967,29 s", VERDE},
    };
    for (const auto &k : casos) {
        EXPECT_EQ(menu_formatarDiferenca(k.ms), k.texto) << k.ms;
        EXPECT_EQ(menu_corDaDiferenca(k.ms), k.cor) << k.ms;
    }
}

TEST(MenuFantasma, TheLevelCompleteScreenShowsItOnlyWhenAGhostRaced)
{
    _menu_dados d;
    d.tempoMs = 31240;
    d.melhorMs = 30000;
    menu_abrir(MENU_CONCLUIDA, d);
    EXPECT_EQ(menu_atual()->linhas.size(), 2u);
    d.temDiferenca = true;
    d.diferencaMs = -1240;
    d.recorde = true;
    menu_abrir(MENU_CONCLUIDA, d);
    ASSERT_EQ(menu_atual()->linhas,
              (std::vector<std::string>{"Tempo: 0:31.24", "Melhor tempo: 0:30.00", "Recorde!", "Contra o fantasma: -1,24 s"}));
    ASSERT_EQ(menu_atual()->cores.size(), 4u);
    EXPECT_EQ(menu_atual()->cores[0], 0u);
    EXPECT_EQ(menu_atual()->cores[2], 0xFFD65Au) << "the record stands out as before";
    EXPECT_EQ(menu_atual()->cores[3], VERDE);
    d.diferencaMs = 800;
    d.recorde = false;
    menu_abrir(MENU_CONCLUIDA, d);
    EXPECT_EQ(menu_atual()->linhas.back(), "Contra o fantasma: +0,80 s");
    EXPECT_EQ(menu_atual()->cores.back(), VERMELHO);
}

} // namespace
