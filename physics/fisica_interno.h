/*
 * fisica_interno — what the physics module's files share and nobody else
 * sees: the records, the module state and the internal functions.
 */
#ifndef OLVO_FISICA_INTERNO_H
#define OLVO_FISICA_INTERNO_H

#include <cstdint>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btConvex2dShape.h>
#include <BulletCollision/CollisionDispatch/btConvex2dConvex2dAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btMinkowskiPenetrationDepthSolver.h>

#include "physics/fisica.h"

#define FISICA_MODULO 2u
#define FISICA_MODELO_CORPO 1u
#define FISICA_MODELO_FIGURA 2u

struct _fisica_corpo {
    btRigidBody *corpo;
    char dinamico;
    int32_t massa;
    int32_t forcaX;
    int32_t forcaY;
    int32_t torcao;
    uint32_t configuracoes;
    uint32_t eventos;
    /* Physics time of the last growth plus one (0: never). A body that just
     * grew overlaps what it stands on by what it grew into. */
    uint32_t cresceuEm;
    /* Tells this record apart from a later one in the same slot, so that
     * code running after an entity function can see whether it survived. */
    uint64_t serie;
};

struct _fisica_figura {
    int32_t tipo;
    btConvexShape *forma;
    int32_t densidade;
    int32_t atrito;
    int32_t amortecimento;
    uint32_t anexos;
    uint64_t serie;
};

struct _fisica_anexo {
    uint32_t figura;
    uint32_t corpo;
    btConvex2dShape *envoltorio;
    float deslocamentoX;
    float deslocamentoY;
    /* 'S' once detached while the world was stepping: the wrapper still sits
     * in a compound until the step ends, and its contacts must be ignored. */
    char solto;
    /* 'S' while its wrapper waits for the step to end to enter the compound. */
    char pendente;
};

struct _fisica_colisao {
    uint32_t ultimoContato;
    uint32_t figura1;
    uint32_t corpo1;
    int32_t x1;
    int32_t y1;
    uint32_t figura2;
    uint32_t corpo2;
    int32_t x2;
    int32_t y2;
    int32_t angulo;
    int32_t anguloAvisado;
    int32_t impactoX;
    int32_t impactoY;
    char cancelada;
};

struct _fisica_evento {
    uint32_t entidade;
    const char *funcao;
};

enum { FISICA_RETANGULO = 0, FISICA_CIRCULO = 1, FISICA_LINHA = 2, FISICA_POLIGONO = 3 };

/* ---- module state (defined in fisica.cpp) ----------------------------- */
extern char fisicaLog;
extern int fisicaFps;
extern uint32_t fisicaTempo;
extern btDiscreteDynamicsWorld *fisicaDiscreteDynamicsWorld;
extern btSequentialImpulseConstraintSolver *fisicaSolver;
extern btCollisionDispatcher *fisicaDispatcher;
extern btDefaultCollisionConfiguration *fisicaCollisionConfiguration;
extern btBroadphaseInterface *fisicaBroadphase;
extern btVoronoiSimplexSolver *fisicaVoronoiSimplexSolver;
extern btMinkowskiPenetrationDepthSolver *fisicaMinkowskiPenetrationDepthSolver;
extern btConvex2dConvex2dAlgorithm::CreateFunc *fisicaConvexAlgo2d;
extern uint32_t fisicaCorpos;
extern uint32_t fisicaFiguras;
extern uint32_t fisicaColisoes;
extern uint32_t fisicaColisoesOrdenadas;
extern uint32_t fisicaColisaoDoEvento;
extern char fisicaIniciandoColisao;
extern char fisicaTerminandoColisao;
/* 'S' while the library steps: contact callbacks (and the entity functions
 * they call) run then, and the library's structures must not change. */
extern char fisicaPassando;
extern uint64_t fisicaSerie;

/* ---- shared internals ----------------------------------------------------- */
int FISICA_logar(const char *message, int32_t value);
/* Float to property integer: truncation toward zero, NaN as 0, saturated. */
int32_t FISICA_inteiro(btScalar valor);
static const btScalar FISICA_PI = btScalar(3.14159265358979323846);
/* Every body's shape is a compound, its figures the children. */
inline btCompoundShape *FISICA_composto(const _fisica_corpo *c) {
    return (btCompoundShape *)c->corpo->getCollisionShape();
}

_fisica_corpo *fisica_corpo(uint32_t body);
_fisica_figura *FISICA_figura(uint32_t figure);
_fisica_colisao *FISICA_colisao(uint32_t n);

/* World membership and compound changes, held back while the library steps. */
bool FISICA_noMundo(const _fisica_corpo *c);
void FISICA_adiarFilho(btCompoundShape *composto, _fisica_anexo *anexo, bool adicionar);
void FISICA_adiarForma(btConvexShape *forma);
void FISICA_adiarCorpo(btRigidBody *corpo);
void FISICA_adiarPonto(uint32_t figure, uint64_t serie, int32_t x, int32_t y);
void FISICA_adiarEntrada(uint32_t body, uint64_t serie);
void FISICA_adiarEscala(uint32_t body, uint64_t serie, uint32_t property, int32_t v);
/* Detaches every attachment whose child is still waiting to enter this compound. */
void FISICA_soltarPendentes(uint32_t body, btCompoundShape *composto);
void FISICA_executarAdiadas();
/* The library's world and its parts, made and released (fisica.cpp). */
void FISICA_montarMundo();
void FISICA_desmontarMundo();
void FISICA_destruirRigido(btRigidBody *corpo);

void FISICA_colocarFilho(btCompoundShape *composto, _fisica_anexo *anexo);
btTransform FISICA_transformacaoFilho(btCompoundShape *composto, const _fisica_anexo *anexo);

const char *FISICA_registrarCorpo();
const char *FISICA_registrarFigura();
const char *FISICA_mudarMassa(uint32_t body, int32_t v);
const char *FISICA_mudarEscala(uint32_t body, uint32_t property, int32_t v);

bool FISICA_contatoAdicionado(btManifoldPoint &cp, const btCollisionObjectWrapper *colObj0Wrap, int partId0,
                              int index0, const btCollisionObjectWrapper *colObj1Wrap, int partId1, int index1);
/* Re-measures a new contact along both figures' faces: turned toward the
 * shallowest way out that crosses no face shared inside one body. */
void FISICA_corrigirContato(btManifoldPoint &cp, const btCollisionObjectWrapper *colObj0Wrap, int index0,
                            const btCollisionObjectWrapper *colObj1Wrap, int index1);
/* The attachment behind child indice of a body's compound (or a lone wrapper). */
_fisica_anexo *FISICA_anexoDoFilho(const btCollisionShape *forma, int indice);
/* The record of the pair of figures a and b, in either order, or null. */
_fisica_colisao *FISICA_colisaoDoPar(const _fisica_anexo *a, const _fisica_anexo *b);
/* Whether a library contact point belongs to a collision marked cancelled. */
bool FISICA_pontoCancelado(const btPersistentManifold *m, const btManifoldPoint &cp);
/* The module's dynamics world (fisica_mundo). */
btDiscreteDynamicsWorld *FISICA_criarMundo();
void FISICA_terminarColisoes();
void FISICA_entregarEvento(uint32_t body);

#endif
