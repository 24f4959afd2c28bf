/*
 * Growing in place: the hero grows from size 1 to 2 on money and goes on
 * from where it stood. Growth scales its box and wheel down into the floor
 * at once; the floor must push it back up, never along the floor. Standing
 * on the money at the start, standing on it against a wall, and walking
 * into it: no frame moves the hero further than its velocity carries it,
 * give or take the push out of what it grew into.
 */
#include "tests/content/cena.h"

#include "data/dados.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "time/tempo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

/* Body units a frame may add to the velocity's share: the grown box's
 * half width grows by 60, which is what a wall may push it out by. */
const int32_t FOLGA = 100;

TEST(Crescer, OHeroiCresceOndeEsta)
{
    struct {
        const char *nivel;
        bool anda;
        int32_t xFinalMin, xFinalMax; /* where it may be after 3 s */
    } casos[] = {
        {"cresce-parado.txt", false, 3850 - 100, 3850 + 100},
        {"cresce-na-parede.txt", false, 740, 740 + 150},
        {"cresce-andando.txt", true, 4550, 10500},
    };
    for (const auto &k : casos) {
        const std::string nivel = std::string(OLVO_FONTE "/tests/game/niveis/") + k.nivel;
        bool limpo = emProcessoNovo([&k, nivel] {
            cena_iniciar(true, false, nivel.c_str());
            const uint32_t jogador = (uint32_t)dados_pegarVariavel(0, "jogador", 0);
            const uint32_t h = (uint32_t)dados_pegarVariavel(jogador, "personagem", 0);
            ASSERT_NE(h, 0u);
            if (k.anda) {
                dados_mudarVariavel(h, "dir", 1, 0);
                entidades_entidade_chamarFuncao(h, "andar");
            }
            int32_t x = corpo(h, FISICA_CORPO_X), v = corpo(h, FISICA_CORPO_VELOCIDADE_X);
            uint32_t cresceu = 0;
            while (tempo_tempoAtual() < 3000) {
                cena_quadro(20);
                const int32_t nx = corpo(h, FISICA_CORPO_X), nv = corpo(h, FISICA_CORPO_VELOCIDADE_X);
                /* Velocity is in body units per second. */
                const int32_t alcance = std::max(std::abs(v), std::abs(nv)) * 20 / 1000 + FOLGA;
                ASSERT_LE(std::abs(nx - x), alcance) << "at " << tempo_tempoAtual() << " ms: X " << x << " -> " << nx
                                                     << ", velocity " << v << " -> " << nv;
                if (!cresceu && dados_pegarVariavel(h, "tamanho", 0) == 2)
                    cresceu = tempo_tempoAtual();
                x = nx;
                v = nv;
            }
            EXPECT_NE(cresceu, 0u);
            EXPECT_GE(x, k.xFinalMin);
            EXPECT_LE(x, k.xFinalMax);
        });
        EXPECT_TRUE(limpo) << k.nivel;
    }
}

} // namespace
