/*
 * fisica_mundo — the dynamics world the module steps: the library's own,
 * with one change to what the solver sees.
 *
 * The game's detection bodies (platform bands, money, canes, triggers) mark
 * their collisions cancelled and must detect without pushing. Skipping the
 * library's contact is no way to do it: the contact-added callback is what
 * refreshes the collision record, and a pair the narrowphase ignores never
 * begins at all. So the narrowphase runs as usual (records, events, the
 * 40 ms rule all unchanged), and between collision detection and the solver
 * the contact points of cancelled pairs are taken out of their manifolds.
 * A handler that cancels in the begins-event therefore already spares the
 * substep in which the contact appeared. With no point left to keep, the
 * narrowphase adds one again on the next substep while the figures still
 * overlap, and so the record stays refreshed.
 */
#include "physics/fisica_interno.h"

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
};

btDiscreteDynamicsWorld *FISICA_criarMundo() {
    return new _fisica_mundo(fisicaDispatcher, fisicaBroadphase, fisicaSolver, fisicaCollisionConfiguration);
}
