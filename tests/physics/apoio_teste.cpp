/*
 * Landing and resting on a floor: a level's floor is one kinematic body of
 * many figures side by side. A box must land and stay on top whether it
 * lands inside one tile, across the seam of two, or on one long figure,
 * and keep resting there for seconds.
 */
#include <cstdio>
#include <string>

#include "tests/physics/cena.h"

using ApoioTeste = Cena;

namespace {

struct CasoApoio {
    const char *nome;
    int32_t x, y; /* where the box starts */
    bool ladrilhado; /* 500-wide tiles side by side, or one 20000-wide figure */
};

} // namespace

TEST_F(ApoioTeste, CaixaPousaEFicaSobreOChao) {
    static const CasoApoio casos[] = {
        {"dentro de um ladrilho", 1250, 0, true},
        {"atravessando a emenda", 1498, 0, true},
        {"centrada na emenda", 1500, 0, true},
        {"figura unica, pousando", 1498, 0, false},
        /* Lands about 11 units deep, buried in the long figure. */
        {"figura unica, afundando", -6258, -1800, false},
    };
    for (const CasoApoio &caso : casos) {
        SCOPED_TRACE(caso.nome);
        uint32_t chao = corpo(0, 3000);
        if (caso.ladrilhado) {
            uint32_t ladrilho = retangulo(500, 200);
            for (int32_t x = -10000; x < 10000; x += 500) ASSERT_EQ(nullptr, fisica_anexarFigura(chao, ladrilho, x, -100));
        } else
            ASSERT_EQ(nullptr, fisica_anexarFigura(chao, retangulo(20000, 200), -10000, -100));
        uint32_t caixa = corpo(caso.x, caso.y);
        ASSERT_EQ(nullptr, fisica_anexarFigura(caixa, retangulo(100, 100), -50, -50));
        ASSERT_EQ(nullptr, mudar(caixa, FISICA_CORPO_MASSA, 1000));
        ASSERT_EQ(nullptr, mudar(caixa, FISICA_CORPO_DINAMICO, 'S'));

        /* 16, 16.7 and 17.4 ms frames, as whole milliseconds: about 1.5 s of
         * fall, bounces, then the last 1.7 s must be at rest. */
        std::string rastro;
        int32_t maiorY = 0, desvio = 0;
        uint32_t micro = 0;
        for (int quadro = 0; quadro < 400; quadro++) {
            uint32_t antes = micro / 1000;
            micro += 16000 + (uint32_t)(quadro % 3) * 700;
            fisica_atualizar((int)(micro / 1000 - antes));
            int32_t y = prop(caixa, FISICA_CORPO_Y);
            if (y > maiorY) maiorY = y;
            if (quadro >= 300 && std::abs(y - 2850) > desvio) desvio = std::abs(y - 2850);
            char linha[40];
            snprintf(linha, sizeof linha, "%d:%d,%d ", quadro, prop(caixa, FISICA_CORPO_X), y);
            rastro += linha;
        }
        /* Floor top at 2900, box 100 tall: it may sink into the floor for a
         * substep on landing, never below it, and rests at 2850. */
        EXPECT_LT(maiorY, 2990) << rastro;
        EXPECT_LE(desvio, 10) << rastro;
        fisica_destruirCorpo(caixa);
        fisica_destruirCorpo(chao);
    }
}
