/* Text helpers: UTF-8 character counting, backspace concatenation, slicing, searching. */
#include "data/dados_texto.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

/* Takes ownership of a returned text; "(null)" stands for NULL. */
static std::string tomar(char *texto)
{
    if (!texto)
        return "(null)";
    std::string s(texto);
    free(texto);
    return s;
}

TEST(DadosTexto, TamanhoContaCaracteresNaoBytes)
{
    EXPECT_EQ(dados_texto_tamanho("p\xC3\xA9lo"), 4); /* "pélo": 5 bytes, 4 characters */
    EXPECT_EQ(dados_texto_tamanho(""), 0);
    EXPECT_EQ(dados_texto_tamanho(NULL), 0);
}

TEST(DadosTexto, ParaMinusculoSoMudaAaZ)
{
    EXPECT_EQ(tomar(dados_texto_paraMinusculo("FiM.PNG")), "fim.png");
    EXPECT_EQ(tomar(dados_texto_paraMinusculo("\xC3\x89[Z@")), "\xC3\x89[z@"); /* bytes beside A..Z kept */
    EXPECT_EQ(dados_texto_paraMinusculo(NULL), nullptr);
}

TEST(DadosTexto, CaractereParaTexto)
{
    EXPECT_EQ(tomar(dados_texto_caractereParaTexto('q')), "q");
}

TEST(DadosTexto, ConcatenarComRetrocessoApagaUltimoByteDoPrimeiro)
{
    char a[] = "abx";
    EXPECT_EQ(tomar(dados_texto_concatenar(a, "\by")), "aby");
    EXPECT_STREQ(a, "ab"); /* the caller's text lost its x */

    char vazio[] = "";
    EXPECT_EQ(tomar(dados_texto_concatenar(vazio, "\bz")), "z");

    char multi[] = "p\xC3\xA9"; /* a 2-byte character loses only its last byte */
    EXPECT_EQ(tomar(dados_texto_concatenar(multi, "\b")), "p\xC3");
}

TEST(DadosTexto, ConcatenarNulos)
{
    char a[] = "abc";
    EXPECT_EQ(dados_texto_concatenar(NULL, NULL), nullptr);
    char *copia = dados_texto_concatenar(a, NULL);
    ASSERT_NE(copia, nullptr);
    EXPECT_NE(copia, a); /* a new text, not the argument */
    EXPECT_EQ(tomar(copia), "abc");
    EXPECT_EQ(tomar(dados_texto_concatenar(NULL, "de")), "de");
    EXPECT_EQ(tomar(dados_texto_concatenar(a, "de")), "abcde");
}

TEST(DadosTexto, NumeroParaTexto)
{
    struct { long numero, digitos; const char *esperado; } casos[] = {
        {0, 0, "0"},       {5, 3, "005"},     {-123, 0, "-123"}, {7, 3, "007"},
        {1234, 3, "1234"}, {-42, 5, "-0042"}, {9, -2, "9"},
    };
    for (auto &c : casos)
        EXPECT_EQ(tomar(dados_texto_numeroParaTexto(c.numero, c.digitos)), c.esperado)
            << c.numero << " " << c.digitos;
    /* An absurd width is capped rather than honoured with a huge allocation. */
    std::string largo = tomar(dados_texto_numeroParaTexto(12, 1L << 40));
    EXPECT_EQ(largo.size(), 4096u);
    EXPECT_EQ(largo.substr(4094), "12");
}

TEST(DadosTexto, Parte)
{
    struct { const char *texto; long inicio, fim; const char *esperado; } casos[] = {
        {"abcdef", 2, 4, "cd"},     {"abcdef", 2, 9, "cdef"}, {"abcdef", 6, 8, "(null)"},
        {"abcdef", 2, 2, ""},       {"abcdef", 3, 1, "def"},  {"abcdef", 1, -1, "bcdef"},
        {"abcdef", -1, 3, "(null)"}, {"", 0, 1, "(null)"},
        {"\xC3\xA9t\xC3\xA9s", 1, 3, "t\xC3\xA9"}, /* counted in characters, not bytes */
    };
    for (auto &c : casos)
        EXPECT_EQ(tomar(dados_texto_parte(c.texto, c.inicio, c.fim)), c.esperado)
            << c.texto << " " << c.inicio << " " << c.fim;
    EXPECT_EQ(dados_texto_parte(NULL, 0, 1), nullptr);
}

TEST(DadosTexto, Posicao)
{
    struct { const char *texto, *busca; long inicio; char direcao; long esperado; } casos[] = {
        {"abcabc", "bc", 0, 'F', 1},
        {"abcabc", "bc", 2, 'F', 4},
        {"abcabc", "zz", 0, 'F', -1},
        {"abcabc", "", 3, 'F', 0},
        {"abcabc", "", 3, 'T', 6},
        {"abcabc", "bc", 0, 'T', 4},   /* start 0 backwards means the end */
        {"abcabc", "bc", 3, 'T', 1},
        {"abcabc", "bc", -3, 'F', 4},  /* negative start counts from the end */
        {"\xC3\xA9tat", "t", -1, 'F', 3}, /* ... in characters: -1 is the last one, not past the end */
        {"abcxyz", "ab", 0, 'T', 0},   /* a match in the first bytes is found backwards too */
        {"\xC3\xA9tat", "at", 0, 'F', 2}, /* byte offset 3 is character 2 */
        {"ab", "abc", 0, 'F', -1},
        {"ab", "abc", 0, 'T', -1},
    };
    for (auto &c : casos)
        EXPECT_EQ(dados_texto_posicao(c.texto, c.busca, c.inicio, c.direcao), c.esperado)
            << c.texto << " / " << c.busca << " " << c.inicio << c.direcao;
}

/* Text from a file or the command line, printed: nothing in it may reach the
 * terminal as a control, and a cut never splits a character. */
TEST(DadosTexto, ParaTerminalEscapaOQueOTerminalExecutaria)
{
    struct { const char *caso, *texto; long maximo; const char *esperado; } casos[] = {
        {"plain", "nivel.txt", 0, "nivel.txt"},
        {"accents kept", "fase-\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80.txt", 0, "fase-\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80.txt"},
        {"ESC sequence", "a\x1b[2Jb", 0, "a\\x1B[2Jb"},
        {"newline, tab, DEL", "a\nb\tc\x7f", 0, "a\\x0Ab\\x09c\\x7F"},
        {"C1 CSI", "x\xC2\x9B" "31m", 0, "x\\xC2\\x9B31m"},
        {"C1 NEL", "\xC2\x85", 0, "\\xC2\\x85"},
        {"bidi override", "abc\xE2\x80\xAE" "txt.exe", 0, "abc\\xE2\\x80\\xAEtxt.exe"},
        {"line separator", "a\xE2\x80\xA8" "b", 0, "a\\xE2\\x80\\xA8b"},
        {"lone lead byte", "'\xC3'", 0, "'\\xC3'"},
        {"lone continuation", "\x80z", 0, "\\x80z"},
        {"overlong slash", "\xC0\xAF", 0, "\\xC0\\xAF"},
        {"overlong 3 bytes", "\xE0\x80\xAF", 0, "\\xE0\\x80\\xAF"},
        {"surrogate", "\xED\xA0\x80", 0, "\\xED\\xA0\\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0, "\\xF4\\x90\\x80\\x80"},
        {"sequence cut by the end", "ab\xE2\x82", 0, "ab\\xE2\\x82"},
        {"byte 0xFF", "\xFF", 0, "\\xFF"},
        {"cut in characters", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 3, "\xC3\xA9\xC3\xA9\xC3\xA9..."},
        {"cut counts an escaped byte once", "\x1b\x1b\x1b", 2, "\\x1B\\x1B..."},
        {"not cut at the exact length", "abc", 3, "abc"},
        {"empty", "", 5, ""},
    };
    for (auto &c : casos)
        EXPECT_EQ(tomar(dados_texto_paraTerminal(c.texto, c.maximo)), c.esperado) << c.caso;
    EXPECT_EQ(dados_texto_paraTerminal(NULL, 0), nullptr);
}

TEST(DadosTexto, CaractereTemOTamanhoDeUmaSequenciaValida)
{
    struct { const char *texto; long esperado; } casos[] = {
        {"", 0}, {"a", 1}, {"\xC3\xA9x", 2}, {"\xE2\x82\xAC", 3}, {"\xF0\x9F\x98\x80", 4},
        {"\xC3x", 1}, {"\xC0\xAF", 1}, {"\xED\xA0\x80", 1}, {"\xF4\x90\x80\x80", 1}, {"\xBF", 1},
    };
    for (auto &c : casos)
        EXPECT_EQ(dados_texto_caractere(c.texto), c.esperado) << c.texto;
    EXPECT_EQ(dados_texto_caractere(NULL), 0);
}
