/*
 * Cost of one physics frame for a scene shaped like the game's level (one
 * tiled level body, props, a dozen dynamic bodies resting and walking on
 * the tiles) and for ten such scenes, against the same shapes stepped by a
 * plain library loop in the same binary. A third loop adds only the
 * module's per-frame removal and re-adding of every body to the plain one.
 */
#include <vector>

#include <benchmark/benchmark.h>

#include "core/engine.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "physics/fisica_interno.h"

/* One level: 1 level body with 500 tile rectangles, 47 prop bodies with 2
 * rectangles each, 12 dynamic boxes: 60 bodies, 606 figures. */
struct Peca {
    int32_t x, y, w, h; /* body origin, rectangle size; tenths of a unit */
    int32_t dx, dy;     /* rectangle's top-left corner relative to the body */
    int corpo;          /* index of the owning body in the scene */
};
// Pieces point to their body by its index in corpos, so a body is pushed before any piece that
// names it.
struct Cena {
    struct Corpo { int32_t x, y; bool dinamico; };
    std::vector<Corpo> corpos;
    std::vector<Peca> pecas;
};

static Cena BENCH_cena(int niveis) {
    Cena c;
    for (int n = 0; n < niveis; n++) {
        // Levels are 400,000 tenths apart, while one level's tiles span 100 × 700 = 70,000, so the
        // scenes never touch.
        int32_t ox = n * 400000;
        // Index of the level body, taken before the push so the tiles below refer to it.
        int nivel = (int)c.corpos.size();
        c.corpos.push_back({ox, 0, false});
        /* Five rows of 100 tiles, 700 × 700 each. */
        for (int linha = 0; linha < 5; linha++)
            for (int col = 0; col < 100; col++)
                c.pecas.push_back({0, 0, 700, 700, col * 700, 20000 + linha * 7000, nivel});
        for (int p = 0; p < 47; p++) {
            int k = (int)c.corpos.size();
            c.corpos.push_back({ox + 1000 + p * 1400, 10000, false});
            // Each prop has a 300 × 300 square centred on its origin and a 100 × 500 bar to its
            // right.
            c.pecas.push_back({0, 0, 300, 300, -150, -150, k});
            c.pecas.push_back({0, 0, 100, 500, 200, -250, k});
        }
        for (int d = 0; d < 12; d++) {
            int k = (int)c.corpos.size();
            // Boxes start at y 18,000 with their bottom at 18,300, about 1,700 tenths above the
            // top tile row at 20,000, so they fall before resting.
            c.corpos.push_back({ox + 3000 + d * 5000, 18000, true});
            c.pecas.push_back({0, 0, 400, 600, -200, -300, k});
        }
    }
    return c;
}

static void BENCH_iniciarModulo() {
    // The module is started once per process; every BM_Modulo argument reuses it, so the teardown
    // at the end of each run matters.
    static bool iniciado = false;
    if (iniciado) return;
    iniciado = true;
    engine_iniciar(false);
    fisica_iniciar('N', 1000);
    entidades_iniciar('N');
}

/* ---- the module --------------------------------------------------------- */

static void BM_Modulo(benchmark::State &state) {
    BENCH_iniciarModulo();
    Cena cena = BENCH_cena((int)state.range(0));
    std::vector<uint32_t> corpos, figuras;
    for (size_t i = 0; i < cena.corpos.size(); i++) {
        // Body names start at 100 + scene index; corpos maps that index to the name the pieces
        // attach to.
        uint32_t n = 100 + (uint32_t)i;
        fisica_criarCorpo(n, cena.corpos[i].x, cena.corpos[i].y);
        corpos.push_back(n);
    }
    for (const Peca &p : cena.pecas) {
        uint32_t f = fisica_criarRetangulo(p.w, p.h);
        fisica_anexarFigura(corpos[p.corpo], f, p.dx, p.dy);
        figuras.push_back(f);
    }
    for (size_t i = 0; i < cena.corpos.size(); i++) {
        if (!cena.corpos[i].dinamico) continue;
        // Only dynamic bodies get mass, the dynamic flag and no rotation; odd-indexed ones also
        // get a sideways force so some walk while others rest.
        engine_propriedade_mudarValor(2, 1, FISICA_CORPO_MASSA, corpos[i], 1000);
        engine_propriedade_mudarValor(2, 1, FISICA_CORPO_DINAMICO, corpos[i], 'S');
        engine_propriedade_mudarValor(2, 1, FISICA_CORPO_PODE_RODAR, corpos[i], 'N');
        if (i % 2) engine_propriedade_mudarValor(2, 1, FISICA_CORPO_FORCA_X, corpos[i], 2);
    }
    for (int i = 0; i < 120; i++) fisica_atualizar(16); /* let them land */
    for (auto _ : state) fisica_atualizar(16);
    // The contact count is read once after the timed loop and reported as a counter.
    state.counters["contatos"] = (double)engine_vetorPonteiro_pegarTamanho(2, fisicaColisoesOrdenadas);
    for (uint32_t n : corpos) fisica_destruirCorpo(n);
    for (uint32_t f : figuras) fisica_destruirFigura(f);
    // After destroying everything, 50 ms steps run until the sorted collision vector is empty, at
    // most 2,000 of them.
    for (int i = 0; i < 2000 && engine_vetorPonteiro_pegarTamanho(2, fisicaColisoesOrdenadas); i++) fisica_atualizar(50);
}

/* ---- the plain library loop ------------------------------------------------ */

struct Plano {
    btDbvtBroadphase broadphase;
    btDefaultCollisionConfiguration configuracao;
    btCollisionDispatcher dispatcher{&configuracao};
    btVoronoiSimplexSolver simplex;
    btMinkowskiPenetrationDepthSolver penetracao;
    btConvex2dConvex2dAlgorithm::CreateFunc algo2d{&simplex, &penetracao};
    btSequentialImpulseConstraintSolver solver;
    // Members are built in declaration order, so everything the world, dispatcher and algo2d take
    // by address is built before them and destroyed after.
    btDiscreteDynamicsWorld mundo{&dispatcher, &broadphase, &solver, &configuracao};
    std::vector<btRigidBody *> corpos;
    std::vector<btCollisionShape *> formas;

    explicit Plano(const Cena &cena) {
        // Pairs of 2D convex shapes are routed to algo2d.
        dispatcher.registerCollisionCreateFunc(CONVEX_2D_SHAPE_PROXYTYPE, CONVEX_2D_SHAPE_PROXYTYPE, &algo2d);
        mundo.setGravity(btVector3(0, 980, 0));
        std::vector<btCompoundShape *> compostos;
        for (size_t i = 0; i < cena.corpos.size(); i++) compostos.push_back(new btCompoundShape(true));
        for (const Peca &p : cena.pecas) {
            // Tenths become units by × 0.1, so half extents are × 0.05: a 700-wide tile is 70
            // units wide, half extent 35.
            btBoxShape *caixa = new btBoxShape(btVector3(p.w * 0.05f, p.h * 0.05f, 5));
            btConvex2dShape *envoltorio = new btConvex2dShape(caixa);
            btTransform t;
            t.setIdentity();
            // The child is placed at the rectangle's centre: a tile with dx = 700, w = 700 sits at
            // x = 70 + 35 = 105.
            t.setOrigin(btVector3(p.dx * 0.1f + p.w * 0.05f, p.dy * 0.1f + p.h * 0.05f, 0));
            compostos[p.corpo]->addChildShape(t, envoltorio);
            formas.push_back(caixa);
            // Both the box and its wrapper go into formas so the destructor deletes each shape.
            formas.push_back(envoltorio);
        }
        for (size_t i = 0; i < cena.corpos.size(); i++) {
            btTransform t;
            t.setIdentity();
            t.setOrigin(btVector3(cena.corpos[i].x * 0.1f, cena.corpos[i].y * 0.1f, 0));
            // Mass 1 for dynamic bodies and 0 otherwise; inertia is computed only when mass is
            // positive.
            btScalar massa = cena.corpos[i].dinamico ? 1 : 0;
            btVector3 inercia(0, 0, 0);
            if (massa > 0) compostos[i]->calculateLocalInertia(massa, inercia);
            btRigidBody::btRigidBodyConstructionInfo info(massa, new btDefaultMotionState(t), compostos[i], inercia);
            btRigidBody *r = new btRigidBody(info);
            // Massless bodies are flagged kinematic; dynamic ones get a zero angular factor so
            // they do not rotate.
            if (massa == 0) r->setCollisionFlags(r->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            else r->setAngularFactor(btVector3(0, 0, 0));
            // Keeps every body awake, so resting bodies are still stepped each frame.
            r->setActivationState(DISABLE_DEACTIVATION);
            r->setDamping(0.5f, 0.5f);
            mundo.addRigidBody(r);
            corpos.push_back(r);
            formas.push_back(compostos[i]);
        }
    }
    ~Plano() {
        for (btRigidBody *r : corpos) {
            mundo.removeRigidBody(r);
            delete r->getMotionState();
            delete r;
        }
        for (btCollisionShape *f : formas) delete f;
    }
    void quadro(bool readicionar) {
        for (size_t i = 0; i < corpos.size(); i++) {
            if (readicionar) {
                mundo.removeRigidBody(corpos[i]);
                mundo.addRigidBody(corpos[i]);
            }
            if (i % 2 && !corpos[i]->isStaticOrKinematicObject()) corpos[i]->applyCentralForce(btVector3(200, 0, 0));
        }
        // One 16 ms frame with up to 10 substeps of 1/60 s, the same frame length
        // fisica_atualizar(16) is given.
        mundo.stepSimulation(0.016f, 10, 1.0f / 60.0f);
    }
};

static void BENCH_plano(benchmark::State &state, bool readicionar) {
    ContactAddedCallback guardado = gContactAddedCallback;
    // The global contact callback is cleared for the plain world and restored after the inner
    // block has destroyed the Plano.
    gContactAddedCallback = nullptr;
    {
        Plano plano(BENCH_cena((int)state.range(0)));
        for (int i = 0; i < 120; i++) plano.quadro(readicionar);
        for (auto _ : state) plano.quadro(readicionar);
    }
    gContactAddedCallback = guardado;
}
static void BM_Plano(benchmark::State &state) { BENCH_plano(state, false); }
static void BM_PlanoReadicionando(benchmark::State &state) { BENCH_plano(state, true); }

BENCHMARK(BM_Plano)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanoReadicionando)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
// Argument 1 is one level (60 bodies, 606 figures) and 10 is ten levels; the plain loops are
// registered first, so they run before the module.
BENCHMARK(BM_Modulo)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
