/*
 * Bodies: creation and destruction, the property setters' rules for
 * kinematic and dynamic bodies, the rotation reading, mode and mass.
 */
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "tests/physics/cena.h"
#include "core/engine.h"

using CorpoTeste = Cena;

// A kinematic body made at (120, -40) reads back that position with default scale, both dampings
// at 1000, non-dynamic and free to rotate, and five world steps leave it exactly where it was
// placed.
TEST_F(CorpoTeste, CriadoOndePedidoEParadoQuandoCinematico) {
    uint32_t c = corpo(120, -40);
    EXPECT_EQ('S', fisica_existeCorpo(c));
    EXPECT_EQ(120, prop(c, FISICA_CORPO_X));
    EXPECT_EQ(-40, prop(c, FISICA_CORPO_Y));
    EXPECT_EQ(1000, prop(c, FISICA_CORPO_ESCALA_X));
    EXPECT_EQ(1000, prop(c, FISICA_CORPO_DIFICULDADE_MOV));
    EXPECT_EQ(1000, prop(c, FISICA_CORPO_DIFICULDADE_ROT));
    EXPECT_EQ('N', prop(c, FISICA_CORPO_DINAMICO));
    EXPECT_EQ('S', prop(c, FISICA_CORPO_PODE_RODAR));
    for (int i = 0; i < 5; i++) fisica_atualizar(17);
    EXPECT_EQ(120, prop(c, FISICA_CORPO_X));
    EXPECT_EQ(-40, prop(c, FISICA_CORPO_Y));
}

// Creating a number that already exists returns 0 and leaves the existing body as it was, and
// number 0 is never created. Destroying a body frees its number, so a later create with it
// succeeds.
TEST_F(CorpoTeste, CriarDuasVezesFalhaEDestruirLiberaONumero) {
    uint32_t c = corpo(10, 10);
    EXPECT_EQ(nullptr, mudar(c, FISICA_CORPO_X, 70));
    EXPECT_EQ(0u, fisica_criarCorpo(c, 0, 0));
    EXPECT_EQ(70, prop(c, FISICA_CORPO_X)); /* the existing body is untouched */
    EXPECT_EQ(0u, fisica_criarCorpo(0, 0, 0));
    EXPECT_EQ('N', fisica_existeCorpo(0));
    EXPECT_EQ('N', fisica_existeCorpo(4000000000u));

    EXPECT_EQ(nullptr, fisica_destruirCorpo(c));
    EXPECT_EQ('N', fisica_existeCorpo(c));
    // Once the body is gone, a second destroy reports the invalid-body message instead of
    // returning null.
    EXPECT_STREQ("Corpo invalido", fisica_destruirCorpo(c));
    // The reused number is returned as given, and the body sits at the new position, not the old
    // one.
    EXPECT_EQ(c, fisica_criarCorpo(c, 5, 6));
    EXPECT_EQ(5, prop(c, FISICA_CORPO_X));
}

TEST_F(CorpoTeste, CorpoUmDoPonteiroCriaEDestroi) {
    /* Body 1 belongs to the mouse pointer; nothing in the scene made it. */
    ASSERT_EQ('N', fisica_existeCorpo(1));
    EXPECT_EQ(1u, fisica_criarCorpo(1, 300, 400));
    EXPECT_EQ(300, prop(1, FISICA_CORPO_X));
    fisica_atualizar(17);
    EXPECT_EQ(nullptr, fisica_destruirCorpo(1));
    EXPECT_EQ('N', fisica_existeCorpo(1));
}

// An unknown body refuses every property from 1 to 19 with the same message. Every read returns 0
// except PODE_RODAR, which reads 'N', and applying a body configuration to it yields 0.
TEST_F(CorpoTeste, CorpoDesconhecidoRecusaTudo) {
    uint32_t desconhecido = 3999999u;
    for (uint32_t p = 1; p <= 19; p++) {
        SCOPED_TRACE(p);
        EXPECT_STREQ("Corpo invalido", mudar(desconhecido, p, 'S'));
        EXPECT_EQ(p == FISICA_CORPO_PODE_RODAR ? 'N' : 0, prop(desconhecido, p));
    }
    EXPECT_EQ(0u, fisica_aplicarConfiguracao(fisica_configurarCorpo(), desconhecido));
}

// The table pins exact readings: 300, ±900 and 1800 return unchanged, small positives come back
// one lower (100 reads 99, 1 reads 0), and -1500 comes back as 2099.
TEST_F(CorpoTeste, LeituraDaRotacao) {
    /* Written to a kinematic body and read back through the quaternion. */
    struct { int32_t escrita, lida; } casos[] = {
        {300, 300}, {900, 900}, {-900, -900}, {1800, 1800}, {-1500, 2099},
        {100, 99}, {10, 9}, {2, 2}, {1, 0}, {-1, 0}, {0, 0},
    };
    uint32_t c = corpo(0, 0);
    for (auto k : casos) {
        SCOPED_TRACE(k.escrita);
        EXPECT_EQ(nullptr, mudar(c, FISICA_CORPO_ROTACAO, k.escrita));
        EXPECT_EQ(k.lida, prop(c, FISICA_CORPO_ROTACAO));
    }
}

// A body that is not dynamic refuses velocity writes and impulses with two distinct messages. Each
// refusal leaves its velocities at 0.
TEST_F(CorpoTeste, CinematicoRecusaVelocidadeEImpulso) {
    uint32_t c = corpo(0, 0);
    struct { uint32_t p; const char *msg; } casos[] = {
        {FISICA_CORPO_VELOCIDADE_X, "Proibido mudar velocidade de corpo nao-dinamico"},
        {FISICA_CORPO_VELOCIDADE_Y, "Proibido mudar velocidade de corpo nao-dinamico"},
        {FISICA_CORPO_VELOCIDADE_ROT, "Proibido mudar velocidade de corpo nao-dinamico"},
        {FISICA_CORPO_IMPULSO_X, "Proibido aplicar impulso a corpo nao-dinamico"},
        {FISICA_CORPO_IMPULSO_Y, "Proibido aplicar impulso a corpo nao-dinamico"},
        {FISICA_CORPO_IMPULSO_ROT, "Proibido aplicar impulso a corpo nao-dinamico"},
    };
    for (auto k : casos) {
        SCOPED_TRACE(k.p);
        EXPECT_STREQ(k.msg, mudar(c, k.p, 50));
    }
    EXPECT_EQ(0, prop(c, FISICA_CORPO_VELOCIDADE_X));
    EXPECT_EQ(0, prop(c, FISICA_CORPO_VELOCIDADE_ROT));
}

// On a kinematic body a position write moves it at once. On a dynamic body the write becomes a
// velocity: target 500 minus current 100 gives 400, and X stays 100 until the world steps.
TEST_F(CorpoTeste, PosicaoDeCinematicoMudaJaDeDinamicoViraVelocidade) {
    uint32_t k = corpo(100, 0);
    EXPECT_EQ(nullptr, mudar(k, FISICA_CORPO_X, 500));
    EXPECT_EQ(500, prop(k, FISICA_CORPO_X));

    uint32_t d = corpo(100, 0);
    // Mass is set before the switch to dynamic, so the body has mass once it becomes dynamic.
    mudar(d, FISICA_CORPO_MASSA, 1000);
    mudar(d, FISICA_CORPO_DINAMICO, 'S');
    EXPECT_EQ(nullptr, mudar(d, FISICA_CORPO_X, 500));
    EXPECT_EQ(400, prop(d, FISICA_CORPO_VELOCIDADE_X));
    EXPECT_EQ(100, prop(d, FISICA_CORPO_X));

    // Rotation follows the same rule. The 900 difference shows up as an angular velocity of about
    // 1570, and the angle still reads 0.
    EXPECT_EQ(nullptr, mudar(d, FISICA_CORPO_ROTACAO, 900));
    EXPECT_NEAR(1570, prop(d, FISICA_CORPO_VELOCIDADE_ROT), 1);
    EXPECT_EQ(0, prop(d, FISICA_CORPO_ROTACAO));
}

TEST_F(CorpoTeste, ImpulsosMudamVelocidadeMasLeemZero) {
    uint32_t d = corpo(0, 0);
    mudar(d, FISICA_CORPO_MASSA, 2000);
    mudar(d, FISICA_CORPO_DINAMICO, 'S');
    /* A central impulse of 30 × 10 on mass 2: 150 units/s, read in tenths. */
    EXPECT_EQ(nullptr, mudar(d, FISICA_CORPO_IMPULSO_X, 30));
    EXPECT_EQ(1500, prop(d, FISICA_CORPO_VELOCIDADE_X));
    // The Y impulse changes only Y velocity, and its sign carries through: -30 gives -1500.
    EXPECT_EQ(nullptr, mudar(d, FISICA_CORPO_IMPULSO_Y, -30));
    EXPECT_EQ(-1500, prop(d, FISICA_CORPO_VELOCIDADE_Y));
    // Impulses act once; nothing is stored for them to be read back.
    for (uint32_t p : {FISICA_CORPO_IMPULSO_X, FISICA_CORPO_IMPULSO_Y, FISICA_CORPO_IMPULSO_ROT})
        EXPECT_EQ(0, prop(d, p));
}

// Mass written to a kinematic body is stored and reported, but the rigid body keeps inverse mass
// 0. Turning dynamic uses it: 2000 thousandths is mass 2, inverse 0.5. Turning kinematic again
// keeps the remembered 2000.
TEST_F(CorpoTeste, MassaLembradaAteFicarDinamico) {
    uint32_t c = corpo(0, 0);
    // The same btRigidBody pointer is checked across the mode switches, so switching mode must not
    // replace the rigid body.
    btRigidBody *r = fisica_corpo(c)->corpo;
    EXPECT_EQ(nullptr, mudar(c, FISICA_CORPO_MASSA, 2000));
    EXPECT_EQ(2000, prop(c, FISICA_CORPO_MASSA));
    EXPECT_EQ(0, r->getInvMass());

    EXPECT_EQ(nullptr, mudar(c, FISICA_CORPO_DINAMICO, 'S'));
    EXPECT_FLOAT_EQ(0.5f, r->getInvMass());
    EXPECT_EQ(0, prop(c, FISICA_CORPO_VELOCIDADE_X));
    EXPECT_FALSE(r->isKinematicObject());
    /* Twice: no change. */
    EXPECT_EQ(nullptr, mudar(c, FISICA_CORPO_DINAMICO, 'S'));
    EXPECT_EQ('S', prop(c, FISICA_CORPO_DINAMICO));

    EXPECT_EQ(nullptr, mudar(c, FISICA_CORPO_DINAMICO, 'N'));
    EXPECT_TRUE(r->isKinematicObject());
    EXPECT_EQ(2000, prop(c, FISICA_CORPO_MASSA));
}

// A body made dynamic with no mass set keeps inverse mass 0 and does not fall, and its mass still
// reads 0 afterwards.
TEST_F(CorpoTeste, DinamicoSemMassaNaoSeMove) {
    uint32_t c = corpo(0, 0);
    EXPECT_EQ(nullptr, mudar(c, FISICA_CORPO_DINAMICO, 'S'));
    for (int i = 0; i < 10; i++) fisica_atualizar(17);
    EXPECT_EQ(0, prop(c, FISICA_CORPO_Y));
    mudar(c, FISICA_CORPO_DINAMICO, 'N');
    EXPECT_EQ(0, prop(c, FISICA_CORPO_MASSA));
}

// A negative mass is stored as written, but the rigid body gets inverse mass 0, so it stays put
// and its position stays finite.
TEST_F(CorpoTeste, MassaNegativaFicaImovelSemNaN) {
    uint32_t c = corpo(0, 0);
    mudar(c, FISICA_CORPO_DINAMICO, 'S');
    EXPECT_EQ(nullptr, mudar(c, FISICA_CORPO_MASSA, -5000));
    EXPECT_EQ(-5000, prop(c, FISICA_CORPO_MASSA));
    EXPECT_EQ(0, fisica_corpo(c)->corpo->getInvMass());
    for (int i = 0; i < 10; i++) fisica_atualizar(17);
    EXPECT_EQ(0, prop(c, FISICA_CORPO_Y));
}

// Movement damping does not read back as written (4000 comes back as 2000), while rotation damping
// 300 reads 300. Writing one damping leaves the other unchanged.
TEST_F(CorpoTeste, AmortecimentoERotacaoPermitida) {
    uint32_t c = corpo(0, 0);
    EXPECT_EQ(nullptr, mudar(c, FISICA_CORPO_DIFICULDADE_MOV, 4000));
    EXPECT_EQ(2000, prop(c, FISICA_CORPO_DIFICULDADE_MOV));
    EXPECT_EQ(1000, prop(c, FISICA_CORPO_DIFICULDADE_ROT));
    EXPECT_EQ(nullptr, mudar(c, FISICA_CORPO_DIFICULDADE_ROT, 300));
    EXPECT_EQ(300, prop(c, FISICA_CORPO_DIFICULDADE_ROT));
    EXPECT_EQ(2000, prop(c, FISICA_CORPO_DIFICULDADE_MOV));
    EXPECT_EQ(nullptr, mudar(c, FISICA_CORPO_PODE_RODAR, 'N'));
    EXPECT_EQ('N', prop(c, FISICA_CORPO_PODE_RODAR));
    EXPECT_EQ(nullptr, mudar(c, FISICA_CORPO_PODE_RODAR, 'S'));
    EXPECT_EQ('S', prop(c, FISICA_CORPO_PODE_RODAR));
}

TEST_F(CorpoTeste, EscalaReposicionaFilhosEZeroERecusado) {
    uint32_t c = corpo(0, 0);
    uint32_t f = retangulo(100, 40);
    ASSERT_EQ(nullptr, fisica_anexarFigura(c, f, 0, 0)); /* centre at (5, 2) */
    // The child origin scales per axis: centre x 5 × 0.1 = 0.5, centre y 2 × 2 = 4.
    EXPECT_EQ(nullptr, mudar(c, FISICA_CORPO_ESCALA_X, 100));
    EXPECT_EQ(nullptr, mudar(c, FISICA_CORPO_ESCALA_Y, 2000));
    EXPECT_EQ(100, prop(c, FISICA_CORPO_ESCALA_X));
    EXPECT_EQ(2000, prop(c, FISICA_CORPO_ESCALA_Y));
    // The cast assumes the body's collision shape is a compound shape.
    btCompoundShape *k = (btCompoundShape *)fisica_corpo(c)->corpo->getCollisionShape();
    ASSERT_EQ(1, k->getNumChildShapes());
    EXPECT_FLOAT_EQ(0.5f, k->getChildTransform(0).getOrigin().x());
    EXPECT_FLOAT_EQ(4.0f, k->getChildTransform(0).getOrigin().y());

    // A zero scale is refused and the previous 100 is kept. Setting 1000 again puts the child back
    // at x 5.
    EXPECT_STREQ("Escala nula", mudar(c, FISICA_CORPO_ESCALA_X, 0));
    EXPECT_EQ(100, prop(c, FISICA_CORPO_ESCALA_X));
    EXPECT_EQ(nullptr, mudar(c, FISICA_CORPO_ESCALA_X, 1000));
    EXPECT_FLOAT_EQ(5.0f, k->getChildTransform(0).getOrigin().x());
}

TEST_F(CorpoTeste, FiguraPartilhadaNaoAcumulaEscalas) {
    uint32_t a = corpo(0, 0), b = corpo(0, 500);
    uint32_t f = retangulo(100, 100);
    fisica_anexarFigura(a, f, 0, 0);
    fisica_anexarFigura(b, f, 0, 0);
    // Both bodies share one shape, and each sets the same 0.1 scale on it.
    mudar(a, FISICA_CORPO_ESCALA_X, 100);
    mudar(b, FISICA_CORPO_ESCALA_X, 100);
    btVector3 min, max;
    btTransform id;
    id.setIdentity();
    FISICA_figura(f)->forma->getAabb(id, min, max);
    EXPECT_NEAR(1.0f, max.x() - min.x(), 1e-4); /* 10 units × 0.1, not × 0.01 */
}

// A body configuration sets X to 900 after 100 of time. Ten steps of 20 pass that point, and the
// first cancel succeeds. A second cancel returns a heap-allocated message, which the caller must
// free.
TEST_F(CorpoTeste, ConfiguracaoDeCorpoAplicaECancela) {
    uint32_t c = corpo(0, 0);
    uint32_t cfg = fisica_configurarCorpo();
    ASSERT_NE(0u, cfg);
    fisica_config_passarTempo(cfg, 100);
    ASSERT_EQ(nullptr, engine_config_mudarPropriedadeDiscreta(2, 1, cfg, FISICA_CORPO_X, 900));
    uint32_t aplicada = fisica_aplicarConfiguracao(cfg, c);
    ASSERT_NE(0u, aplicada);
    for (int i = 0; i < 10; i++) fisica_atualizar(20);
    EXPECT_EQ(900, prop(c, FISICA_CORPO_X));
    EXPECT_EQ(nullptr, fisica_cancelarConfiguracao(aplicada));
    const char *e = fisica_cancelarConfiguracao(aplicada);
    ASSERT_NE(nullptr, e);
    // 31 is the length of the prefix "Erro ao cancelar configuracao: ".
    EXPECT_EQ(0, strncmp(e, "Erro ao cancelar configuracao: ", 31)) << e;
    free((void *)e);

    uint32_t outro = corpo(0, 0);
    uint32_t aplicada2 = fisica_aplicarConfiguracao(cfg, outro);
    ASSERT_NE(0u, aplicada2);
    // If the configured body is destroyed first, cancelling reports that the body is gone. The
    // body is also removed from corpos, since it is already destroyed.
    EXPECT_EQ(nullptr, fisica_destruirCorpo(outro));
    corpos.pop_back();
    EXPECT_STREQ("Corpo configurado inexistente", fisica_cancelarConfiguracao(aplicada2));
}
