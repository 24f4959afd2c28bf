/*
 * fisica_corpo — bodies: one rigid body per entity, kept at the entity's
 * position of fisicaCorpos, and its 19 properties (physics model 1).
 *
 * A kinematic body goes where its properties put it; a dynamic one is only
 * steered: position and rotation setters give it the velocity that reaches
 * the target in one second.
 */
#include <cmath>
#include <cfloat>
#include <cstdlib>

#include "physics/fisica_interno.h"
#include "core/engine.h"

// Bodies are stored at their entity's index in fisicaCorpos, so a body's id is its entity's id. Id
// 0 is never a body, and nothing is found before the vector exists.
_fisica_corpo *fisica_corpo(uint32_t body) {
    if (!fisicaCorpos || body == 0) return nullptr;
    return (_fisica_corpo *)engine_vetorPonteiro_pegarPonteiro(FISICA_MODULO, fisicaCorpos, body);
}

char fisica_existeCorpo(uint32_t body) { return fisica_corpo(body) ? 'S' : 'N'; }

static btTransform FISICA_transformacao(const _fisica_corpo *c) {
    btTransform t;
    // The motion state is read rather than the rigid body's own transform, because kinematic moves
    // are written there (see FISICA_colocar).
    c->corpo->getMotionState()->getWorldTransform(t);
    return t;
}

/* Kinematic moves: the motion state is the truth; the broadphase only when
 * the library is not in the middle of a step (it refreshes bounds itself). */
static void FISICA_colocar(_fisica_corpo *c, const btTransform &t) {
    c->corpo->getMotionState()->setWorldTransform(t);
    // During a step (fisicaPassando 'S') the library refreshes bounds itself, and a body not yet
    // in the world has no broadphase entry to update.
    if (fisicaPassando != 'S' && FISICA_noMundo(c)) fisicaDiscreteDynamicsWorld->updateSingleAabb(c->corpo);
}

/* ---- creation and destruction -------------------------------------------- */

uint32_t fisica_criarCorpo(uint32_t entity, int32_t x, int32_t y) {
    // With no world, creation fails with 0. An entity that already has a body also gets 0 and a
    // log line, so one entity never holds two bodies.
    if (!fisicaDiscreteDynamicsWorld) return 0;
    if (fisica_corpo(entity)) {
        FISICA_logar("Corpo j\xE1 existe para entidade", (int32_t)entity);
        return 0;
    }
    _fisica_corpo *c = (_fisica_corpo *)calloc(1, sizeof(_fisica_corpo));
    // The record is filed at the entity's index before any library object exists, so a failed
    // insert only has to free the record.
    const char *e = engine_vetorPonteiro_adicionarPonteiroEm(FISICA_MODULO, fisicaCorpos, c, entity);
    if (e) {
        FISICA_logar("Falha ao criar corpo para entidade", (int32_t)entity);
        FISICA_logar(e, -1);
        free(c);
        return 0;
    }
    btCompoundShape *composto = new btCompoundShape(true);
    btTransform inicio;
    inicio.setIdentity();
    // Engine coordinates are tenths of a world unit: x = 250 places the body at 25.0.
    inicio.setOrigin(btVector3((btScalar)x * btScalar(0.1), (btScalar)y * btScalar(0.1), 0));
    btDefaultMotionState *movimento = new btDefaultMotionState(inicio);
    // Zero mass and the kinematic flag below make every new body kinematic. It becomes dynamic
    // only through property 18. The custom material flag asks the library to call its
    // contact-added callback for this body's contacts.
    btRigidBody::btRigidBodyConstructionInfo info(0, movimento, composto, btVector3(0, 0, 0));
    btRigidBody *rigido = new btRigidBody(info);
    rigido->setCollisionFlags(rigido->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                              btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // Deactivation is disabled so the body never sleeps and keeps reacting to moves and velocity
    // changes.
    rigido->setActivationState(DISABLE_DEACTIVATION);
    rigido->setDamping(btScalar(0.5), btScalar(0.5));
    c->corpo = rigido;
    c->dinamico = 'N';
    c->configuracoes = engine_criarVetorInteiro(FISICA_MODULO);
    c->eventos = engine_criarVetorPonteiro(FISICA_MODULO);
    // fisicaSerie grows with every body created, so serie tells this body apart from any later one
    // at the same entity when a deferred entry or scale change is carried out.
    c->serie = ++fisicaSerie;
    /* Born inside a step: it enters the world when the step returns. */
    if (fisicaPassando == 'S')
        FISICA_adiarEntrada(entity, c->serie);
    else
        fisicaDiscreteDynamicsWorld->addRigidBody(rigido);
    return entity;
}

const char *fisica_destruirCorpo(uint32_t body) {
    _fisica_corpo *c = fisica_corpo(body);
    if (!c) return "Corpo invalido";
    btCompoundShape *composto = FISICA_composto(c);
    /* Children already detached during a step stay until it ends; skip them. */
    for (;;) {
        // Each pass removes the last child not already detached. Children detached in a step are
        // skipped, since they stay in the compound until the step ends.
        int k = composto->getNumChildShapes() - 1;
        while (k >= 0 && ((_fisica_anexo *)composto->getChildShape(k)->getUserPointer())->solto == 'S') k--;
        if (k < 0) break;
        _fisica_anexo *a = (_fisica_anexo *)composto->getChildShape(k)->getUserPointer();
        // Stops at the first failed removal, so a child that cannot be removed cannot make the
        // loop run forever.
        if (fisica_removerFiguraAnexada(body, a->figura)) break;
    }
    FISICA_soltarPendentes(body, composto);

    btRigidBody *rigido = c->corpo;
    // A body inside the world during a step is handed off to be destroyed later. Otherwise the
    // rigid body goes at once.
    if (fisicaPassando == 'S' && FISICA_noMundo(c))
        FISICA_adiarCorpo(rigido);
    else
        FISICA_destruirRigido(rigido);

    engine_destruirVetorInteiro(FISICA_MODULO, c->configuracoes);
    uint32_t n = engine_vetorPonteiro_pegarTamanho(FISICA_MODULO, c->eventos);
    // Event records are 1-based pointers owned by the body and are freed one by one before their
    // vector is destroyed.
    for (uint32_t k = 1; k <= n; k++) free(engine_vetorPonteiro_pegarPonteiro(FISICA_MODULO, c->eventos, k));
    engine_destruirVetorPonteiro(FISICA_MODULO, c->eventos);
    return engine_vetorPonteiro_limparPonteiro(FISICA_MODULO, fisicaCorpos, body);
}

/* ---- rotation reading ------------------------------------------------------ */

/* Axis z × angle of the basis' quaternion, in single precision; 0 for
 * rotations too small to carry an axis. */
static btScalar FISICA_rotacaoRadianos(const btTransform &t) {
    btQuaternion q;
    t.getBasis().getRotation(q);
    btScalar w = q.w();
    // Rounding can push w just outside [-1, 1], where acosf gives NaN, so it is clamped first.
    if (w > 1) w = 1;
    if (w < -1) w = -1;
    btScalar angulo = btScalar(2.) * acosf(w);
    /* One rounding: near w = 1 the plain difference cancels away the axis. */
    btScalar s2 = std::fmaf(-w, w, btScalar(1.));
    // Example, 90 degrees about z: q = (0, 0, 0.7071, 0.7071), angle = 2·acos(0.7071) = π/2, s2 =
    // 0.5, eixoZ = 1. The result is π/2, which FISICA_pegarRotacao turns into 900.
    if (s2 < btScalar(10.) * FLT_EPSILON) return 0;
    btScalar eixoZ = q.z() / sqrtf(s2);
    return eixoZ * angulo;
}

/* ---- getters ----------------------------------------------------------------- */

#define FISICA_CORPO_OU(v)            \
    _fisica_corpo *c = fisica_corpo(b); \
    if (!c) return v

static int32_t FISICA_pegarX(uint32_t b) { FISICA_CORPO_OU(0); return FISICA_inteiro(FISICA_transformacao(c).getOrigin().x() * 10); }
static int32_t FISICA_pegarY(uint32_t b) { FISICA_CORPO_OU(0); return FISICA_inteiro(FISICA_transformacao(c).getOrigin().y() * 10); }
static int32_t FISICA_pegarRotacao(uint32_t b) {
    FISICA_CORPO_OU(0);
    // Radians become tenths of a degree: π/2 × 1800/π = 900.
    return FISICA_inteiro(FISICA_rotacaoRadianos(FISICA_transformacao(c)) * (btScalar(1800.) / FISICA_PI));
}
// Scales are in thousandths: 1000 means 1.0, and a negative value means the body is mirrored on
// that axis.
static int32_t FISICA_pegarEscalaX(uint32_t b) { FISICA_CORPO_OU(0); return FISICA_inteiro(FISICA_composto(c)->getLocalScaling().x() * 1000); }
static int32_t FISICA_pegarEscalaY(uint32_t b) { FISICA_CORPO_OU(0); return FISICA_inteiro(FISICA_composto(c)->getLocalScaling().y() * 1000); }
static int32_t FISICA_pegarVelocidadeX(uint32_t b) { FISICA_CORPO_OU(0); return FISICA_inteiro(c->corpo->getLinearVelocity().x() * 10); }
static int32_t FISICA_pegarVelocidadeY(uint32_t b) { FISICA_CORPO_OU(0); return FISICA_inteiro(c->corpo->getLinearVelocity().y() * 10); }
static int32_t FISICA_pegarVelocidadeRot(uint32_t b) { FISICA_CORPO_OU(0); return FISICA_inteiro(c->corpo->getAngularVelocity().z() * 1000); }
static int32_t FISICA_pegarForcaX(uint32_t b) { FISICA_CORPO_OU(0); return c->forcaX; }
static int32_t FISICA_pegarForcaY(uint32_t b) { FISICA_CORPO_OU(0); return c->forcaY; }
static int32_t FISICA_pegarTorcao(uint32_t b) { FISICA_CORPO_OU(0); return c->torcao; }
// Impulses are one-off pushes with nothing kept, so properties 12 to 14 always read 0.
static int32_t FISICA_pegarImpulso(uint32_t) { return 0; }
// Damping is read back as v × 2000, the inverse of the setters' v × 0.0005. The 0.5 damping given
// at creation reads as 1000.
static int32_t FISICA_pegarDificuldadeMov(uint32_t b) { FISICA_CORPO_OU(0); return FISICA_inteiro(c->corpo->getLinearDamping() * 2000); }
static int32_t FISICA_pegarDificuldadeRot(uint32_t b) { FISICA_CORPO_OU(0); return FISICA_inteiro(c->corpo->getAngularDamping() * 2000); }
static int32_t FISICA_pegarMassa(uint32_t b) { FISICA_CORPO_OU(0); return c->massa; }
static int32_t FISICA_pegarDinamico(uint32_t b) { FISICA_CORPO_OU(0); return c->dinamico; }
// Only an angular factor of exactly 1 on z reads as 'S', matching what FISICA_mudarPodeRodar sets.
static int32_t FISICA_pegarPodeRodar(uint32_t b) { FISICA_CORPO_OU('N'); return c->corpo->getAngularFactor().z() == btScalar(1.) ? 'S' : 'N'; }

/* ---- setters ----------------------------------------------------------------- */

#define FISICA_CORPO_OU_ERRO()          \
    _fisica_corpo *c = fisica_corpo(b); \
    if (!c) return "Corpo invalido"

static const char *FISICA_velocidadeProibida = "Proibido mudar velocidade de corpo nao-dinamico";
static const char *FISICA_impulsoProibido = "Proibido aplicar impulso a corpo nao-dinamico";

static const char *FISICA_mudarPosicao(uint32_t b, int eixo, int32_t v) {
    FISICA_CORPO_OU_ERRO();
    btTransform t = FISICA_transformacao(c);
    btScalar alvo = (btScalar)v * btScalar(0.1);
    // A dynamic body is steered, not moved: its velocity on that axis becomes the gap to the
    // target, reached in one second. From x = 10.0 with v = 150, the target is 15.0 and the
    // velocity 5.0.
    if (c->dinamico == 'S') {
        btVector3 vel = c->corpo->getLinearVelocity();
        vel[eixo] = alvo - t.getOrigin()[eixo];
        vel.setZ(0);
        c->corpo->setLinearVelocity(vel);
        return nullptr;
    }
    // Z is forced to 0 so the body stays in the plane.
    t.getOrigin()[eixo] = alvo;
    t.getOrigin().setZ(0);
    FISICA_colocar(c, t);
    return nullptr;
}
static const char *FISICA_mudarX(uint32_t b, int32_t v) { return FISICA_mudarPosicao(b, 0, v); }
static const char *FISICA_mudarY(uint32_t b, int32_t v) { return FISICA_mudarPosicao(b, 1, v); }

static const char *FISICA_mudarRotacao(uint32_t b, int32_t v) {
    FISICA_CORPO_OU_ERRO();
    btTransform t = FISICA_transformacao(c);
    btScalar alvo = (btScalar)((double)v * M_PI / 1800.0);
    if (c->dinamico == 'S') {
        // Like positions, a dynamic body gets the angular velocity that closes the gap in one
        // second. A kinematic body is turned at once about z.
        c->corpo->setAngularVelocity(btVector3(0, 0, alvo - FISICA_rotacaoRadianos(t)));
        return nullptr;
    }
    t.setRotation(btQuaternion(btVector3(0, 0, 1), alvo));
    FISICA_colocar(c, t);
    return nullptr;
}

btTransform FISICA_transformacaoFilho(btCompoundShape *composto, const _fisica_anexo *anexo) {
    const btVector3 &s = composto->getLocalScaling();
    btTransform t;
    t.setIdentity();
    // The offset is multiplied by the body's scale, so figures move apart as the body grows:
    // offset 2 at scale 1.5 sits at 3.
    t.setOrigin(btVector3(anexo->deslocamentoX * s.x(), anexo->deslocamentoY * s.y(), 0));
    return t;
}

const char *FISICA_mudarEscala(uint32_t b, uint32_t property, int32_t v) {
    FISICA_CORPO_OU_ERRO();
    /* A zero scale would make the next change divide by zero (NaN shapes). */
    if (v == 0) return "Escala nula";
    // During a step the change is queued with the body's serie and is carried out after the step.
    // The scale is not touched now.
    if (fisicaPassando == 'S' && FISICA_noMundo(c)) {
        FISICA_adiarEscala(b, c->serie, property, v);
        return nullptr;
    }
    btCompoundShape *composto = FISICA_composto(c);
    btVector3 s = composto->getLocalScaling();
    const int eixo = property == FISICA_CORPO_ESCALA_X ? 0 : 1;
    /* Growing, not turning round (a sign change): only growth sinks the
       figures into what they touch. */
    const bool cresceu = btFabs((btScalar)v * btScalar(0.001)) > btFabs(s[eixo]);
    s[eixo] = (btScalar)v * btScalar(0.001);
    s.setZ(1);
    composto->setLocalScaling(s);
    for (int k = composto->getNumChildShapes() - 1; k >= 0; k--) {
        btCollisionShape *filho = composto->getChildShape(k);
        /* Absolute, not relative to the shape's last scale: a figure shared by
         * several bodies must not compound their scales. */
        filho->setLocalScaling(btVector3(s.x(), s.y(), 1));
        // false skips the per-child bounds update, which is done once below.
        composto->updateChildTransform(k, FISICA_transformacaoFilho(composto, (_fisica_anexo *)filho->getUserPointer()), false);
    }
    /* Once, not per child: each recalculation walks every child, and a level
     * body holds tens of thousands. */
    composto->recalculateLocalAabb();
    if (FISICA_noMundo(c)) fisicaDiscreteDynamicsWorld->updateSingleAabb(c->corpo);
    // The +1 keeps the stored moment nonzero even at physics time 0, since a zero cresceuEm means
    // the body never grew.
    if (cresceu) c->cresceuEm = fisicaTempo + 1;
    return nullptr;
}
static const char *FISICA_mudarEscalaX(uint32_t b, int32_t v) { return FISICA_mudarEscala(b, FISICA_CORPO_ESCALA_X, v); }
static const char *FISICA_mudarEscalaY(uint32_t b, int32_t v) { return FISICA_mudarEscala(b, FISICA_CORPO_ESCALA_Y, v); }

/* Velocities and impulses are the library's to give only to dynamic bodies:
 * the body, or null with the refusal in *erro. */
static _fisica_corpo *FISICA_soDinamico(uint32_t b, const char *recusa, const char **erro) {
    _fisica_corpo *c = fisica_corpo(b);
    *erro = !c ? "Corpo invalido" : c->dinamico != 'S' ? recusa : nullptr;
    return *erro ? nullptr : c;
}

static const char *FISICA_mudarVelocidade(uint32_t b, int eixo, int32_t v) {
    const char *e;
    _fisica_corpo *c = FISICA_soDinamico(b, FISICA_velocidadeProibida, &e);
    if (!c) return e;
    btVector3 vel = c->corpo->getLinearVelocity();
    // Velocities use the position unit per second: v = 30 gives 3.0.
    vel[eixo] = (btScalar)v * btScalar(0.1);
    vel.setZ(0);
    c->corpo->setLinearVelocity(vel);
    return nullptr;
}
static const char *FISICA_mudarVelocidadeX(uint32_t b, int32_t v) { return FISICA_mudarVelocidade(b, 0, v); }
static const char *FISICA_mudarVelocidadeY(uint32_t b, int32_t v) { return FISICA_mudarVelocidade(b, 1, v); }
static const char *FISICA_mudarVelocidadeRot(uint32_t b, int32_t v) {
    const char *e;
    _fisica_corpo *c = FISICA_soDinamico(b, FISICA_velocidadeProibida, &e);
    if (!c) return e;
    c->corpo->setAngularVelocity(btVector3(0, 0, (btScalar)v * btScalar(0.001)));
    return nullptr;
}

static const char *FISICA_mudarForcaX(uint32_t b, int32_t v) { FISICA_CORPO_OU_ERRO(); c->forcaX = v; return nullptr; }
static const char *FISICA_mudarForcaY(uint32_t b, int32_t v) { FISICA_CORPO_OU_ERRO(); c->forcaY = v; return nullptr; }
static const char *FISICA_mudarTorcao(uint32_t b, int32_t v) { FISICA_CORPO_OU_ERRO(); c->torcao = v; return nullptr; }

static const char *FISICA_mudarImpulso(uint32_t b, int eixo, int32_t v) {
    const char *e;
    _fisica_corpo *c = FISICA_soDinamico(b, FISICA_impulsoProibido, &e);
    if (!c) return e;
    btVector3 impulso(0, 0, 0);
    // Linear impulses are v × 10 and torque impulses v × 0.1, both only on dynamic bodies.
    impulso[eixo] = (btScalar)v * btScalar(10.);
    c->corpo->applyCentralImpulse(impulso);
    return nullptr;
}
static const char *FISICA_mudarImpulsoX(uint32_t b, int32_t v) { return FISICA_mudarImpulso(b, 0, v); }
static const char *FISICA_mudarImpulsoY(uint32_t b, int32_t v) { return FISICA_mudarImpulso(b, 1, v); }
static const char *FISICA_mudarImpulsoRot(uint32_t b, int32_t v) {
    const char *e;
    _fisica_corpo *c = FISICA_soDinamico(b, FISICA_impulsoProibido, &e);
    if (!c) return e;
    c->corpo->applyTorqueImpulse(btVector3(0, 0, (btScalar)v * btScalar(0.1)));
    return nullptr;
}

static const char *FISICA_mudarDificuldadeMov(uint32_t b, int32_t v) {
    FISICA_CORPO_OU_ERRO();
    // Each damping setter rewrites only its own half and passes the other through unchanged.
    c->corpo->setDamping((btScalar)v * btScalar(0.0005), c->corpo->getAngularDamping());
    return nullptr;
}
static const char *FISICA_mudarDificuldadeRot(uint32_t b, int32_t v) {
    FISICA_CORPO_OU_ERRO();
    c->corpo->setDamping(c->corpo->getLinearDamping(), (btScalar)v * btScalar(0.0005));
    return nullptr;
}

const char *FISICA_mudarMassa(uint32_t b, int32_t v) {
    FISICA_CORPO_OU_ERRO();
    // The mass is kept even on a kinematic body, so it takes effect when the body turns dynamic.
    if (v == c->massa) return nullptr;
    c->massa = v;
    if (c->dinamico != 'S') return nullptr;
    btRigidBody *rigido = c->corpo;
    btTransform t = FISICA_transformacao(c);
    // Outside a step, the body is taken out of the world and added back, so the world files it
    // again with its new mass. Inside a step it stays put.
    bool tirar = fisicaPassando != 'S' && FISICA_noMundo(c);
    if (tirar) fisicaDiscreteDynamicsWorld->removeRigidBody(rigido);
    /* A negative mass (density changes can give one) would make the solver
     * diverge; the library gets 0 instead, an immovable body. */
    btScalar massa = v > 0 ? (btScalar)v * btScalar(0.001) : 0;
    btVector3 inercia(0, 0, 0);
    if (massa > 0) FISICA_composto(c)->calculateLocalInertia(massa, inercia);
    rigido->setMassProps(massa, inercia);
    rigido->updateInertiaTensor();
    if (tirar) fisicaDiscreteDynamicsWorld->addRigidBody(rigido);
    // Re-adding and changing mass leave the pose unknown, so the motion state's pose is restored.
    // Velocity is zeroed so the body starts from rest.
    rigido->setCenterOfMassTransform(t);
    rigido->setLinearVelocity(btVector3(0, 0, 0));
    return nullptr;
}

static const char *FISICA_mudarDinamico(uint32_t b, int32_t v) {
    FISICA_CORPO_OU_ERRO();
    // Only the low byte counts, so 'S' as an int enables dynamic mode and any other value ends it.
    char modo = (char)(v & 0xFF);
    if (modo == c->dinamico) return nullptr;
    c->dinamico = modo;
    btRigidBody *rigido = c->corpo;
    if (modo == 'S') {
        rigido->setCollisionFlags(rigido->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        int32_t massa = c->massa;
        // Resetting the stored mass to 0 stops FISICA_mudarMassa from returning early on an
        // unchanged value, so the library receives the mass that was kept.
        c->massa = 0;
        FISICA_mudarMassa(b, massa);
        return nullptr;
    }
    bool tirar = fisicaPassando != 'S' && FISICA_noMundo(c);
    if (tirar) fisicaDiscreteDynamicsWorld->removeRigidBody(rigido);
    rigido->setCollisionFlags(rigido->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (tirar) fisicaDiscreteDynamicsWorld->addRigidBody(rigido);
    return nullptr;
}

static const char *FISICA_mudarPodeRodar(uint32_t b, int32_t v) {
    FISICA_CORPO_OU_ERRO();
    // The angular factor is set on all three axes, while the getter reads only z.
    c->corpo->setAngularFactor(v == 'S' ? btVector3(1, 1, 1) : btVector3(0, 0, 0));
    return nullptr;
}

/* ---- registration --------------------------------------------------------- */

struct _fisica_propriedade {
    uint32_t numero;
    engine_getter pegar;
    engine_setter mudar;
    char empurrar;
};

const char *FISICA_registrarCorpo() {
    /* Dynamic (18) first: setters of the others depend on the mode. */
    static const _fisica_propriedade propriedades[19] = {
        {18, FISICA_pegarDinamico, FISICA_mudarDinamico, 'N'},
        {1, FISICA_pegarX, FISICA_mudarX, 'S'},
        {2, FISICA_pegarY, FISICA_mudarY, 'S'},
        {3, FISICA_pegarRotacao, FISICA_mudarRotacao, 'S'},
        {4, FISICA_pegarEscalaX, FISICA_mudarEscalaX, 'S'},
        {5, FISICA_pegarEscalaY, FISICA_mudarEscalaY, 'S'},
        {6, FISICA_pegarVelocidadeX, FISICA_mudarVelocidadeX, 'S'},
        {7, FISICA_pegarVelocidadeY, FISICA_mudarVelocidadeY, 'S'},
        {8, FISICA_pegarVelocidadeRot, FISICA_mudarVelocidadeRot, 'S'},
        {9, FISICA_pegarForcaX, FISICA_mudarForcaX, 'N'},
        {10, FISICA_pegarForcaY, FISICA_mudarForcaY, 'N'},
        {11, FISICA_pegarTorcao, FISICA_mudarTorcao, 'N'},
        {12, FISICA_pegarImpulso, FISICA_mudarImpulsoX, 'S'},
        {13, FISICA_pegarImpulso, FISICA_mudarImpulsoY, 'S'},
        {14, FISICA_pegarImpulso, FISICA_mudarImpulsoRot, 'S'},
        {15, FISICA_pegarDificuldadeMov, FISICA_mudarDificuldadeMov, 'S'},
        {16, FISICA_pegarDificuldadeRot, FISICA_mudarDificuldadeRot, 'S'},
        {17, FISICA_pegarMassa, FISICA_mudarMassa, 'S'},
        {19, FISICA_pegarPodeRodar, FISICA_mudarPodeRodar, 'S'},
    };
    // Registration stops at the first error. Any properties registered before it stay registered.
    const char *e = engine_registrarModelo(FISICA_MODULO, FISICA_MODELO_CORPO);
    if (e) return e;
    for (const _fisica_propriedade &p : propriedades) {
        e = engine_registrarPropriedade(FISICA_MODULO, FISICA_MODELO_CORPO, p.numero, p.pegar, p.mudar, p.empurrar);
        if (e) return e;
    }
    return nullptr;
}
