/*
 * dados_linhas — lines, words and bounded numbers for our text readers.
 */
#include "data/dados_linhas.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

size_t dados_linhas_inicio(const char *dados, size_t n)
{
    // The mark is skipped only when all three bytes are there; a text shorter than 3 bytes starts
    // at 0.
    return n >= 3 && memcmp(dados, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
}

bool dados_linhas_proxima(const char *dados, size_t n, size_t *i, std::string *linha)
{
    if (*i >= n)
        return false;
    // With no '\n' the line runs to n and *i ends at n + 1, so the next call returns false; for
    // "ab", n = 2, the line is "ab" and *i becomes 3.
    const char *fim = (const char *)memchr(dados + *i, '\n', n - *i);
    const size_t tamanho = (fim ? (size_t)(fim - dados) : n) - *i;
    linha->assign(dados + *i, tamanho);
    *i += tamanho + 1;
    // Only one '\r' goes, so "a\r\r\n" gives "a\r".
    if (!linha->empty() && linha->back() == '\r')
        linha->pop_back();
    return true;
}

std::vector<std::string> dados_linhas_palavras(const std::string &linha)
{
    std::vector<std::string> p;
    std::istringstream s(linha);
    for (std::string w; s >> w;)
        p.push_back(w);
    return p;
}

bool dados_linhas_numero(const std::string &palavra, int64_t minimo, int64_t maximo, int64_t *valor)
{
    // A leading '-' is set aside for the digit check; "" and "-" fail the size test, and '+' or
    // spaces fail the digit loop.
    size_t i = palavra.size() > 0 && palavra[0] == '-' ? 1 : 0;
    /* 19 digits: past that strtoll's own range, refused before converting */
    if (palavra.size() == i || palavra.size() - i > 19)
        return false;
    for (; i < palavra.size(); i++)
        if (palavra[i] < '0' || palavra[i] > '9')
            return false;
    errno = 0;
    const long long v = strtoll(palavra.c_str(), nullptr, 10);
    // errno catches 19-digit words past the long long range, such as 9999999999999999999.
    if (errno || v < minimo || v > maximo)
        return false;
    *valor = v;
    return true;
}

bool dados_linhas_utf8(const char *dados, size_t n)
{
    const unsigned char *b = (const unsigned char *)dados;
    for (size_t i = 0; i < n;) {
        const unsigned c = b[i];
        size_t seguintes;
        unsigned minimo;
        if (c < 0x80) {
            i++;
            continue;
        } else if ((c & 0xE0) == 0xC0)
            seguintes = 1, minimo = 0x80;
        else if ((c & 0xF0) == 0xE0)
            seguintes = 2, minimo = 0x800;
        else if ((c & 0xF8) == 0xF0)
            seguintes = 3, minimo = 0x10000;
        else
            return false;
        // A lead needs seguintes bytes after it: a 3-byte lead at n - 2 has one and is refused.
        if (n - i <= seguintes)
            return false;
        // 0x3F >> seguintes keeps the lead's payload: 5 bits for two bytes, 4 for three, 3 for
        // four.
        unsigned v = c & (0x3Fu >> seguintes);
        for (size_t k = 1; k <= seguintes; k++) {
            if ((b[i + k] & 0xC0) != 0x80)
                return false;
            v = v << 6 | (b[i + k] & 0x3F);
        }
        // minimo refuses overlong forms: C0 80 decodes to 0, below 0x80.
        if (v < minimo || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
            return false;
        i += seguintes + 1;
    }
    return true;
}
