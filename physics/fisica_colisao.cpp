/*
 * fisica_colisao — collisions: the library's contact-added callback, one
 * record per touching pair of figures (keyed "corpo1-figura1-corpo2-figura2"
 * with the smaller body first), the contact material, which contact points
 * are cancelled, the collision events delivered to entity functions and the
 * ending pass after each step.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <utility>

#include "physics/fisica_interno.h"
#include "core/engine.h"
#include "entities/entidades.h"

/* The engine's named index stores, at each position, its value then its name. */
struct _fisica_entradaIndice {
    // Overlays one entry of fisicaColisoesOrdenadas; FISICA_terminarColisoes reads the collision
    // number from valor.
    void *valor;
    char *nome;
};

// Null before fisica_iniciar has created the vector and for n 0; otherwise whatever the engine
// stores at n.
_fisica_colisao *FISICA_colisao(uint32_t n) {
    if (!fisicaColisoes || n == 0) return nullptr;
    return (_fisica_colisao *)engine_vetorPersistente_pegarPonteiro(FISICA_MODULO, fisicaColisoes, n);
}

// Callers put the smaller body first. Body 3 figure 7 with body 5 figure 2 gives "3-7-5-2". Four
// numbers of at most 10 digits plus three dashes need 44 bytes with the NUL, so 64 fits.
static void FISICA_chave(char *chave, size_t tamanho, uint32_t c1, uint32_t f1, uint32_t c2, uint32_t f2) {
    snprintf(chave, tamanho, "%ld-%ld-%ld-%ld", (long)c1, (long)f1, (long)c2, (long)f2);
}

// The collision number is stored in the index as a pointer-sized integer and cast back here.
static uint32_t FISICA_numeroDaChave(const char *chave) {
    return (uint32_t)(uintptr_t)engine_vetorPonteiro_indice_pegarPonteiro(FISICA_MODULO, fisicaColisoesOrdenadas, chave);
}

_fisica_colisao *FISICA_colisaoDoPar(const _fisica_anexo *a, const _fisica_anexo *b) {
    // The same order as the contact callback, so both build the same key: (5,2) with (3,7) swaps
    // and gives "3-7-5-2".
    if (b->corpo < a->corpo || (b->corpo == a->corpo && b->figura < a->figura)) std::swap(a, b);
    char chave[64];
    FISICA_chave(chave, sizeof chave, a->corpo, a->figura, b->corpo, b->figura);
    return FISICA_colisao(FISICA_numeroDaChave(chave));
}

/* ---- registrations ------------------------------------------------------------ */

const char *fisica_tratarColisoes(uint32_t entity, uint32_t body, const char *function) {
    // Each call adds another record, even for an entity already registered on this body; the name
    // pointer is kept as given.
    _fisica_corpo *c = fisica_corpo(body);
    if (!c) return "Corpo invalido ao tratar colisoes";
    _fisica_evento *e = (_fisica_evento *)malloc(sizeof(_fisica_evento));
    e->entidade = entity;
    e->funcao = function;
    if (!engine_vetorPonteiro_adicionarPonteiro(FISICA_MODULO, c->eventos, e)) {
        free(e);
        return "Erro ao tratar colisoes";
    }
    return nullptr;
}

const char *fisica_pararDeTratarColisoes(uint32_t entity, uint32_t body) {
    _fisica_corpo *c = fisica_corpo(body);
    if (!c) return "Corpo invalido ao cancelar evento";
    // The walk runs from last to first and clears only the latest registration of entity. With an
    // empty vector k starts at 0 and the loop does not run.
    for (uint32_t k = engine_vetorPonteiro_pegarTamanho(FISICA_MODULO, c->eventos); k >= 1; k--) {
        _fisica_evento *e = (_fisica_evento *)engine_vetorPonteiro_pegarPonteiro(FISICA_MODULO, c->eventos, k);
        /* Cleared, not closed: a delivery walking this vector keeps its places. */
        if (e && e->entidade == entity) return engine_vetorPonteiro_limparPonteiro(FISICA_MODULO, c->eventos, k);
    }
    return "Evento invalido a ser cancelado";
}

void FISICA_entregarEvento(uint32_t body) {
    _fisica_corpo *c = fisica_corpo(body);
    if (!c) return;
    uint64_t serie = c->serie;
    // The vector handle is kept locally because c can vanish during a call. Registrations added
    // during delivery lie past the starting size and are not called this time.
    uint32_t eventos = c->eventos;
    for (uint32_t k = engine_vetorPonteiro_pegarTamanho(FISICA_MODULO, eventos); k >= 1; k--) {
        /* A called function may have destroyed the body, and its vector. */
        c = fisica_corpo(body);
        if (!c || c->serie != serie) return;
        _fisica_evento *e = (_fisica_evento *)engine_vetorPonteiro_pegarPonteiro(FISICA_MODULO, eventos, k);
        // Cleared registrations leave null slots.
        if (!e) continue;
        entidades_entidade_chamarFuncao(e->entidade, e->funcao);
    }
}

/* ---- event state ----------------------------------------------------------------- */

uint32_t fisica_colisaoDoEvento() { return fisicaColisaoDoEvento; }
char fisica_iniciandoColisao() { return fisicaIniciandoColisao; }
char fisica_terminandoColisao() { return fisicaTerminandoColisao; }

/* ---- contact callback --------------------------------------------------------------- */

_fisica_anexo *FISICA_anexoDoFilho(const btCollisionShape *forma, int indice) {
    if (forma->isCompound()) {
        const btCompoundShape *composto = (const btCompoundShape *)forma;
        if (indice < 0 || indice >= composto->getNumChildShapes()) return nullptr;
        forma = composto->getChildShape(indice);
    }
    return (_fisica_anexo *)forma->getUserPointer();
}

static _fisica_anexo *FISICA_anexoDoContato(const btCollisionObjectWrapper *w, int indice) {
    return FISICA_anexoDoFilho(w->getCollisionShape(), indice);
}

bool FISICA_contatoAdicionado(btManifoldPoint &cp, const btCollisionObjectWrapper *colObj0Wrap, int, int index0,
                              const btCollisionObjectWrapper *colObj1Wrap, int, int index1) {
    _fisica_anexo *a0 = FISICA_anexoDoContato(colObj0Wrap, index0);
    _fisica_anexo *a1 = FISICA_anexoDoContato(colObj1Wrap, index1);
    /* Children detached during this step linger until it ends: not figures any more. */
    if (!a0 || !a1 || a0->solto == 'S' || a1->solto == 'S') return false;
    FISICA_corrigirContato(cp, colObj0Wrap, index0, colObj1Wrap, index1);
    // The pair is ordered by body, then by figure, as in FISICA_colisaoDoPar, so either order of
    // contact finds the same record.
    bool trocado = a1->corpo < a0->corpo || (a1->corpo == a0->corpo && a1->figura < a0->figura);
    _fisica_anexo *p = trocado ? a1 : a0;
    _fisica_anexo *s = trocado ? a0 : a1;

    char chave[64];
    FISICA_chave(chave, sizeof chave, p->corpo, p->figura, s->corpo, s->figura);
    uint32_t n = FISICA_numeroDaChave(chave);
    _fisica_colisao *c = FISICA_colisao(n);
    bool novo = c == nullptr;
    if (novo) {
        // calloc zeroes the new record. If the engine refuses it, the record is freed and the
        // contact is not counted.
        c = (_fisica_colisao *)calloc(1, sizeof(_fisica_colisao));
        n = engine_vetorPersistente_adicionarPonteiro(FISICA_MODULO, fisicaColisoes, c);
        if (!n) {
            free(c);
            return false;
        }
        engine_vetorPonteiro_indice_adicionarPonteiro(FISICA_MODULO, fisicaColisoesOrdenadas, chave, (void *)(uintptr_t)n);
    }
    fisicaColisaoDoEvento = n;
    /* Lets the step tell this point's collision before solving (fisica_mundo). */
    cp.m_userPersistentData = (void *)(uintptr_t)n;

    // Each contact refreshes this stamp; the ending pass ends a pair once it is more than 40 ms
    // old.
    c->ultimoContato = fisicaTempo;
    c->figura1 = p->figura;
    c->corpo1 = p->corpo;
    c->figura2 = s->figura;
    c->corpo2 = s->corpo;
    // Local points follow the same swap as the bodies, so x1/y1 always belong to corpo1; they are
    // scaled by 1000 and saturated.
    const btVector3 &l1 = trocado ? cp.m_localPointB : cp.m_localPointA;
    const btVector3 &l2 = trocado ? cp.m_localPointA : cp.m_localPointB;
    c->x1 = FISICA_inteiro(l1.x() * 1000);
    c->y1 = FISICA_inteiro(l1.y() * 1000);
    c->x2 = FISICA_inteiro(l2.x() * 1000);
    c->y2 = FISICA_inteiro(l2.y() * 1000);
    // Negated in the unswapped case so that d has the same orientation relative to corpo1
    // whichever way the library passed the pair.
    btVector3 d = trocado ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    // atan2 gives -π..π, which becomes -1800..1800 tenths of a degree, then 0..3599. d = (0, -1)
    // gives -900, which becomes 2700.
    int32_t graus = FISICA_inteiro(atan2f(d.y(), d.x()) * (btScalar(1800.) / FISICA_PI));
    c->angulo = ((graus % 3600) + 3600) % 3600;
    c->impactoX = FISICA_inteiro(d.x() * cp.getDistance() * 10);
    c->impactoY = FISICA_inteiro(d.y() * cp.getDistance() * 10);

    // The bodies are copied before any handler runs, as handlers may change the record.
    uint32_t corpo1 = c->corpo1, corpo2 = c->corpo2;
    if (novo) {
        c->cancelada = 'N';
        c->anguloAvisado = c->angulo;
        // A new pair sends a start event to both bodies. The event number is set again between
        // them because the first body's handlers may have changed it.
        fisicaIniciandoColisao = 'S';
        FISICA_entregarEvento(corpo1);
        fisicaColisaoDoEvento = n;
        FISICA_entregarEvento(corpo2);
        fisicaIniciandoColisao = 'N';
    } else if (c->anguloAvisado < c->angulo - 300 || c->anguloAvisado > c->angulo + 300) {
        FISICA_entregarEvento(corpo1);
        fisicaColisaoDoEvento = n;
        FISICA_entregarEvento(corpo2);
        c->anguloAvisado = c->angulo;
    }

    // Checked after the handlers, since they may have cancelled the pair or detached a figure.
    if (c->cancelada == 'S' || a0->solto == 'S' || a1->solto == 'S') return false;
    _fisica_figura *f1 = FISICA_figura(p->figura);
    _fisica_figura *f2 = FISICA_figura(s->figura);
    if (!f1 || !f2) return false;
    // Geometric means of the thousandths: friction 500 with 200 gives sqrt(0.1), about 0.316.
    // Restitution uses 1000 - amortecimento, so 0 with 0 gives 1 and any 1000 gives 0.
    cp.m_combinedFriction = (btScalar)std::sqrt((double)f1->atrito * (double)f2->atrito * 0.000001);
    cp.m_combinedRestitution = (btScalar)std::sqrt((double)(1000 - f1->amortecimento) *
                                                   (double)(1000 - f2->amortecimento) * 0.000001);
    return true;
}

bool FISICA_pontoCancelado(const btPersistentManifold *m, const btManifoldPoint &cp) {
    // Reads the number the contact callback stored in the point.
    _fisica_colisao *c = FISICA_colisao((uint32_t)(uintptr_t)cp.m_userPersistentData);
    if (!c || c->cancelada != 'S') return false;
    /* The number may since have gone to another pair: only this pair's counts. */
    const _fisica_anexo *a0 = FISICA_anexoDoFilho(m->getBody0()->getCollisionShape(), cp.m_index0);
    const _fisica_anexo *a1 = FISICA_anexoDoFilho(m->getBody1()->getCollisionShape(), cp.m_index1);
    if (!a0 || !a1) return false;
    // Both orders are accepted because the manifold may hold the bodies either way round.
    return (a0->corpo == c->corpo1 && a0->figura == c->figura1 && a1->corpo == c->corpo2 && a1->figura == c->figura2) ||
           (a1->corpo == c->corpo1 && a1->figura == c->figura1 && a0->corpo == c->corpo2 && a0->figura == c->figura2);
}

/* ---- ending pass ---------------------------------------------------------------------- */

void FISICA_terminarColisoes() {
    // At most one collision is ended per call, since removal changes the index being walked. The
    // remaining stale pairs end on later frames.
    fisicaTerminandoColisao = 'S';
    uint32_t m = engine_vetorPonteiro_pegarTamanho(FISICA_MODULO, fisicaColisoesOrdenadas);
    for (uint32_t j = 1; j <= m; j++) {
        _fisica_entradaIndice *entrada =
            (_fisica_entradaIndice *)engine_vetorPonteiro_pegarPonteiro(FISICA_MODULO, fisicaColisoesOrdenadas, j);
        if (!entrada) continue;
        uint32_t n = (uint32_t)(uintptr_t)entrada->valor;
        _fisica_colisao *c = FISICA_colisao(n);
        if (!c) continue;
        fisicaColisaoDoEvento = n;
        // Example: last contact at 1000, now 1041, gives 41 > 40, so the pair ends.
        // fisicaColisaoDoEvento is set even for pairs that go on.
        if (fisicaTempo - c->ultimoContato <= 40) continue;
        char chave[64];
        // The key and the second body are taken before delivery, since handlers may change the
        // record.
        FISICA_chave(chave, sizeof chave, c->corpo1, c->figura1, c->corpo2, c->figura2);
        uint32_t corpo2 = c->corpo2;
        FISICA_entregarEvento(c->corpo1);
        fisicaColisaoDoEvento = n;
        FISICA_entregarEvento(corpo2);
        // The record goes only after both ending events, so handlers can still query n.
        engine_vetorPersistente_removerPosicao(FISICA_MODULO, fisicaColisoes, n);
        engine_vetorPonteiro_indice_removerPonteiro(FISICA_MODULO, fisicaColisoesOrdenadas, chave, 'S');
        break;
    }
    fisicaTerminandoColisao = 'N';
}

/* ---- queries --------------------------------------------------------------------------- */

uint32_t fisica_colisao_pegarPrimeiroCorpo(uint32_t n) { _fisica_colisao *c = FISICA_colisao(n); return c ? c->corpo1 : 0; }
uint32_t fisica_colisao_pegarSegundoCorpo(uint32_t n) { _fisica_colisao *c = FISICA_colisao(n); return c ? c->corpo2 : 0; }

/* One field of collision n as body sees it: campo1 when body is the first
 * (also when both figures are on the same body), campo2 when it is the
 * second, 0 when it is neither or n is no collision. */
template <typename T>
static T FISICA_doCorpo(uint32_t n, uint32_t body, T _fisica_colisao::*campo1, T _fisica_colisao::*campo2) {
    _fisica_colisao *c = FISICA_colisao(n);
    if (!c) return 0;
    // corpo1 is tested first, so a pair on one body answers with the first side.
    if (body == c->corpo1) return c->*campo1;
    if (body == c->corpo2) return c->*campo2;
    return 0;
}

uint32_t fisica_colisao_pegarOutroCorpo(uint32_t n, uint32_t body) {
    return FISICA_doCorpo(n, body, &_fisica_colisao::corpo2, &_fisica_colisao::corpo1);
}
uint32_t fisica_colisao_pegarFigura(uint32_t n, uint32_t body) {
    return FISICA_doCorpo(n, body, &_fisica_colisao::figura1, &_fisica_colisao::figura2);
}
int32_t fisica_colisao_pegarX(uint32_t n, uint32_t body) {
    return FISICA_doCorpo(n, body, &_fisica_colisao::x1, &_fisica_colisao::x2);
}
int32_t fisica_colisao_pegarY(uint32_t n, uint32_t body) {
    return FISICA_doCorpo(n, body, &_fisica_colisao::y1, &_fisica_colisao::y2);
}

int32_t fisica_colisao_pegarAngulo(uint32_t n, uint32_t body) {
    _fisica_colisao *c = FISICA_colisao(n);
    if (!c) return 0;
    // Any body other than corpo1, even one outside the pair, gets the opposite direction: 2700
    // gives 900.
    return body == c->corpo1 ? c->angulo : (c->angulo + 1800) % 3600;
}

int32_t fisica_colisao_pegarImpactoX(uint32_t n, uint32_t body) {
    _fisica_colisao *c = FISICA_colisao(n);
    if (!c) return 0;
    // Negating through unsigned avoids signed overflow: INT32_MIN stays INT32_MIN.
    return body == c->corpo1 ? c->impactoX : (int32_t)(0u - (uint32_t)c->impactoX);
}

int32_t fisica_colisao_pegarImpactoY(uint32_t n, uint32_t body) {
    _fisica_colisao *c = FISICA_colisao(n);
    if (!c) return 0;
    return body == c->corpo1 ? c->impactoY : (int32_t)(0u - (uint32_t)c->impactoY);
}

char fisica_colisao_pegarCancelada(uint32_t n) {
    _fisica_colisao *c = FISICA_colisao(n);
    return c ? c->cancelada : 'N';
}

const char *fisica_colisao_mudarCancelada(uint32_t n, char flag) {
    _fisica_colisao *c = FISICA_colisao(n);
    if (!c) return "Colisao invalida ao mudar cancelada";
    // The flag is stored as given; only 'S' cancels, here and in the contact callback.
    c->cancelada = flag;
    return nullptr;
}

char fisica_colisao_comFigura(uint32_t n, uint32_t body, uint32_t figure) {
    _fisica_colisao *c = FISICA_colisao(n);
    if (!c) return 'N';
    if ((body == c->corpo1 && figure == c->figura1) || (body == c->corpo2 && figure == c->figura2)) return 'S';
    // Figure 0 matches any figure of the body; body 0 matches the figure on either side.
    if (figure == 0 && (body == c->corpo1 || body == c->corpo2)) return 'S';
    if (body == 0 && (figure == c->figura1 || figure == c->figura2)) return 'S';
    return 'N';
}

/* Order-insensitive, and 0 stands for any body, as in fisica_colisao_comFigura. */
char fisica_colisao_entreCorpos(uint32_t n, uint32_t a, uint32_t b) {
    _fisica_colisao *c = FISICA_colisao(n);
    if (!c) return 'N';
    // a = 0, b = 5 answers 'S' whenever 5 is either body of the pair.
    bool direto = (a == 0 || a == c->corpo1) && (b == 0 || b == c->corpo2);
    bool inverso = (a == 0 || a == c->corpo2) && (b == 0 || b == c->corpo1);
    return direto || inverso ? 'S' : 'N';
}
