/*
 * fisica_figura — figures: collision shapes with a material (density,
 * friction, damping), numbered by fisicaFiguras, attached to bodies as
 * children of their compounds, and the figure properties (physics model 2).
 *
 * A figure's shape is shared by all its attachments; each attachment owns
 * the 2D wrapper placed in one body's compound, whose user pointer leads a
 * library contact back to the attachment record.
 */
#include <cmath>
#include <cstdlib>

#include "physics/fisica_interno.h"
#include "core/engine.h"

// Figure numbers start at 1: zero, or a call before the figure table exists, gives null without
// touching the table.
_fisica_figura *FISICA_figura(uint32_t figure) {
    if (!fisicaFiguras || figure == 0) return nullptr;
    return (_fisica_figura *)engine_vetorPersistente_pegarPonteiro(FISICA_MODULO, fisicaFiguras, figure);
}

// Bounds taken at the identity pose, so the box measures the shape itself; attaching uses it for
// half-size offsets and density changes use it for area.
static void FISICA_limites(const _fisica_figura *f, btVector3 &min, btVector3 &max) {
    btTransform identidade;
    identidade.setIdentity();
    f->forma->getAabb(identidade, min, max);
}

// Either registers the shape under a new number or, on failure, logs, frees the record and deletes
// the shape, so the caller never owns it after this call. Defaults are density 1000, friction 500
// and damping 500, which is 50% on the damping's 0–1000 scale.
static uint32_t FISICA_guardarFigura(int32_t tipo, btConvexShape *forma, const char *erro) {
    _fisica_figura *f = (_fisica_figura *)calloc(1, sizeof(_fisica_figura));
    uint32_t numero = fisicaFiguras ? engine_vetorPersistente_adicionarPonteiro(FISICA_MODULO, fisicaFiguras, f) : 0;
    if (!numero) {
        FISICA_logar(erro, -1);
        free(f);
        delete forma;
        return 0;
    }
    f->tipo = tipo;
    f->forma = forma;
    f->densidade = 1000;
    f->atrito = 500;
    f->amortecimento = 500;
    f->anexos = engine_criarVetorPonteiro(FISICA_MODULO);
    // The serial lets deferred work tell this figure apart from a later one reusing the same
    // number.
    f->serie = ++fisicaSerie;
    return numero;
}

uint32_t fisica_criarRetangulo(int32_t w, int32_t h) {
    if (w <= 0 || h <= 0) {
        FISICA_logar("Dimensoes incorretas ao criar quadrilatero", -1);
        return 0;
    }
    // Pixels become library units at 0.1 each, and box extents are halves: w=40, h=20 gives half
    // extents 2 and 1, a 4 by 2 box, with a fixed depth of 5 on each side of the plane.
    btBoxShape *forma = new btBoxShape(btVector3((btScalar)w * btScalar(0.05), (btScalar)h * btScalar(0.05), 5));
    return FISICA_guardarFigura(FISICA_RETANGULO, forma, "Erro ao criar quadrilatero");
}

uint32_t fisica_criarCirculo(uint32_t r) {
    if (r == 0) {
        FISICA_logar("Raio incorreto ao criar circulo", -1);
        return UINT32_MAX;
    }
    // r=10 gives a library radius of 1.
    btSphereShape *forma = new btSphereShape((btScalar)r * btScalar(0.1));
    return FISICA_guardarFigura(FISICA_CIRCULO, forma, "Erro ao criar circulo");
}

uint32_t fisica_criarLinha(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // Example: (0,0) to (100,0) gives a=0, b=10 and s=-1, so the points are (-1,1), (-1,-1),
    // (11,-1) and (11,1), a bar two units thick that runs one unit past each end.
    btScalar ax = (btScalar)x1 * btScalar(0.1), ay = (btScalar)y1 * btScalar(0.1);
    btScalar bx = (btScalar)x2 * btScalar(0.1), by = (btScalar)y2 * btScalar(0.1);
    /* End points sharing x are taken as x1 > x2 (s = +1): a vertical bar two
     * units wide instead of the 0/0 direction. */
    btScalar s = ax < bx ? btScalar(-1.) : btScalar(1.);
    btConvexHullShape *forma = new btConvexHullShape();
    forma->addPoint(btVector3(ax + s, ay - s, 0), false);
    forma->addPoint(btVector3(ax + s, ay + s, 0), false);
    forma->addPoint(btVector3(bx - s, by + s, 0), false);
    // Only the last point asks the hull to recompute its local bounds, once, after all four are
    // in.
    forma->addPoint(btVector3(bx - s, by - s, 0), true);
    return FISICA_guardarFigura(FISICA_LINHA, forma, "Erro ao criar linha");
}

uint32_t fisica_criarPoligono() {
    // The hull starts empty; points come only through fisica_poligono_adicionarPonto.
    btConvexHullShape *forma = new btConvexHullShape(nullptr, 0, 16);
    return FISICA_guardarFigura(FISICA_POLIGONO, forma, "Erro ao criar poligono");
}

void FISICA_colocarFilho(btCompoundShape *composto, _fisica_anexo *anexo) {
    // The compound keeps the wrapper pointer, not a copy, so a wrapper must leave its compound
    // before it is deleted.
    composto->addChildShape(FISICA_transformacaoFilho(composto, anexo), anexo->envoltorio);
}

static btConvex2dShape *FISICA_envolver(_fisica_figura *f, _fisica_anexo *anexo) {
    // Each attachment gets its own wrapper over the shared shape, and the user pointer is how a
    // contact finds the attachment record.
    btConvex2dShape *envoltorio = new btConvex2dShape(f->forma);
    envoltorio->setUserPointer(anexo);
    return envoltorio;
}

/* The compound of a body the running step may be using: changes wait. */
static bool FISICA_adiar(const _fisica_corpo *c) { return fisicaPassando == 'S' && FISICA_noMundo(c); }

const char *fisica_poligono_adicionarPonto(uint32_t figure, int32_t x, int32_t y) {
    _fisica_figura *f = FISICA_figura(figure);
    if (!f) return "Figura invalida";
    if (f->tipo != FISICA_POLIGONO) return "Figura nao e poligono";
    // While stepping, the point is queued together with the serial, so it is dropped if the figure
    // number is reused before the step ends.
    if (fisicaPassando == 'S') {
        FISICA_adiarPonto(figure, f->serie, x, y);
        return nullptr;
    }
    ((btConvexHullShape *)f->forma)->addPoint(btVector3((btScalar)x * btScalar(0.1), (btScalar)y * btScalar(0.1), 0), true);
    // The hull has changed, so every attached body gets a new wrapper, and it is removed and
    // re-added so that the compound measures the new bounds. Attachments still pending are not in
    // their compound yet, so only their wrapper is replaced.
    uint32_t n = engine_vetorPonteiro_pegarTamanho(FISICA_MODULO, f->anexos);
    for (uint32_t k = n; k >= 1; k--) {
        _fisica_anexo *a = (_fisica_anexo *)engine_vetorPonteiro_pegarPonteiro(FISICA_MODULO, f->anexos, k);
        _fisica_corpo *c = a ? fisica_corpo(a->corpo) : nullptr;
        if (!c) continue;
        btCompoundShape *composto = FISICA_composto(c);
        if (a->pendente != 'S') composto->removeChildShape(a->envoltorio);
        delete a->envoltorio;
        a->envoltorio = FISICA_envolver(f, a);
        if (a->pendente != 'S') FISICA_colocarFilho(composto, a);
    }
    return nullptr;
}

const char *fisica_anexarFigura(uint32_t body, uint32_t figure, int32_t x, int32_t y) {
    _fisica_corpo *c = fisica_corpo(body);
    if (!c) return "Corpo nao encontrado";
    _fisica_figura *f = FISICA_figura(figure);
    if (!f) return "Figura nao encontrada";
    _fisica_anexo *a = (_fisica_anexo *)calloc(1, sizeof(_fisica_anexo));
    if (!engine_vetorPonteiro_adicionarPonteiro(FISICA_MODULO, f->anexos, a)) {
        free(a);
        return "Erro ao anexar figura";
    }
    // The offset starts from the given position in library units and, for non-polygons, adds half
    // the figure's bounds. A 40 by 20 rectangle placed at x=10 gets 1 + 2 = 3.
    btScalar ox = (btScalar)x * btScalar(0.1), oy = (btScalar)y * btScalar(0.1);
    /* Polygons are placed by their own points: the offset is the given
     * position, unscaled by size, here, after new points and after scaling. */
    if (f->tipo != FISICA_POLIGONO) {
        btVector3 min, max;
        FISICA_limites(f, min, max);
        ox += (max.x() - min.x()) / 2;
        oy += (max.y() - min.y()) / 2;
    }
    a->figura = figure;
    a->corpo = body;
    a->deslocamentoX = ox;
    a->deslocamentoY = oy;
    a->solto = 'N';
    a->pendente = 'N';
    a->envoltorio = FISICA_envolver(f, a);
    // A body in the world during a step gets its child later; the pending mark keeps point edits
    // from removing or adding a child the compound does not hold yet.
    if (FISICA_adiar(c)) {
        a->pendente = 'S';
        FISICA_adiarFilho(FISICA_composto(c), a, true);
    } else
        FISICA_colocarFilho(FISICA_composto(c), a);

    btVector3 centro;
    btScalar raio;
    f->forma->getBoundingSphere(centro, raio);
    // Mass grows by the truncated bounding-sphere radius times density, in unsigned arithmetic: a
    // radius of 2.7 and density 1000 add 2000.
    FISICA_mudarMassa(body, (int32_t)((uint32_t)c->massa + (uint32_t)FISICA_inteiro(raio) * (uint32_t)f->densidade));
    return nullptr;
}

const char *fisica_removerFiguraAnexada(uint32_t body, uint32_t figure) {
    _fisica_corpo *c = fisica_corpo(body);
    if (!c) return "Entidade invalida";
    _fisica_figura *f = FISICA_figura(figure);
    if (!f) return "Figura invalida";
    uint32_t n = engine_vetorPonteiro_pegarTamanho(FISICA_MODULO, f->anexos);
    for (uint32_t k = n; k >= 1; k--) {
        _fisica_anexo *a = (_fisica_anexo *)engine_vetorPonteiro_pegarPonteiro(FISICA_MODULO, f->anexos, k);
        // Only the most recently added attachment to this body is removed, scanning from the end.
        if (!a || a->corpo != body) continue;
        // During a step the wrapper stays in the compound until the step ends. The record leaves
        // the figure's list and goes to the deferred work marked detached, so its contacts are
        // ignored meanwhile.
        if (FISICA_adiar(c)) {
            a->solto = 'S';
            engine_vetorPonteiro_retirarPonteiro(FISICA_MODULO, f->anexos, k);
            FISICA_adiarFilho(FISICA_composto(c), a, false);
            return nullptr;
        }
        FISICA_composto(c)->removeChildShape(a->envoltorio);
        delete a->envoltorio;
        // Successful removal returns whatever the vector removal reports, so this can still be an
        // error message.
        return engine_vetorPonteiro_removerPonteiro(FISICA_MODULO, f->anexos, k);
    }
    return "Figura anexada invalida";
}

const char *fisica_destruirFigura(uint32_t figure) {
    _fisica_figura *f = FISICA_figura(figure);
    if (!f) return "Figura invalida";
    /* Detached from every body first: no compound may keep a wrapper of a
     * destroyed shape. */
    for (;;) {
        // Always the last attachment is taken. Each pass shrinks the list, by a removal, a
        // deferred withdrawal, or the forced drop below, so the loop ends.
        uint32_t n = engine_vetorPonteiro_pegarTamanho(FISICA_MODULO, f->anexos);
        if (n == 0) break;
        _fisica_anexo *a = (_fisica_anexo *)engine_vetorPonteiro_pegarPonteiro(FISICA_MODULO, f->anexos, n);
        if (!a || !fisica_corpo(a->corpo) || fisica_removerFiguraAnexada(a->corpo, figure)) {
            /* Unreachable body: its compound is gone, drop the record. */
            if (a && a->envoltorio) delete a->envoltorio;
            engine_vetorPonteiro_removerPonteiro(FISICA_MODULO, f->anexos, n);
        }
    }
    // The library may still read the shape during a step, so deletion is deferred then.
    if (fisicaPassando == 'S')
        FISICA_adiarForma(f->forma);
    else
        delete f->forma;
    engine_destruirVetorPonteiro(FISICA_MODULO, f->anexos);
    // The figure's number becomes free for a later figure; its serial tells them apart.
    return engine_vetorPersistente_removerPosicao(FISICA_MODULO, fisicaFiguras, figure);
}

/* ---- figure properties ------------------------------------------------------ */

static int32_t FISICA_figura_pegarDensidade(uint32_t n) { _fisica_figura *f = FISICA_figura(n); return f ? f->densidade : 0; }
// An unknown figure reads as 0.
static int32_t FISICA_figura_pegarAtrito(uint32_t n) { _fisica_figura *f = FISICA_figura(n); return f ? f->atrito : 0; }
static int32_t FISICA_figura_pegarAmortecimento(uint32_t n) { _fisica_figura *f = FISICA_figura(n); return f ? f->amortecimento : 0; }

static const char *FISICA_figura_mudarDensidade(uint32_t n, int32_t v) {
    _fisica_figura *f = FISICA_figura(n);
    if (!f) return "Figura invalida";
    if (v < 0) return "Densidade negativa";
    if (v == f->densidade) return nullptr;
    // Unsigned subtraction wraps when the density goes down, and adding it to a mass wraps back,
    // so the sum comes out as the signed result.
    uint32_t delta = (uint32_t)v - (uint32_t)f->densidade;
    f->densidade = v;
    btVector3 min, max;
    FISICA_limites(f, min, max);
    // Area in pixel units: a 40 by 20 rectangle measures 4 by 2, giving 800. Raising its density
    // from 1000 to 1200 then adds 160000 to each attached body's mass.
    btScalar area = (max.x() - min.x()) * (max.y() - min.y()) * btScalar(100.);
    uint32_t acrescimo = (uint32_t)FISICA_inteiro(area) * delta;
    uint32_t total = engine_vetorPonteiro_pegarTamanho(FISICA_MODULO, f->anexos);
    // A body holding the figure twice gets the increase twice.
    for (uint32_t k = 1; k <= total; k++) {
        _fisica_anexo *a = (_fisica_anexo *)engine_vetorPonteiro_pegarPonteiro(FISICA_MODULO, f->anexos, k);
        if (!a) continue;
        _fisica_corpo *c = fisica_corpo(a->corpo);
        uint32_t massa = c ? (uint32_t)c->massa : 0;
        FISICA_mudarMassa(a->corpo, (int32_t)(massa + acrescimo));
    }
    return nullptr;
}

static const char *FISICA_figura_mudarAtrito(uint32_t n, int32_t v) {
    _fisica_figura *f = FISICA_figura(n);
    if (!f) return "Figura invalida";
    if (v < 0) return "Atrito negativo";
    f->atrito = v;
    return nullptr;
}

static const char *FISICA_figura_mudarAmortecimento(uint32_t n, int32_t v) {
    _fisica_figura *f = FISICA_figura(n);
    if (!f) return "Figura invalida";
    // Damping is per mille: 1000 is 100%.
    if (v < 0 || v > 1000) return "Amortecimento fora da faixa de 0 a 100%";
    f->amortecimento = v;
    return nullptr;
}

// Each step runs only if the previous one succeeded; the first error is returned and the remaining
// properties stay unregistered.
const char *FISICA_registrarFigura() {
    const char *e = engine_registrarModelo(FISICA_MODULO, FISICA_MODELO_FIGURA);
    if (!e) e = engine_registrarPropriedade(FISICA_MODULO, FISICA_MODELO_FIGURA, FISICA_FIGURA_DENSIDADE,
                                            FISICA_figura_pegarDensidade, FISICA_figura_mudarDensidade, 'S');
    if (!e) e = engine_registrarPropriedade(FISICA_MODULO, FISICA_MODELO_FIGURA, FISICA_FIGURA_ATRITO,
                                            FISICA_figura_pegarAtrito, FISICA_figura_mudarAtrito, 'S');
    if (!e) e = engine_registrarPropriedade(FISICA_MODULO, FISICA_MODELO_FIGURA, FISICA_FIGURA_AMORTECIMENTO,
                                            FISICA_figura_pegarAmortecimento, FISICA_figura_mudarAmortecimento, 'S');
    return e;
}
