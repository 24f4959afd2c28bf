/*
 * Fast bodies against thin figures: a small box dropped from five tiles
 * high lands on what is under it instead of passing through, and a
 * cancelled band it crosses within one substep still reports the crossing.
 */
#include "tests/physics/cena.h"
#include <algorithm>
#include <vector>

#include "core/engine.h"

/* Cancels every collision that begins, like the game's sensors. */
static void CONTINUA_cancelar(uint32_t) {
    if (fisica_iniciandoColisao() == 'S') fisica_colisao_mudarCancelada(fisica_colisaoDoEvento(), 'S');
    acaoNoAviso = CONTINUA_cancelar;
}

class ContinuaTeste : public Cena {
protected:
    /* Undamped: falling 3500 units it reaches about 2600 units per second,
     * 44 per substep, more than the box is tall. */
    uint32_t caixaRapida(int32_t x, int32_t y, int32_t lado) {
        uint32_t c = caixa(x, y, lado, lado, 1000);
        mudar(c, FISICA_CORPO_DIFICULDADE_MOV, 0);
        mudar(c, FISICA_CORPO_PODE_RODAR, 'N');
        return c;
    }
};

TEST_F(ContinuaTeste, CaixaPequenaCaindoDeCincoBlocosPousaEmCima) {
    /* Thickness of what is below, the box's side, its scale; every case
     * dropped from four heights a fraction of a substep's travel apart, so
     * that some drop meets the surface at the worst moment. */
    struct { int32_t espessura, lado, escala; } casos[] = {
        {7000, 100, 1000}, {2000, 100, 1000}, {2000, 60, 1000}, {200, 100, 1000}, {200, 400, 250},
    };
    struct Queda { int32_t x, meio; uint32_t caixa; };
    std::vector<Queda> quedas;
    int32_t ox = 0;
    for (auto k : casos)
        for (int32_t alto = 0; alto < 400; alto += 130) {
            ox += 100000;
            chao(ox, 35000 + k.espessura / 2, 20000, k.espessura); /* top at y 35000 */
            uint32_t c = caixaRapida(ox, -alto, k.lado);
            if (k.escala != 1000) {
                mudar(c, FISICA_CORPO_ESCALA_X, k.escala);
                mudar(c, FISICA_CORPO_ESCALA_Y, k.escala);
            }
            quedas.push_back({ox, k.lado * k.escala / 1000 / 2, c});
        }
    for (uint32_t f : figuras) engine_propriedade_mudarValor(2, 2, FISICA_FIGURA_AMORTECIMENTO, f, 1000);
    int32_t vMax = 0;
    for (int i = 0; i < 240; i++) {
        fisica_atualizar(17);
        vMax = std::max(vMax, prop(quedas[0].caixa, FISICA_CORPO_VELOCIDADE_Y));
    }
    EXPECT_GT(vMax, 24000); /* it did fall fast */
    for (size_t i = 0; i < quedas.size(); i++) {
        SCOPED_TRACE(testing::Message() << "case " << i / 4 << ", height " << i % 4);
        const Queda &q = quedas[i];
        EXPECT_NEAR(35000 - q.meio, prop(q.caixa, FISICA_CORPO_Y), 20);
        EXPECT_NEAR(q.x, prop(q.caixa, FISICA_CORPO_X), 20);
        EXPECT_NEAR(0, prop(q.caixa, FISICA_CORPO_VELOCIDADE_Y), 50);
    }
}

TEST_F(ContinuaTeste, FaixaCanceladaAtravessadaNumSubpassoAindaComecaETermina) {
    /* 40 units per substep against a 20-unit band and a 10-unit box: most
     * drops see box and band apart on both sides of the crossing. */
    struct Queda { int32_t x; uint32_t caixa, faixa, gravador; };
    std::vector<Queda> quedas;
    for (int32_t alto = 0; alto < 400; alto += 50) {
        int32_t x = 200000 + alto * 1000;
        chao(x, 35000 + 3500, 20000, 7000);
        uint32_t faixa = chao(x, 30000 - 100, 4000, 200), e = gravador();
        fisica_tratarColisoes(e, faixa, "a");
        quedas.push_back({x, caixaRapida(x, -alto, 100), faixa, e});
    }
    for (uint32_t f : figuras) engine_propriedade_mudarValor(2, 2, FISICA_FIGURA_AMORTECIMENTO, f, 1000);
    acaoNoAviso = CONTINUA_cancelar;
    for (int i = 0; i < 240; i++) fisica_atualizar(17);
    for (size_t i = 0; i < quedas.size(); i++) {
        SCOPED_TRACE(testing::Message() << "height " << i);
        const Queda &q = quedas[i];
        std::vector<Aviso> meus;
        for (const Aviso &a : avisos)
            if (a.entidade == q.gravador) meus.push_back(a);
        EXPECT_GE(meus.size(), 2u);
        if (meus.size() < 2) continue;
        EXPECT_EQ('S', meus.front().iniciando);
        EXPECT_EQ('S', meus.back().terminando);
        EXPECT_EQ('S', meus.back().cancelada);
        EXPECT_EQ(q.faixa, meus.front().primeiro + meus.front().segundo - q.caixa);
        /* Through the band, onto the floor. */
        EXPECT_NEAR(35000 - 50, prop(q.caixa, FISICA_CORPO_Y), 20);
        EXPECT_NEAR(q.x, prop(q.caixa, FISICA_CORPO_X), 20);
    }
}
