/* Handle vectors: positions, persistent handle reuse, named index, module checks. */
#include "core/engine.h"
#include "core/engine_interno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Each call returns a fresh heap int holding valor, so every element added here is a distinct
// pointer that can be compared by address and, through valorDe, by content.
void *elemento(int valor)
{
    int *p = (int *)malloc(sizeof(int));
    *p = valor;
    return p;
}

// Maps a null pointer to -1, a value no element here holds, so reading an empty slot fails the
// comparison instead of dereferencing null.
int valorDe(void *p) { return p ? *(int *)p : -1; }

// Restarts the core before every test; all vectors below live in module 1, and a fresh persistent
// vector is expected to hand out handles from 1.
class Vetores : public ::testing::Test {
protected:
    void SetUp() override { engine_iniciar(false); }
};

// One scripted operation on a persistent vector, with the state the vector must show right after
// it.
struct PassoPersistente {
    char op;          /* '+' add, '-' remove */
    uint32_t handle;  /* '+': the handle expected; '-': the handle removed */
    uint32_t tamanho; /* count afterwards */
    // Free slots expected afterwards, zero-based, in the order ENGINE_pegarLivres reports them:
    // removing handle 2 from handles 1, 2, 3 leaves {1}.
    std::vector<uint32_t> livres;
};

// A named script of steps; nome goes to SCOPED_TRACE so a failing step reports which script it
// belongs to.
struct SequenciaPersistente {
    const char *nome;
    std::vector<PassoPersistente> passos;
};

// Reaches into module 1's internal records for the persistent vector behind a handle and copies
// its free list; the reported count is clamped to the 64-entry buffer, so a longer list comes back
// truncated instead of read past the buffer.
std::vector<uint32_t> livresDe(uint32_t vetor)
{
    _engine_modulo *m = ENGINE_pegarModulo(1);
    auto *v = (_engine_vetorPersistente *)ENGINE_pegarPersistente(&m->vetoresPersistente, vetor);
    uint32_t buffer[64];
    uint32_t n = ENGINE_pegarLivres(v, buffer, 64);
    return std::vector<uint32_t>(buffer, buffer + std::min<uint32_t>(n, 64));
}

} // namespace

// Each script runs on its own new vector. In "reuse then shrink", removing 2 from 1, 2, 3 keeps
// the count at 3 with slot 1 free, the next add takes handle 2 back, and removing handle 3 drops
// the count to 2 because trailing free slots are not kept.
TEST_F(Vetores, PersistenteReusaHandlesNaOrdemProjetada)
{
    // In "shrink keeps order of the rest" the free list grows to {2, 0, 3}; removing 5 frees slots
    // 4, 3 and 2 at the tail, so the count falls to 2, only {0} remains, and the next two adds
    // return 1 then 3.
    const std::vector<SequenciaPersistente> sequencias = {
        {"reuse then shrink",
         {{'+', 1, 1, {}}, {'+', 2, 2, {}}, {'+', 3, 3, {}}, {'-', 2, 3, {1}}, {'+', 2, 3, {}},
          {'-', 3, 2, {}}, {'-', 2, 1, {}}, {'+', 2, 2, {}}}},
        {"oldest freed first",
         {{'+', 1, 1, {}}, {'+', 2, 2, {}}, {'+', 3, 3, {}}, {'-', 1, 3, {0}}, {'-', 2, 3, {0, 1}},
          {'+', 1, 3, {1}}, {'+', 2, 3, {}}, {'-', 3, 2, {}}}},
        {"trailing free slots dropped",
         {{'+', 1, 1, {}}, {'+', 2, 2, {}}, {'+', 3, 3, {}}, {'-', 1, 3, {0}}, {'-', 3, 2, {0}},
          {'-', 2, 0, {}}, {'+', 1, 1, {}}}},
        {"shrink keeps order of the rest",
         {{'+', 1, 1, {}}, {'+', 2, 2, {}}, {'+', 3, 3, {}}, {'+', 4, 4, {}}, {'+', 5, 5, {}},
          {'-', 3, 5, {2}}, {'-', 1, 5, {2, 0}}, {'-', 4, 5, {2, 0, 3}}, {'-', 5, 2, {0}},
          {'+', 1, 2, {}}, {'+', 3, 3, {}}}},
    };
    for (const auto &seq : sequencias) {
        SCOPED_TRACE(seq.nome);
        uint32_t v = engine_criarVetorPersistente(1);
        ASSERT_NE(v, 0u);
        int proximo = 0;
        for (size_t i = 0; i < seq.passos.size(); i++) {
            const auto &p = seq.passos[i];
            SCOPED_TRACE(i);
            if (p.op == '+') {
                void *e = elemento(++proximo);
                // Adding returns the handle the step names, and the same pointer must come back
                // through it at once.
                EXPECT_EQ(engine_vetorPersistente_adicionarPonteiro(1, v, e), p.handle);
                EXPECT_EQ(engine_vetorPersistente_pegarPonteiro(1, v, p.handle), e);
            } else {
                // A successful removal returns no message, and the freed handle then reads as
                // null.
                EXPECT_EQ(engine_vetorPersistente_removerPosicao(1, v, p.handle), nullptr);
                EXPECT_EQ(engine_vetorPersistente_pegarPonteiro(1, v, p.handle), nullptr);
            }
            EXPECT_EQ(engine_vetorPersistente_pegarTamanho(1, v), p.tamanho);
            // The free list is compared in full, so both which slots are free and their order are
            // checked.
            EXPECT_EQ(livresDe(v), p.livres);
        }
    }
}

// Removing handle 2 leaves a hole without shrinking, since 3 still lives; removing it again,
// handle 0 or handle 4 past the end is refused, adding a null pointer returns 0, and neither
// disturbs the free list or element 3.
TEST_F(Vetores, PersistenteHandleRemovidoEInvalido)
{
    uint32_t v = engine_criarVetorPersistente(1);
    engine_vetorPersistente_adicionarPonteiro(1, v, elemento(1));
    engine_vetorPersistente_adicionarPonteiro(1, v, elemento(2));
    engine_vetorPersistente_adicionarPonteiro(1, v, elemento(3));
    EXPECT_EQ(engine_vetorPersistente_removerPosicao(1, v, 2), nullptr);
    EXPECT_EQ(engine_vetorPersistente_pegarPonteiro(1, v, 2), nullptr);
    EXPECT_EQ(engine_vetorPersistente_pegarTamanho(1, v), 3u); /* 3 still lives */
    EXPECT_STREQ(engine_vetorPersistente_removerPosicao(1, v, 2), "Posicao invalida");
    EXPECT_STREQ(engine_vetorPersistente_removerPosicao(1, v, 0), "Posicao invalida");
    EXPECT_STREQ(engine_vetorPersistente_removerPosicao(1, v, 4), "Posicao invalida");
    EXPECT_EQ(livresDe(v), std::vector<uint32_t>{1}); /* failed removals changed nothing */
    EXPECT_EQ(engine_vetorPersistente_adicionarPonteiro(1, v, NULL), 0u);
    EXPECT_EQ(valorDe(engine_vetorPersistente_pegarPonteiro(1, v, 3)), 3);
}

// Adding at position 5 of an empty vector pads positions 1 to 4 with null; adding into a null slot
// fills it in place, while adding at an occupied slot inserts and shifts the old element up, so a
// moves from 5 to 6 and the size becomes 6.
TEST_F(Vetores, PonteiroColocarEmPosicao)
{
    uint32_t v = engine_criarVetorPonteiro(1);
    void *a = elemento(1), *b = elemento(2), *c = elemento(3);
    EXPECT_EQ(engine_vetorPonteiro_adicionarPonteiroEm(1, v, a, 5), nullptr);
    EXPECT_EQ(engine_vetorPonteiro_pegarTamanho(1, v), 5u);
    for (uint32_t p = 1; p <= 4; p++)
        EXPECT_EQ(engine_vetorPonteiro_pegarPonteiro(1, v, p), nullptr);
    EXPECT_EQ(engine_vetorPonteiro_adicionarPonteiroEm(1, v, b, 3), nullptr); /* fills the hole */
    EXPECT_EQ(engine_vetorPonteiro_pegarTamanho(1, v), 5u);
    EXPECT_EQ(engine_vetorPonteiro_pegarPonteiro(1, v, 3), b);
    EXPECT_EQ(engine_vetorPonteiro_pegarPonteiro(1, v, 5), a);
    EXPECT_EQ(engine_vetorPonteiro_adicionarPonteiroEm(1, v, c, 5), nullptr); /* occupied: inserts */
    EXPECT_EQ(engine_vetorPonteiro_pegarTamanho(1, v), 6u);
    EXPECT_EQ(engine_vetorPonteiro_pegarPonteiro(1, v, 5), c);
    EXPECT_EQ(engine_vetorPonteiro_pegarPonteiro(1, v, 6), a);
    EXPECT_EQ(engine_vetorPonteiro_pegarPonteiro(1, v, 3), b);

    EXPECT_STREQ(engine_vetorPonteiro_adicionarPonteiroEm(1, v, a, 0), "Posicao invalida");
    /* A huge position is refused instead of allocating gigabytes. */
    EXPECT_STREQ(engine_vetorPonteiro_adicionarPonteiroEm(1, v, a, 0xFFFFFFFFu), "Posicao invalida");
    EXPECT_EQ(engine_vetorPonteiro_pegarTamanho(1, v), 6u);
}

// Contrasts three ways out: limpar empties slot 2 but keeps the size at 4; remover deletes
// position 1 and shifts the rest down, so the element valued 3 moves to 2; retirar takes position
// 3 out and returns its pointer.
TEST_F(Vetores, PonteiroLimparRemoverRetirar)
{
    uint32_t v = engine_criarVetorPonteiro(1);
    for (int i = 1; i <= 4; i++)
        EXPECT_EQ(engine_vetorPonteiro_adicionarPonteiro(1, v, elemento(i)), (uint32_t)i);
    // A null pointer is refused with handle 0 and the size stays 4.
    EXPECT_EQ(engine_vetorPonteiro_adicionarPonteiro(1, v, NULL), 0u);

    EXPECT_EQ(engine_vetorPonteiro_limparPonteiro(1, v, 2), nullptr);
    EXPECT_EQ(engine_vetorPonteiro_pegarTamanho(1, v), 4u);
    EXPECT_EQ(engine_vetorPonteiro_pegarPonteiro(1, v, 2), nullptr);
    EXPECT_EQ(valorDe(engine_vetorPonteiro_pegarPonteiro(1, v, 3)), 3);

    EXPECT_EQ(engine_vetorPonteiro_removerPonteiro(1, v, 1), nullptr);
    EXPECT_EQ(engine_vetorPonteiro_pegarTamanho(1, v), 3u);
    EXPECT_EQ(valorDe(engine_vetorPonteiro_pegarPonteiro(1, v, 2)), 3);

    void *retirado = engine_vetorPonteiro_retirarPonteiro(1, v, 3);
    EXPECT_EQ(valorDe(retirado), 4); /* still alive: the caller owns it now */
    free(retirado);
    EXPECT_EQ(engine_vetorPonteiro_pegarTamanho(1, v), 2u);

    // Position 3 no longer exists once the size is 2; retirar reports an out-of-range position by
    // returning null rather than a message.
    EXPECT_STREQ(engine_vetorPonteiro_removerPonteiro(1, v, 3), "Posicao invalida");
    EXPECT_STREQ(engine_vetorPonteiro_limparPonteiro(1, v, 0), "Posicao invalida");
    EXPECT_EQ(engine_vetorPonteiro_retirarPonteiro(1, v, 9), nullptr);
    EXPECT_EQ(engine_vetorPonteiro_pegarTamanho(1, v), 2u);
}

// Removing position 1 shifts -20 and 30 down to 1 and 2; reading position 3, now past the end,
// returns 0, the same as a stored zero.
TEST_F(Vetores, Inteiro)
{
    uint32_t v = engine_criarVetorInteiro(1);
    EXPECT_EQ(engine_vetorInteiro_adicionarNumero(1, v, 10), 1u);
    EXPECT_EQ(engine_vetorInteiro_adicionarNumero(1, v, -20), 2u);
    EXPECT_EQ(engine_vetorInteiro_adicionarNumero(1, v, 30), 3u);
    EXPECT_EQ(engine_vetorInteiro_removerNumero(1, v, 1), nullptr);
    EXPECT_EQ(engine_vetorInteiro_pegarTamanho(1, v), 2u);
    EXPECT_EQ(engine_vetorInteiro_pegarNumero(1, v, 1), -20);
    EXPECT_EQ(engine_vetorInteiro_pegarNumero(1, v, 2), 30);
    EXPECT_EQ(engine_vetorInteiro_pegarNumero(1, v, 3), 0);
    EXPECT_STREQ(engine_vetorInteiro_removerNumero(1, v, 0), "Posicao invalida");
    EXPECT_STREQ(engine_vetorInteiro_removerNumero(1, v, 3), "Posicao invalida");
    EXPECT_EQ(engine_vetorInteiro_pegarTamanho(1, v), 2u);
}

// Destroying a vector makes its handle invalid for every operation, with a message naming the
// vector kind, and the next vector of that kind created gets the same handle back, empty.
TEST_F(Vetores, DestruirLiberaOHandleDoVetor)
{
    uint32_t a = engine_criarVetorPonteiro(1), b = engine_criarVetorPonteiro(1);
    EXPECT_NE(a, b);
    engine_vetorPonteiro_adicionarPonteiro(1, a, elemento(1));
    EXPECT_EQ(engine_destruirVetorPonteiro(1, a), nullptr);
    EXPECT_STREQ(engine_destruirVetorPonteiro(1, a), "Vetor de ponteiros invalido");
    EXPECT_EQ(engine_vetorPonteiro_pegarTamanho(1, a), 0u);
    EXPECT_STREQ(engine_vetorPonteiro_removerPonteiro(1, a, 1), "Vetor de ponteiros invalido");
    EXPECT_EQ(engine_criarVetorPonteiro(1), a); /* the handle is reused, the new vector is empty */
    EXPECT_EQ(engine_vetorPonteiro_pegarTamanho(1, a), 0u);

    uint32_t i = engine_criarVetorInteiro(1);
    EXPECT_EQ(engine_destruirVetorInteiro(1, i), nullptr);
    EXPECT_STREQ(engine_destruirVetorInteiro(1, i), "Vetor de numeros inteiros invalido");
    EXPECT_STREQ(engine_vetorInteiro_removerNumero(1, i, 1), "Vetor de numeros inteiros invalido");
    uint32_t p = engine_criarVetorPersistente(1);
    EXPECT_EQ(engine_destruirVetorPersistente(1, p), nullptr);
    EXPECT_STREQ(engine_destruirVetorPersistente(1, p), "Vetor persistente invalido");
    EXPECT_STREQ(engine_vetorPersistente_removerPosicao(1, p, 1), "Vetor persistente invalido");
    /* Vectors of different kinds are separate registries. */
    EXPECT_STREQ(engine_destruirVetorInteiro(1, b), "Vetor de numeros inteiros invalido");
}

// Every entry point checks the module first: creates and adds answer 0, reads answer null or 0,
// and operations returning a message answer "Modulo invalido", for each of these four module
// numbers.
TEST_F(Vetores, ModuloInvalidoEmTodaOperacao)
{
    for (uint32_t m : {0u, 5u, 11u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(m);
        EXPECT_EQ(engine_criarVetorPonteiro(m), 0u);
        EXPECT_EQ(engine_criarVetorInteiro(m), 0u);
        EXPECT_EQ(engine_criarVetorPersistente(m), 0u);
        EXPECT_STREQ(engine_destruirVetorPonteiro(m, 1), "Modulo invalido");
        EXPECT_STREQ(engine_destruirVetorInteiro(m, 1), "Modulo invalido");
        EXPECT_STREQ(engine_destruirVetorPersistente(m, 1), "Modulo invalido");
        int x = 0;
        EXPECT_EQ(engine_vetorPonteiro_adicionarPonteiro(m, 1, &x), 0u);
        EXPECT_STREQ(engine_vetorPonteiro_adicionarPonteiroEm(m, 1, &x, 1), "Modulo invalido");
        EXPECT_EQ(engine_vetorPonteiro_pegarPonteiro(m, 1, 1), nullptr);
        EXPECT_EQ(engine_vetorPonteiro_pegarTamanho(m, 1), 0u);
        EXPECT_EQ(engine_vetorPonteiro_retirarPonteiro(m, 1, 1), nullptr);
        EXPECT_STREQ(engine_vetorPonteiro_removerPonteiro(m, 1, 1), "Modulo invalido");
        EXPECT_STREQ(engine_vetorPonteiro_limparPonteiro(m, 1, 1), "Modulo invalido");
        EXPECT_EQ(engine_vetorPonteiro_indice_adicionarPonteiro(m, 1, "a", &x), 0);
        EXPECT_EQ(engine_vetorPonteiro_indice_pegarPonteiro(m, 1, "a"), nullptr);
        EXPECT_STREQ(engine_vetorPonteiro_indice_removerPonteiro(m, 1, "a", 'S'), "Modulo invalido");
        EXPECT_EQ(engine_vetorInteiro_adicionarNumero(m, 1, 3), 0u);
        EXPECT_STREQ(engine_vetorInteiro_removerNumero(m, 1, 1), "Modulo invalido");
        EXPECT_EQ(engine_vetorInteiro_pegarNumero(m, 1, 1), 0);
        EXPECT_EQ(engine_vetorInteiro_pegarTamanho(m, 1), 0u);
        EXPECT_EQ(engine_vetorPersistente_adicionarPonteiro(m, 1, &x), 0u);
        EXPECT_EQ(engine_vetorPersistente_pegarPonteiro(m, 1, 1), nullptr);
        EXPECT_EQ(engine_vetorPersistente_pegarTamanho(m, 1), 0u);
        EXPECT_STREQ(engine_vetorPersistente_removerPosicao(m, 1, 1), "Modulo invalido");
    }
}

// Index names compare without regard to case: a name added as "Fim.Png" is found under any casing,
// adding it again in another casing replaces its value instead of adding a second entry, and a
// prefix of it matches nothing.
TEST_F(Vetores, IndiceIgnoraCaixa)
{
    uint32_t v = engine_criarVetorPonteiro(1);
    int a = 1, b = 2;
    EXPECT_EQ(engine_vetorPonteiro_indice_adicionarPonteiro(1, v, "Fim.Png", &a), 0);
    EXPECT_EQ(engine_vetorPonteiro_indice_pegarPonteiro(1, v, "FIM.PNG"), &a);
    EXPECT_EQ(engine_vetorPonteiro_indice_pegarPonteiro(1, v, "fim.png"), &a);
    engine_vetorPonteiro_indice_adicionarPonteiro(1, v, "fIM.pNG", &b); /* replaces, one entry */
    EXPECT_EQ(engine_vetorPonteiro_pegarTamanho(1, v), 1u);
    EXPECT_EQ(engine_vetorPonteiro_indice_pegarPonteiro(1, v, "fim.png"), &b);
    EXPECT_EQ(engine_vetorPonteiro_indice_pegarPonteiro(1, v, "fim"), nullptr);
}

// Removal by name reports an empty vector, an unknown vector handle and a name absent from a
// non-empty index with three different messages; "a", "c" and "z" fall before, between and after
// the stored "b" and "d".
TEST_F(Vetores, IndiceRemover)
{
    uint32_t v = engine_criarVetorPonteiro(1);
    int x = 7;
    EXPECT_STREQ(engine_vetorPonteiro_indice_removerPonteiro(1, v, "a", 'S'), "Indice vazio");
    EXPECT_STREQ(engine_vetorPonteiro_indice_removerPonteiro(1, 99, "a", 'S'), "Indice nao encontrado");
    engine_vetorPonteiro_indice_adicionarPonteiro(1, v, "b", &x);
    engine_vetorPonteiro_indice_adicionarPonteiro(1, v, "d", &x);
    EXPECT_STREQ(engine_vetorPonteiro_indice_removerPonteiro(1, v, "z", 'S'), "Nome nao encontrado");
    EXPECT_STREQ(engine_vetorPonteiro_indice_removerPonteiro(1, v, "c", 'S'), "Nome nao encontrado");
    EXPECT_STREQ(engine_vetorPonteiro_indice_removerPonteiro(1, v, "a", 'S'), "Nome nao encontrado");
    EXPECT_EQ(engine_vetorPonteiro_pegarTamanho(1, v), 2u);

    /* 'N' keeps the entry record (its name is freed), and never the value. */
    auto *entrada = (_engine_entradaIndice *)engine_vetorPonteiro_pegarPonteiro(1, v, 1);
    // Entry b sits at position 1 because the index is kept sorted by name; with 'N' it leaves the
    // vector but its record stays allocated for the caller, who frees it below.
    EXPECT_EQ(engine_vetorPonteiro_indice_removerPonteiro(1, v, "B", 'N'), nullptr);
    EXPECT_EQ(entrada->valor, &x);
    EXPECT_EQ(entrada->nome, nullptr);
    free(entrada);
    // Removing with 'S' also empties the vector, and x still holds 7, so neither mode writes
    // through the stored value.
    EXPECT_EQ(engine_vetorPonteiro_indice_removerPonteiro(1, v, "D", 'S'), nullptr);
    EXPECT_EQ(engine_vetorPonteiro_pegarTamanho(1, v), 0u);
    EXPECT_EQ(x, 7);
}

// A null name is refused on add, finds nothing on lookup and is reported as not found on removal,
// without touching the entry already stored.
TEST_F(Vetores, IndiceComNomeNuloNaoQuebra)
{
    uint32_t v = engine_criarVetorPonteiro(1);
    int x = 0;
    EXPECT_EQ(engine_vetorPonteiro_indice_adicionarPonteiro(1, v, NULL, &x), 0);
    EXPECT_EQ(engine_vetorPonteiro_pegarTamanho(1, v), 0u);
    engine_vetorPonteiro_indice_adicionarPonteiro(1, v, "a", &x);
    EXPECT_EQ(engine_vetorPonteiro_indice_pegarPonteiro(1, v, NULL), nullptr);
    EXPECT_STREQ(engine_vetorPonteiro_indice_removerPonteiro(1, v, NULL, 'S'), "Nome nao encontrado");
    EXPECT_EQ(engine_vetorPonteiro_pegarTamanho(1, v), 1u);
}

// Builds 300 distinct names: 7919 and 1000 share no factor, so i * 7919 % 1000 differs for each i
// below 1000, e.g. 919 for i = 1 and 838 for i = 2. Seed 42 makes the shuffled insertion order the
// same on every run.
TEST_F(Vetores, IndiceManteveOrdemComMuitosNomes)
{
    uint32_t v = engine_criarVetorPonteiro(1);
    std::vector<std::string> nomes;
    for (int i = 0; i < 300; i++)
        nomes.push_back("Nome" + std::to_string(i * 7919 % 1000));
    std::mt19937 gerador(42);
    std::shuffle(nomes.begin(), nomes.end(), gerador);
    // Each name's number picks its own slot, giving each entry a distinct address to check lookups
    // against.
    static int valores[1000];
    for (auto &n : nomes)
        engine_vetorPonteiro_indice_adicionarPonteiro(1, v, n.c_str(), &valores[std::stoi(n.substr(4))]);
    ASSERT_EQ(engine_vetorPonteiro_pegarTamanho(1, v), 300u);
    // Adjacent entries must be in strictly increasing strcmp order, which checks both the sorting
    // and the absence of duplicates; the order is by characters, so "Nome10" precedes "Nome9".
    for (uint32_t p = 2; p <= 300; p++) {
        auto *antes = (_engine_entradaIndice *)engine_vetorPonteiro_pegarPonteiro(1, v, p - 1);
        auto *depois = (_engine_entradaIndice *)engine_vetorPonteiro_pegarPonteiro(1, v, p);
        ASSERT_LT(strcmp(antes->nome, depois->nome), 0) << p;
    }
    for (auto &n : nomes)
        EXPECT_EQ(engine_vetorPonteiro_indice_pegarPonteiro(1, v, n.c_str()), &valores[std::stoi(n.substr(4))]) << n;
    // Removes the names at even places of the shuffled list, then checks that exactly those at odd
    // places are still found.
    for (size_t i = 0; i < nomes.size(); i += 2)
        EXPECT_EQ(engine_vetorPonteiro_indice_removerPonteiro(1, v, nomes[i].c_str(), 'S'), nullptr);
    for (size_t i = 0; i < nomes.size(); i++)
        EXPECT_EQ(engine_vetorPonteiro_indice_pegarPonteiro(1, v, nomes[i].c_str()) != nullptr, i % 2 == 1);
}
