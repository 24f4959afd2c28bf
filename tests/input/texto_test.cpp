/* Pastes into typed text, with the real clipboard (X11 under Xvfb). */
#include "tests/input/ambiente.h"

#include "platform/plataforma.h"

#include <string>

static std::vector<entrada_evento> digitar(const std::u32string &s)
{
    std::vector<entrada_evento> v;
    for (char32_t c : s)
        v.push_back(ev(ENTRADA_TEXTO, 0, (int32_t)c));
    return v;
}

class Colar : public Entrada {
protected:
    void SetUp() override
    {
        Entrada::SetUp();
        entrada_criarEventoTexto(entidade_nova(), "texto");
    }
    std::string ultimo(const std::vector<entrada_evento> &eventos)
    {
        std::vector<std::string> v = atualizar(eventos);
        return v.empty() ? "<none>" : v.back().substr(std::string("texto@2 ").size());
    }
};

TEST_F(Colar, CtrlVIsReplacedByTheClipboardWhereverItStands)
{
    plataforma_copiarTexto("ol\xC3\xA1");
    struct {
        std::u32string digitado;
        std::string esperado;
    } casos[] = {
        {U"\x16", "ol\xC3\xA1"},
        {U"a\x16", "aol\xC3\xA1"},
        {U"\x16z\x16", "ol\xC3\xA1zol\xC3\xA1"},
        /* The backspace eats the pasted character before it. */
        {U"\x16\x08", "ol"},
        {U"\x16\x16\x08", "ol\xC3\xA1ol"},
    };
    for (auto &c : casos)
        EXPECT_EQ(c.esperado, ultimo(digitar(c.digitado)));
}

TEST_F(Colar, AnEmptyClipboardPastesNothing)
{
    plataforma_copiarTexto("");
    EXPECT_EQ("ab", ultimo(digitar(U"a\x16" "b")));
}

TEST_F(Colar, PastesNeverGrowTheTextPastOneMebibyte)
{
    const size_t limite = 1u << 20;
    std::string grande(700 * 1024, 'x');
    grande += "\xC3\xA9"; /* a two-byte character right where the cut falls */
    plataforma_copiarTexto(grande.c_str());
    std::string t = ultimo(digitar(U"\x16\x16\x16"));
    EXPECT_LE(t.size(), limite);
    EXPECT_GT(t.size(), limite - 4) << "the room left is used";
    EXPECT_EQ(t.substr(0, grande.size()), grande);
    /* Cut at a character boundary: no lone lead byte at the end. */
    EXPECT_LT((unsigned char)t.back(), 0x80);

    /* Typing on past the cap drops characters, never reallocates without bound. */
    std::vector<entrada_evento> muitos = digitar(U"\x16\x16");
    for (int i = 0; i < 100; i++)
        muitos.push_back(ev(ENTRADA_TEXTO, 0, 'y'));
    t = ultimo(muitos);
    EXPECT_LE(t.size(), limite);
}

TEST_F(Colar, ClipboardBytesThatAreNotUtf8ArePastedWithoutHarm)
{
    plataforma_copiarTexto("\xFF\xFE" "abc\xC3");
    std::string t = ultimo(digitar(U"<\x16>"));
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ('<', t.front());
    EXPECT_EQ('>', t.back());
}

/* A pasted 22 is left for the next character's pass, as the rules scan the
 * whole buffer again each time. */
TEST_F(Colar, AByte22InsideThePasteIsPastedAtTheNextCharacter)
{
    plataforma_copiarTexto("x\x16y");
    std::vector<std::string> v = atualizar(digitar(U"\x16z"));
    ASSERT_EQ(2u, v.size());
    EXPECT_EQ("texto@2 x\x16y", v[0]);
    EXPECT_EQ("texto@2 xx\x16yyz", v[1]);
}
