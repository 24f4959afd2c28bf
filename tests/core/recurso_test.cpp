/* Resources: expression values, caching and invalidation, binding, push
 * during changes, volatile references, operator table. */
#include "core/engine.h"
#include "core/engine_interno.h"
#include "modulo_falso.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

class Recursos : public ::testing::Test {
protected:
    void SetUp() override { falso_iniciar(); }
};

uint32_t constante(int32_t v) { return engine_criarOperacao((uint32_t)v, ENGINE_OP_CONSTANTE, 0); }

int32_t avaliar(uint32_t r)
{
    char flag = 'S';
    return ENGINE_pegarValor(r, &flag);
}

} // namespace

/* 19 + max(0, ref / 2000), the referenced value living at (2, 1, 2, 1), the
 * result bound to (2, 1, 1, 3), which pushes. */
TEST_F(Recursos, ExpressaoSegueAReferenciaSemOutraChamada)
{
    uint32_t ref = engine_criarReferencia(2, 1, 2, 1);
    uint32_t expr = engine_criarOperacao(
        constante(19), ENGINE_OP_SOMA,
        engine_criarOperacao(constante(0), ENGINE_OP_MAXIMO, engine_criarOperacao(ref, ENGINE_OP_DIVISAO, constante(2000))));
    ASSERT_NE(expr, 0u);
    EXPECT_EQ(engine_propriedade_mudarRecurso(2, 1, 1, 3, expr), nullptr);
    EXPECT_EQ(falso.valores[1][3], 19); /* pushed during the bind */

    struct { int32_t referencia, esperado; } casos[] = {{1999, 19}, {2000, 20}, {4100, 21}, {-9000, 19}, {0, 19}};
    for (auto &c : casos) {
        EXPECT_EQ(engine_propriedade_mudarValor(2, 1, 2, 1, c.referencia), nullptr);
        EXPECT_EQ(falso.valores[1][3], c.esperado) << c.referencia; /* before the change returned */
        EXPECT_EQ(engine_propriedade_pegarValor(2, 1, 1, 3, NULL), c.esperado);
    }

    /* The module changing the referenced object itself, then telling the engine. */
    falso.valores[2][1] = 6000;
    EXPECT_EQ(engine_propriedade_invalidar(2, 1, 2, 1), nullptr);
    EXPECT_EQ(falso.valores[1][3], 22);
}

TEST_F(Recursos, CalculadoUmaVezAteAReferenciaMudar)
{
    uint32_t ref = engine_criarReferencia(2, 1, 2, 1);
    uint32_t expr = engine_criarOperacao(ref, ENGINE_OP_MULTIPLICACAO, constante(3));
    engine_propriedade_mudarValor(2, 1, 2, 1, 5);
    ASSERT_EQ(engine_propriedade_mudarRecurso(2, 1, 2, 4, expr), nullptr);
    char marca = 'N';
    EXPECT_EQ(engine_propriedade_pegarValor(2, 1, 2, 4, &marca), 15);
    EXPECT_EQ(marca, 'S');
    marca = 'N';
    EXPECT_EQ(engine_propriedade_pegarValor(2, 1, 2, 4, &marca), 15);
    EXPECT_EQ(marca, 'N'); /* cached */
    engine_propriedade_mudarValor(2, 1, 2, 1, 6);
    EXPECT_EQ(engine_propriedade_pegarValor(2, 1, 2, 4, &marca), 18);
    EXPECT_EQ(marca, 'S');
}

TEST_F(Recursos, ReferenciaAleatoriaRecalculaEmTodaLeitura)
{
    uint32_t volatil = engine_criarOperacao(engine_criarReferencia(6, 2, 1, 1), ENGINE_OP_SOMA, constante(100));
    ASSERT_NE(volatil, 0u);
    ASSERT_EQ(engine_propriedade_mudarRecurso(2, 1, 2, 7, volatil), nullptr);
    for (int i = 0; i < 3; i++) {
        char marca = 'N';
        engine_propriedade_pegarValor(2, 1, 2, 7, &marca);
        EXPECT_EQ(marca, 'S') << i;
    }
    /* The data module's per-frame refresh draws a new number that the bound position follows. */
    int32_t antes = engine_propriedade_pegarValor(2, 1, 2, 7, NULL);
    EXPECT_EQ(engine_propriedade_invalidar(6, 2, 1, 1), nullptr);
    int32_t depois = engine_propriedade_pegarValor(2, 1, 2, 7, NULL);
    EXPECT_NE(antes, depois);
    EXPECT_EQ(depois, falsoSorteio + 100);
}

TEST_F(Recursos, PosicaoQueSeReferenciaLeOProprioValorGuardado)
{
    /* force := written force × 2, with either push flag (property 1 pushes,
     * property 2 does not); with 'S' the push must not feed on itself. */
    for (uint32_t propriedade : {2u, 1u}) {
        SCOPED_TRACE(propriedade);
        uint32_t expr = engine_criarOperacao(engine_criarReferencia(2, 1, propriedade, 9),
                                             ENGINE_OP_MULTIPLICACAO, constante(2));
        ASSERT_EQ(engine_propriedade_mudarRecurso(2, 1, propriedade, 9, expr), nullptr);
        for (int32_t escrito : {10, 7, -4}) {
            EXPECT_EQ(engine_propriedade_mudarValor(2, 1, propriedade, 9, escrito), nullptr);
            EXPECT_EQ(engine_propriedade_pegarValor(2, 1, propriedade, 9, NULL), escrito * 2);
            EXPECT_EQ(falso.valores[propriedade][9], escrito * 2);
        }
    }
}

TEST_F(Recursos, PosicaoLigadaIgnoraEscritasEInvalidarRestaura)
{
    ASSERT_EQ(engine_propriedade_mudarRecurso(2, 1, 1, 2, constante(50)), nullptr);
    EXPECT_EQ(falso.valores[1][2], 50);
    engine_propriedade_mudarValor(2, 1, 1, 2, 3);
    EXPECT_EQ(engine_propriedade_pegarValor(2, 1, 1, 2, NULL), 50);
    falso.valores[1][2] = 999; /* the module's own change is overridden at once */
    EXPECT_EQ(engine_propriedade_invalidar(2, 1, 1, 2), nullptr);
    EXPECT_EQ(falso.valores[1][2], 50);
}

TEST_F(Recursos, DesligarGuardaOValorAtualDoModulo)
{
    ASSERT_EQ(engine_propriedade_mudarRecurso(2, 1, 2, 2, constante(50)), nullptr);
    EXPECT_EQ(engine_propriedade_pegarValor(2, 1, 2, 2, NULL), 50);
    falso.valores[2][2] = 61;
    EXPECT_EQ(engine_propriedade_mudarRecurso(2, 1, 2, 2, 0), nullptr);
    EXPECT_EQ(engine_propriedade_pegarValor(2, 1, 2, 2, NULL), 61);
    EXPECT_EQ(falso.valores[2][2], 61);
}

TEST_F(Recursos, CriacaoEDestruicaoInvalidas)
{
    uint32_t c = constante(1);
    uint32_t proximo = c + 1;
    EXPECT_EQ(engine_criarOperacao(c, ENGINE_OP_SOMA, 77), 0u);
    EXPECT_EQ(engine_criarOperacao(0, ENGINE_OP_SOMA, c), 0u);
    EXPECT_EQ(constante(2), proximo); /* nothing was created by the failures */
    EXPECT_EQ(engine_destruirRecurso(proximo), nullptr);
    EXPECT_STREQ(engine_destruirRecurso(proximo), "Recurso invalido");
    EXPECT_STREQ(engine_destruirRecurso(0), "Recurso invalido");
    /* A freed resource is refused before the other numbers are even looked at. */
    EXPECT_STREQ(engine_propriedade_mudarRecurso(0, 0, 0, 0, proximo), "Recurso invalido");
    EXPECT_STREQ(engine_propriedade_mudarRecurso(2, 1, 1, 1, proximo), "Recurso invalido");
    EXPECT_EQ(engine_criarOperacao(c, 11, c) != 0u, true);
    EXPECT_EQ(avaliar(engine_criarOperacao(c, 11, c)), 0); /* unknown code */
    EXPECT_EQ(avaliar(proximo), 0);                         /* freed handle */
}

TEST_F(Recursos, TabelaDeOperacoes)
{
    struct { int32_t a; uint32_t codigo; int32_t b, esperado; } casos[] = {
        {7, ENGINE_OP_SOMA, 5, 12},
        {INT_MAX, ENGINE_OP_SOMA, 1, INT_MIN}, /* wraps */
        {INT_MIN, ENGINE_OP_SUBTRACAO, 1, INT_MAX},
        {65536, ENGINE_OP_MULTIPLICACAO, 65536, 0},
        {-7, ENGINE_OP_DIVISAO, 2, -3}, /* toward zero */
        {7, ENGINE_OP_DIVISAO, 0, 0},
        {INT_MIN, ENGINE_OP_DIVISAO, -1, 0},
        {-7, ENGINE_OP_RESTO, 2, -1},
        {7, ENGINE_OP_RESTO, 0, 0},
        {INT_MIN, ENGINE_OP_RESTO, -1, 0},
        {2, ENGINE_OP_POTENCIA, 10, 1024},
        {-2, ENGINE_OP_POTENCIA, 3, -8},
        {2, ENGINE_OP_POTENCIA, -1, 0}, /* 0.5 truncated */
        {2, ENGINE_OP_POTENCIA, 31, 0}, /* does not fit */
        {-2, ENGINE_OP_POTENCIA, 31, INT_MIN},
        {0, ENGINE_OP_POTENCIA, -1, 0}, /* infinite */
        {81, ENGINE_OP_RAIZ, 2, 9},
        {81, ENGINE_OP_RAIZ, 0, 0},
        {-8, ENGINE_OP_RAIZ, 2, 0}, /* NaN */
        {1000000, ENGINE_OP_RAIZ, -1, 0},
        {-5, ENGINE_OP_MODULO, 0, 5},
        {INT_MIN, ENGINE_OP_MODULO, 0, INT_MIN},
        {3, ENGINE_OP_MINIMO, -4, -4},
        {3, ENGINE_OP_MAXIMO, -4, 3},
    };
    for (auto &c : casos) {
        uint32_t r = engine_criarOperacao(constante(c.a), c.codigo, constante(c.b));
        ASSERT_NE(r, 0u);
        EXPECT_EQ(avaliar(r), c.esperado) << c.a << " op " << c.codigo << " " << c.b;
    }
    EXPECT_EQ(avaliar(constante(-123)), -123);
}

TEST_F(Recursos, ModuloNaoAvaliaOSegundoOperando)
{
    uint32_t volatil = engine_criarReferencia(6, 2, 1, 1);
    uint32_t r = engine_criarOperacao(constante(-3), ENGINE_OP_MODULO, volatil);
    char flag = 'S';
    EXPECT_EQ(ENGINE_pegarValor(r, &flag), 3);
    EXPECT_EQ(flag, 'S'); /* the volatile b was never looked at, so the node caches */
}

TEST_F(Recursos, ReferenciaAPosicao0LeAoVivo)
{
    /* No record can announce changes at position 0, so the node is never cached. */
    uint32_t r = engine_criarOperacao(engine_criarReferencia(2, 1, 2, 0), ENGINE_OP_SOMA, constante(1));
    ASSERT_NE(r, 0u);
    falso.valores[2][0] = 10;
    EXPECT_EQ(avaliar(r), 11);
    falso.valores[2][0] = 20;
    EXPECT_EQ(avaliar(r), 21);
}

TEST_F(Recursos, HandleReusadoQueFechariaUmCicloERecusado)
{
    uint32_t a = constante(1);
    uint32_t b = engine_criarOperacao(a, ENGINE_OP_SOMA, a);
    uint32_t dois = constante(2);
    ASSERT_EQ(engine_destruirRecurso(a), nullptr);
    EXPECT_EQ(avaliar(b), 0); /* a freed operand reads as 0 */
    /* The next node would take a's handle, which b still names as operand. */
    EXPECT_EQ(engine_criarOperacao(dois, ENGINE_OP_SOMA, b), 0u);
    EXPECT_EQ(engine_criarOperacao(b, ENGINE_OP_SOMA, dois), 0u);
    uint32_t outro = engine_criarOperacao(constante(3), ENGINE_OP_SOMA, constante(4));
    EXPECT_NE(outro, 0u); /* the refusal left the handle free for anything else */
    EXPECT_EQ(avaliar(outro), 7);
}
