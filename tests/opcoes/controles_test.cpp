/*
 * Tests the key and button bindings. Key names and key codes convert both ways. A key or pad
 * button already held by another action in the same group is swapped with it. Out-of-range keys,
 * Escape, F11, buttons 7 and 32 and the action index OPCOES_ACOES are refused, and the bindings
 * stay unchanged. Every case starts from opcoes_controlesPadrao(), so expected values are relative
 * to the default bindings.
 */
#include "opcoes/opcoes.h"

#include <gtest/gtest.h>

namespace {
// Short helper so cases can name keys; an unknown name gives OPCOES_NENHUMA.
int32_t T(const char *nome) { return opcoes_teclaPorNome(nome); }
} // namespace

TEST(Controles, KeyNamesRoundTrip)
{
    // Each code from 0 to OPCOES_TECLA_MAXIMA must have a name that looks back up to the same
    // code.
    for (int32_t t = 0; t <= OPCOES_TECLA_MAXIMA; t++)
        EXPECT_EQ(opcoes_teclaPorNome(opcoes_nomeDaTecla(t)), t);
    EXPECT_EQ(T("Left"), 71);
    EXPECT_EQ(T("Space"), 57);
    // Lookup is case-sensitive: "left" is not "Left".
    EXPECT_EQ(T("left"), OPCOES_NENHUMA);
    EXPECT_EQ(opcoes_nomeDaTecla(101), nullptr);
    EXPECT_EQ(opcoes_nomeDaTecla(-1), nullptr);
}

/* Setting a key another action of the group has swaps them; other groups keep theirs. */
TEST(Controles, SettingAKeySwapsWithinItsGroup)
{
    // Each case gives the action set, the key given, another action watched, and that action's two
    // key slots afterwards. In the second case jump takes A, walking left's second key, so left
    // keeps Left (71) first and gets Space (57) second.
    const struct {
        const char *nome;
        int acao;
        const char *tecla;
        int outra;
        int32_t outraDepois[2];
    } casos[] = {
        {"jump takes Left: walking left gets Space", OPCOES_PULAR, "Left", OPCOES_ESQUERDA, {57, 0}},
        {"jump takes A (a second key): walking left gets Space there", OPCOES_PULAR, "A", OPCOES_ESQUERDA, {71, 57}},
        {"left takes D: right gets Left", OPCOES_ESQUERDA, "D", OPCOES_DIREITA, {72, 71}},
        {"jump takes Enter: the menus' confirm keeps it", OPCOES_PULAR, "Enter", OPCOES_CONFIRMAR, {58, 57}},
        {"a free key: nobody else changes", OPCOES_PAUSA, "K", OPCOES_PULAR, {57, -1}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        _opcoes_controles k = opcoes_controlesPadrao();
        // The set action always ends with only the given key: its second slot is cleared.
        ASSERT_TRUE(opcoes_definirTecla(&k, c.acao, T(c.tecla)));
        EXPECT_EQ(k.teclas[c.acao][0], T(c.tecla));
        EXPECT_EQ(k.teclas[c.acao][1], OPCOES_NENHUMA);
        EXPECT_EQ(k.teclas[c.outra][0], c.outraDepois[0]);
        EXPECT_EQ(k.teclas[c.outra][1], c.outraDepois[1]);
    }
}

TEST(Controles, FixedKeysAndButtonsAreRefused)
{
    _opcoes_controles k = opcoes_controlesPadrao();
    // -1 and 101 are outside the key range, while Escape and F11 are named keys that are still
    // refused; the final comparison with the defaults shows none of them changed anything.
    for (int32_t t : {T("Escape"), T("F11"), -1, 101})
        EXPECT_FALSE(opcoes_definirTecla(&k, OPCOES_PULAR, t)) << t;
    EXPECT_FALSE(opcoes_definirBotao(&k, OPCOES_PULAR, 7));
    EXPECT_FALSE(opcoes_definirBotao(&k, OPCOES_PULAR, 32));
    EXPECT_FALSE(opcoes_definirTecla(&k, OPCOES_ACOES, T("K")));
    EXPECT_TRUE(opcoes_controlesIguais(k, opcoes_controlesPadrao()));
}

TEST(Controles, SettingAButtonSwapsWithinItsGroup)
{
    _opcoes_controles k = opcoes_controlesPadrao();
    // Pause takes button 0 from jump, so jump gets pause's old button 6; confirm, in another
    // group, also keeps 0.
    ASSERT_TRUE(opcoes_definirBotao(&k, OPCOES_PAUSA, 0)); /* jump's A */
    EXPECT_EQ(k.botoes[OPCOES_PAUSA], 0);
    EXPECT_EQ(k.botoes[OPCOES_PULAR], 6);
    EXPECT_EQ(k.botoes[OPCOES_CONFIRMAR], 0); /* the menus' A stays */
    // Back takes 0 from confirm in the menus' group, so confirm gets back's old button 1.
    ASSERT_TRUE(opcoes_definirBotao(&k, OPCOES_VOLTAR, 0));
    EXPECT_EQ(k.botoes[OPCOES_CONFIRMAR], 1);
}
