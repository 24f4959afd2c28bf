/* The data module's clock and the configs of variables. */
#include "ambiente.h"
#include "tests/data/captura_log.h"

#include "core/engine.h"
#include "data/dados_interno.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class Modulo : public ::testing::Test {
protected:
    void SetUp() override { ambiente_iniciar(); }
};

// Zero and negative times, down to INT32_MIN, return 0 and leave dadosTempo alone; 16 advances it
// by exactly 16.
TEST_F(Modulo, AtualizarSoAvancaComTempoPositivo)
{
    uint32_t antes = dadosTempo;
    for (int32_t d : {0, -1, -1000, INT32_MIN}) {
        EXPECT_EQ(dados_atualizar(d), 0);
        EXPECT_EQ(dadosTempo, antes) << d;
    }
    dados_atualizar(16);
    EXPECT_EQ(dadosTempo, antes + 16);
}

// A config moving to 100 over 1000, applied to "Altura", targets the same position as "altura";
// halfway the value need only lie between 30 and 70, at the end it must be exactly 100, and a
// second cancel of the same handle fails.
TEST_F(Modulo, ConfigLevaAVariavelAoAlvoNoTempo)
{
    dados_mudarVariavel(2, "altura", 0, 0);
    uint32_t c = dados_configurarVariavel();
    ASSERT_NE(c, 0u);
    EXPECT_EQ(dados_config_passarTempo(c, 1000), nullptr);
    EXPECT_EQ(dados_config_mudarValor(c, 100), nullptr);
    uint32_t a = dados_aplicarConfigVariavel(c, 2, "Altura");
    ASSERT_NE(a, 0u);
    EXPECT_EQ(engine_configAplicada_pegarPosicao(ENGINE_MODULO_DADOS, 1, a), dados_variavel_pegarPosicao(2, "altura"));

    dados_atualizar(500);
    int32_t meio = dados_pegarVariavel(2, "altura", 0);
    EXPECT_GT(meio, 30);
    EXPECT_LT(meio, 70);
    dados_atualizar(500);
    EXPECT_EQ(dados_pegarVariavel(2, "altura", 0), 100);

    EXPECT_EQ(dados_cancelarConfigVariavel(a), nullptr);
    EXPECT_NE(dados_cancelarConfigVariavel(a), nullptr);
}

// Cancelling after 200 of 1000 freezes the value where it stood; 900 more changes nothing.
TEST_F(Modulo, ConfigCanceladaParaDeMudar)
{
    dados_mudarVariavel(2, "brilho", 0, 0);
    uint32_t c = dados_configurarVariavel();
    dados_config_passarTempo(c, 1000);
    dados_config_mudarValor(c, 1000);
    uint32_t a = dados_aplicarConfigVariavel(c, 2, "brilho");
    dados_atualizar(200);
    int32_t parado = dados_pegarVariavel(2, "brilho", 0);
    EXPECT_GT(parado, 0);
    dados_cancelarConfigVariavel(a);
    dados_atualizar(900);
    EXPECT_EQ(dados_pegarVariavel(2, "brilho", 0), parado);
}

// Applying to a name with no value yet creates that variable; a null name is refused with 0.
TEST_F(Modulo, ConfigEmNomeNovoCriaAVariavel)
{
    uint32_t c = dados_configurarVariavel();
    dados_config_criarPonto(c, 0, 0);
    uint32_t a = dados_aplicarConfigVariavel(c, 3, "ainda-sem-valor");
    EXPECT_NE(a, 0u);
    EXPECT_NE(dados_variavel_pegarPosicao(3, "ainda-sem-valor"), 0u);
    EXPECT_EQ(dados_aplicarConfigVariavel(c, 3, nullptr), 0u);
    dados_cancelarConfigVariavel(a);
}

// Five calls yield four lines; the config handle is only known once the capture has run, so it is
// spliced into the expected text afterwards.
TEST_F(Modulo, ConfigsRegistramSuasLinhas)
{
    uint32_t c = 0;
    std::string linhas = captura_log(dadosLog, [&] {
        c = dados_configurarVariavel();
        dados_config_criarPonto(c, 0, 0);
        dados_config_passarTempo(c, 250);
        dados_config_mudarValor(c, 3);
        dados_cancelarConfigVariavel(0);
    });
    ASSERT_NE(c, 0u);
    std::string n = std::to_string(c);
    EXPECT_EQ(linhas, "DADOS - Configurando variavel\n"
                      "DADOS - Criando ponto para a configura\xC3\xA7\xC3\xA3o de variavel; Valor: " + n + "\n"
                      "DADOS - Passando; Valor: 250\n"
                      "DADOS - ...na configura\xC3\xA7\xC3\xA3o; Valor: " + n + "\n");
}

/* Module 6 is already registered: the second start logs the failure and the
   engine's reason, hands that reason back and touches nothing else. */
TEST_F(Modulo, RegistroRecusadoRegistraEDevolveAMensagem)
{
    // Asking the engine to register the module again yields its refusal text, which is copied and
    // then freed, as dados_iniciar's result is below.
    const char *doMotor = engine_registrarModulo(ENGINE_MODULO_DADOS);
    ASSERT_NE(doMotor, nullptr);
    std::string razao = doMotor;
    free((void *)doMotor);
    // Advancing the clock first gives dadosTempo a value the failed start must keep.
    dados_atualizar(7);
    uint32_t tempo = dadosTempo, variaveis = dadosVariaveis;
    const char *mensagem = nullptr;
    std::string linhas = captura_log(dadosLog, [&] { mensagem = dados_iniciar('S'); });
    ASSERT_NE(mensagem, nullptr);
    EXPECT_EQ(std::string(mensagem), razao);
    free((void *)mensagem);
    EXPECT_EQ(linhas, "DADOS - Iniciando m\xC3\xB3" "dulo de dados\n"
                      "DADOS - Falha ao iniciar m\xC3\xB3" "dulo de dados\n"
                      "DADOS - " + razao + "\n");
    EXPECT_EQ(dadosTempo, tempo);
    EXPECT_EQ(dadosVariaveis, variaveis);
}

} // namespace
