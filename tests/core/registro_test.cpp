/* Registry and property values: registration, direct reads and writes,
 * position records, push flag, refresh and removal. */
#include "core/engine.h"
#include "core/engine_interno.h"
#include "modulo_falso.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

/* Takes ownership of a registration message. */
std::string mensagem(const char *m)
{
    // A NULL result means the registration succeeded, and it becomes "(null)" so both outcomes
    // compare as strings.
    std::string s = m ? m : "(null)";
    // free(NULL) does nothing in standard C, so success needs no separate branch; the const is
    // cast away because failure messages come back as newly allocated text that the caller owns.
    free((void *)m);
    return s;
}

// Each test gets a fresh fixture whose SetUp zeroes the fake's arrays, counters and log and
// restarts the engine with modules 2, 3 and 6 registered.
class Registro : public ::testing::Test {
protected:
    void SetUp() override { falso_iniciar(); }
};

} // namespace

TEST_F(Registro, IniciarRegistraSoOModulo1)
{
    EXPECT_NE(engine_criarVetorPonteiro(1), 0u);
    engine_iniciar(false); /* a new start forgets every other module */
    EXPECT_EQ(engine_criarVetorPonteiro(2), 0u);
    EXPECT_NE(engine_criarVetorPonteiro(1), 0u);
    // A read under a module the engine no longer knows gives 0 and calls no getter.
    EXPECT_EQ(engine_propriedade_pegarValor(2, 1, 1, 1, NULL), 0);
}

TEST_F(Registro, FalhasDeRegistroSaoMensagensNovas)
{
    // Each call returns its own allocated message, and mensagem frees it after copying.
    EXPECT_EQ(mensagem(engine_registrarModulo(0)), "Erro ao registrar modulo: Posicao invalida");
    EXPECT_EQ(mensagem(engine_registrarModelo(2, 0)), "Erro ao registrar modelo: Posicao invalida");
    EXPECT_EQ(mensagem(engine_registrarPropriedade(2, 1, 0, FALSO_pegar<1>, FALSO_mudar<1>, 'S')),
              "Erro ao registrar propriedade: Posicao invalida");
    /* Registering under something absent fails loudly instead of reporting success. */
    EXPECT_EQ(mensagem(engine_registrarModelo(5, 1)), "Erro ao registrar modelo: Modulo invalido");
    EXPECT_EQ(mensagem(engine_registrarPropriedade(5, 1, 1, FALSO_pegar<1>, FALSO_mudar<1>, 'S')),
              "Erro ao registrar propriedade: Modulo invalido");
    EXPECT_EQ(mensagem(engine_registrarPropriedade(2, 9, 1, FALSO_pegar<1>, FALSO_mudar<1>, 'S')),
              "Erro ao registrar propriedade: Modelo invalido");
    EXPECT_EQ(mensagem(engine_registrarPropriedade(2, 1, 7, NULL, FALSO_mudar<1>, 'S')),
              "Erro ao registrar propriedade: Funcao invalida");
    EXPECT_EQ(mensagem(engine_registrarPropriedade(2, 1, 7, FALSO_pegar<1>, NULL, 'S')),
              "Erro ao registrar propriedade: Funcao invalida");
    // The refused registrations of property 7 left nothing behind, so reading it falls into the
    // invalid-number path and gives 0.
    EXPECT_EQ(engine_propriedade_pegarValor(2, 1, 7, 1, NULL), 0);
}

TEST_F(Registro, NumeroOcupadoERecusadoSemRenumerar)
{
    // This value is seeded before the refused re-registrations so that any renumbering would show
    // up as a different read at the end.
    falso.valores[1][4] = 44;
    EXPECT_EQ(mensagem(engine_registrarModulo(2)), "Erro ao registrar modulo: Posicao ocupada");
    EXPECT_EQ(mensagem(engine_registrarModelo(2, 1)), "Erro ao registrar modelo: Posicao ocupada");
    // This attempt names getter 2; had it replaced property 1, the later read would call
    // FALSO_pegar<2> and return 0 instead of 44.
    EXPECT_EQ(mensagem(engine_registrarPropriedade(2, 1, 1, FALSO_pegar<2>, FALSO_mudar<2>, 'N')),
              "Erro ao registrar propriedade: Posicao ocupada");
    /* Module 3 is still module 3 and property 1 still the first getter. */
    EXPECT_EQ(engine_propriedade_pegarValor(2, 1, 1, 4, NULL), 44);
    // Slot 3 of the fake backs module 3, model 1, property 1, so reading 32 proves module 3 kept
    // its getter.
    falso.valores[3][2] = 32;
    EXPECT_EQ(engine_propriedade_pegarValor(3, 1, 1, 2, NULL), 32);
}

TEST_F(Registro, SemRegistroDePosicaoVaiDiretoAoModulo)
{
    falso.valores[1][4] = 17;
    EXPECT_EQ(engine_propriedade_pegarValor(2, 1, 1, 4, NULL), 17);
    // With no position record, each read is exactly one getter call and nothing is cached.
    EXPECT_EQ(falso.leituras[1], 1);
    EXPECT_EQ(engine_propriedade_mudarValor(2, 1, 1, 4, 23), nullptr);
    EXPECT_EQ(falso.escritas[1], 1);
    EXPECT_EQ(falso.valores[1][4], 23);
    /* The setter's own answer comes back for a direct write. */
    EXPECT_STREQ(engine_propriedade_mudarValor(2, 1, 1, 63, 1), "Erro do modulo falso");
    /* No record was made: invalidation finds nothing. */
    EXPECT_STREQ(engine_propriedade_invalidar(2, 1, 1, 4), "Posicao invalida");
    /* Position 0 is a plain getter/setter call too. */
    EXPECT_EQ(engine_propriedade_mudarValor(2, 1, 1, 0, 5), nullptr);
    EXPECT_EQ(engine_propriedade_pegarValor(2, 1, 1, 0, NULL), 5);
    // Position 0 can never hold a record, so even an unbound resource change there is refused.
    EXPECT_STREQ(engine_propriedade_mudarRecurso(2, 1, 1, 0, 0), "Erro ao inserir posicao");
}

TEST_F(Registro, NumerosInvalidos)
{
    // Module 1 is registered but has no model 1; modules 0, 5 and 99 and property 3 of (2, 1) were
    // never registered.
    struct { uint32_t modulo, modelo, propriedade; const char *erro; } casos[] = {
        {0, 1, 1, "Modulo invalido"},      {5, 1, 1, "Modulo invalido"},     {99, 1, 1, "Modulo invalido"},
        {1, 1, 1, "Modelo invalido"},      {2, 0, 1, "Modelo invalido"},     {2, 3, 1, "Modelo invalido"},
        {2, 1, 0, "Propriedade invalida"}, {2, 1, 3, "Propriedade invalida"},
    };
    for (auto &c : casos) {
        SCOPED_TRACE(c.erro);
        // The mark starts at 'N' so that a failed read setting it would be caught.
        char marca = 'N';
        EXPECT_EQ(engine_propriedade_pegarValor(c.modulo, c.modelo, c.propriedade, 1, &marca), 0);
        EXPECT_EQ(marca, 'N');
        EXPECT_STREQ(engine_propriedade_mudarValor(c.modulo, c.modelo, c.propriedade, 1, 9), c.erro);
        EXPECT_STREQ(engine_propriedade_invalidar(c.modulo, c.modelo, c.propriedade, 1), c.erro);
        EXPECT_STREQ(engine_propriedade_removerPosicao(c.modulo, c.modelo, c.propriedade, 1), c.erro);
        EXPECT_STREQ(engine_propriedade_mudarRecurso(c.modulo, c.modelo, c.propriedade, 1, 0), c.erro);
        EXPECT_EQ(engine_criarReferencia(c.modulo, c.modelo, c.propriedade, 1), 0u);
    }
    // None of the refused calls may reach a setter of either property.
    EXPECT_EQ(falso.escritas[1] + falso.escritas[2], 0);
}

TEST_F(Registro, MesmoValorDuasVezesInvalidaUmaVez)
{
    falso.valores[1][3] = 1;
    // Resource 0 creates the position record without binding any expression to it.
    ASSERT_EQ(engine_propriedade_mudarRecurso(2, 1, 1, 3, 0), nullptr); /* a record, unbound */
    int leiturasAntes = falso.leituras[1];
    EXPECT_EQ(engine_propriedade_mudarValor(2, 1, 1, 3, 8), nullptr);
    EXPECT_EQ(falso.escritas[1], 1);
    // Property 1 pushes, so the first write reads the module once to compare and then writes once,
    // 1 to 8.
    EXPECT_EQ(falso.leituras[1], leiturasAntes + 1); /* the push compared with the module once */
    EXPECT_EQ(engine_propriedade_mudarValor(2, 1, 1, 3, 8), nullptr);
    EXPECT_EQ(falso.escritas[1], 1);
    // Writing the value the record already holds triggers neither a read nor a write.
    EXPECT_EQ(falso.leituras[1], leiturasAntes + 1); /* nothing at all the second time */
}

TEST_F(Registro, FlagDeEmpurrarSQuandoMuda)
{
    ASSERT_EQ(engine_propriedade_mudarRecurso(2, 1, 1, 3, 0), nullptr);
    EXPECT_EQ(engine_propriedade_mudarValor(2, 1, 1, 3, 40), nullptr);
    EXPECT_EQ(falso.valores[1][3], 40); /* pushed during the write */
    EXPECT_EQ(falso.escritas[1], 1);
}

TEST_F(Registro, FlagDeEmpurrarNSoNaLeitura)
{
    // Property 2 does not push, so writes stay in the record until a read hands them to the
    // module.
    ASSERT_EQ(engine_propriedade_mudarRecurso(2, 1, 2, 3, 0), nullptr);
    EXPECT_EQ(engine_propriedade_mudarValor(2, 1, 2, 3, 40), nullptr);
    EXPECT_EQ(falso.escritas[2], 0);
    EXPECT_EQ(falso.valores[2][3], 0);
    EXPECT_EQ(engine_propriedade_pegarValor(2, 1, 2, 3, NULL), 40);
    EXPECT_EQ(falso.escritas[2], 1);
    EXPECT_EQ(falso.valores[2][3], 40);

    /* Only when the module holds something else. */
    engine_propriedade_mudarValor(2, 1, 2, 3, 41);
    // The module already holds 41, so the next read finds nothing to push and the write count
    // stays at 1.
    falso.valores[2][3] = 41;
    EXPECT_EQ(engine_propriedade_pegarValor(2, 1, 2, 3, NULL), 41);
    EXPECT_EQ(falso.escritas[2], 1);
}

TEST_F(Registro, MarcaDeMudancaSoNaLeituraQueRecalcula)
{
    ASSERT_EQ(engine_propriedade_mudarRecurso(2, 1, 2, 3, 0), nullptr);
    engine_propriedade_mudarValor(2, 1, 2, 3, 12);
    char marca = 'N';
    // The first read after the write recomputes the value and sets the mark to 'S'.
    EXPECT_EQ(engine_propriedade_pegarValor(2, 1, 2, 3, &marca), 12);
    EXPECT_EQ(marca, 'S');
    marca = 'N';
    EXPECT_EQ(engine_propriedade_pegarValor(2, 1, 2, 3, &marca), 12);
    EXPECT_EQ(marca, 'N');
    EXPECT_EQ(engine_propriedade_pegarValor(2, 1, 2, 3, NULL), 12); /* a null mark is fine */
}

TEST_F(Registro, InvalidarRefrescaDoModulo)
{
    ASSERT_EQ(engine_propriedade_mudarRecurso(2, 1, 2, 3, 0), nullptr);
    // This read caches 0 from the zeroed module, so the later direct change stays unseen.
    engine_propriedade_pegarValor(2, 1, 2, 3, NULL);
    falso.valores[2][3] = 77; /* the module moved its object itself */
    EXPECT_EQ(engine_propriedade_pegarValor(2, 1, 2, 3, NULL), 0); /* the engine cannot know yet */
    EXPECT_EQ(engine_propriedade_invalidar(2, 1, 2, 3), nullptr);
    EXPECT_EQ(engine_propriedade_pegarValor(2, 1, 2, 3, NULL), 77);
}

TEST_F(Registro, RemoverPosicaoDestroiAsReferencias)
{
    // Creating the reference gives position 5 a record, which removal later tears down.
    uint32_t ref = engine_criarReferencia(2, 1, 2, 5);
    ASSERT_NE(ref, 0u);
    EXPECT_EQ(engine_propriedade_removerPosicao(2, 1, 2, 5), nullptr);
    // Removal already freed the handle, so destroying it again is refused.
    EXPECT_STREQ(engine_destruirRecurso(ref), "Recurso invalido"); /* already destroyed */
    // The record is gone, so a second removal finds no position.
    EXPECT_STREQ(engine_propriedade_removerPosicao(2, 1, 2, 5), "Posicao invalida");
    /* The quadruple is direct again. */
    engine_propriedade_mudarValor(2, 1, 2, 5, 3);
    // With no record the write goes straight to the setter, even though property 2 does not push.
    EXPECT_EQ(falso.valores[2][5], 3);
}
