/*
 * Cancelled collisions: they detect without pushing. A box inside a
 * cancelled band stays put and the collision lasts until it leaves; a box
 * falls through one as if it were not there; a cancelled kinematic sweeper
 * passes through a resting box.
 */
#include "tests/physics/cena.h"
#include "core/engine.h"

using CanceladaTeste = Cena;

static void CANCELADA_cancelar(uint32_t) { fisica_colisao_mudarCancelada(fisica_colisaoDoEvento(), 'S'); }

/* Fully damped figures, so that what lands stays. */
static void CANCELADA_amortecer(const std::vector<uint32_t> &figuras) {
    for (uint32_t f : figuras) engine_propriedade_mudarValor(2, 2, FISICA_FIGURA_AMORTECIMENTO, f, 1000);
}

TEST_F(CanceladaTeste, CaixaDentroDeFaixaCanceladaNaoSeMexeEContinuaColidindo) {
    chao(0, 10000, 20000, 1000); /* top at 9500 */
    uint32_t caixaC = caixa(0, 9300, 400, 400, 1000);
    CANCELADA_amortecer(figuras);
    for (int i = 0; i < 30; i++) fisica_atualizar(17);
    int32_t x0 = prop(caixaC, FISICA_CORPO_X), y0 = prop(caixaC, FISICA_CORPO_Y);
    ASSERT_NEAR(9300, y0, 10) << "settled";

    /* A band over the ground, as thick as the box is tall and a half more. */
    uint32_t faixa = chao(0, 9200, 4000, 600);
    fisica_tratarColisoes(gravador(), faixa, "a");
    acaoNoAviso = CANCELADA_cancelar;
    for (int i = 0; i < 120; i++) fisica_atualizar(17);
    /* A resting box creeps by a few tenths; a solid band would throw it out (hundreds). */
    EXPECT_NEAR(x0, prop(caixaC, FISICA_CORPO_X), 20);
    EXPECT_NEAR(y0, prop(caixaC, FISICA_CORPO_Y), 20);
    ASSERT_EQ(1u, avisos.size());
    EXPECT_EQ('S', avisos[0].iniciando);
    uint32_t n = avisos[0].colisao;
    _fisica_colisao *r = FISICA_colisao(n);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ('S', r->cancelada);
    EXPECT_LE(fisicaTempo - r->ultimoContato, 17u);

    /* The band leaves: the end comes on the first update more than 40 ms later. */
    mudar(faixa, FISICA_CORPO_Y, -50000);
    avisos.clear();
    int fimEm = -1;
    for (int i = 0; i < 20 && avisos.empty(); i++) {
        uint32_t ultimo = r->ultimoContato;
        fisica_atualizar(10);
        if (!avisos.empty()) fimEm = (int)(fisicaTempo - ultimo);
    }
    ASSERT_EQ(1u, avisos.size());
    EXPECT_EQ('S', avisos[0].terminando);
    EXPECT_EQ(n, avisos[0].colisao);
    EXPECT_GT(fimEm, 40);
    EXPECT_LE(fimEm, 50);
}

TEST_F(CanceladaTeste, CaixaCaiAtravesDeFaixaCanceladaComoSeNadaHouvesse) {
    uint32_t livre = caixa(50000, 0, 400, 400, 1000);
    uint32_t atravessa = caixa(0, 0, 400, 400, 1000);
    uint32_t faixa = chao(0, 1500, 4000, 200);
    fisica_tratarColisoes(gravador(), faixa, "a");
    acaoNoAviso = CANCELADA_cancelar;
    for (int i = 0; i < 60; i++) fisica_atualizar(17);
    ASSERT_GT(prop(atravessa, FISICA_CORPO_Y), 3000); /* well past the band */
    EXPECT_EQ(prop(livre, FISICA_CORPO_Y), prop(atravessa, FISICA_CORPO_Y));
    EXPECT_EQ(prop(livre, FISICA_CORPO_VELOCIDADE_Y), prop(atravessa, FISICA_CORPO_VELOCIDADE_Y));
    EXPECT_EQ(0, prop(atravessa, FISICA_CORPO_VELOCIDADE_X));
    EXPECT_EQ(0, prop(atravessa, FISICA_CORPO_X));
    /* Begins, maybe a change as the normal turns past the middle, ends. */
    ASSERT_GE(avisos.size(), 2u);
    EXPECT_EQ('S', avisos.front().iniciando);
    EXPECT_EQ('S', avisos.back().terminando);
    for (size_t i = 1; i + 1 < avisos.size(); i++) EXPECT_EQ('N', avisos[i].iniciando);
    for (const Aviso &a : avisos) EXPECT_EQ(avisos[0].colisao, a.colisao);
}

TEST_F(CanceladaTeste, VarredorCanceladoAtravessaCaixaParada) {
    struct { bool cancelar; bool empurra; } casos[] = {{false, true}, {true, false}};
    for (auto k : casos) {
        SCOPED_TRACE(k.cancelar);
        int32_t ox = k.cancelar ? 100000 : 0;
        chao(ox, 10000, 20000, 1000);
        uint32_t caixaC = caixa(ox, 9300, 400, 400, 1000);
        CANCELADA_amortecer(figuras);
        for (int i = 0; i < 30; i++) fisica_atualizar(17);
        int32_t x0 = prop(caixaC, FISICA_CORPO_X);

        uint32_t varredor = chao(ox - 3000, 9300, 200, 200), e = gravador();
        fisica_tratarColisoes(e, varredor, "a");
        avisos.clear();
        if (k.cancelar) acaoNoAviso = CANCELADA_cancelar;
        for (int i = 1; i <= 60; i++) {
            mudar(varredor, FISICA_CORPO_X, ox - 3000 + i * 100);
            fisica_atualizar(17);
        }
        ASSERT_FALSE(avisos.empty());
        EXPECT_EQ('S', avisos[0].iniciando);
        int32_t dx = prop(caixaC, FISICA_CORPO_X) - x0;
        if (k.empurra) EXPECT_GT(dx, 1000);
        else EXPECT_NEAR(0, dx, 20);
        fisica_pararDeTratarColisoes(e, varredor);
    }
}
