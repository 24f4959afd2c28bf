/*
 * fisica — the physics world: module state, start, the per-frame step and
 * shutdown, and the changes held back while the library is stepping.
 *
 * Entity functions run inside the library's step (collision events). What
 * they do to bodies and figures is applied to the module's records at once;
 * what would change the library's own structures under the running step
 * (world membership, compound children, shapes) waits in fisicaAdiadas and
 * is applied as soon as the step returns.
 */
#include <cmath>
#include <cstdlib>
#include <climits>
#include <vector>

#include "physics/fisica_interno.h"
#include "core/engine.h"
#include "core/log.h"

char fisicaLog = 'N';
int fisicaFps = 0;
// Running clock in milliseconds, the sum of every elapsed passed to fisica_atualizar. It wraps as
// a uint32_t, and readers only take differences of it (fisicaTempo - c->ultimoContato), which stay
// right across the wrap because the subtraction is unsigned.
uint32_t fisicaTempo = 0;
// The world and the parts it is built from are made by FISICA_montarMundo and deleted by
// FISICA_desmontarMundo, which sets each back to null; a null world is what fisica_atualizar and
// FISICA_noMundo take as no world.
btDiscreteDynamicsWorld *fisicaDiscreteDynamicsWorld = nullptr;
btSequentialImpulseConstraintSolver *fisicaSolver = nullptr;
btCollisionDispatcher *fisicaDispatcher = nullptr;
btDefaultCollisionConfiguration *fisicaCollisionConfiguration = nullptr;
btBroadphaseInterface *fisicaBroadphase = nullptr;
btVoronoiSimplexSolver *fisicaVoronoiSimplexSolver = nullptr;
btMinkowskiPenetrationDepthSolver *fisicaMinkowskiPenetrationDepthSolver = nullptr;
btConvex2dConvex2dAlgorithm::CreateFunc *fisicaConvexAlgo2d = nullptr;
// Engine vector handles, 0 until fisica_iniciar creates them; FISICA_colisao answers null while
// fisicaColisoes is still 0.
uint32_t fisicaCorpos = 0;
uint32_t fisicaFiguras = 0;
uint32_t fisicaColisoes = 0;
uint32_t fisicaColisoesOrdenadas = 0;
// The collision a handler reads through fisica_colisaoDoEvento; every delivery sets it again
// before calling, because an earlier handler may have changed it.
uint32_t fisicaColisaoDoEvento = 0;
char fisicaIniciandoColisao = 'N';
char fisicaTerminandoColisao = 'N';
// 'S' only while stepSimulation runs inside fisica_atualizar.
char fisicaPassando = 'N';
uint64_t fisicaSerie = 0;

// One kind per FISICA_adiar* helper, each handled by one case of the switch in
// FISICA_executarAdiadas.
enum { FISICA_ADIADA_ADICIONAR_FILHO, FISICA_ADIADA_TIRAR_FILHO, FISICA_ADIADA_FORMA,
       FISICA_ADIADA_CORPO, FISICA_ADIADA_PONTO, FISICA_ADIADA_ESCALA, FISICA_ADIADA_ENTRADA };

// Only the fields its tipo needs are filled; FISICA_adiar zeroes the rest. For
// FISICA_ADIADA_ESCALA, x carries the scale value rather than a position.
struct _fisica_adiada {
    int tipo;
    btCompoundShape *composto;
    _fisica_anexo *anexo;
    btConvexShape *forma;
    btRigidBody *corpo;
    uint32_t numero;
    uint64_t serie;
    uint32_t propriedade;
    int32_t x;
    int32_t y;
};

// Filled while the step runs, emptied by FISICA_executarAdiadas right after it and once more at
// shutdown.
static std::vector<_fisica_adiada> fisicaAdiadas;

int FISICA_logar(const char *message, int32_t value) {
    return engine_log_escrever(fisicaLog, "F\xCDSICA - %s", message, value);
}

// Saturating float-to-int conversion, since casting an out-of-range float to int is undefined. NaN
// gives 0; 3e9 gives INT32_MAX; -7.9 truncates to -7. The float literal 2147483647.0f rounds to
// 2^31, so every value from 2^31 up clamps.
int32_t FISICA_inteiro(btScalar valor) {
    if (std::isnan(valor)) return 0;
    if (valor >= 2147483647.0f) return INT32_MAX;
    if (valor <= -2147483648.0f) return INT32_MIN;
    return (int32_t)valor;
}

// The dispatcher needs the configuration, and the 2D algorithm needs both solvers, so the order of
// creation matters. That algorithm is registered for convex-2D/convex-2D and for both
// box-2D/convex-2D orders. Gravity is 980 along +y.
void FISICA_montarMundo() {
    fisicaBroadphase = new btDbvtBroadphase();
    btDefaultCollisionConstructionInfo info;
    fisicaCollisionConfiguration = new btDefaultCollisionConfiguration(info);
    fisicaDispatcher = new btCollisionDispatcher(fisicaCollisionConfiguration);
    fisicaVoronoiSimplexSolver = new btVoronoiSimplexSolver();
    fisicaMinkowskiPenetrationDepthSolver = new btMinkowskiPenetrationDepthSolver();
    fisicaConvexAlgo2d = new btConvex2dConvex2dAlgorithm::CreateFunc(fisicaVoronoiSimplexSolver,
                                                                      fisicaMinkowskiPenetrationDepthSolver);
    fisicaDispatcher->registerCollisionCreateFunc(CONVEX_2D_SHAPE_PROXYTYPE, CONVEX_2D_SHAPE_PROXYTYPE,
                                                  fisicaConvexAlgo2d);
    fisicaDispatcher->registerCollisionCreateFunc(BOX_2D_SHAPE_PROXYTYPE, CONVEX_2D_SHAPE_PROXYTYPE,
                                                  fisicaConvexAlgo2d);
    fisicaDispatcher->registerCollisionCreateFunc(CONVEX_2D_SHAPE_PROXYTYPE, BOX_2D_SHAPE_PROXYTYPE,
                                                  fisicaConvexAlgo2d);
    fisicaSolver = new btSequentialImpulseConstraintSolver();
    fisicaDiscreteDynamicsWorld = FISICA_criarMundo();
    fisicaDiscreteDynamicsWorld->setGravity(btVector3(0, 980, 0));

}

// Returns 0 only when the module cannot be registered; that error text is logged and freed here.
// Failures to register the body or figure models are logged but still return 1. The contact
// callback is installed before the world exists, and the vectors are created after it.
int fisica_iniciar(char log, int rate) {
    fisicaLog = log;
    FISICA_logar("Iniciando m\xF3" "dulo de f\xEDsica", -1);
    const char *erro = engine_registrarModulo(FISICA_MODULO);
    if (erro) {
        FISICA_logar("Falha ao iniciar m\xF3" "dulo de f\xEDsica", -1);
        FISICA_logar(erro, -1);
        free((void *)erro);
        return 0;
    }
    fisicaColisaoDoEvento = 0;
    gContactAddedCallback = FISICA_contatoAdicionado;
    fisicaFps = rate;

    FISICA_montarMundo();

    fisicaIniciandoColisao = 'N';
    fisicaTerminandoColisao = 'N';

    fisicaCorpos = engine_criarVetorPonteiro(FISICA_MODULO);
    fisicaFiguras = engine_criarVetorPersistente(FISICA_MODULO);
    fisicaColisoes = engine_criarVetorPersistente(FISICA_MODULO);
    fisicaColisoesOrdenadas = engine_criarVetorPonteiro(FISICA_MODULO);

    /* Registration texts are logged and released; the module still runs. */
    const char *e = FISICA_registrarCorpo();
    if (e) { FISICA_logar(e, -1); free((void *)e); }
    e = FISICA_registrarFigura();
    if (e) { FISICA_logar(e, -1); free((void *)e); }

    FISICA_logar("M\xF3" "dulo de f\xEDsica iniciado com sucesso", -1);
    return 1;
}

// Per frame, in order: advance configs, push forces, step, apply held-back changes, invalidate
// motion properties, end stale collisions. Nothing happens before start or after shutdown.
int fisica_atualizar(int elapsed) {
    if (!fisicaDiscreteDynamicsWorld) return 1;
    fisicaTempo += (uint32_t)elapsed;
    FISICA_logar("Atualizando m\xF3" "dulo de f\xEDsica com tempo atual", (int32_t)fisicaTempo);

    engine_config_configurar(FISICA_MODULO, FISICA_MODELO_CORPO, fisicaTempo, (uint32_t)elapsed);
    engine_config_configurar(FISICA_MODULO, FISICA_MODELO_FIGURA, fisicaTempo, (uint32_t)elapsed);

    uint32_t n = engine_vetorPonteiro_pegarTamanho(FISICA_MODULO, fisicaCorpos);
    // Body numbers run from 1 to the vector size; empty slots give null and are skipped.
    for (uint32_t i = 1; i <= n; i++) {
        _fisica_corpo *c = fisica_corpo(i);
        if (!c) continue;
        // Removing and adding again leaves every existing body in the world when the step starts,
        // whatever its membership was before.
        fisicaDiscreteDynamicsWorld->removeRigidBody(c->corpo);
        fisicaDiscreteDynamicsWorld->addRigidBody(c->corpo);
        FISICA_logar("Ajustando corpo", (int32_t)i);
        if (c->dinamico == 'S') {
            int32_t fx = engine_propriedade_pegarValor(FISICA_MODULO, FISICA_MODELO_CORPO, FISICA_CORPO_FORCA_X, i, nullptr);
            int32_t fy = engine_propriedade_pegarValor(FISICA_MODULO, FISICA_MODELO_CORPO, FISICA_CORPO_FORCA_Y, i, nullptr);
            if (fx != 0 || fy != 0) {
                /* Integer products, wrapping like every property sum. */
                int32_t ix = (int32_t)((uint32_t)fx * 100u), iy = (int32_t)((uint32_t)fy * 100u);
                // Forces are applied again every frame while the property is nonzero, since the
                // library clears applied forces after each step.
                c->corpo->applyCentralForce(btVector3((btScalar)ix, (btScalar)iy, 0)); /* × linear factor */
            }
            // Torque is taken from c->torcao unscaled, unlike the ×100 on force.
            if (c->torcao != 0)
                c->corpo->applyTorque(btVector3(0, 0, (btScalar)c->torcao)); /* × angular factor */
        }
        FISICA_logar("Corpo ajustado", (int32_t)i);
    }

    fisicaPassando = 'S';
    // Milliseconds become seconds with fixed 1/60 s substeps, at most 10 of them. A 50 ms frame is
    // about three substeps; time beyond 10/60 s in one frame is dropped by the library.
    fisicaDiscreteDynamicsWorld->stepSimulation((btScalar)elapsed * btScalar(0.001), 10, btScalar(1.) / btScalar(60.));
    fisicaPassando = 'N';
    // Runs at once so that queued deletions and membership changes are in place before any
    // property is read again.
    FISICA_executarAdiadas();

    // After the step the library holds new positions and speeds, so these six properties are
    // marked stale for the engine to fetch again. Only bodies up to the pre-step size n are
    // visited.
    static const uint32_t movimento[6] = {FISICA_CORPO_X, FISICA_CORPO_Y, FISICA_CORPO_ROTACAO,
                                          FISICA_CORPO_VELOCIDADE_X, FISICA_CORPO_VELOCIDADE_Y,
                                          FISICA_CORPO_VELOCIDADE_ROT};
    for (uint32_t i = 1; i <= n; i++) {
        if (!fisica_corpo(i)) continue;
        for (uint32_t p : movimento) engine_propriedade_invalidar(FISICA_MODULO, FISICA_MODELO_CORPO, p, i);
    }

    // Runs last, after held-back changes, so ended collisions see the final state of bodies and
    // figures.
    FISICA_terminarColisoes();
    return 1;
}

// The world goes first because it refers to the solver, dispatcher and broadphase; the dispatcher
// goes before the configuration it was built from.
void FISICA_desmontarMundo() {
    delete fisicaDiscreteDynamicsWorld; fisicaDiscreteDynamicsWorld = nullptr;
    delete fisicaSolver; fisicaSolver = nullptr;
    delete fisicaDispatcher; fisicaDispatcher = nullptr;
    delete fisicaCollisionConfiguration; fisicaCollisionConfiguration = nullptr;
    delete fisicaBroadphase; fisicaBroadphase = nullptr;
    delete fisicaVoronoiSimplexSolver; fisicaVoronoiSimplexSolver = nullptr;
    delete fisicaMinkowskiPenetrationDepthSolver; fisicaMinkowskiPenetrationDepthSolver = nullptr;
    delete fisicaConvexAlgo2d; fisicaConvexAlgo2d = nullptr;
}

int fisica_finalizar() {
    // Queued deletions run while the world still exists, so FISICA_destruirRigido can still take
    // bodies out of it.
    FISICA_executarAdiadas();
    FISICA_desmontarMundo();
    // The global callback is cleared only if it is still this module's, leaving any other
    // installed handler alone.
    if (gContactAddedCallback == FISICA_contatoAdicionado) gContactAddedCallback = nullptr;
    FISICA_logar("M\xF3" "dulo de f\xEDsica finalizado", -1);
    return 1;
}

/* ---- changes held back while the library steps ---------------------------- */

bool FISICA_noMundo(const _fisica_corpo *c) {
    /* After shutdown no body counts as in the world: its handle is stale. */
    return fisicaDiscreteDynamicsWorld && c->corpo->getBroadphaseHandle() != nullptr;
}

/* Every held-back change is one record: what it is, and whose (the series
 * tells a number's later owner apart, so a stale change is dropped). */
static _fisica_adiada &FISICA_adiar(int tipo, uint32_t numero, uint64_t serie) {
    // Zero-initialised so that pointers a change does not use stay null. The returned reference is
    // valid only until the next push_back, so callers fill it at once.
    _fisica_adiada a = {};
    a.tipo = tipo;
    a.numero = numero;
    a.serie = serie;
    fisicaAdiadas.push_back(a);
    return fisicaAdiadas.back();
}

void FISICA_adiarFilho(btCompoundShape *composto, _fisica_anexo *anexo, bool adicionar) {
    // Pointer-based changes carry no number or series, so they cannot be dropped as stale.
    _fisica_adiada &a = FISICA_adiar(adicionar ? FISICA_ADIADA_ADICIONAR_FILHO : FISICA_ADIADA_TIRAR_FILHO, 0, 0);
    a.composto = composto;
    a.anexo = anexo;
}

void FISICA_adiarForma(btConvexShape *forma) { FISICA_adiar(FISICA_ADIADA_FORMA, 0, 0).forma = forma; }

void FISICA_adiarCorpo(btRigidBody *corpo) { FISICA_adiar(FISICA_ADIADA_CORPO, 0, 0).corpo = corpo; }

void FISICA_adiarPonto(uint32_t figure, uint64_t serie, int32_t x, int32_t y) {
    _fisica_adiada &a = FISICA_adiar(FISICA_ADIADA_PONTO, figure, serie);
    a.x = x;
    a.y = y;
}

void FISICA_adiarEntrada(uint32_t body, uint64_t serie) { FISICA_adiar(FISICA_ADIADA_ENTRADA, body, serie); }

void FISICA_adiarEscala(uint32_t body, uint64_t serie, uint32_t property, int32_t v) {
    _fisica_adiada &a = FISICA_adiar(FISICA_ADIADA_ESCALA, body, serie);
    a.propriedade = property;
    a.x = v;
}

// For each queued add to this compound whose attachment is not yet detached, the figure is removed
// from body. The entry is copied by value because that call may append to fisicaAdiadas and move
// its storage.
void FISICA_soltarPendentes(uint32_t body, btCompoundShape *composto) {
    for (size_t i = 0; i < fisicaAdiadas.size(); i++) {
        _fisica_adiada a = fisicaAdiadas[i];
        if (a.tipo == FISICA_ADIADA_ADICIONAR_FILHO && a.composto == composto && a.anexo->solto != 'S')
            fisica_removerFiguraAnexada(body, a.anexo->figura);
    }
}

// The body owns its motion state and shape, and all three are deleted here. It leaves the world
// first so the world keeps no pointer to freed memory.
void FISICA_destruirRigido(btRigidBody *corpo) {
    if (fisicaDiscreteDynamicsWorld) fisicaDiscreteDynamicsWorld->removeRigidBody(corpo);
    delete corpo->getMotionState();
    delete corpo->getCollisionShape();
    delete corpo;
}

// Entries run in the order they were queued. Indexing re-reads the size on each turn, so entries
// appended meanwhile also run; each one is copied because appending can move the vector.
void FISICA_executarAdiadas() {
    /* Entries may add entries (a held-back point re-places children). */
    for (size_t i = 0; i < fisicaAdiadas.size(); i++) {
        _fisica_adiada a = fisicaAdiadas[i];
        switch (a.tipo) {
        case FISICA_ADIADA_ADICIONAR_FILHO:
            // An attachment detached after it was queued is not placed; pendente is cleared before
            // placing.
            if (a.anexo->solto != 'S') {
                a.anexo->pendente = 'N';
                FISICA_colocarFilho(a.composto, a.anexo);
            }
            break;
        case FISICA_ADIADA_TIRAR_FILHO:
            // The attachment was allocated with malloc and its wrapper with new, and each is
            // released to match.
            a.composto->removeChildShape(a.anexo->envoltorio);
            delete a.anexo->envoltorio;
            free(a.anexo);
            break;
        // Shapes and bodies are deleted only here, once the step can no longer touch them.
        case FISICA_ADIADA_FORMA:
            delete a.forma;
            break;
        case FISICA_ADIADA_CORPO:
            FISICA_destruirRigido(a.corpo);
            break;
        case FISICA_ADIADA_PONTO: {
            // A series mismatch means the figure number now belongs to a later figure, so the
            // point is dropped.
            _fisica_figura *f = FISICA_figura(a.numero);
            if (f && f->serie == a.serie) fisica_poligono_adicionarPonto(a.numero, a.x, a.y);
            break;
        }
        case FISICA_ADIADA_ENTRADA: {
            _fisica_corpo *c = fisica_corpo(a.numero);
            // The body is added only when it is still the same body and not yet in the world, so
            // it is never added twice.
            if (c && c->serie == a.serie && fisicaDiscreteDynamicsWorld && !FISICA_noMundo(c))
                fisicaDiscreteDynamicsWorld->addRigidBody(c->corpo);
            break;
        }
        case FISICA_ADIADA_ESCALA: {
            _fisica_corpo *c = fisica_corpo(a.numero);
            if (c && c->serie == a.serie) FISICA_mudarEscala(a.numero, a.propriedade, a.x);
            break;
        }
        }
    }
    fisicaAdiadas.clear();
}
