/* Entity variables: names, elements, positions, destruction, texts. */
#include "ambiente.h"

#include "core/engine.h"
#include "data/dados_interno.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Variavel : public ::testing::Test {
protected:
    void SetUp() override { ambiente_iniciar(); }
};

// One value set on entity 7 is read back under three casings; entities 8 and 0 read 0 because the
// name belongs to entity 7 alone.
TEST_F(Variavel, NomeIgnoraMaiusculasEPertenceAEntidade)
{
    struct {
        uint32_t entidade;
        const char *nome;
        int32_t esperado;
    } leituras[] = {
        {7, "pronto", 'S'}, {7, "Pronto", 'S'}, {7, "PRONTO", 'S'}, {8, "pronto", 0}, {0, "pronto", 0},
    };
    ASSERT_EQ(dados_mudarVariavel(7, "pronto", 'S', 0), nullptr);
    for (const auto &l : leituras)
        EXPECT_EQ(dados_pegarVariavel(l.entidade, l.nome, 0), l.esperado) << l.entidade << " " << l.nome;
}

TEST_F(Variavel, ElementoNumaVariavelNova)
{
    // After the value come a count of indices and then the indices: here one index, 27, on a name
    // with no variable yet.
    ASSERT_EQ(dados_mudarVariavel(0, "tiles", 1234, 1, 27), nullptr);
    // Writing element 27 makes 27 elements; the others read 0, as do element 28 and the top-level
    // value.
    EXPECT_EQ(dados_variavel_pegarTamanho(0, "tiles", 0), 27u);
    EXPECT_EQ(dados_pegarVariavel(0, "tiles", 1, 27), 1234);
    EXPECT_EQ(dados_pegarVariavel(0, "tiles", 1, 5), 0);
    EXPECT_EQ(dados_pegarVariavel(0, "tiles", 1, 28), 0);
    EXPECT_EQ(dados_pegarVariavel(0, "tiles", 0), 0);
    /* the top-level value still goes through the engine */
    uint32_t p = dados_variavel_pegarPosicao(0, "tiles");
    // A write through the engine at the variable's position changes only the top-level value, as
    // the next two reads show.
    EXPECT_EQ(engine_propriedade_mudarValor(ENGINE_MODULO_DADOS, 1, 1, p, 77), nullptr);
    EXPECT_EQ(dados_pegarVariavel(0, "tiles", 0), 77);
    EXPECT_EQ(dados_pegarVariavel(0, "tiles", 1, 27), 1234);
}

TEST_F(Variavel, EscalarQueGanhaElementosGuardaSeuValor)
{
    // A top-level 5 survives the variable gaining elements, and writing element 2 alone makes the
    // size 2.
    dados_mudarVariavel(3, "vida", 5, 0);
    dados_mudarVariavel(3, "vida", 9, 1, 2);
    EXPECT_EQ(dados_pegarVariavel(3, "vida", 0), 5);
    EXPECT_EQ(dados_pegarVariavel(3, "vida", 1, 2), 9);
    EXPECT_EQ(dados_variavel_pegarTamanho(3, "vida", 0), 2u);
    /* overwriting an element keeps its siblings and its own elements */
    dados_mudarVariavel(3, "vida", 4, 2, 2, 1);
    dados_mudarVariavel(3, "vida", 10, 1, 2);
    EXPECT_EQ(dados_pegarVariavel(3, "vida", 1, 2), 10);
    EXPECT_EQ(dados_pegarVariavel(3, "vida", 2, 2, 1), 4);
}

TEST_F(Variavel, DoisIndicesFazemUmaMatriz)
{
    // Two indices build a grid: writing [2][3] gives the outer level 2 elements and element 2
    // three of its own, while element 1 has none and reads 0.
    dados_mudarVariavel(3, "grade", 4, 2, 2, 3);
    EXPECT_EQ(dados_variavel_pegarTamanho(3, "grade", 0), 2u);
    EXPECT_EQ(dados_variavel_pegarTamanho(3, "grade", 1, 2), 3u);
    EXPECT_EQ(dados_variavel_pegarTamanho(3, "grade", 1, 1), 0u);
    EXPECT_EQ(dados_pegarVariavel(3, "grade", 2, 2, 3), 4);
    EXPECT_EQ(dados_pegarVariavel(3, "grade", 1, 1), 0);
    EXPECT_EQ(dados_pegarVariavel(3, "grade", 2, 1, 3), 0);
    // Filling [1][1] afterwards leaves [2][3] intact.
    dados_mudarVariavel(3, "grade", 6, 2, 1, 1);
    EXPECT_EQ(dados_pegarVariavel(3, "grade", 2, 1, 1), 6);
    EXPECT_EQ(dados_pegarVariavel(3, "grade", 2, 2, 3), 4);
}

// Asking for a position creates the variable at 0 the first time; another casing gets the same
// position, another entity a different one, and an engine read at p sees later writes.
TEST_F(Variavel, PosicaoCriaAVariavelUmaVez)
{
    uint32_t p = dados_variavel_pegarPosicao(4, "nova");
    EXPECT_NE(p, 0u);
    EXPECT_EQ(dados_pegarVariavel(4, "nova", 0), 0);
    EXPECT_EQ(dados_variavel_pegarPosicao(4, "NOVA"), p);
    EXPECT_NE(dados_variavel_pegarPosicao(5, "nova"), p);
    dados_mudarVariavel(4, "nova", -12, 0);
    EXPECT_EQ(engine_propriedade_pegarValor(ENGINE_MODULO_DADOS, 1, 1, p, nullptr), -12);
}

/* The value property is not pushed: with an engine record in place (an
   expression reads it), a write reaches the variable's own record at the next
   read through the engine. */
TEST_F(Variavel, ValorReferenciadoChegaAoRegistroNaLeitura)
{
    dados_mudarVariavel(4, "empurrada", 1, 0);
    uint32_t p = dados_variavel_pegarPosicao(4, "empurrada");
    ASSERT_NE(engine_criarReferencia(ENGINE_MODULO_DADOS, 1, 1, p), 0u);
    EXPECT_EQ(dados_mudarVariavel(4, "empurrada", 2, 0), nullptr);
    // Right after the write the record behind p still holds 1.
    EXPECT_EQ(DADOS_variavel_pegarValor(p), 1);
    // After this read the record holds 2 as well, as the next check shows.
    EXPECT_EQ(dados_pegarVariavel(4, "empurrada", 0), 2);
    EXPECT_EQ(DADOS_variavel_pegarValor(p), 2);
}

// Position 0 and a position never handed out have no record: writes are refused and reads give 0.
TEST_F(Variavel, PropriedadeSemRegistroEInvalida)
{
    EXPECT_STREQ(DADOS_variavel_mudarValor(0, 1), "Variavel invalida");
    EXPECT_STREQ(DADOS_variavel_mudarValor(999999, 1), "Variavel invalida");
    EXPECT_EQ(DADOS_variavel_pegarValor(999999), 0);
}

// Destroying under another casing removes the top-level value and every element at any depth, and
// the old position loses its record.
TEST_F(Variavel, DestruirLevaElementosELiberaAPosicao)
{
    dados_mudarVariavel(6, "plataformas", 1, 0);
    dados_mudarVariavel(6, "plataformas", 11, 1, 1);
    dados_mudarVariavel(6, "plataformas", 33, 2, 3, 3);
    uint32_t p = dados_variavel_pegarPosicao(6, "plataformas");
    EXPECT_EQ(dados_destruirVariavel(6, "Plataformas", 0), nullptr);
    EXPECT_EQ(dados_pegarVariavel(6, "plataformas", 1, 1), 0);
    EXPECT_EQ(dados_pegarVariavel(6, "plataformas", 2, 3, 3), 0);
    EXPECT_EQ(dados_variavel_pegarTamanho(6, "plataformas", 0), 0u);
    EXPECT_EQ(DADOS_variavel_pegarValor(p), 0);
    EXPECT_STREQ(DADOS_variavel_mudarValor(p, 1), "Variavel invalida");
    /* the name comes back empty */
    dados_mudarVariavel(6, "plataformas", 2, 1, 1);
    // Size 1 and a top-level 0: the earlier 1 and 11 did not come back.
    EXPECT_EQ(dados_variavel_pegarTamanho(6, "plataformas", 0), 1u);
    EXPECT_EQ(dados_pegarVariavel(6, "plataformas", 0), 0);
    // Destroying a name that never existed is not an error.
    EXPECT_EQ(dados_destruirVariavel(6, "nunca-existiu", 0), nullptr);
}

/* Destroying one element: the slot empties, siblings keep their numbers, and
   the last element's going releases the parent's element vector. */
TEST_F(Variavel, DestruirUmElemento)
{
    dados_mudarVariavel(6, "lista", 7, 0);
    dados_mudarVariavel(6, "lista", 1, 1, 1);
    dados_mudarVariavel(6, "lista", 2, 1, 2);
    dados_mudarVariavel(6, "lista", 21, 2, 2, 1);
    // Element 2 goes together with its own element [2][1], while element 1 keeps its number and
    // the size stays 2.
    EXPECT_EQ(dados_destruirVariavel(6, "lista", 1, 2), nullptr);
    EXPECT_EQ(dados_pegarVariavel(6, "lista", 1, 2), 0);
    EXPECT_EQ(dados_pegarVariavel(6, "lista", 2, 2, 1), 0);
    EXPECT_EQ(dados_pegarVariavel(6, "lista", 1, 1), 1);
    EXPECT_EQ(dados_variavel_pegarTamanho(6, "lista", 0), 2u);
    // A second destroy of the same element succeeds quietly; removing element 1 too leaves no
    // elements while the top-level 7 stays.
    EXPECT_EQ(dados_destruirVariavel(6, "lista", 1, 2), nullptr); /* already gone */
    EXPECT_EQ(dados_destruirVariavel(6, "lista", 1, 1), nullptr);
    EXPECT_EQ(dados_variavel_pegarTamanho(6, "lista", 0), 0u);
    EXPECT_EQ(dados_pegarVariavel(6, "lista", 0), 7);
    /* elements can grow again afterwards */
    dados_mudarVariavel(6, "lista", 5, 1, 3);
    EXPECT_EQ(dados_pegarVariavel(6, "lista", 1, 3), 5);
}

// Every refused input must leave the count of variable records unchanged, so none creates a
// variable on its way to failing.
TEST_F(Variavel, EntradasInvalidasNaoCriamNada)
{
    uint32_t antes = engine_vetorPersistente_pegarTamanho(ENGINE_MODULO_DADOS, dadosVariaveis);
    /* index 0 addresses nothing; a huge index or entity would size a vector by it */
    EXPECT_STREQ(dados_mudarVariavel(0, "zero", 5, 1, 0), "Posicao invalida");
    EXPECT_STREQ(dados_mudarVariavel(0, "zero", 5, 2, 1, 0), "Posicao invalida");
    EXPECT_STREQ(dados_mudarVariavel(0, "enorme", 5, 1, 4000000000u), "Posicao invalida");
    EXPECT_STREQ(dados_mudarVariavel(4000000000u, "x", 5, 0), "Variavel invalida");
    EXPECT_STREQ(dados_mudarVariavel(0xFFFFFFFFu, "x", 5, 0), "Variavel invalida");
    EXPECT_STREQ(dados_mudarVariavel(0, nullptr, 5, 0), "Variavel invalida");
    EXPECT_EQ(engine_vetorPersistente_pegarTamanho(ENGINE_MODULO_DADOS, dadosVariaveis), antes);

    // Reads and lookups with the same inputs answer 0 or null, and destroying with a null name
    // reports no error.
    EXPECT_EQ(dados_pegarVariavel(0, "zero", 1, 0), 0);
    EXPECT_EQ(dados_pegarVariavel(4000000000u, "x", 0), 0);
    EXPECT_EQ(dados_pegarVariavel(0, nullptr, 0), 0);
    EXPECT_EQ(dados_variavel_pegarTamanho(0, nullptr, 0), 0u);
    EXPECT_EQ(dados_variavel_pegarPosicao(0, nullptr), 0u);
    EXPECT_EQ(dados_variavel_pegarPosicao(4000000000u, "x"), 0u);
    EXPECT_EQ(dados_destruirVariavel(0, nullptr, 0), nullptr);
    EXPECT_EQ(dados_pegarTexto(0, nullptr), nullptr);
    EXPECT_EQ(engine_vetorPersistente_pegarTamanho(ENGINE_MODULO_DADOS, dadosVariaveis), antes);
}

// A text is stored as its handle in the engine's text table: the variable's number equals the
// handle registering the same text gives, the string comes back by name under another casing, and
// setting null makes it read as null.
TEST_F(Variavel, TextosViajamComoHandlesDaTabela)
{
    ASSERT_EQ(dados_mudarTexto(9, "recurso", "personagem.png"), nullptr);
    const char *t = dados_pegarTexto(9, "Recurso");
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t, "personagem.png");
    EXPECT_EQ((uint32_t)dados_pegarVariavel(9, "recurso", 0), engine_texto_registrar("personagem.png"));
    dados_mudarTexto(9, "recurso", nullptr);
    EXPECT_EQ(dados_pegarTexto(9, "recurso"), nullptr);
}

} // namespace

namespace {

// Emptying removes variables of every entity, elements and texts included, so every record slot in
// dadosVariaveis reads null, and afterwards the module accepts new writes as before.
TEST(EsvaziarVariaveis, NenhumaSobraEmEntidadeNenhumaEAsNovasComecamDoZero)
{
    ambiente_iniciar();
    dados_mudarVariavel(0, "musica", 2, 0);
    dados_mudarVariavel(0, "plataformas", 1, 1, 3);
    dados_mudarVariavel(41, "terminou", 'S', 0);
    dados_mudarTexto(42, "recurso", "personagem.png");
    dados_esvaziar();
    struct {
        uint32_t entidade;
        const char *nome;
    } lidas[] = {{0, "musica"}, {0, "plataformas"}, {41, "terminou"}, {42, "recurso"}};
    for (const auto &l : lidas)
        EXPECT_EQ(dados_pegarVariavel(l.entidade, l.nome, 0), 0) << l.entidade << " " << l.nome;
    EXPECT_EQ(dados_pegarVariavel(0, "plataformas", 1, 3), 0);
    EXPECT_EQ(dados_variavel_pegarTamanho(0, "plataformas", 0), 0u);
    uint32_t vivas = 0;
    // Counts live records by walking every handle up to the vector's size.
    for (uint32_t h = 1; h <= engine_vetorPersistente_pegarTamanho(ENGINE_MODULO_DADOS, dadosVariaveis); h++)
        vivas += engine_vetorPersistente_pegarPonteiro(ENGINE_MODULO_DADOS, dadosVariaveis, h) != nullptr;
    EXPECT_EQ(vivas, 0u);
    /* The module works on as before. */
    ASSERT_EQ(dados_mudarVariavel(41, "terminou", 'N', 0), nullptr);
    EXPECT_EQ(dados_pegarVariavel(41, "terminou", 0), 'N');
}

} // namespace
