/*
 * fisica_contato — second opinion on the library's deep contacts.
 *
 * A figure falling fast sinks up to a substep's travel (more than its own
 * size) into what it lands on, and two things then go wrong. A level is one
 * body of many figures side by side: once the figure is deeper than its
 * distance to a seam, the shortest way out points sideways, through the
 * neighbour, the two sideways pushes cancel and it falls through the floor.
 * And buried wholly inside a long figure, the library's penetration solver
 * may report a sideways contact a hair deep, which spins the figure off and
 * lets it fall through. Each new contact is measured again along the faces
 * of both figures; it is turned toward the shallowest way out that does not
 * cross a face shared with another figure of the same body, when that is
 * shallower than what the library reported or the reported way is blocked.
 * A body that has just grown is the exception: its own figures overlap (the
 * hero's box sits half inside its wheel), so right after growth every face
 * between them looked shared, the way up was blocked and the grown hero was
 * sent along the floor to its far end. For a moment after growth its own
 * figures are no seams; at any other time the rule stays as it was, which
 * every recorded game relies on.
 */
#include "physics/fisica_interno.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

/* How far past a face a probe looks for a neighbour (world units). */
static const btScalar FISICA_SONDA = btScalar(0.05);
/* Overlap thicker than the reported depth by less than this (world units,
 * a few collision margins) is a contact the search cannot improve on. */
static const btScalar FISICA_ESPESSURA = btScalar(0.5);
/* How long after growing a body's own figures are no seams (ms): enough for
 * the solver to lift it out of what it grew into. */
static const uint32_t FISICA_ASSENTO = 250;
/* Depth differences below this are the library's to keep (world units). */
static const btScalar FISICA_FOLGA = btScalar(0.01);

static btVector3 FISICA_suporte(const btCollisionObjectWrapper *w, const btVector3 &d) {
    const btConvexShape *forma = (const btConvexShape *)w->getCollisionShape();
    const btTransform &t = w->getWorldTransform();
    return t(forma->localGetSupportingVertex(d * t.getBasis()));
}

/* Whether world point p lies inside another figure of the compound that
 * holds the wrapper's child. Bounds in the compound's frame: exact for
 * rectangles, which is what levels are tiled with. The compound's own
 * bounds tree finds the candidates: a level body holds hundreds of figures
 * and this runs for every probe of every new contact. */
static bool FISICA_dentroDoFilho(const btCompoundShape *composto, int k, int indice, const btVector3 &local) {
    if (k == indice) return false;
    const btCollisionShape *filho = composto->getChildShape(k);
    const _fisica_anexo *a = (const _fisica_anexo *)filho->getUserPointer();
    if (!a || a->solto == 'S') return false;
    btVector3 min, max;
    filho->getAabb(composto->getChildTransform(k), min, max);
    return local.x() > min.x() && local.x() < max.x() && local.y() > min.y() && local.y() < max.y();
}

struct _fisica_sondaVizinho : btDbvt::ICollide {
    const btCompoundShape *composto;
    int indice;
    btVector3 local;
    bool achou = false;
    void Process(const btDbvtNode *folha) override {
        if (!achou) achou = FISICA_dentroDoFilho(composto, folha->dataAsInt, indice, local);
    }
};

/* Whether the body holding child indice grew within the last FISICA_ASSENTO ms. */
static bool FISICA_assentando(const btCollisionShape *raiz, int indice) {
    const _fisica_anexo *a = FISICA_anexoDoFilho(raiz, indice);
    const _fisica_corpo *c = a ? fisica_corpo(a->corpo) : nullptr;
    return c && c->cresceuEm && fisicaTempo + 1 - c->cresceuEm <= FISICA_ASSENTO;
}

static bool FISICA_dentroDeVizinho(const btCollisionObjectWrapper *w, int indice, const btVector3 &p) {
    const btCollisionShape *raiz = w->getCollisionObject()->getCollisionShape();
    if (!raiz->isCompound() || FISICA_assentando(raiz, indice)) return false;
    _fisica_sondaVizinho sonda;
    sonda.composto = (const btCompoundShape *)raiz;
    sonda.indice = indice;
    sonda.local = w->getCollisionObject()->getWorldTransform().invXform(p);
    const btDbvt *arvore = sonda.composto->getDynamicAabbTree();
    if (arvore && arvore->m_root) {
        btDbvtVolume ponto = btDbvtVolume::FromCR(sonda.local, btScalar(0));
        arvore->collideTV(arvore->m_root, ponto, sonda);
        return sonda.achou;
    }
    for (int k = sonda.composto->getNumChildShapes() - 1; k >= 0 && !sonda.achou; k--)
        sonda.achou = FISICA_dentroDoFilho(sonda.composto, k, indice, sonda.local);
    return sonda.achou;
}

/* Depth of A and B along n (the normal on B, pointing at A) and whether
 * pushing them apart along n crosses a shared face of either body. */
static bool FISICA_saidaInterna(const btCollisionObjectWrapper *wa, int ia, const btCollisionObjectWrapper *wb,
                                int ib, const btVector3 &q, const btVector3 &n, btScalar &profundidade) {
    btScalar faceB = n.dot(FISICA_suporte(wb, n));
    btScalar faceA = n.dot(FISICA_suporte(wa, -n));
    profundidade = faceB - faceA;
    btScalar nq = n.dot(q);
    return FISICA_dentroDeVizinho(wb, ib, q + n * (faceB - nq + FISICA_SONDA)) ||
           FISICA_dentroDeVizinho(wa, ia, q + n * (faceA - nq - FISICA_SONDA));
}

static int FISICA_direcoes(const btCollisionObjectWrapper *w, btVector3 *saida, int livre) {
    const btConvexShape *forma = (const btConvexShape *)w->getCollisionShape();
    int n = 0;
    for (int k = 0; k < forma->getNumPreferredPenetrationDirections() && n + 2 <= livre; k++) {
        btVector3 d;
        forma->getPreferredPenetrationDirection(k, d);
        d = w->getWorldTransform().getBasis() * d;
        d.setZ(0);
        if (d.length2() < btScalar(1e-6)) continue;
        d.normalize();
        saida[n++] = d;
        saida[n++] = -d;
    }
    return n;
}

void FISICA_corrigirContato(btManifoldPoint &cp, const btCollisionObjectWrapper *wa, int ia,
                                  const btCollisionObjectWrapper *wb, int ib) {
    if (!wa->getCollisionShape()->isConvex() || !wb->getCollisionShape()->isConvex()) return;
    /* Probes start from the middle of the overlap. */
    btVector3 minA, maxA, minB, maxB;
    wa->getCollisionShape()->getAabb(wa->getWorldTransform(), minA, maxA);
    wb->getCollisionShape()->getAabb(wb->getWorldTransform(), minB, maxB);
    minA.setMax(minB);
    maxA.setMin(maxB);
    btVector3 q = (minA + maxA) * btScalar(0.5);
    q.setZ(0);

    btVector3 relatada = cp.m_normalWorldOnB;
    relatada.setZ(0);
    if (relatada.length2() < btScalar(1e-6)) return;
    relatada.normalize();
    btScalar profundidade;
    bool bloqueada = FISICA_saidaInterna(wa, ia, wb, ib, q, relatada, profundidade);
    /* The common case, a figure resting or landing shallow: the overlap is no
       thicker than the library's depth (give or take the shapes' margins), so
       no face offers a way out worth the search. A buried figure's overlap is
       as thick as the figure, whatever the library reported. */
    btVector3 espessura = maxA - minA;
    if (!bloqueada && btMin(espessura.x(), espessura.y()) <= -cp.getDistance() + FISICA_ESPESSURA) return;

    btVector3 candidatas[32];
    int n = FISICA_direcoes(wa, candidatas, 16);
    n += FISICA_direcoes(wb, candidatas + n, 16);
    int melhor = -1;
    btScalar menor = BT_LARGE_FLOAT;
    for (int k = 0; k < n; k++) {
        btScalar p;
        if (FISICA_saidaInterna(wa, ia, wb, ib, q, candidatas[k], p) || p >= menor) continue;
        menor = p;
        melhor = k;
    }
    /* Buried on every side, or nothing better: left as found. */
    if (melhor < 0 || (!bloqueada && menor + FISICA_FOLGA >= profundidade)) return;
    const btVector3 &d = candidatas[melhor];
    btVector3 noB = q + d * (d.dot(FISICA_suporte(wb, d)) - d.dot(q));
    btVector3 noA = noB - d * menor;
    cp.m_normalWorldOnB = d;
    cp.m_distance1 = -menor;
    cp.m_positionWorldOnB = noB;
    cp.m_positionWorldOnA = noA;
    cp.m_localPointA = wa->getCollisionObject()->getWorldTransform().invXform(noA);
    cp.m_localPointB = wb->getCollisionObject()->getWorldTransform().invXform(noB);
}
