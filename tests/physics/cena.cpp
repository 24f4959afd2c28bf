/*
 * cena — the shared scene of the physics tests (see cena.h).
 */
#include "tests/physics/cena.h"

#include "core/engine.h"
#include "entities/entidades.h"

// Each recorded call appends one entry here. Cena::SetUp and Cena::TearDown both clear it, so a
// test only sees its own calls.
std::vector<Aviso> avisos;
// One-shot hook: CENA_gravar clears it before running it, so it fires on exactly one recorded
// call.
void (*acaoNoAviso)(uint32_t entidade) = nullptr;

// Never reset between tests, so body numbers handed out by Cena::corpo keep growing across the
// binary and no test reuses a number from an earlier one.
static uint32_t cenaProximoCorpo = 1000;
static uint32_t cenaModelo = 0;

// Reads the delivered collision's number, state and bodies while the event is still being
// delivered, so each entry holds what the called function saw. The hook is copied and cleared
// before it runs, so a recorded call that the action itself triggers does not run the action
// again.
static void CENA_gravar(const char *funcao, uint32_t entidade) {
    uint32_t n = fisica_colisaoDoEvento();
    avisos.push_back({funcao, entidade, n, fisica_iniciandoColisao(), fisica_terminandoColisao(),
                      fisica_colisao_pegarPrimeiroCorpo(n), fisica_colisao_pegarSegundoCorpo(n),
                      fisica_colisao_pegarCancelada(n)});
    if (acaoNoAviso) {
        void (*acao)(uint32_t) = acaoNoAviso;
        acaoNoAviso = nullptr;
        acao(entidade);
    }
}

// The four functions differ only in the name they record, so tests can compare call order as a
// string such as "dcba".
static void *CENA_a(uint32_t e) { CENA_gravar("a", e); return nullptr; }
static void *CENA_b(uint32_t e) { CENA_gravar("b", e); return nullptr; }
static void *CENA_c(uint32_t e) { CENA_gravar("c", e); return nullptr; }
static void *CENA_d(uint32_t e) { CENA_gravar("d", e); return nullptr; }

class CenaAmbiente : public ::testing::Environment {
public:
    // Runs once for the whole test binary; every fixture shares this engine, physics world and
    // model.
    void SetUp() override {
        engine_iniciar(false);
        ASSERT_EQ(1, fisica_iniciar('N', 1000));
        ASSERT_EQ(nullptr, entidades_iniciar('N'));
        // A model with no start function, holding the four named functions; every recorder entity
        // from Cena::gravador is made from it.
        cenaModelo = entidades_criarModelo(nullptr);
        ASSERT_NE(0u, cenaModelo);
        entidades_modelo_criarFuncao(cenaModelo, "a", CENA_a);
        entidades_modelo_criarFuncao(cenaModelo, "b", CENA_b);
        entidades_modelo_criarFuncao(cenaModelo, "c", CENA_c);
        entidades_modelo_criarFuncao(cenaModelo, "d", CENA_d);
    }
    /* Shutdown last; whatever still calls in afterwards must not touch the gone world. */
    void TearDown() override {
        // After shutdown, creating a body returns 0, property changes and destroying return
        // nullptr, and updating still returns 1.
        uint32_t c = 90000;
        ASSERT_EQ(c, fisica_criarCorpo(c, 0, 0));
        fisica_anexarFigura(c, fisica_criarRetangulo(10, 10), 0, 0);
        EXPECT_EQ(1, fisica_finalizar());
        EXPECT_EQ(nullptr, fisicaDiscreteDynamicsWorld);
        EXPECT_EQ(0u, fisica_criarCorpo(c + 1, 0, 0));
        EXPECT_EQ(nullptr, engine_propriedade_mudarValor(2, 1, FISICA_CORPO_X, c, 50));
        EXPECT_EQ(nullptr, engine_propriedade_mudarValor(2, 1, FISICA_CORPO_MASSA, c, 50));
        EXPECT_EQ(nullptr, engine_propriedade_mudarValor(2, 1, FISICA_CORPO_DINAMICO, c, 'S'));
        EXPECT_EQ(nullptr, engine_propriedade_mudarValor(2, 1, FISICA_CORPO_ESCALA_X, c, 50));
        EXPECT_EQ(1, fisica_atualizar(16));
        EXPECT_EQ(nullptr, fisica_destruirCorpo(c));
    }
};

static ::testing::Environment *const cenaAmbiente = ::testing::AddGlobalTestEnvironment(new CenaAmbiente);

void Cena::SetUp() {
    avisos.clear();
    acaoNoAviso = nullptr;
}

// The hook is cleared first so events fired during cleanup do not run a leftover action. Bodies go
// before figures; collisions left over are then stepped out in updates of 50 ms, at most 500 of
// them.
void Cena::TearDown() {
    acaoNoAviso = nullptr;
    for (uint32_t c : corpos) fisica_destruirCorpo(c);
    for (uint32_t f : figuras) fisica_destruirFigura(f);
    /* Leftover collisions end one per update; none may leak into the next test. */
    for (int i = 0; i < 500 && engine_vetorPonteiro_pegarTamanho(2, fisicaColisoesOrdenadas) > 0; i++)
        fisica_atualizar(50);
    EXPECT_EQ(0u, engine_vetorPonteiro_pegarTamanho(2, fisicaColisoesOrdenadas));
    avisos.clear();
}

// Requests body number n explicitly and expects it back; the number is kept for TearDown even if
// creation failed.
uint32_t Cena::corpo(int32_t x, int32_t y) {
    uint32_t n = cenaProximoCorpo++;
    EXPECT_EQ(n, fisica_criarCorpo(n, x, y));
    corpos.push_back(n);
    return n;
}

uint32_t Cena::retangulo(int32_t w, int32_t h) {
    uint32_t f = fisica_criarRetangulo(w, h);
    EXPECT_NE(0u, f);
    figuras.push_back(f);
    return f;
}

uint32_t Cena::circulo(uint32_t r) {
    uint32_t f = fisica_criarCirculo(r);
    EXPECT_NE(0u, f);
    figuras.push_back(f);
    return f;
}

// The offset -w/2, -h/2 centres the rectangle: for w = 100 the figure spans -50 to 50 around the
// body origin. Mass is set before the body is made dynamic.
uint32_t Cena::caixa(int32_t x, int32_t y, int32_t w, int32_t h, int32_t massa) {
    uint32_t c = corpo(x, y);
    EXPECT_EQ(nullptr, fisica_anexarFigura(c, retangulo(w, h), -w / 2, -h / 2));
    EXPECT_EQ(nullptr, mudar(c, FISICA_CORPO_MASSA, massa));
    EXPECT_EQ(nullptr, mudar(c, FISICA_CORPO_DINAMICO, 'S'));
    return c;
}

// Same rectangle as caixa but with no mass and never made dynamic.
uint32_t Cena::chao(int32_t x, int32_t y, int32_t w, int32_t h) {
    uint32_t c = corpo(x, y);
    EXPECT_EQ(nullptr, fisica_anexarFigura(c, retangulo(w, h), -w / 2, -h / 2));
    return c;
}

uint32_t Cena::gravador() {
    uint32_t e = entidades_criarEntidade(cenaModelo, 0, 0);
    EXPECT_NE(0u, e);
    return e;
}

int32_t Cena::prop(uint32_t body, uint32_t p) { return engine_propriedade_pegarValor(2, 1, p, body, nullptr); }

const char *Cena::mudar(uint32_t body, uint32_t p, int32_t v) { return engine_propriedade_mudarValor(2, 1, p, body, v); }
