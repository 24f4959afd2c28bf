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

#endif
