/*
 * Collisions: events from a real drop, the record as seen from each body,
 * change events, the ending pass, cancelled collisions' events, and
 * entity functions that create and destroy things inside the step.
 */
#include <cmath>

#include "tests/physics/cena.h"
#include "core/engine.h"
#include "entities/entidades.h"

using ColisaoTeste = Cena;

// Joins the recorded function names in call order, e.g. four calls give "dcba".
static std::string COLISAO_ordem() {
    std::string s;
    for (const Aviso &a : avisos) s += a.funcao;
    return s;
}

/* Steps 17 ms frames until something was recorded, at most n frames. */
static int COLISAO_ate(int n) {
    // Returns the 1-based frame at which avisos first became non-empty, or -1. Callers must start
    // with avisos empty, or this returns 1 at once.
    for (int i = 1; i <= n; i++) {
        fisica_atualizar(17);
        if (!avisos.empty()) return i;
    }
    return -1;
}

TEST_F(ColisaoTeste, CaixaNoChaoComecaETerminaUmaVez) {
    uint32_t chaoC = chao(0, 1000, 2000, 100);
    uint32_t caixaC = caixa(0, 0, 100, 100, 1000);
    /* Fully damped figures: the box lands and stays instead of bouncing. */
    for (uint32_t f : figuras) engine_propriedade_mudarValor(2, 2, FISICA_FIGURA_AMORTECIMENTO, f, 1000);
    // Each body gets two functions from its own recorder entity, so the order of all four calls
    // shows both the body order and the registration order.
    uint32_t e1 = gravador(), e2 = gravador();
    fisica_tratarColisoes(e1, caixaC, "a");
    fisica_tratarColisoes(e1, caixaC, "b");
    fisica_tratarColisoes(e2, chaoC, "c");
    fisica_tratarColisoes(e2, chaoC, "d");

    ASSERT_GT(COLISAO_ate(120), 0);
    /* First body (the smaller number) first, newest registration first. */
    ASSERT_EQ("dcba", COLISAO_ordem());
    // All four calls report one shared collision record.
    uint32_t n = avisos[0].colisao;
    for (const Aviso &a : avisos) {
        EXPECT_EQ(n, a.colisao);
        EXPECT_EQ('S', a.iniciando);
        EXPECT_EQ('N', a.terminando);
        EXPECT_EQ(chaoC, a.primeiro);
        EXPECT_EQ(caixaC, a.segundo);
    }
    EXPECT_EQ(e2, avisos[0].entidade);
    EXPECT_EQ(e1, avisos[3].entidade);
    _fisica_colisao *r = FISICA_colisao(n);
    ASSERT_NE(nullptr, r);
    // On the begin event the last notified angle equals the current angle, the reference that
    // change events are later measured against.
    EXPECT_EQ(r->angulo, r->anguloAvisado);
    /* The floor sees the box above it (up is -y on screen). */
    EXPECT_NEAR(2700, fisica_colisao_pegarAngulo(n, chaoC), 5);
    EXPECT_NEAR(900, fisica_colisao_pegarAngulo(n, caixaC), 5);

    /* Resting: contacts go on, no more events. */
    avisos.clear();
    for (int i = 0; i < 30; i++) fisica_atualizar(17);
    EXPECT_TRUE(avisos.empty()) << COLISAO_ordem();
    EXPECT_EQ(chaoC, fisica_colisao_pegarPrimeiroCorpo(n));

    /* Lifted away: ends on the first update more than 40 ms after the last contact. */
    mudar(caixaC, FISICA_CORPO_DINAMICO, 'N');
    mudar(caixaC, FISICA_CORPO_Y, -5000);
    int fimEm = -1;
    for (int i = 0; i < 20 && avisos.empty(); i++) {
        // ultimoContato and fisicaTempo are sampled before each 10 ms step, so the step that ends
        // the collision can be checked against both.
        uint32_t ultimo = r->ultimoContato, antes = fisicaTempo;
        fisica_atualizar(10);
        if (!avisos.empty()) {
            fimEm = (int)(fisicaTempo - ultimo);
            // The update before the end began no more than 40 ms after the last contact, so the
            // end falls on the first update that passes 40.
            EXPECT_LE((int)(antes - ultimo), 40);
        }
    }
    EXPECT_GT(fimEm, 40);
    ASSERT_EQ("dcba", COLISAO_ordem());
    for (const Aviso &a : avisos) {
        EXPECT_EQ(n, a.colisao);
        EXPECT_EQ('N', a.iniciando);
        EXPECT_EQ('S', a.terminando);
        EXPECT_EQ(chaoC, a.primeiro); /* still readable inside the event */
    }
    // Once delivery is over, the ending flag reads 'N' and the record is gone: its first body
    // reads 0.
    EXPECT_EQ('N', fisica_terminandoColisao());
    EXPECT_EQ(0u, fisica_colisao_pegarPrimeiroCorpo(n));
}

/* Friction of the contact points between two rigid bodies after a step. */
static std::vector<float> COLISAO_atritos(uint32_t a, uint32_t b) {
    // Scans every manifold of the dispatcher and matches the pair in either order; the result is
    // empty when the pair has no manifold or no contact points.
    std::vector<float> atritos;
    const btCollisionObject *ra = fisica_corpo(a)->corpo, *rb = fisica_corpo(b)->corpo;
    for (int i = 0; i < fisicaDispatcher->getNumManifolds(); i++) {
        btPersistentManifold *m = fisicaDispatcher->getManifoldByIndexInternal(i);
        bool par = (m->getBody0() == ra && m->getBody1() == rb) || (m->getBody0() == rb && m->getBody1() == ra);
        for (int k = 0; par && k < m->getNumContacts(); k++) atritos.push_back(m->getContactPoint(k).m_combinedFriction);
    }
    return atritos;
}

static void COLISAO_cancelar(uint32_t) { fisica_colisao_mudarCancelada(fisica_colisaoDoEvento(), 'S'); }

/* Cancelled, no contact point of the pair reaches the solver: the box is not
 * held up and no material is given; the events go on. */
TEST_F(ColisaoTeste, CanceladaMantemEventosMasNaoSustenta) {
    // The second case sits at x = 50000, away from the first case's bodies, which stay in the
    // world until TearDown.
    struct { bool cancelar; int32_t x; } casos[] = {{false, 0}, {true, 50000}};
    for (auto k : casos) {
        SCOPED_TRACE(k.cancelar);
        avisos.clear();
        uint32_t chaoC = chao(k.x, 1000, 2000, 100);
        uint32_t caixaC = caixa(k.x, 800, 100, 100, 1000);
        // figuras grows floor first, then box, so the last two entries are the box's and the
        // floor's rectangles; 900 here is checked as a combined friction of 0.9 below.
        engine_propriedade_mudarValor(2, 2, FISICA_FIGURA_ATRITO, figuras[figuras.size() - 1], 900);
        engine_propriedade_mudarValor(2, 2, FISICA_FIGURA_ATRITO, figuras[figuras.size() - 2], 900);
        for (uint32_t f : figuras) engine_propriedade_mudarValor(2, 2, FISICA_FIGURA_AMORTECIMENTO, f, 1000);
        fisica_tratarColisoes(gravador(), caixaC, "a");
        if (k.cancelar) acaoNoAviso = COLISAO_cancelar;
        ASSERT_GT(COLISAO_ate(60), 0);
        uint32_t n = avisos[0].colisao;
        EXPECT_EQ(k.cancelar ? 'S' : 'N', fisica_colisao_pegarCancelada(n));
        // One more step after the event, so the manifolds read below reflect the cancelled mark.
        fisica_atualizar(17);
        std::vector<float> atritos = COLISAO_atritos(chaoC, caixaC);
        EXPECT_EQ(k.cancelar, atritos.empty());
        for (float a : atritos) EXPECT_NEAR(0.9f, a, 1e-5);
        for (int i = 0; i < 3; i++) fisica_atualizar(17);
        /* Held, the box rests with its centre at 900; not held, it keeps falling into the floor. */
        if (k.cancelar) {
            // The floor top is 1000 - 50 = 950 and the box is 100 tall, so a held box rests at
            // 900; not held, it is past 910 and still moving down faster than 500.
            EXPECT_GT(prop(caixaC, FISICA_CORPO_VELOCIDADE_Y), 500);
            EXPECT_GT(prop(caixaC, FISICA_CORPO_Y), 910);
        } else {
            EXPECT_NEAR(0, prop(caixaC, FISICA_CORPO_VELOCIDADE_Y), 50);
            EXPECT_NEAR(900, prop(caixaC, FISICA_CORPO_Y), 10);
        }

        /* Lifted away, it still ends, and stays as it was marked. */
        avisos.clear();
        mudar(caixaC, FISICA_CORPO_DINAMICO, 'N');
        mudar(caixaC, FISICA_CORPO_Y, -5000);
        // Ten 17 ms frames is 170 ms, well beyond the 40 ms an end needs.
        for (int i = 0; i < 10 && avisos.empty(); i++) fisica_atualizar(17);
        ASSERT_EQ(1u, avisos.size());
        EXPECT_EQ('S', avisos[0].terminando);
        EXPECT_EQ(n, avisos[0].colisao);
        EXPECT_EQ(k.cancelar ? 'S' : 'N', avisos[0].cancelada);
        EXPECT_EQ(0u, fisica_colisao_pegarPrimeiroCorpo(n));
    }
}

/* Calls the contact callback the way the library does, with compound wrappers. */
struct Contato {
    uint32_t corpo0, corpo1;
    float nx, ny, distancia;
};
// Builds wrappers with no parent and part and index 0, plus one manifold point with the given
// normal and distance. The local points (1,2) for A and (-3,-4) for B differ so a test can tell
// which body got which point. The callback is then called directly, outside any step.
static void COLISAO_contato(const Contato &k) {
    btRigidBody *r0 = fisica_corpo(k.corpo0)->corpo, *r1 = fisica_corpo(k.corpo1)->corpo;
    btCollisionObjectWrapper w0(nullptr, r0->getCollisionShape(), r0, r0->getWorldTransform(), 0, 0);
    btCollisionObjectWrapper w1(nullptr, r1->getCollisionShape(), r1, r1->getWorldTransform(), 0, 0);
    btManifoldPoint cp(btVector3(0, 0, 0), btVector3(0, 0, 0), btVector3(k.nx, k.ny, 0), k.distancia);
    cp.m_localPointA = btVector3(1, 2, 0);
    cp.m_localPointB = btVector3(-3, -4, 0);
    FISICA_contatoAdicionado(cp, &w0, 0, 0, &w1, 0, 0);
}

/* Library normal for a direction d from the first body to the second, not swapped. */
static Contato COLISAO_direcao(uint32_t a, uint32_t b, float graus) {
    // Converts degrees to radians and negates the direction: 0° gives the normal (-1, 0). The
    // distance -0.5 is a slight overlap.
    float r = graus * 3.14159265f / 180.0f;
    return {a, b, -cosf(r), -sinf(r), -0.5f};
}

// Change events are measured against the last notified angle, not the last one seen. After 40°
// begins, 65° and 15° are each 25° away and stay silent while the reference stays 40°. 71.5° is
// 31.5° away and notifies; repeating it is silent; returning to 40° is 31.5° away again and
// notifies.
TEST_F(ColisaoTeste, MudancaDeMaisDeTrintaGraus) {
    uint32_t a = chao(0, 0, 10, 10), b = chao(5000, 0, 10, 10);
    fisica_tratarColisoes(gravador(), a, "a");
    fisica_tratarColisoes(gravador(), b, "b");
    COLISAO_contato(COLISAO_direcao(a, b, 40));
    ASSERT_EQ("ab", COLISAO_ordem());
    uint32_t n = avisos[0].colisao;
    struct { float graus; bool aviso; } casos[] = {
        {65, false}, {15, false}, {71.5f, true}, {71.5f, false}, {40, true}, {359, true}, {1, true},
    };
    for (auto k : casos) {
        SCOPED_TRACE(k.graus);
        avisos.clear();
        COLISAO_contato(COLISAO_direcao(a, b, k.graus));
        if (!k.aviso) {
            EXPECT_TRUE(avisos.empty());
            continue;
        }
        ASSERT_EQ("ab", COLISAO_ordem());
        for (const Aviso &v : avisos) {
            EXPECT_EQ(n, v.colisao);
            EXPECT_EQ('N', v.iniciando);
            EXPECT_EQ('N', v.terminando);
        }
        EXPECT_EQ(FISICA_colisao(n)->angulo, FISICA_colisao(n)->anguloAvisado);
    }
}

TEST_F(ColisaoTeste, RegistroVistoDeCadaCorpo) {
    uint32_t a = chao(0, 0, 10, 10), b = chao(5000, 0, 10, 10);
    uint32_t fa = figuras[0], fb = figuras[1];
    /* The library hands the larger body first: the record swaps them back. */
    COLISAO_contato({b, a, -0.6f, 0.8f, 5});
    uint32_t n = fisica_colisaoDoEvento();
    ASSERT_NE(0u, n);
    EXPECT_EQ(a, fisica_colisao_pegarPrimeiroCorpo(n));
    EXPECT_EQ(b, fisica_colisao_pegarSegundoCorpo(n));
    EXPECT_EQ(b, fisica_colisao_pegarOutroCorpo(n, a));
    EXPECT_EQ(a, fisica_colisao_pegarOutroCorpo(n, b));
    EXPECT_EQ(0u, fisica_colisao_pegarOutroCorpo(n, 77));
    EXPECT_EQ(fa, fisica_colisao_pegarFigura(n, a));
    EXPECT_EQ(fb, fisica_colisao_pegarFigura(n, b));
    /* a was library object 1: its point is local point B. */
    EXPECT_EQ(-3000, fisica_colisao_pegarX(n, a));
    EXPECT_EQ(-4000, fisica_colisao_pegarY(n, a));
    EXPECT_EQ(1000, fisica_colisao_pegarX(n, b));
    EXPECT_EQ(2000, fisica_colisao_pegarY(n, b));
    /* Swapped: d is the library normal (-0.6, 0.8) = 126.87 degrees. */
    EXPECT_EQ(1268, fisica_colisao_pegarAngulo(n, a));
    // b's angle is a's plus 180°: 1268 + 1800 = 3068. Its impact is a's negated.
    EXPECT_EQ(3068, fisica_colisao_pegarAngulo(n, b));
    EXPECT_EQ(-30, fisica_colisao_pegarImpactoX(n, a));
    EXPECT_EQ(40, fisica_colisao_pegarImpactoY(n, a));
    EXPECT_EQ(30, fisica_colisao_pegarImpactoX(n, b));
    EXPECT_EQ(-40, fisica_colisao_pegarImpactoY(n, b));

    // Body 0 matches either body. Figure 0 matches any figure of the given body, but body 0 with
    // figure 0 does not match, and neither does an unknown body or figure.
    struct { uint32_t b, f; char r; } figura[] = {
        {a, fa, 'S'}, {b, fb, 'S'}, {a, fb, 'N'}, {a, 0, 'S'}, {b, 0, 'S'},
        {0, fa, 'S'}, {0, fb, 'S'}, {77, 0, 'N'}, {0, 99999, 'N'}, {0, 0, 'N'},
    };
    for (auto k : figura) EXPECT_EQ(k.r, fisica_colisao_comFigura(n, k.b, k.f)) << k.b << " " << k.f;
    // 0 acts as a wildcard for either side, even 0 with 0. The same body twice, or a body not in
    // the collision, answers 'N'.
    struct { uint32_t x, y; char r; } entre[] = {
        {a, b, 'S'}, {b, a, 'S'}, {a, 0, 'S'}, {0, b, 'S'}, {0, 0, 'S'}, {a, a, 'N'}, {a, 77, 'N'}, {77, 0, 'N'},
    };
    for (auto k : entre) EXPECT_EQ(k.r, fisica_colisao_entreCorpos(n, k.x, k.y)) << k.x << " " << k.y;

    // n + 1000 names no record: getters return 0 or 'N', and changing the cancelled mark returns
    // an error message.
    uint32_t nada = n + 1000;
    EXPECT_EQ(0u, fisica_colisao_pegarPrimeiroCorpo(nada));
    EXPECT_EQ(0u, fisica_colisao_pegarSegundoCorpo(nada));
    EXPECT_EQ(0u, fisica_colisao_pegarFigura(nada, a));
    EXPECT_EQ(0, fisica_colisao_pegarAngulo(nada, a));
    EXPECT_EQ(0, fisica_colisao_pegarImpactoX(nada, a));
    EXPECT_EQ('N', fisica_colisao_pegarCancelada(nada));
    EXPECT_EQ('N', fisica_colisao_comFigura(nada, 0, 0));
    EXPECT_EQ('N', fisica_colisao_entreCorpos(nada, 0, 0));
    EXPECT_STREQ("Colisao invalida ao mudar cancelada", fisica_colisao_mudarCancelada(nada, 'S'));
}

// The three pairs are created in the order bc, ac, ab, all at the same time. After the 40 ms
// update none has ended yet. Then each 1 ms update ends exactly one, ordered by first body, then
// second: ab, ac, bc. Each end gives two calls because all three bodies use the same recorder.
TEST_F(ColisaoTeste, TerminaDepoisDeQuarentaUmaPorAtualizacao) {
    uint32_t a = chao(0, 0, 10, 10), b = chao(5000, 0, 10, 10), c = chao(10000, 0, 10, 10);
    uint32_t e = gravador();
    for (uint32_t k : {a, b, c}) fisica_tratarColisoes(e, k, "a");
    COLISAO_contato(COLISAO_direcao(b, c, 0));
    COLISAO_contato(COLISAO_direcao(a, c, 0));
    COLISAO_contato(COLISAO_direcao(a, b, 0));
    avisos.clear();
    fisica_atualizar(40);
    EXPECT_TRUE(avisos.empty());
    std::vector<std::pair<uint32_t, uint32_t>> fins;
    for (int i = 0; i < 3; i++) {
        avisos.clear();
        fisica_atualizar(1);
        ASSERT_EQ(2u, avisos.size()) << i;
        EXPECT_EQ('S', avisos[0].terminando);
        fins.push_back({avisos[0].primeiro, avisos[0].segundo});
    }
    std::vector<std::pair<uint32_t, uint32_t>> esperado = {{a, b}, {a, c}, {b, c}};
    EXPECT_EQ(esperado, fins);
    avisos.clear();
    // All three have ended, so a further update delivers nothing.
    fisica_atualizar(1);
    EXPECT_TRUE(avisos.empty());
}

TEST_F(ColisaoTeste, RegistrosParaETratar) {
    uint32_t a = chao(0, 0, 10, 10), b = chao(5000, 0, 10, 10);
    uint32_t e = gravador();
    fisica_tratarColisoes(e, a, "a");
    fisica_tratarColisoes(e, a, "b");
    // Stopping e on a removes only one of its two registrations: "b", the newer one, since only
    // "a" is still called.
    EXPECT_EQ(nullptr, fisica_pararDeTratarColisoes(e, a));
    COLISAO_contato(COLISAO_direcao(a, b, 0));
    EXPECT_EQ("a", COLISAO_ordem());
    EXPECT_STREQ("Evento invalido a ser cancelado", fisica_pararDeTratarColisoes(e + 1000, a));
    EXPECT_STREQ("Corpo invalido ao cancelar evento", fisica_pararDeTratarColisoes(e, 999999));
    EXPECT_STREQ("Corpo invalido ao tratar colisoes", fisica_tratarColisoes(e, 999999, "a"));
}

/* ---- entity functions changing the world inside the step ----------------- */

static uint32_t passoModelo = 0;
// Kept static because the hook only receives an entity number; the test sets them, and PASSO_mexer
// reads and fills them.
static uint32_t passoCaixa = 0, passoChao = 0, passoPoligono = 0, passoFiguraVelha = 0;
static uint32_t passoNovo = 0, passoFiguraNova = 0;

// Start function of the model: it uses the new entity's number as a body number, giving it a
// 30-radius circle offset by -30, mass 500, and making it dynamic.
static void *PASSO_inicio(uint32_t e) {
    uint32_t f = fisica_criarCirculo(30);
    fisica_anexarFigura(e, f, -30, -30);
    engine_propriedade_mudarValor(2, 1, FISICA_CORPO_MASSA, e, 500);
    engine_propriedade_mudarValor(2, 1, FISICA_CORPO_DINAMICO, e, 'S');
    return nullptr;
}

// Runs inside the step, as the assertion on fisicaPassando checks. It creates an entity and a
// figure and destroys a figure shared by two bodies. It also grows a polygon, rescales the box and
// changes its mass, then destroys the floor. The floor already counts as gone before the step
// returns.
static void PASSO_mexer(uint32_t) {
    ASSERT_EQ('S', fisicaPassando);
    // Created only on the hook's first run; the static keeps the model for any later run.
    if (!passoModelo) passoModelo = entidades_criarModelo(PASSO_inicio);
    passoNovo = entidades_criarEntidade(passoModelo, 3000, -2000);
    passoFiguraNova = fisica_criarRetangulo(30, 30);
    EXPECT_EQ(nullptr, fisica_anexarFigura(passoCaixa, passoFiguraNova, 50, 0));
    EXPECT_EQ(nullptr, fisica_destruirFigura(passoFiguraVelha));
    EXPECT_EQ(nullptr, fisica_poligono_adicionarPonto(passoPoligono, 0, 40));
    EXPECT_EQ(nullptr, engine_propriedade_mudarValor(2, 1, FISICA_CORPO_ESCALA_X, passoCaixa, 1500));
    EXPECT_EQ(nullptr, engine_propriedade_mudarValor(2, 1, FISICA_CORPO_MASSA, passoCaixa, 4000));
    EXPECT_EQ(nullptr, fisica_destruirCorpo(passoChao));
    EXPECT_EQ('N', fisica_existeCorpo(passoChao));
}

TEST_F(ColisaoTeste, FuncaoNoPassoCriaEDestroi) {
    passoChao = chao(0, 1000, 2000, 100);
    passoCaixa = caixa(0, 800, 100, 100, 1000);
    passoFiguraVelha = retangulo(20, 20);
    fisica_anexarFigura(passoCaixa, passoFiguraVelha, 0, 0);
    // The same 20×20 figure is attached to both bodies, so destroying it inside the step must
    // detach it from each.
    fisica_anexarFigura(passoChao, passoFiguraVelha, 0, 0);
    passoPoligono = fisica_criarPoligono();
    // The polygon is added to figuras by hand because it bypasses the retangulo helper that
    // records figures for TearDown.
    figuras.push_back(passoPoligono);
    fisica_poligono_adicionarPonto(passoPoligono, 0, 0);
    fisica_poligono_adicionarPonto(passoPoligono, 20, 0);
    fisica_anexarFigura(passoCaixa, passoPoligono, 0, 0);
    fisica_tratarColisoes(gravador(), passoCaixa, "a");
    acaoNoAviso = PASSO_mexer;
    ASSERT_GT(COLISAO_ate(60), 0);

    /* Applied when the step returned. */
    btCompoundShape *k = (btCompoundShape *)fisica_corpo(passoCaixa)->corpo->getCollisionShape();
    // The box started with its rectangle, the 20×20 figure and the polygon; the step removed the
    // 20×20 and added the 30×30, leaving 3.
    EXPECT_EQ(3, k->getNumChildShapes()); /* box, polygon, new square */
    EXPECT_EQ(1500, prop(passoCaixa, FISICA_CORPO_ESCALA_X));
    // Mass 4000 gives an inverse mass of 0.25, so 4000 stands for 4.0 in the library.
    EXPECT_FLOAT_EQ(0.25f, fisica_corpo(passoCaixa)->corpo->getInvMass());
    // The polygon had two points; the third was added during the step.
    EXPECT_EQ(3, ((btConvexHullShape *)FISICA_figura(passoPoligono)->forma)->getNumPoints());
    ASSERT_NE(0u, passoNovo);
    EXPECT_EQ('S', fisica_existeCorpo(passoNovo));
    int32_t y0 = prop(passoNovo, FISICA_CORPO_Y), caixaY = prop(passoCaixa, FISICA_CORPO_Y);
    for (int i = 0; i < 20; i++) fisica_atualizar(17);
    EXPECT_GT(prop(passoNovo, FISICA_CORPO_Y), y0);       /* the new body falls: it is in the world */
    EXPECT_GT(prop(passoCaixa, FISICA_CORPO_Y), caixaY); /* the floor is gone */

    // passoNovo is destroyed here because Cena never recorded it. The new figure goes to figuras
    // for TearDown, and the floor leaves corpos so TearDown does not destroy it twice.
    fisica_destruirCorpo(passoNovo);
    entidades_destruirEntidade(passoNovo);
    figuras.push_back(passoFiguraNova);
    corpos.erase(std::find(corpos.begin(), corpos.end(), passoChao));
}

TEST_F(ColisaoTeste, CinematicosSobrepostosNaoColidem) {
    // Both are made with chao, so neither is dynamic; the 200×200 squares at 0 and 50 overlap.
    uint32_t a = chao(0, 0, 200, 200), b = chao(50, 50, 200, 200);
    fisica_tratarColisoes(gravador(), a, "a");
    uint32_t antes = engine_vetorPersistente_pegarTamanho(2, fisicaColisoes);
    for (int i = 0; i < 10; i++) fisica_atualizar(17);
    EXPECT_TRUE(avisos.empty());
    // No record was created, not merely no event delivered.
    EXPECT_EQ(antes, engine_vetorPersistente_pegarTamanho(2, fisicaColisoes));
    (void)b;
}

static uint32_t sumirAlvo = 0;
// Destroys whichever body sumirAlvo names, from inside the event call.
static void COLISAO_sumir(uint32_t) { fisica_destruirCorpo(sumirAlvo); }

TEST_F(ColisaoTeste, CorpoDestruidoPelaPropriaFuncaoNaoOuveMais) {
    uint32_t chaoC = chao(0, 1000, 2000, 100);
    uint32_t caixaC = caixa(0, 800, 100, 100, 1000);
    uint32_t e = gravador();
    fisica_tratarColisoes(e, caixaC, "a");
    fisica_tratarColisoes(e, caixaC, "b");
    fisica_tratarColisoes(e, chaoC, "c");
    fisica_tratarColisoes(e, chaoC, "d");
    sumirAlvo = caixaC;
    /* "d" (the floor's newest) destroys the box: the box's functions never run. */
    acaoNoAviso = COLISAO_sumir;
    ASSERT_GT(COLISAO_ate(60), 0);
    // The floor has the smaller number, so its functions run first, "d" first as the newest. The
    // hook on "d" destroys the box; "c" still runs, but the box's "a" and "b" never do.
    EXPECT_EQ("dc", COLISAO_ordem());
    EXPECT_EQ('N', fisica_existeCorpo(caixaC));
    for (int i = 0; i < 5; i++) fisica_atualizar(17);
    // The box is already destroyed, so it leaves corpos and TearDown does not destroy it again.
    corpos.erase(std::find(corpos.begin(), corpos.end(), caixaC));
}
