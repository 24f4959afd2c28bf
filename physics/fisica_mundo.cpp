/*
 * fisica_mundo — the dynamics world the module steps: the library's own,
 * with two changes to a substep.
 *
 * Cancelled collisions exert no force. The game's detection bodies
 * (platform bands, money, canes, triggers) mark their collisions cancelled
 * and must detect without pushing. Skipping the library's contact is no way
 * to do it: the contact-added callback is what refreshes the collision
 * record, and a pair the narrowphase ignores never begins at all. So the
 * narrowphase runs as usual (records, events, the 40 ms rule unchanged),
 * and between collision detection and the solver the contact points of
 * cancelled pairs are taken out of their manifolds. A handler that cancels
 * in the begins-event thus already spares the substep in which the contact
 * appeared. With no point left to keep, the narrowphase adds one again on
 * the next substep while the figures still overlap: the record stays fresh.
 *
 * Fast bodies do not pass through thin figures. A falling figure can travel
 * more than its own size, and more than a 20-unit band, in one substep. The
 * library's own motion clamping skips compound shapes (every body here is
 * one) and cannot tell a cancelled pair from a solid one, so the same clamp
 * runs here: each figure of a dynamic body that moves further in a substep
 * than the radius of the circle inside it sweeps that circle along its path
 * (the library's convex sweep). Figures it meets are taken in order: a pair
 * with no record yet is reported to the contact callback at the point of
 * touch, so the begins-event comes and its handler may cancel it; cancelled
 * pairs are passed through; the first solid one stops the body where the
 * circle touches it, already overlapping a little, and the next substep's
 * narrowphase and solver take over. Radius and threshold come from each
 * figure's current bounds, so they follow scale changes with nothing kept.
 * Cost: one bounds per figure of each dynamic body per substep; sweeps
 * only for the few bodies moving that fast.
 */
#include <algorithm>
#include <vector>

#include "physics/fisica_interno.h"

/* The swept circle's share of the largest circle inside the figure: the
 * figure overlaps by the rest when the circle touches, so the narrowphase
 * sees a contact on the next substep instead of a gap. */
static const btScalar FISICA_ESFERA = btScalar(0.9);

struct _fisica_toque {
    btScalar fracao;
    const btCollisionObject *objeto;
    int filho;
    btVector3 normal;
    btVector3 ponto;
};

/* Every figure on the path, not only the nearest: cancelled ones are passed. */
struct _fisica_varredura : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject *eu = nullptr;
    std::vector<_fisica_toque> toques;
    bool needsCollision(btBroadphaseProxy *proxy) const override {
        return proxy->m_clientObject != eu && ConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult &r, bool) override {
        int filho = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        toques.push_back({r.m_hitFraction, r.m_hitCollisionObject, filho, r.m_hitNormalLocal, r.m_hitPointLocal});
        return m_closestHitFraction;
    }
};

/* Whether figure k of the body may pass the figure it touched: detached
 * figures and cancelled pairs may. A pair with no record is first reported
 * as a contact at the touching pose, so its begins-event decides. */
static bool FISICA_passa(btRigidBody *corpo, int k, const _fisica_toque &t, btScalar passo) {
    const btCompoundShape *composto = (const btCompoundShape *)corpo->getCollisionShape();
    const btCollisionShape *formaA = composto->getChildShape(k);
    const btCollisionShape *formaB = t.objeto->getCollisionShape();
    btTransform tB = t.objeto->getWorldTransform();
    if (formaB->isCompound()) {
        const btCompoundShape *alvo = (const btCompoundShape *)formaB;
        if (t.filho < 0 || t.filho >= alvo->getNumChildShapes()) return false;
        tB = tB * alvo->getChildTransform(t.filho);
        formaB = alvo->getChildShape(t.filho);
    }
    const _fisica_anexo *a = FISICA_anexoDoFilho(formaA, -1);
    const _fisica_anexo *b = FISICA_anexoDoFilho(formaB, -1);
    if (!a || !b || a->solto == 'S' || b->solto == 'S') return true;
    _fisica_colisao *c = FISICA_colisaoDoPar(a, b);
    if (!c && formaA->isConvex()) {
        btTransform noToque;
        corpo->predictIntegratedTransform(passo * t.fracao, noToque);
        btTransform tA = noToque * composto->getChildTransform(k);
        btVector3 n = t.normal;
        n.setZ(0);
        if (n.length2() < btScalar(1e-6)) return false;
        n.normalize();
        btVector3 pA = tA(((const btConvexShape *)formaA)->localGetSupportingVertex(-n * tA.getBasis()));
        pA.setZ(0);
        btVector3 pB = t.ponto;
        pB.setZ(0);
        btManifoldPoint cp(noToque.invXform(pA), t.objeto->getWorldTransform().invXform(pB), n, n.dot(pA - pB));
        cp.m_positionWorldOnA = pA;
        cp.m_positionWorldOnB = pB;
        /* The callback reads the moving body where it touches. */
        btTransform agora = corpo->getWorldTransform();
        corpo->setWorldTransform(noToque);
        btCollisionObjectWrapper wa(nullptr, formaA, corpo, tA, -1, k);
        btCollisionObjectWrapper wb(nullptr, formaB, t.objeto, tB, -1, t.filho);
        FISICA_contatoAdicionado(cp, &wa, -1, k, &wb, -1, t.filho);
        corpo->setWorldTransform(agora);
        c = FISICA_colisaoDoPar(a, b);
    }
    return c && c->cancelada == 'S';
}

/* Share of this substep's motion the body may make before a figure of it
 * meets a solid figure (1: all of it). */
static btScalar FISICA_varrer(btCollisionWorld *mundo, btRigidBody *corpo, const btTransform &previsto,
                              btScalar passo) {
    if (!corpo->getCollisionShape()->isCompound()) return 1;
    const btCompoundShape *composto = (const btCompoundShape *)corpo->getCollisionShape();
    const btTransform &agora = corpo->getWorldTransform();
    btTransform mover = previsto * agora.inverse();
    btScalar fracao = 1;
    for (int k = 0; k < composto->getNumChildShapes(); k++) {
        const _fisica_anexo *a = FISICA_anexoDoFilho(composto->getChildShape(k), -1);
        if (!a || a->solto == 'S') continue;
        btVector3 min, max;
        composto->getChildShape(k)->getAabb(agora * composto->getChildTransform(k), min, max);
        btScalar raio = btMin(max.x() - min.x(), max.y() - min.y()) * btScalar(0.5) * FISICA_ESFERA;
        btVector3 de = (min + max) * btScalar(0.5);
        de.setZ(0);
        btVector3 ate = mover(de);
        ate.setZ(0);
        btVector3 caminho = ate - de;
        if (raio <= 0 || caminho.length2() <= raio * raio) continue;

        _fisica_varredura varredura;
        varredura.eu = corpo;
        varredura.m_collisionFilterGroup = corpo->getBroadphaseHandle()->m_collisionFilterGroup;
        varredura.m_collisionFilterMask = corpo->getBroadphaseHandle()->m_collisionFilterMask;
        btSphereShape esfera(raio);
        btTransform t0, t1;
        t0.setIdentity();
        t0.setOrigin(de);
        t1.setIdentity();
        t1.setOrigin(ate);
        mundo->convexSweepTest(&esfera, t0, t1, varredura);
        std::sort(varredura.toques.begin(), varredura.toques.end(),
                  [](const _fisica_toque &x, const _fisica_toque &y) { return x.fracao < y.fracao; });
        for (const _fisica_toque &t : varredura.toques) {
            if (t.fracao >= fracao) break;
            /* Leaving or grazing a figure is no reason to stop. */
            if (t.normal.dot(caminho) >= 0) continue;
            if (FISICA_passa(corpo, k, t, passo)) continue;
            fracao = t.fracao;
            break;
        }
    }
    return fracao;
}

struct _fisica_mundo : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void solveConstraints(btContactSolverInfo &info) override {
        for (int i = getDispatcher()->getNumManifolds() - 1; i >= 0; i--) {
            btPersistentManifold *m = getDispatcher()->getManifoldByIndexInternal(i);
            for (int k = m->getNumContacts() - 1; k >= 0; k--)
                if (FISICA_pontoCancelado(m, m->getContactPoint(k))) m->removeContactPoint(k);
        }
        btDiscreteDynamicsWorld::solveConstraints(info);
    }

    /* The library's integration, with the sweep in place of its clamp. */
    void integrateTransforms(btScalar passo) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); i++) {
            btRigidBody *corpo = m_nonStaticRigidBodies[i];
            corpo->setHitFraction(1);
            if (!corpo->isActive() || corpo->isStaticOrKinematicObject()) continue;
            btTransform previsto;
            corpo->predictIntegratedTransform(passo, previsto);
            btScalar fracao = FISICA_varrer(this, corpo, previsto, passo);
            if (fracao < 1) corpo->predictIntegratedTransform(passo * fracao, previsto);
            corpo->proceedToTransform(previsto);
        }
    }
};

btDiscreteDynamicsWorld *FISICA_criarMundo() {
    return new _fisica_mundo(fisicaDispatcher, fisicaBroadphase, fisicaSolver, fisicaCollisionConfiguration);
}
