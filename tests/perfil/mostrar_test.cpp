#include "tests/perfil/ambiente.h"

/* File bytes shown on a terminal: text as it is, anything else as \xNN. */
TEST(PerfilMostrar, OnlyPrintableTextPassesAsIs)
{
    const struct {
        std::string texto, mostrado;
    } casos[] = {
        {"/home/joao/x.txt", "/home/joao/x.txt"},
        {"/home/jo\xc3\xa3o/\xe2\x82\xac/\xf0\x9f\x98\x80", "/home/jo\xc3\xa3o/\xe2\x82\xac/\xf0\x9f\x98\x80"},
        {"\x1b[2J\x07\x7f", "\\x1b[2J\\x07\\x7f"},
        {"a\\b", "a\\x5cb"},
        {"\xc2\x9b" "31m", "\\xc2\\x9b31m"},           /* a C1 control (CSI) in UTF-8 */
        {"\xc0\xaf", "\\xc0\\xaf"},                    /* overlong '/' */
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           /* a surrogate */
        {"\xe2\x82", "\\xe2\\x82"},                    /* cut short */
        {"\xff", "\\xff"},
        {std::string("a\0b", 3), "a\\x00b"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(PERFIL_mostrar(c.texto, 100), c.mostrado) << c.mostrado;
    EXPECT_EQ(PERFIL_mostrar("abcdef", 3), "abc");
}
