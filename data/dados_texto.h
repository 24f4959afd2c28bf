/*
 * dados_texto — small helpers on NUL-terminated byte texts.
 *
 * Characters are counted as UTF-8: a byte 0x80..0xBF continues the character
 * before it, every other byte starts one. Every returned text is a new
 * malloc'ed text the caller owns and releases with free.
 */
#ifndef OLVO_DADOS_TEXTO_H
#define OLVO_DADOS_TEXTO_H

/* A new text of the one byte c. */
char *dados_texto_caractereParaTexto(char c);
/* A new copy with A..Z lowered; NULL for NULL. */
char *dados_texto_paraMinusculo(const char *texto);
/* Characters (non-continuation bytes); 0 for NULL. */
long dados_texto_tamanho(const char *texto);
/* A new text a + b; a b starting with backspace (8) first drops a's last
 * byte in place (a is changed). Both NULL: NULL; one NULL: copy of the other. */
char *dados_texto_concatenar(char *a, const char *b);
/* Decimal form, zero-padded to at least digitos characters when digitos > 0. */
char *dados_texto_numeroParaTexto(long numero, long digitos);
/* Characters inicio..fim-1 (fim out of range or below inicio: to the end);
 * NULL for a NULL/empty text or an inicio that is not a character index. */
char *dados_texto_parte(const char *texto, long inicio, long fim);
/* Character position of busca searching 'F'orward or backward ('T') from
 * character inicio; -1 when absent. */
long dados_texto_posicao(const char *texto, const char *busca, long inicio, char direcao);

/* Bytes of the first character of texto when it is well-formed UTF-8
 * (1 to 4), 1 for a byte that starts no such character, 0 for "" or NULL. */
long dados_texto_caractere(const char *texto);
/* A new copy that is safe to print on a terminal: a byte that is not part
 * of a printable, well-formed UTF-8 character (controls, C1 controls, bidi
 * and line-separator marks, invalid bytes) is written as \xNN. maximo > 0
 * keeps at most that many characters (an invalid byte counts as one) and
 * ends a cut text with "..."; NULL for NULL. */
char *dados_texto_paraTerminal(const char *texto, long maximo);

#include <string>
/* dados_texto_paraTerminal for the messages built as std::string. */
std::string dados_texto_mostrar(const std::string &texto, long maximo = 0);

#endif
