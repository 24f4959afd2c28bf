/*
 * Money through the physics and the clock: a size-1 or size-2 hero that
 * falls through it grows and the money is gone for 30 s; a size-3 hero is
 * ignored, yet the collision is cancelled and it falls straight through.
 */
#include "tests/content/cena.h"

#include "content/conteudo_interno.h"
#include "data/dados.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "time/tempo.h"

#include <gtest/gtest.h>

namespace {

const int32_t MX = 50000, MY = 50000;

TEST(Dinheiro, CresceQuemCabeEVoltaEm30s)
{
    struct {
        Heroi heroi;
        int32_t tamanho;
        bool cresce;
    } casos[] = {
        {FIGURANTE, 1, true}, {FIGURANTE, 2, true}, {FIGURANTE, 3, false},
        {PERSONAGEM, 1, true}, {PERSONAGEM, 3, false},
    };
    for (const auto &k : casos) {
        bool limpo = emProcessoNovo([k] {
            cena_iniciar(false);
            uint32_t d = entidades_criarEntidade(conteudoDinheiro, MX, MY);
            uint32_t h = heroi_preparar(k.heroi, k.tamanho);
            ASSERT_EQ(dados_pegarVariavel(h, "tamanho", 0), k.tamanho);
            /* Over the middle of the money's 26-pixel sensor, falling. */
            heroi_soltar(h, MX + 130, MY - 600);
            uint32_t tocou = 0;
            for (int q = 0; q < 120 && !tocou; q++) {
                cena_quadro(16);
                if (dados_pegarVariavel(d, "pronto", 0) != 'S')
                    tocou = tempo_tempoAtual();
            }
            cena_passar(500);
            /* Either way the hero went through the money, not onto it. */
            EXPECT_GT(corpo(h, FISICA_CORPO_Y), MY + 1000);
            EXPECT_NEAR(corpo(h, FISICA_CORPO_X), MX + 130, 20);
            if (!k.cresce) {
                EXPECT_EQ(tocou, 0u);
                EXPECT_EQ(dados_pegarVariavel(h, "tamanho", 0), k.tamanho);
                EXPECT_EQ(corpo(d, FISICA_CORPO_X), MX);
                return;
            }
            ASSERT_NE(tocou, 0u);
            EXPECT_EQ(dados_pegarVariavel(h, "tamanho", 0), k.tamanho + 1);
            EXPECT_EQ(corpo(d, FISICA_CORPO_X), MX - 300000);
            mudarCorpo(h, FISICA_CORPO_DINAMICO, 'N');
            while (tempo_tempoAtual() < tocou + 29950)
                cena_quadro(16);
            EXPECT_EQ(corpo(d, FISICA_CORPO_X), MX - 300000);
            EXPECT_NE(dados_pegarVariavel(d, "pronto", 0), 'S');
            cena_passar(100);
            EXPECT_EQ(corpo(d, FISICA_CORPO_X), MX);
            EXPECT_EQ(dados_pegarVariavel(d, "pronto", 0), 'S');
            /* Its sensor came back with it. */
            uint32_t s = (uint32_t)dados_pegarVariavel(d, "sensor", 0);
            EXPECT_EQ(corpo(s, FISICA_CORPO_X), MX);
        });
        EXPECT_TRUE(limpo) << heroi_nome(k.heroi) << " of size " << k.tamanho;
    }
}

} // namespace
