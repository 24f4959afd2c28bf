/*
 * A new game: every body but the pointer's, every figure and collision go,
 * and the world starts afresh, so the same scene steps to the same place.
 * (The scene's body numbers are the fixture's own choice.)
 */
#include "tests/physics/cena.h"

#include "core/engine.h"

using EsvaziarTeste = Cena;

TEST_F(EsvaziarTeste, AMesmaCenaDepoisDeEsvaziarCaiIgual) {
    /* A box dropped onto a floor, with a third of a step left over so the
       world carries step time into the next game unless it starts afresh. */
    auto cena = [this](std::vector<int32_t> *ys) {
        uint32_t chaoCorpo = chao(0, 500, 2000, 100);
        uint32_t c = caixa(0, 0, 100, 100, 1000);
        for (int q = 0; q < 40; q++) {
            fisica_atualizar(q == 0 ? 7 : 20);
            ys->push_back(prop(c, FISICA_CORPO_Y));
        }
        return std::make_pair(chaoCorpo, c);
    };
    std::vector<int32_t> primeira, segunda;
    const auto numeros = cena(&primeira);
    ASSERT_NE(engine_vetorPersistente_pegarTamanho(FISICA_MODULO, fisicaColisoes), 0u) << "the box must have landed";
    fisica_esvaziar();
    EXPECT_EQ(fisica_existeCorpo(numeros.first), 'N');
    EXPECT_EQ(fisica_existeCorpo(numeros.second), 'N');
    EXPECT_EQ(engine_vetorPersistente_pegarTamanho(FISICA_MODULO, fisicaFiguras), 0u);
    EXPECT_EQ(engine_vetorPersistente_pegarTamanho(FISICA_MODULO, fisicaColisoes), 0u);
    EXPECT_EQ(fisicaDiscreteDynamicsWorld->getNumCollisionObjects(), fisica_existeCorpo(1) == 'S' ? 1 : 0);
    corpos.clear();
    figuras.clear();
    cena(&segunda);
    EXPECT_EQ(segunda, primeira);
}
