/*
 * The second recording format (a game with menus): its start and progress
 * lines, refused where they do not belong; and the switches -fase and
 * -perfil.
 */
#include "jogo/argumentos.h"
#include "jogo/gravacao.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A format-2 text with a start at level 2 and two progress lines, each read as a hash, a count of
// milliseconds and a "quando" value.
TEST(GravacaoMenus, TheSecondFormatSaysItsStartAndTheProgressRead)
{
    _jogo_gravacao g;
    // The reader returns an empty string on success and fills g; any refusal comes back as the
    // message instead.
    ASSERT_EQ(jogo_lerGravacaoTexto("olvo-gravacao 2\nsemente 1\ncomeco fase 2\n"
                                    "progresso 5e82c149725126d6 17240 1797158987\n"
                                    "progresso 00000000000000ff 0 0\nquadro 16\n",
                                    &g),
              "");
    EXPECT_EQ(g.versao, 2u);
    EXPECT_EQ(g.comeco, 2u);
    ASSERT_EQ(g.progresso.size(), 2u);
    // The hash field is 16 lowercase hex digits read into 64 bits, so 00000000000000ff becomes
    // 0xff.
    EXPECT_EQ(g.progresso[0].hash, 0x5e82c149725126d6ull);
    EXPECT_EQ(g.progresso[0].ms, 17240u);
    EXPECT_EQ(g.progresso[0].quando, 1797158987);
    EXPECT_EQ(g.progresso[1].hash, 0xffull);
    // The same g is read into again, and comeco comes back 0, so a file without a start line does
    // not inherit the earlier value.
    ASSERT_EQ(jogo_lerGravacaoTexto("olvo-gravacao 2\nquadro 16\n", &g), "");
    EXPECT_EQ(g.comeco, 0u) << "without a start line: the intro and the title";
    // The same reader still takes the first format and reports it as version 1.
    ASSERT_EQ(jogo_lerGravacaoTexto("olvo-gravacao 1\nquadro 16\n", &g), "");
    EXPECT_EQ(g.versao, 1u);
}

TEST(GravacaoMenus, StartAndProgressLinesOutOfPlaceAreRefused)
{
    const struct {
        const char *texto;
        const char *erro;
    } casos[] = {
        {"olvo-gravacao 1\ncomeco menu\nquadro 16\n", "texto:2: \"comeco\" só vale no formato 2"},
        {"olvo-gravacao 1\nprogresso 00000000000000ff 1 1\nquadro 16\n", "texto:2: \"progresso\" só vale no formato 2"},
        {"olvo-gravacao 3\nquadro 16\n", "texto:1: esperado o cabeçalho"},
        {"olvo-gravacao 2\ncomeco menu\ncomeco menu\nquadro 16\n", "texto:3: começo repetido"},
        {"olvo-gravacao 2\ncomeco fase 0\nquadro 16\n", "texto:2: esperado \"comeco menu\""},
        {"olvo-gravacao 2\ncomeco fase 100\nquadro 16\n", "texto:2: esperado \"comeco menu\""},
        {"olvo-gravacao 2\ncomeco jogo\nquadro 16\n", "texto:2: esperado \"comeco menu\""},
        {"olvo-gravacao 2\nquadro 16\ncomeco menu\n", "texto:3: \"comeco\" depois do primeiro quadro"},
        {"olvo-gravacao 2\nquadro 16\nprogresso 00000000000000ff 1 1\n", "texto:3: \"progresso\" depois"},
        {"olvo-gravacao 2\nprogresso ff 1 1\nquadro 16\n", "texto:2: esperado \"progresso <hash"},
        {"olvo-gravacao 2\nprogresso 00000000000000FF 1 1\nquadro 16\n", "texto:2: esperado \"progresso <hash"},
        {"olvo-gravacao 2\nprogresso 00000000000000ff 4294967296 1\nquadro 16\n", "texto:2: esperado"},
        {"olvo-gravacao 2\nprogresso 00000000000000ff 1\nquadro 16\n", "texto:2: esperado"},
    };
    for (const auto &k : casos) {
        _jogo_gravacao g;
        const std::string erro = jogo_lerGravacaoTexto(k.texto, &g);
        // rfind(k.erro, 0) == 0 holds only when the message begins with k.erro, so each expected
        // text is just a prefix.
        EXPECT_EQ(erro.rfind(k.erro, 0), 0u) << k.texto << " -> " << erro;
    }
    std::string muitos = "olvo-gravacao 2\n";
    for (int i = 0; i < 100; i++)
        muitos += "progresso 00000000000000ff 1 1\n";
    _jogo_gravacao g;
    EXPECT_EQ(jogo_lerGravacaoTexto(muitos + "quadro 16\n", &g).rfind("texto:101: progresso de níveis demais", 0), 0u);
}

TEST(GravacaoMenus, TheSwitchesFaseAndPerfil)
{
    // From the cases, -fase takes 1 to 99 and refuses 0, 100, -1 and 2x; -fase with -nivel is
    // refused, and so is -perfil followed by nothing or by another switch such as -log.
    const struct {
        std::vector<const char *> argv;
        int fase;
        const char *perfil;
        bool erro;
    } casos[] = {
        {{"olvo", "-fase", "2"}, 2, nullptr, false},
        {{"olvo", "-fase", "99", "-perfil", "/tmp/p"}, 99, "/tmp/p", false},
        {{"olvo", "-fase"}, 0, nullptr, true},
        {{"olvo", "-fase", "0"}, 0, nullptr, true},
        {{"olvo", "-fase", "100"}, 0, nullptr, true},
        {{"olvo", "-fase", "-1"}, 0, nullptr, true},
        {{"olvo", "-fase", "2x"}, 0, nullptr, true},
        {{"olvo", "-fase", "2", "-nivel", "n.txt"}, 2, nullptr, true},
        {{"olvo", "-perfil"}, 0, nullptr, true},
        {{"olvo", "-perfil", "-log"}, 0, nullptr, true},
    };
    for (const auto &k : casos) {
        const _jogo_argumentos a = jogo_lerArgumentos((int)k.argv.size(), k.argv.data());
        // On failure this prints argc and the last argument, which is enough to tell the cases
        // apart.
        EXPECT_EQ(a.erro != nullptr, k.erro) << k.argv.size() << " " << k.argv.back();
        // After a refusal only the error is checked; fase and perfil are not.
        if (k.erro)
            continue;
        EXPECT_EQ(a.fase, k.fase);
        // perfil stays nullptr when -perfil is absent, and EXPECT_STREQ counts two null pointers
        // as equal.
        EXPECT_STREQ(a.perfil, k.perfil);
    }
}

} // namespace
