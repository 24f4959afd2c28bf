/* Models, entity numbering, calls by name and the start hook. */
#include "core/engine.h"
#include "entities/entidades_interno.h"
#include "physics/fisica.h"
#include "tests/data/captura_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Each handler call is logged here as "entity:label", so a test can check which functions ran, for
// which entity and in what order.
std::vector<std::string> chamadas;

// Existence, X and Y of the physics body numbered like the entity; the entity tests use these to
// see the body that creating an entity attaches.
bool corpo(uint32_t n) { return fisica_existeCorpo(n) == 'S'; }
int32_t corpoX(uint32_t n) { return engine_propriedade_pegarValor(ENGINE_MODULO_FISICA, 1, FISICA_CORPO_X, n, nullptr); }
int32_t corpoY(uint32_t n) { return engine_propriedade_pegarValor(ENGINE_MODULO_FISICA, 1, FISICA_CORPO_Y, n, nullptr); }
// Counts calls of the content hook handed to the module before its start, which the first test
// expects to be exactly one.
int registrosFeitos = 0;
std::string logDoInicio;

const char *registrarConteudo(void)
{
    registrosFeitos++;
    return "sem conteudo";
}

class Entidades : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine and the modules start once per test process; later tests reuse them and only
        // clear what earlier tests left behind.
        static bool iniciado = false;
        if (!iniciado) {
            iniciado = true;
            engine_iniciar(false);
            fisica_iniciar('N', 1000);
            entidades_mudarRegistro(registrarConteudo);
            logDoInicio = captura_log(entidadesLog, [] { entidades_iniciar('S'); });
        }
        /* numbering is checked from a fresh entity vector */
        uint32_t n = engine_vetorPersistente_pegarTamanho(ENGINE_MODULO_ENTIDADES, entidadesEntidades);
        // Entity numbers are handle + 1, so handles 1..n are entities 2..n+1; destroying them all
        // lets the numbering tests start from 2.
        for (uint32_t h = n; h >= 1; h--)
            entidades_destruirEntidade(h + 1);
        // Body 1 is never an entity's, so destroying entities leaves it; the mouse-pointer test
        // creates it and it is removed here.
        fisica_destruirCorpo(1);
        // Start functions of earlier tests may have logged calls; the new test must see only its
        // own.
        chamadas.clear();
    }
};

void *registrar(uint32_t e, const char *o)
{
    chamadas.push_back(std::to_string(e) + ":" + o);
    return nullptr;
}
void *andar(uint32_t e) { return registrar(e, "andar"); }
void *pular(uint32_t e) { return registrar(e, "pular"); }
// Logs whether the entity's body already exists when its start function runs.
void *inicio(uint32_t e)
{
    /* the body must exist before the start function runs */
    return registrar(e, corpo(e) ? "inicio-com-corpo" : "inicio-sem-corpo");
}

TEST_F(Entidades, IniciarChamaORegistroDoConteudoERegistraSuaMensagem)
{
    // Only the single start in SetUp ran the content hook; the log holds the module's start line
    // and then the hook's returned text, both under the module prefix.
    EXPECT_EQ(registrosFeitos, 1);
    EXPECT_EQ(logDoInicio, "ENTIDADES - Iniciando m\xC3\xB3" "dulo de entidades\n"
                           "ENTIDADES - sem conteudo\n");
}

/* Module 7 is already registered: a second start hands back the engine's
   reason under its own prefix and creates nothing, not even the content. */
TEST_F(Entidades, RegistroRecusadoDevolveMensagemNova)
{
    // The module is already registered, so the engine answers with a reason; the caller owns that
    // string and frees it once it is copied into the expected text.
    const char *doMotor = engine_registrarModulo(ENGINE_MODULO_ENTIDADES);
    ASSERT_NE(doMotor, nullptr);
    std::string esperado = std::string("N\xE3o foi possivel registrar o modulo de entidades: ") + doMotor;
    free((void *)doMotor);
    uint32_t modelos = entidadesModelos, entidades = entidadesEntidades;
    // The refused start returns a newly allocated message, freed below, and must not call the
    // content hook or replace the model and entity vectors.
    const char *mensagem = entidades_iniciar('N');
    ASSERT_NE(mensagem, nullptr);
    EXPECT_EQ(std::string(mensagem), esperado);
    free((void *)mensagem);
    EXPECT_EQ(registrosFeitos, 1);
    EXPECT_EQ(entidadesModelos, modelos);
    EXPECT_EQ(entidadesEntidades, entidades);
}

TEST_F(Entidades, NumerosComecamEmDoisEReusamOHandleLiberado)
{
    uint32_t m = entidades_criarModelo(nullptr);
    ASSERT_NE(m, 0u);
    EXPECT_EQ(entidades_criarEntidade(m, 10, 20), 2u);
    EXPECT_EQ(entidades_criarEntidade(m, 30, 40), 3u);
    EXPECT_EQ(entidades_criarEntidade(m, 50, 60), 4u);
    EXPECT_TRUE(corpo(3));
    EXPECT_EQ(corpoX(3), 30);
    EXPECT_EQ(corpoY(3), 40);

    // Destroying returns 0 and removes only that entity's body; its neighbours keep theirs.
    EXPECT_EQ(entidades_destruirEntidade(3), 0);
    EXPECT_FALSE(corpo(3));
    EXPECT_TRUE(corpo(2));
    EXPECT_TRUE(corpo(4));
    // The freed number 3 is handed out again before any new number.
    EXPECT_EQ(entidades_criarEntidade(m, 0, 0), 3u);
    EXPECT_TRUE(corpo(3));
}

TEST_F(Entidades, ChamadaPorNomeIgnoraMaiusculas)
{
    uint32_t m = entidades_criarModelo(nullptr);
    // A successful registration returns nullptr, and so does a successful call below; names are
    // matched without regard to case.
    ASSERT_EQ(entidades_modelo_criarFuncao(m, "Andar", andar), nullptr);
    uint32_t e = entidades_criarEntidade(m, 0, 0);
    for (const char *nome : {"andar", "ANDAR", "Andar", "aNdAr"}) {
        chamadas.clear();
        EXPECT_EQ(entidades_entidade_chamarFuncao(e, nome), nullptr) << nome;
        EXPECT_EQ(chamadas, std::vector<std::string>{std::to_string(e) + ":andar"}) << nome;
    }
}

TEST_F(Entidades, MesmoNomeEmOutraCaixaSubstituiAFuncao)
{
    uint32_t m = entidades_criarModelo(nullptr);
    entidades_modelo_criarFuncao(m, "acao", andar);
    // The same name in another case replaces the earlier function instead of adding a second one.
    entidades_modelo_criarFuncao(m, "ACAO", pular);
    uint32_t e = entidades_criarEntidade(m, 0, 0);
    entidades_entidade_chamarFuncao(e, "Acao");
    EXPECT_EQ(chamadas, std::vector<std::string>{std::to_string(e) + ":pular"});
}

TEST_F(Entidades, InicioRodaDepoisDoCorpoComONumero)
{
    uint32_t comInicio = entidades_criarModelo(inicio);
    uint32_t semInicio = entidades_criarModelo(nullptr);
    uint32_t a = entidades_criarEntidade(comInicio, 0, 0);
    uint32_t b = entidades_criarEntidade(semInicio, 7, 8);
    // Only the model with a start function logs a call, and its body already exists by then; the
    // model without one still gets a body at the given position.
    EXPECT_EQ(chamadas, std::vector<std::string>{std::to_string(a) + ":inicio-com-corpo"});
    EXPECT_TRUE(corpo(b));
    EXPECT_EQ(corpoX(b), 7);
}

TEST_F(Entidades, InicioPodeCriarOutrasEntidades)
{
    // The lambda converts to a plain function pointer only if it captures nothing, so the child
    // model's number is kept in a static it can read.
    static uint32_t filho = 0;
    filho = entidades_criarModelo(nullptr);
    uint32_t pai = entidades_criarModelo([](uint32_t) -> void * {
        entidades_criarEntidade(filho, 1, 1);
        return nullptr;
    });
    // The parent gets number 2 before its start function runs, so the child created inside it gets
    // 3 and its own body.
    EXPECT_EQ(entidades_criarEntidade(pai, 0, 0), 2u);
    EXPECT_TRUE(corpo(3));
}

struct Chamada {
    const char *caso;
    uint32_t entidade; /* 0xFFFFFFFF: the entity destroyed in the test */
    const char *nome;
    const char *mensagem;
};

TEST_F(Entidades, ChamadasInvalidasDevolvemMensagemSemChamarNada)
{
    uint32_t m = entidades_criarModelo(nullptr);
    entidades_modelo_criarFuncao(m, "andar", andar);
    uint32_t viva = entidades_criarEntidade(m, 0, 0);
    uint32_t morta = entidades_criarEntidade(m, 0, 0);
    entidades_destruirEntidade(morta);
    const Chamada casos[] = {
        {"entidade 0", 0, "andar", "Entidade invalida"},
        {"entidade 1 (ponteiro do mouse)", 1, "andar", "Entidade invalida"},
        {"destruida", morta, "andar", "Entidade invalida"},
        {"nunca criada", 5000, "andar", "Entidade invalida"},
        {"nome desconhecido", viva, "correr", "Funcao invalida"},
        {"nome nulo", viva, nullptr, "Funcao invalida"},
    };
    for (const Chamada &c : casos)
        EXPECT_STREQ(entidades_entidade_chamarFuncao(c.entidade, c.nome), c.mensagem) << c.caso;
    // No invalid call reached a handler.
    EXPECT_TRUE(chamadas.empty());
}

TEST_F(Entidades, ModeloInvalidoERecusado)
{
    EXPECT_EQ(entidades_criarEntidade(0, 0, 0), 0u);
    EXPECT_EQ(entidades_criarEntidade(9999, 0, 0), 0u);
    // A refused model creates no body for the number the entity would have had.
    EXPECT_FALSE(corpo(2));
    EXPECT_STREQ(entidades_modelo_criarFuncao(0, "andar", andar), "Modelo invalido");
    EXPECT_STREQ(entidades_modelo_criarFuncao(9999, "andar", andar), "Modelo invalido");
    uint32_t m = entidades_criarModelo(nullptr);
    EXPECT_STREQ(entidades_modelo_criarFuncao(m, nullptr, andar), "Funcao invalida");
    EXPECT_STREQ(entidades_modelo_criarFuncao(m, "andar", nullptr), "Funcao invalida");
}

TEST_F(Entidades, DestruirNumeroDesconhecidoNaoTocaEmCorpos)
{
    uint32_t m = entidades_criarModelo(nullptr);
    uint32_t e = entidades_criarEntidade(m, 0, 0);
    // Body 1 is created directly in physics, without any entity.
    ASSERT_NE(fisica_criarCorpo(1, 0, 0), 0u); /* the mouse pointer's body, not an entity */
    entidades_destruirEntidade(e);
    ASSERT_FALSE(corpo(e));
    /* a body that reappears under a stale entity number is not the entity's */
    ASSERT_NE(fisica_criarCorpo(e, 0, 0), 0u);
    for (uint32_t n : {e, 0u, 1u, 4000000000u})
        EXPECT_EQ(entidades_destruirEntidade(n), 0) << n;
    EXPECT_TRUE(corpo(1));
    EXPECT_TRUE(corpo(e));
    // SetUp removes only body 1 and entity bodies, so this stray body is removed here.
    fisica_destruirCorpo(e);
}

} // namespace
