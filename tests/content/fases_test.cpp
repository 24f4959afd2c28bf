/*
 * The level list's reader: what it keeps of a good list and the line and
 * reason of the first problem of a bad one (refused whole).
 */
#include "content/fases.h"

#include <gtest/gtest.h>

#include "tests/lingua/escolher.h"

// The messages are compared in Portuguese, whatever the machine's language.
TESTE_EM_LINGUA("pt");

namespace {

// The header must be "olvo-fases 1". Comments after '#' and blank lines are dropped, and members
// are numbered from 1 in file order.
TEST(Fases, AGoodListKeepsItsLevelsInOrder)
{
    ASSERT_EQ(conteudo_fases_lerTexto("olvo-fases 1\n# order of play\n\nnivel.txt\nfase2.txt  # the cave\nfase-3_b.txt\n"),
              "");
    ASSERT_EQ(conteudo_fases_quantas(), 3);
    EXPECT_EQ(conteudo_fases_membro(1), "nivel.txt");
    EXPECT_EQ(conteudo_fases_membro(2), "fase2.txt");
    EXPECT_EQ(conteudo_fases_membro(3), "fase-3_b.txt");
    // Indices outside 1..quantas, here 0 and 4, give an empty name.
    EXPECT_EQ(conteudo_fases_membro(0), "");
    EXPECT_EQ(conteudo_fases_membro(4), "");
    // Asked for 4 of a 3-level list, escolher still returns something, unlike membro(4).
    EXPECT_NE(conteudo_fases_escolher(4), "");
}

TEST(Fases, ABadListIsRefusedWholeWithItsLine)
{
    const struct {
        const char *texto;
        const char *erro;
    } casos[] = {
        {"", "fases.txt:1: arquivo vazio"},
        {"nivel.txt\n", "fases.txt:1: esperado o cabeçalho \"olvo-fases 1\""},
        {"olvo-fases 2\nnivel.txt\n", "fases.txt:1: esperado o cabeçalho"},
        {"olvo-fases 1\n", "fases.txt:2: nenhum nível"},
        {"olvo-fases 1\nnivel.txt\nnivel.txt\n", "fases.txt:3: \"nivel.txt\" repetido"},
        {"olvo-fases 1\n../segredo.txt\n", "fases.txt:2: esperado o nome de um arquivo de nível"},
        {"olvo-fases 1\n/etc/passwd\n", "fases.txt:2: esperado o nome"},
        {"olvo-fases 1\n.oculto\n", "fases.txt:2: esperado o nome"},
        {"olvo-fases 1\nfases.txt\n", "fases.txt:2: esperado o nome"},
        {"olvo-fases 1\nnivel.txt fase2.txt\n", "fases.txt:2: esperado o nome"},
        {"olvo-fases 1\nfase\xC3\xA7.txt\n", "fases.txt:2: esperado o nome"},
    };
    for (const auto &k : casos) {
        // A good list is loaded before each bad case, so quantas() being 0 afterwards shows the
        // bad text also dropped what was kept, not that nothing was ever loaded.
        ASSERT_EQ(conteudo_fases_lerTexto("olvo-fases 1\nnivel.txt\n"), "");
        const std::string erro = conteudo_fases_lerTexto(k.texto);
        // rfind(prefix, 0) == 0 is a starts-with test: only the start of the message is pinned
        // down.
        EXPECT_EQ(erro.rfind(k.erro, 0), 0u) << k.texto << " -> " << erro;
        EXPECT_EQ(conteudo_fases_quantas(), 0) << k.texto;
    }
    /* Bounded: a hundred levels, a name of 65 bytes. */
    std::string cem = "olvo-fases 1\n";
    for (int i = 1; i <= 100; i++)
        cem += "f" + std::to_string(i) + ".txt\n";
    EXPECT_EQ(conteudo_fases_lerTexto(cem).rfind("fases.txt:101: níveis demais", 0), 0u);
    EXPECT_EQ(conteudo_fases_lerTexto("olvo-fases 1\n" + std::string(65, 'a') + "\n").rfind("fases.txt:2:", 0), 0u);
}

} // namespace
