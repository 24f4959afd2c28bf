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
    return n >= 3 && memcmp(dados, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
}

bool dados_linhas_proxima(const char *dados, size_t n, size_t *i, std::string *linha)
{
    if (*i >= n)
        return false;
    const char *fim = (const char *)memchr(dados + *i, '\n', n - *i);
    const size_t tamanho = (fim ? (size_t)(fim - dados) : n) - *i;
    linha->assign(dados + *i, tamanho);
    *i += tamanho + 1;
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
    size_t i = palavra.size() > 0 && palavra[0] == '-' ? 1 : 0;
    /* 19 digits: past that strtoll's own range, refused before converting */
    if (palavra.size() == i || palavra.size() - i > 19)
        return false;
    for (; i < palavra.size(); i++)
        if (palavra[i] < '0' || palavra[i] > '9')
            return false;
    errno = 0;
    const long long v = strtoll(palavra.c_str(), nullptr, 10);
    if (errno || v < minimo || v > maximo)
        return false;
    *valor = v;
    return true;
}
