/* The data module's clock and the configs of variables. */
#include "ambiente.h"

#include "core/engine.h"
#include "data/dados_interno.h"

#include <gtest/gtest.h>

namespace {

class Modulo : public ::testing::Test {
protected:
    void SetUp() override { ambiente_iniciar(); }
};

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

} // namespace
