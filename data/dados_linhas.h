/*
 * dados_linhas — the pieces every reader of our text files shares (the
 * level, the progress, the ghosts): cutting bytes into lines, a line into
 * words, and a word into a bounded number. None of them trusts its input:
 * nothing is allocated beyond the bytes given, no number leaves its bounds.
 */
#ifndef OLVO_DADOS_LINHAS_H
#define OLVO_DADOS_LINHAS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/* Where the text starts: past a UTF-8 byte-order mark some editors write first. */
size_t dados_linhas_inicio(const char *dados, size_t n);
/* The line at *i without its '\n' and one '\r' before it, *i moved past it; false at the end. */
bool dados_linhas_proxima(const char *dados, size_t n, size_t *i, std::string *linha);
/* The words of a line, split at white space. */
std::vector<std::string> dados_linhas_palavras(const std::string &linha);
/* A whole signed decimal word ("-" then digits, nothing else) within [minimo, maximo]. */
bool dados_linhas_numero(const std::string &palavra, int64_t minimo, int64_t maximo, int64_t *valor);

/* Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF). */
bool dados_linhas_utf8(const char *dados, size_t n);

#endif
