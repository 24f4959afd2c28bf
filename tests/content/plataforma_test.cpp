/*
 * The bands above the ground: a hero resting on the tile map overlaps the
 * band of its size, which counts as one platform contact that lasts, and
 * the bands (cancelled collisions) do not hold it up above the ground.
 */
#include "tests/content/cena.h"

#include "content/conteudo_interno.h"
#include "entities/entidades.h"
#include "physics/fisica.h"

#include <gtest/gtest.h>

namespace {


TEST(Plataforma, HeroiParadoNoChaoContaUmaPlataformaDoSeuTamanho)
{
    for (int32_t tamanho : {1, 2, 3}) {
        bool limpo = emProcessoNovo([tamanho] {
            cena_iniciar(false);
            entidades_criarEntidade(conteudoTiles, 0, 0);
            uint32_t h = heroi_criar(X_LIVRE, Y_CHAO - 1000, tamanho);
            cena_passar(1500);
            EXPECT_EQ(heroiPisou, 1) << "size " << tamanho;
            int32_t y = corpo(h, FISICA_CORPO_Y);
            /* Resting on the ground itself (its circle's bottom 100 below
               the body's origin), not on a band above it. */
            EXPECT_NEAR(y, Y_CHAO - 100, 15) << "size " << tamanho;
            cena_passar(3000);
            EXPECT_EQ(heroiPisou, 1) << "size " << tamanho;
            EXPECT_EQ(heroiSaiu, 0) << "size " << tamanho;
            EXPECT_NEAR(corpo(h, FISICA_CORPO_Y), y, 5) << "size " << tamanho;
        });
        EXPECT_TRUE(limpo) << "size " << tamanho;
    }
}

} // namespace
