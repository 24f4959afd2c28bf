/*
 * Whatever callers pass: a seeded run of random operations, some of them
 * from collision handlers inside the step, with hostile values. Afterwards
 * every compound must hold exactly the children its figures' attachments
 * say, and every attachment must name a live body.
 */
#include <climits>
#include <random>

#include "tests/physics/cena.h"
#include "core/engine.h"

namespace {

// A single generator is shared by every helper and seeded per run, so each seed replays the same
// operation sequence.
std::mt19937 sorteio;
// Recorder id passed to fisica_tratarColisoes for every body case 0 creates; it is set once per
// test from gravador().
uint32_t robustezGravador = 0;
int robustezNoPasso = 0; /* handler runs inside the step */
// Bodies use entity ids PRIMEIRO to PRIMEIRO + CORPOS, 25 ids in all; ROBUSTEZ_corpo draws from
// exactly that range.
constexpr uint32_t PRIMEIRO = 50000, CORPOS = 24;

int32_t ROBUSTEZ_valor() {
    static const int32_t hostis[] = {0, 1, -1, 1000, -1000, 999999, INT32_MAX, INT32_MIN, 'S', 'N', 50, -50};
    // Two residues out of three give a value in [-2000, 2000]; the remaining third picks an entry
    // from the table, including INT32_MIN and INT32_MAX.
    if (sorteio() % 3) return (int32_t)(sorteio() % 4001) - 2000;
    return hostis[sorteio() % (sizeof hostis / sizeof hostis[0])];
}
uint32_t ROBUSTEZ_corpo() { return PRIMEIRO + sorteio() % (CORPOS + 1); }
uint32_t ROBUSTEZ_figura() {
    uint32_t n = engine_vetorPersistente_pegarTamanho(2, fisicaFiguras);
    // Ids run from 0 to n + 1, so 0 and one past the last figure are drawn as well as valid ids.
    return sorteio() % (n + 2);
}

void ROBUSTEZ_operacao(bool noPasso);

void ROBUSTEZ_noPasso(uint32_t) {
    // Only calls made while the step is running are counted; the test later requires that count to
    // be above zero.
    if (fisicaPassando == 'S') robustezNoPasso++;
    // Each notice runs four more random operations with noPasso true, so changes happen from
    // inside the step.
    for (int i = 0; i < 4; i++) ROBUSTEZ_operacao(true);
    acaoNoAviso = ROBUSTEZ_noPasso;
}

void ROBUSTEZ_operacao(bool noPasso) {
    switch (sorteio() % 14) {
    case 0: {
        uint32_t c = ROBUSTEZ_corpo();
        // Creation can fail, for example when the id already has a body. In that case none of the
        // setup below runs.
        if (!fisica_criarCorpo(c, (int32_t)(sorteio() % 600) - 300, (int32_t)(sorteio() % 600) - 300)) break;
        fisica_tratarColisoes(robustezGravador, c, "a");
        /* Mostly crowded, heavy and dynamic, so that contacts (and handlers) happen. */
        fisica_anexarFigura(c, fisica_criarRetangulo(200, 200), -100, -100);
        engine_propriedade_mudarValor(2, 1, FISICA_CORPO_MASSA, c, 1000);
        if (sorteio() % 4) engine_propriedade_mudarValor(2, 1, FISICA_CORPO_DINAMICO, c, 'S');
        break;
    }
    case 1: fisica_destruirCorpo(ROBUSTEZ_corpo()); break;
    case 2: fisica_criarRetangulo(ROBUSTEZ_valor(), ROBUSTEZ_valor()); break;
    case 3: fisica_criarCirculo((uint32_t)ROBUSTEZ_valor()); break;
    case 4: fisica_criarLinha(ROBUSTEZ_valor(), ROBUSTEZ_valor(), ROBUSTEZ_valor(), ROBUSTEZ_valor()); break;
    case 5: {
        uint32_t p = fisica_criarPoligono();
        for (int i = 0; i < 3; i++) fisica_poligono_adicionarPonto(p, ROBUSTEZ_valor(), ROBUSTEZ_valor());
        break;
    }
    case 6: fisica_poligono_adicionarPonto(ROBUSTEZ_figura(), ROBUSTEZ_valor(), ROBUSTEZ_valor()); break;
    case 7: fisica_anexarFigura(ROBUSTEZ_corpo(), ROBUSTEZ_figura(), ROBUSTEZ_valor(), ROBUSTEZ_valor()); break;
    case 8: fisica_removerFiguraAnexada(ROBUSTEZ_corpo(), ROBUSTEZ_figura()); break;
    case 9: fisica_destruirFigura(ROBUSTEZ_figura()); break;
    case 10:
    // Cases 10 and 11 share this branch, so body property changes are drawn twice as often as the
    // other operations. The property id is any value from 1 to 19.
    case 11: engine_propriedade_mudarValor(2, 1, 1 + sorteio() % 19, ROBUSTEZ_corpo(), ROBUSTEZ_valor()); break;
    case 12: engine_propriedade_mudarValor(2, 2, 1 + sorteio() % 3, ROBUSTEZ_figura(), ROBUSTEZ_valor()); break;
    case 13:
        // Frames of 0 to 119 ms cover both the zero-length frame and the 10-substep cap. Inside a
        // handler the step is not re-entered; the current collision is cancelled instead.
        if (!noPasso) fisica_atualizar((int)(sorteio() % 120));
        else fisica_colisao_mudarCancelada(fisica_colisaoDoEvento(), 'S');
        break;
    }
}

// The check counts, for each body, how many figure attachments name it, then compares that with
// the children of the body's compound shape. An ASSERT failure returns only from this function.
void ROBUSTEZ_conferir() {
    std::vector<int> esperados(CORPOS + 1, 0);
    uint32_t n = engine_vetorPersistente_pegarTamanho(2, fisicaFiguras);
    for (uint32_t f = 1; f <= n; f++) {
        _fisica_figura *fig = FISICA_figura(f);
        // Destroyed figure slots yield null and are skipped.
        if (!fig) continue;
        uint32_t m = engine_vetorPonteiro_pegarTamanho(2, fig->anexos);
        for (uint32_t k = 1; k <= m; k++) {
            _fisica_anexo *a = (_fisica_anexo *)engine_vetorPonteiro_pegarPonteiro(2, fig->anexos, k);
            ASSERT_NE(nullptr, a);
            ASSERT_EQ('S', fisica_existeCorpo(a->corpo)) << "figure " << f << " names a dead body";
            ASSERT_GE(a->corpo, PRIMEIRO);
            // Safe to index by a->corpo - PRIMEIRO, because the assertions above prove the body is
            // alive and at least PRIMEIRO.
            esperados[a->corpo - PRIMEIRO]++;
        }
    }
    for (uint32_t i = 0; i <= CORPOS; i++) {
        _fisica_corpo *c = fisica_corpo(PRIMEIRO + i);
        if (!c) continue;
        // The collision shape is read as a btCompoundShape, and its child count must equal the
        // attachments found.
        EXPECT_EQ(esperados[i], ((btCompoundShape *)c->corpo->getCollisionShape())->getNumChildShapes()) << i;
        EXPECT_TRUE(FISICA_noMundo(c));
    }
}

} // namespace

TEST_F(Cena, QualquerSequenciaDeChamadasMantemOMundoInteiro) {
    robustezGravador = gravador();
    for (uint32_t semente : {1u, 2u, 3u}) {
        SCOPED_TRACE(semente);
        sorteio.seed(semente);
        robustezNoPasso = 0;
        // The handler is installed for the random run only and removed before the final frame, so
        // the checks see a world no handler changes.
        acaoNoAviso = ROBUSTEZ_noPasso;
        for (int i = 0; i < 1500; i++) ROBUSTEZ_operacao(false);
        acaoNoAviso = nullptr;
        EXPECT_GT(robustezNoPasso, 0); /* the run did reach the step's inside */
        fisica_atualizar(16);
        ROBUSTEZ_conferir();
        // Cleanup destroys every body id and every figure id up to the current count, and then
        // expects the figure vector to be empty.
        for (uint32_t i = 0; i <= CORPOS; i++) fisica_destruirCorpo(PRIMEIRO + i);
        uint32_t n = engine_vetorPersistente_pegarTamanho(2, fisicaFiguras);
        for (uint32_t f = 1; f <= n; f++) fisica_destruirFigura(f);
        EXPECT_EQ(0u, engine_vetorPersistente_pegarTamanho(2, fisicaFiguras));
        /* Records of the gone bodies still end, one per update. */
        for (int i = 0; i < 20000 && engine_vetorPonteiro_pegarTamanho(2, fisicaColisoesOrdenadas) > 0; i++)
            fisica_atualizar(50);
        EXPECT_EQ(0u, engine_vetorPersistente_pegarTamanho(2, fisicaColisoes));
    }
}
