/* Random numbers: bounds, the multi-draw rule, reads through the engine. */
#include "ambiente.h"
#include "tests/data/captura_log.h"

#include "core/engine.h"
#include "core/log.h"
#include "data/dados_interno.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

// Brings up the engine and data module once per process; the tests share that state and each
// destroys the numbers it creates.
class Aleatorio : public ::testing::Test {
protected:
    void SetUp() override { ambiente_iniciar(); }
};

/* The first k values the C generator gives after srand(semente), 15 bits each. */
std::vector<int64_t> sorteios(unsigned semente, int k)
{
    srand(semente);
    std::vector<int64_t> v;
    for (int i = 0; i < k; i++)
        v.push_back(rand() & 0x7FFF);
    return v;
}

struct Regra {
    int32_t minimo, maximo;
    int chamadas; /* calls of rand() one draw costs */
};

/* Up to 32 767 values one call; each further call multiplies the span by 32 767. */
const Regra regras[] = {
    {1, 6, 1},
    {10, 10 + 32766, 1},       /* 32 767 values */
    {0, 32767, 2},             /* 32 768 values */
    {0, 1073709055, 2},        /* 32 768 x 32 767 values: the most two calls cover */
    {0, 1073709056, 3},
    {INT_MIN, INT_MAX, 3},
};

// Proves how many calls a draw consumes: after reseeding with 99 and drawing once, the next rand()
// must equal value chamadas + 1 of the seeded sequence; for 1..6 that is the second value.
TEST_F(Aleatorio, QuantasChamadasUmSorteioGasta)
{
    for (const Regra &r : regras) {
        uint32_t h = dados_criarNumeroAleatorio(r.minimo, r.maximo);
        ASSERT_NE(h, 0u);
        std::vector<int64_t> s = sorteios(99, r.chamadas + 1);
        srand(99);
        dados_numeroAleatorio_pegarValor(h);
        EXPECT_EQ(rand() & 0x7FFF, s[r.chamadas]) << r.minimo << ".." << r.maximo;
        dados_destruirNumeroAleatorio(h);
    }
}

TEST_F(Aleatorio, ValorSegueARegraDeEscala)
{
    /* one call: minimo + r * n / 32768 */
    uint32_t um = dados_criarNumeroAleatorio(10, 10 + 32766);
    std::vector<int64_t> s = sorteios(5, 2);
    srand(5);
    // With s0 the first value, the draw is 10 + s0 * 32767 / 32768 in integer arithmetic; 32 767
    // values fit one call.
    EXPECT_EQ(dados_numeroAleatorio_pegarValor(um), (int32_t)(10 + s[0] * 32767 / 32768));
    /* two calls: R = r1 * 32767 + r2 over D = 32768 * 32767 + 1 */
    uint32_t dois = dados_criarNumeroAleatorio(-100, -100 + 32767);
    srand(5);
    int64_t R = s[0] * 32767 + s[1];
    // This range holds 32 768 values, one more than a call covers, so two calls are combined into
    // R before scaling.
    EXPECT_EQ(dados_numeroAleatorio_pegarValor(dois), (int32_t)(-100 + R * 32768 / (32768LL * 32767 + 1)));
    dados_destruirNumeroAleatorio(um);
    dados_destruirNumeroAleatorio(dois);
}

// Draws 2000 values over each range, from 1..6 to the full int32 range and the two-value range at
// its top; every value must lie within bounds.
TEST_F(Aleatorio, FicaDentroDosLimites)
{
    struct {
        int32_t minimo, maximo;
    } faixas[] = {{1, 6}, {-3, 3}, {-2000000000, 2000000000}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
    srand(1234);
    for (const auto &f : faixas) {
        uint32_t h = dados_criarNumeroAleatorio(f.minimo, f.maximo);
        std::set<int32_t> vistos;
        bool negativo = false, positivo = false;
        for (int i = 0; i < 2000; i++) {
            int32_t v = dados_numeroAleatorio_pegarValor(h);
            ASSERT_GE(v, f.minimo);
            ASSERT_LE(v, f.maximo);
            vistos.insert(v);
            negativo |= v < 0;
            positivo |= v > 0;
        }
        // Computed in 64 bits because the full int32 range is 2^32 wide and does not fit in
        // int32_t.
        int64_t largura = (int64_t)f.maximo - f.minimo + 1;
        // Narrow ranges must show every value in 2000 draws; wide ones must give more than 1900
        // different values.
        if (largura <= 7) {
            EXPECT_EQ((int64_t)vistos.size(), largura) << f.minimo << ".." << f.maximo;
        } else {
            EXPECT_GT(vistos.size(), 1900u) << f.minimo << ".." << f.maximo;
        }
        if (f.minimo < 0 && f.maximo > 0) {
            EXPECT_TRUE(negativo && positivo) << f.minimo << ".." << f.maximo;
        }
        dados_destruirNumeroAleatorio(h);
    }
}

// Equal bounds always give that one value; inverted bounds are refused with handle 0.
TEST_F(Aleatorio, LimitesIguaisEInvertidos)
{
    uint32_t cinco = dados_criarNumeroAleatorio(5, 5);
    ASSERT_NE(cinco, 0u);
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(dados_numeroAleatorio_pegarValor(cinco), 5);
    EXPECT_EQ(dados_criarNumeroAleatorio(6, 1), 0u);
    dados_destruirNumeroAleatorio(cinco);
}

// Once destroyed, a handle is refused by a second destroy, reads as 0 and writes one log line per
// read, like handle 0; inverted bounds log their own line.
TEST_F(Aleatorio, HandleInvalidoDaZeroERegistraNoLog)
{
    uint32_t h = dados_criarNumeroAleatorio(1, 6);
    EXPECT_EQ(dados_destruirNumeroAleatorio(h), nullptr);
    EXPECT_STREQ(dados_destruirNumeroAleatorio(h), "Posicao invalida");

    std::string linhas = captura_log(dadosLog, [&] {
        EXPECT_EQ(dados_numeroAleatorio_pegarValor(h), 0);
        EXPECT_EQ(dados_numeroAleatorio_pegarValor(0), 0);
        EXPECT_EQ(dados_criarNumeroAleatorio(6, 1), 0u);
    });
    std::string esperado = "DADOS - N\xC3\xBAmero aleat\xC3\xB3rio inv\xC3\xA1lido ao pegar valor\n"
                           "DADOS - N\xC3\xBAmero aleat\xC3\xB3rio inv\xC3\xA1lido ao pegar valor\n"
                           "DADOS - Limites inv\xC3\xA1lidos na cria\xC3\xA7\xC3\xA3o de n\xC3\xBAmero aleat\xC3\xB3rio\n";
    EXPECT_EQ(linhas, esperado);
    // The internal accessors, called outside the capture, answer 0 and no message for the
    // destroyed handle.
    EXPECT_EQ(DADOS_numeroAleatorio_pegarValor(h), 0);
    EXPECT_EQ(DADOS_numeroAleatorio_mudarValor(h, 3), nullptr);
}

// Without a reference each read through the engine draws anew, so 20 reads over a million values
// should give more than 15 different ones.
TEST_F(Aleatorio, LeituraPeloMotorSorteiaDeNovo)
{
    uint32_t h = dados_criarNumeroAleatorio(0, 1000000);
    std::set<int32_t> vistos;
    for (int i = 0; i < 20; i++)
        vistos.insert(engine_propriedade_pegarValor(ENGINE_MODULO_DADOS, 2, 1, h, nullptr));
    EXPECT_GT(vistos.size(), 15u);
    dados_destruirNumeroAleatorio(h);
}

/* Referenced by an expression, a random number is drawn once per frame:
   every read within a frame agrees, the next frame draws anew, and a frame
   of no time is no frame. */
TEST_F(Aleatorio, ReferenciadoSorteiaUmaVezPorQuadro)
{
    uint32_t h = dados_criarNumeroAleatorio(0, 1000000);
    ASSERT_NE(engine_criarReferencia(ENGINE_MODULO_DADOS, 2, 1, h), 0u);
    std::set<int32_t> porQuadro;
    for (int quadro = 0; quadro < 6; quadro++) {
        int32_t v = dados_numeroAleatorio_pegarValor(h);
        for (int i = 0; i < 3; i++)
            ASSERT_EQ(dados_numeroAleatorio_pegarValor(h), v) << quadro;
        porQuadro.insert(v);
        // A zero-length update is no frame, so the read after it still returns v; the update of 16
        // starts the next frame.
        dados_atualizar(0);
        ASSERT_EQ(dados_numeroAleatorio_pegarValor(h), v) << quadro;
        dados_atualizar(16);
    }
    // Six frames over a million values should give at least five different draws.
    EXPECT_GT(porQuadro.size(), 4u);
}

} // namespace
