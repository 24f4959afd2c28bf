/*
 * Figures: constructors and their refusals, material properties, where
 * attachments sit in the compound, the two mass rules, and detaching.
 */
#include <cmath>

#include "tests/physics/cena.h"
#include "core/engine.h"

using FiguraTeste = Cena;

// Returns the origin of child k in the body's compound shape. It assumes the shape is compound and
// that k is in range.
static btVector3 FIGURA_filho(uint32_t body, int k) {
    btCompoundShape *c = (btCompoundShape *)fisica_corpo(body)->corpo->getCollisionShape();
    return c->getChildTransform(k).getOrigin();
}
static int FIGURA_filhos(uint32_t body) {
    return ((btCompoundShape *)fisica_corpo(body)->corpo->getCollisionShape())->getNumChildShapes();
}
// Figure counterparts of prop and mudar, going through the engine's property calls with the
// arguments these tests use for figures.
static int32_t FIGURA_prop(uint32_t f, uint32_t p) { return engine_propriedade_pegarValor(2, 2, p, f, nullptr); }
static const char *FIGURA_mudar(uint32_t f, uint32_t p, int32_t v) { return engine_propriedade_mudarValor(2, 2, p, f, v); }

// A zero or negative width or height makes the rectangle constructor return 0. A zero-radius
// circle instead returns UINT32_MAX, and the test pins both failure values.
TEST_F(FiguraTeste, TamanhosInvalidosRecusados) {
    struct { int32_t w, h; } casos[] = {{0, 10}, {10, -1}, {-5, -5}, {10, 0}};
    for (auto k : casos) EXPECT_EQ(0u, fisica_criarRetangulo(k.w, k.h)) << k.w << "x" << k.h;
    EXPECT_EQ(UINT32_MAX, fisica_criarCirculo(0));
}

// The defaults are density 1000, friction 500 and damping 500. Cases run in order on one figure,
// so each lida is the last accepted value, not the refused one.
TEST_F(FiguraTeste, MaterialPadraoEFaixas) {
    uint32_t f = retangulo(10, 10);
    EXPECT_EQ(1000, FIGURA_prop(f, FISICA_FIGURA_DENSIDADE));
    EXPECT_EQ(500, FIGURA_prop(f, FISICA_FIGURA_ATRITO));
    EXPECT_EQ(500, FIGURA_prop(f, FISICA_FIGURA_AMORTECIMENTO));
    struct { uint32_t p; int32_t v; const char *msg; int32_t lida; } casos[] = {
        {FISICA_FIGURA_AMORTECIMENTO, 1000, nullptr, 1000},
        {FISICA_FIGURA_AMORTECIMENTO, 1001, "Amortecimento fora da faixa de 0 a 100%", 1000},
        {FISICA_FIGURA_AMORTECIMENTO, -1, "Amortecimento fora da faixa de 0 a 100%", 1000},
        {FISICA_FIGURA_AMORTECIMENTO, 0, nullptr, 0},
        {FISICA_FIGURA_ATRITO, 0, nullptr, 0},
        {FISICA_FIGURA_ATRITO, -1, "Atrito negativo", 0},
        {FISICA_FIGURA_DENSIDADE, -5, "Densidade negativa", 1000},
        {FISICA_FIGURA_DENSIDADE, 1000, nullptr, 1000},
    };
    for (auto k : casos) {
        SCOPED_TRACE(k.v);
        const char *e = FIGURA_mudar(f, k.p, k.v);
        if (k.msg) EXPECT_STREQ(k.msg, e); else EXPECT_EQ(nullptr, e);
        EXPECT_EQ(k.lida, FIGURA_prop(f, k.p));
    }
    // Properties 1 to 3 on an unknown figure are all refused, and all read 0.
    for (uint32_t p = 1; p <= 3; p++) {
        EXPECT_STREQ("Figura invalida", FIGURA_mudar(999999, p, 1));
        EXPECT_EQ(0, FIGURA_prop(999999, p));
    }
}

// The offset places the figure's top-left bound, and the child origin is its centre in world
// tenths. Circle radius 50 at (0, 0) gives (5, 5); rectangle 100 × 40 at (-50, -20) gives (0, 0).
TEST_F(FiguraTeste, AnexoCentradoPelosLimites) {
    uint32_t c = corpo(0, 0);
    ASSERT_EQ(nullptr, fisica_anexarFigura(c, circulo(50), 0, 0));
    ASSERT_EQ(nullptr, fisica_anexarFigura(c, retangulo(100, 40), -50, -20));
    btVector3 a = FIGURA_filho(c, 0), b = FIGURA_filho(c, 1);
    EXPECT_FLOAT_EQ(5.0f, a.x());
    EXPECT_FLOAT_EQ(5.0f, a.y());
    EXPECT_NEAR(0.0f, b.x(), 1e-6);
    EXPECT_NEAR(0.0f, b.y(), 1e-6);
}

// A polygon sits at its offset, (50, 30) giving (5, 3), whether it is placed with no points, after
// points are added, or under a body X scale of 2000 (x becomes 10). It stays a single child
// throughout.
TEST_F(FiguraTeste, PoligonoNoMesmoLugarNasTresColocacoes) {
    uint32_t c = corpo(0, 0);
    uint32_t p = fisica_criarPoligono();
    ASSERT_NE(0u, p);
    // Created without a helper, so it is added to figuras by hand like the helpers' figures.
    figuras.push_back(p);
    ASSERT_EQ(nullptr, fisica_anexarFigura(c, p, 50, 30));
    EXPECT_FLOAT_EQ(5.0f, FIGURA_filho(c, 0).x());
    EXPECT_FLOAT_EQ(3.0f, FIGURA_filho(c, 0).y());
    EXPECT_EQ(nullptr, fisica_poligono_adicionarPonto(p, 100, 0));
    EXPECT_EQ(nullptr, fisica_poligono_adicionarPonto(p, 0, 100));
    ASSERT_EQ(1, FIGURA_filhos(c));
    EXPECT_FLOAT_EQ(5.0f, FIGURA_filho(c, 0).x());
    EXPECT_FLOAT_EQ(3.0f, FIGURA_filho(c, 0).y());
    mudar(c, FISICA_CORPO_ESCALA_X, 2000);
    EXPECT_FLOAT_EQ(10.0f, FIGURA_filho(c, 0).x());
    EXPECT_FLOAT_EQ(3.0f, FIGURA_filho(c, 0).y());

    // Adding a point to a figure that is not a polygon, or to an unknown figure, is refused with
    // separate messages.
    EXPECT_STREQ("Figura nao e poligono", fisica_poligono_adicionarPonto(retangulo(5, 5), 1, 1));
    EXPECT_STREQ("Figura invalida", fisica_poligono_adicionarPonto(999999, 1, 1));
}

// A line becomes four hull points in world tenths. For (100, 200)–(300, 250), the ends (10, 20)
// and (30, 25) are pushed one unit outward along x and spread one unit each way in y. For vertical
// or single-point lines the roles of x and y swap.
TEST_F(FiguraTeste, PontosDaLinha) {
    struct { int32_t x1, y1, x2, y2; float p[4][2]; } casos[] = {
        {100, 200, 300, 250, {{9, 21}, {9, 19}, {31, 24}, {31, 26}}},
        {300, 250, 100, 200, {{31, 24}, {31, 26}, {9, 21}, {9, 19}}},
        {10, 5, 11, 5, {{0, 1.5f}, {0, -0.5f}, {2.1f, -0.5f}, {2.1f, 1.5f}}},
        /* Same x: a vertical bar two units wide, never NaN. */
        {50, 0, 50, 100, {{6, -1}, {6, 1}, {4, 11}, {4, 9}}},
        {50, 20, 50, 20, {{6, 1}, {6, 3}, {4, 3}, {4, 1}}},
    };
    for (auto k : casos) {
        SCOPED_TRACE(k.x1 * 1000 + k.x2);
        uint32_t f = fisica_criarLinha(k.x1, k.y1, k.x2, k.y2);
        ASSERT_NE(0u, f);
        figuras.push_back(f);
        // The cast assumes a line figure's shape is a convex hull.
        btConvexHullShape *h = (btConvexHullShape *)FISICA_figura(f)->forma;
        ASSERT_EQ(4, h->getNumPoints());
        for (int i = 0; i < 4; i++) {
            EXPECT_NEAR(k.p[i][0], h->getUnscaledPoints()[i].x(), 1e-5);
            EXPECT_NEAR(k.p[i][1], h->getUnscaledPoints()[i].y(), 1e-5);
            EXPECT_EQ(0, h->getUnscaledPoints()[i].z());
        }
    }
}

TEST_F(FiguraTeste, RegrasDeMassa) {
    uint32_t c = corpo(0, 0);
    uint32_t r = retangulo(100, 40);
    /* Bounding radius of 10 × 4 × 10 is 7.35: + 7 × 1000. */
    ASSERT_EQ(nullptr, fisica_anexarFigura(c, r, 0, 0));
    EXPECT_EQ(7000, prop(c, FISICA_CORPO_MASSA));
    EXPECT_EQ(0, fisica_corpo(c)->corpo->getInvMass()); /* kinematic: only remembered */
    /* Circle of radius 5: box 10 × 10 × 10, radius 8.66: + 8 × 1000. */
    ASSERT_EQ(nullptr, fisica_anexarFigura(c, circulo(50), 0, 0));
    EXPECT_EQ(15000, prop(c, FISICA_CORPO_MASSA));
    /* Density change: area 10 × 4 × 100 = 4000 per unit of change. */
    EXPECT_EQ(nullptr, FIGURA_mudar(r, FISICA_FIGURA_DENSIDADE, 1002));
    // Density 1000 to 1002 adds the area times the change: 4000 × 2 = 8000.
    EXPECT_EQ(15000 + 8000, prop(c, FISICA_CORPO_MASSA));
    // Writing the same density again adds nothing, since only the difference from the current
    // density counts.
    EXPECT_EQ(nullptr, FIGURA_mudar(r, FISICA_FIGURA_DENSIDADE, 1002));
    EXPECT_EQ(23000, prop(c, FISICA_CORPO_MASSA));
    mudar(c, FISICA_CORPO_DINAMICO, 'S');
    // 23000 thousandths is mass 23, so the inverse mass is 1/23.
    EXPECT_FLOAT_EQ(1.0f / 23.0f, fisica_corpo(c)->corpo->getInvMass());
    /* Density change reaches every body carrying the figure. */
    uint32_t d = corpo(0, 0);
    fisica_anexarFigura(d, r, 0, 0);
    // At attach, the whole bounding radius is multiplied by the current density: 7 × 1002 = 7014.
    EXPECT_EQ(7014, prop(d, FISICA_CORPO_MASSA));
    EXPECT_EQ(nullptr, FIGURA_mudar(r, FISICA_FIGURA_DENSIDADE, 1000));
    EXPECT_EQ(23000 - 8000, prop(c, FISICA_CORPO_MASSA));
    // Returning to density 1000 takes 8000 off each carrier, taking d below zero to -986.
    EXPECT_EQ(7014 - 8000, prop(d, FISICA_CORPO_MASSA));
}

// Detaching from a leaves b's attachment. The same missing body or figure gets different messages
// from remove and from attach.
TEST_F(FiguraTeste, AnexarEmDoisCorposERemover) {
    uint32_t a = corpo(0, 0), b = corpo(1000, 0);
    uint32_t f = retangulo(10, 10);
    ASSERT_EQ(nullptr, fisica_anexarFigura(a, f, 0, 0));
    ASSERT_EQ(nullptr, fisica_anexarFigura(b, f, 0, 0));
    EXPECT_EQ(nullptr, fisica_removerFiguraAnexada(a, f));
    EXPECT_EQ(0, FIGURA_filhos(a));
    EXPECT_EQ(1, FIGURA_filhos(b));
    EXPECT_STREQ("Figura anexada invalida", fisica_removerFiguraAnexada(a, f));
    EXPECT_STREQ("Entidade invalida", fisica_removerFiguraAnexada(999999, f));
    EXPECT_STREQ("Figura invalida", fisica_removerFiguraAnexada(a, 999999));
    EXPECT_STREQ("Corpo nao encontrado", fisica_anexarFigura(999999, f, 0, 0));
    EXPECT_STREQ("Figura nao encontrada", fisica_anexarFigura(a, 999999, 0, 0));
}

// f comes straight from the constructor, so it is not in figuras, and it is attached twice to b.
// Destroying it clears every attachment on both bodies. b is then destroyed here and popped from
// corpos.
TEST_F(FiguraTeste, DestruirFiguraAnexadaSoltaDeTodos) {
    uint32_t a = corpo(0, 0), b = corpo(1000, 0);
    uint32_t f = fisica_criarRetangulo(10, 10);
    fisica_anexarFigura(a, f, 0, 0);
    fisica_anexarFigura(b, f, 0, 0);
    fisica_anexarFigura(b, f, 20, 0);
    EXPECT_EQ(nullptr, fisica_destruirFigura(f));
    EXPECT_EQ(0, FIGURA_filhos(a));
    EXPECT_EQ(0, FIGURA_filhos(b));
    EXPECT_STREQ("Figura invalida", fisica_destruirFigura(f));
    fisica_atualizar(17);
    EXPECT_EQ(nullptr, fisica_destruirCorpo(b));
    corpos.pop_back();
}

// Destroying a body drops its entry from the figure's attachment list, so only b's remains.
// Removing from a then reports an invalid entity.
TEST_F(FiguraTeste, DestruirCorpoSoltaSuasFiguras) {
    uint32_t a = corpo(0, 0), b = corpo(0, 0);
    uint32_t f = retangulo(10, 10);
    fisica_anexarFigura(a, f, 0, 0);
    fisica_anexarFigura(b, f, 0, 0);
    EXPECT_EQ(nullptr, fisica_destruirCorpo(a));
    EXPECT_EQ(1u, engine_vetorPonteiro_pegarTamanho(2, FISICA_figura(f)->anexos));
    EXPECT_STREQ("Entidade invalida", fisica_removerFiguraAnexada(a, f));
    EXPECT_EQ(nullptr, fisica_removerFiguraAnexada(b, f));
}

TEST_F(FiguraTeste, ConfiguracaoDeFiguraDesconhecida) {
    EXPECT_EQ(0u, fisica_aplicarConfigFigura(fisica_configurarFigura(), 999999));
}

// The configuration is due at 100 on the physics clock. At 50 it has not applied; after five more
// steps of 20 (150 in all) it has. It can be cancelled only once.
TEST_F(FiguraTeste, ConfiguracaoDeFiguraMudaMaterialNoRelogioDaFisica) {
    uint32_t f = retangulo(10, 10);
    uint32_t cfg = fisica_configurarFigura();
    ASSERT_NE(0u, cfg);
    EXPECT_EQ(nullptr, fisica_configFigura_passarTempo(cfg, 100));
    ASSERT_EQ(nullptr, engine_config_mudarPropriedadeDiscreta(2, 2, cfg, FISICA_FIGURA_ATRITO, 900));
    uint32_t aplicada = fisica_aplicarConfigFigura(cfg, f);
    ASSERT_NE(0u, aplicada);
    fisica_atualizar(50);
    EXPECT_EQ(500, FIGURA_prop(f, FISICA_FIGURA_ATRITO)); /* not due yet */
    for (int i = 0; i < 5; i++) fisica_atualizar(20);
    EXPECT_EQ(900, FIGURA_prop(f, FISICA_FIGURA_ATRITO));
    EXPECT_EQ(nullptr, fisica_cancelarConfigFigura(aplicada));
    EXPECT_NE(nullptr, fisica_cancelarConfigFigura(aplicada)); /* already gone */
}
