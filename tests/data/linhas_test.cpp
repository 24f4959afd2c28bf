/*
 * Tests the data module's line helpers: numbers must be plain decimal words with an optional
 * leading minus, within inclusive bounds; a three-byte prefix is skipped only when whole; lines
 * end at a newline or a carriage return plus newline, while a lone carriage return stays inside
 * its line; words split on spaces and tabs.
 */
#include "data/dados_linhas.h"

#include <gtest/gtest.h>

TEST(Linhas, NumberWordsAndTheirBounds)
{
    const struct {
        const char *palavra;
        int64_t minimo, maximo;
        bool aceito;
        int64_t valor;
    } casos[] = {
        {"0", 0, 1, true, 0},
        {"-7", -10, 10, true, -7},
        {"00012", 0, 100, true, 12},
        {"11", 0, 10, false, 0},
        {"-11", -10, 10, false, 0},
        {"9223372036854775807", INT64_MIN, INT64_MAX, true, INT64_MAX},
        {"-9223372036854775808", INT64_MIN, INT64_MAX, true, INT64_MIN},
        {"9223372036854775808", INT64_MIN, INT64_MAX, false, 0},
        {"00000000000000000001", 0, 10, false, 0}, /* 20 digits: refused before converting */
        {"", 0, 10, false, 0},
        {"-", 0, 10, false, 0},
        {"+1", 0, 10, false, 0},
        {" 1", 0, 10, false, 0},
        {"1x", 0, 10, false, 0},
        {"0x1", 0, 10, false, 0},
    };
    for (const auto &c : casos) {
        // Presetting 99 shows that a refused word leaves the output untouched.
        int64_t v = 99;
        EXPECT_EQ(dados_linhas_numero(c.palavra, c.minimo, c.maximo, &v), c.aceito) << c.palavra;
        EXPECT_EQ(v, c.aceito ? c.valor : 99) << c.palavra;
    }
}

TEST(Linhas, LinesOfAText)
{
    const std::string texto = "\xEF\xBB\xBF" "um\r\n\ndois tres\r\rquatro";
    size_t i = dados_linhas_inicio(texto.data(), texto.size());
    EXPECT_EQ(i, 3u);
    std::vector<std::string> linhas;
    // i starts past the skipped prefix and each call advances it until no line is left.
    for (std::string l; dados_linhas_proxima(texto.data(), texto.size(), &i, &l);)
        linhas.push_back(l);
    EXPECT_EQ(linhas, (std::vector<std::string>{"um", "", "dois tres\r\rquatro"}));
    EXPECT_EQ(dados_linhas_palavras(" a\tb  c "), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(dados_linhas_inicio("\xEF\xBB", 2), 0u);
}
