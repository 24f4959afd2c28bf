/*
 * dados_texto — small helpers on NUL-terminated byte texts, shared by the
 * whole engine (index keys, registration messages, composed names).
 *
 * Characters are counted as UTF-8 (continuation bytes 0x80..0xBF belong to
 * the character before them). Every text returned is a new malloc'ed text.
 */
#include "data/dados_texto.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

static inline bool DADOS_continuacao(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

static char *DADOS_copiar(const char *texto, size_t tamanho)
{
    char *novo = (char *)malloc(tamanho + 1);
    if (!novo)
        return NULL;
    memcpy(novo, texto, tamanho);
    novo[tamanho] = 0;
    return novo;
}

/* Byte offset at which character `indice` starts, or the text's length when
 * there are not that many characters. */
static size_t DADOS_deslocamento(const char *texto, size_t bytes, long indice)
{
    long caractere = -1;
    for (size_t i = 0; i < bytes; i++) {
        if (!DADOS_continuacao((unsigned char)texto[i]) && ++caractere == indice)
            return i;
    }
    return bytes;
}

/* Characters that start before byte offset `ate`. */
static long DADOS_caracteresAte(const char *texto, size_t ate)
{
    long n = 0;
    for (size_t i = 0; i < ate; i++)
        if (!DADOS_continuacao((unsigned char)texto[i]))
            n++;
    return n;
}

char *dados_texto_caractereParaTexto(char c)
{
    char *novo = (char *)malloc(2);
    if (!novo)
        return NULL;
    novo[0] = c;
    novo[1] = 0;
    return novo;
}

char *dados_texto_paraMinusculo(const char *texto)
{
    if (!texto)
        return NULL;
    size_t n = strlen(texto);
    char *novo = DADOS_copiar(texto, n);
    if (!novo)
        return NULL;
    for (size_t i = 0; i < n; i++)
        if (novo[i] >= 'A' && novo[i] <= 'Z')
            novo[i] = (char)(novo[i] - 'A' + 'a');
    return novo;
}

long dados_texto_tamanho(const char *texto)
{
    return texto ? DADOS_caracteresAte(texto, strlen(texto)) : 0;
}

char *dados_texto_concatenar(char *a, const char *b)
{
    if (!a && !b)
        return NULL;
    if (!a)
        return DADOS_copiar(b, strlen(b));
    if (!b)
        return DADOS_copiar(a, strlen(a));
    size_t na = strlen(a);
    if (b[0] == 8) {
        if (na)
            a[--na] = 0;
        b++;
    }
    size_t nb = strlen(b);
    char *novo = (char *)malloc(na + nb + 1);
    if (!novo)
        return NULL;
    memcpy(novo, a, na);
    memcpy(novo + na, b, nb + 1);
    return novo;
}

char *dados_texto_numeroParaTexto(long numero, long digitos)
{
    /* Negative widths are taken as 0; widths are capped so a stray argument
     * cannot ask for an unbounded text. */
    if (digitos < 0)
        digitos = 0;
    if (digitos > 4096)
        digitos = 4096;
    char formato[32];
    if (digitos == 0)
        snprintf(formato, sizeof formato, "%%ld");
    else
        snprintf(formato, sizeof formato, "%%0%ldld", digitos);
    int n = snprintf(NULL, 0, formato, numero);
    if (n < 0)
        return NULL;
    char *novo = (char *)malloc((size_t)n + 1);
    if (novo)
        snprintf(novo, (size_t)n + 1, formato, numero);
    return novo;
}

char *dados_texto_parte(const char *texto, long inicio, long fim)
{
    if (!texto || !texto[0])
        return NULL;
    size_t bytes = strlen(texto);
    long caracteres = DADOS_caracteresAte(texto, bytes);
    if (inicio < 0 || inicio >= caracteres)
        return NULL;
    size_t de = DADOS_deslocamento(texto, bytes, inicio);
    size_t ate = (fim >= inicio && fim < caracteres) ? DADOS_deslocamento(texto, bytes, fim) : bytes;
    return DADOS_copiar(texto + de, ate - de);
}

long dados_texto_posicao(const char *texto, const char *busca, long inicio, char direcao)
{
    if (!texto || !busca)
        return -1;
    size_t l = strlen(texto), k = strlen(busca);
    long caracteres = DADOS_caracteresAte(texto, l);
    /* The end of the text as a character position, consistent with every other result. */
    if (k == 0)
        return direcao == 'T' ? caracteres : 0;
    /* A negative start counts back in characters, the unit of the start itself:
     * adding the byte length would overshoot in any text with a multi-byte character. */
    if (inicio < 0 && caracteres > 0) {
        inicio %= caracteres;
        if (inicio < 0)
            inicio += caracteres;
    } else if (inicio < 0) {
        inicio = 0;
    }
    size_t de = DADOS_deslocamento(texto, l, inicio);
    if (direcao == 'T') {
        if (inicio == 0 || de >= l)
            de = l;
        if (l < k)
            return -1;
        if (de > l - k)
            de = l - k;
        /* Searched down to the first byte: a text that begins with busca finds it. */
        for (size_t o = de + 1; o-- > 0;)
            if (memcmp(texto + o, busca, k) == 0)
                return DADOS_caracteresAte(texto, o);
        return -1;
    }
    for (size_t o = de; o + k <= l; o++)
        if (memcmp(texto + o, busca, k) == 0)
            return DADOS_caracteresAte(texto, o);
    return -1;
}

/* ---- text for a terminal --------------------------------------------------- */

long dados_texto_caractere(const char *texto)
{
    const unsigned char *b = (const unsigned char *)texto;
    if (!b || !b[0])
        return 0;
    if (b[0] < 0x80)
        return 1;
    /* The second byte's range excludes overlong forms, surrogates and code
     * points past U+10FFFF; the rest are plain continuation bytes. */
    long n;
    unsigned char de = 0x80, ate = 0xBF;
    if (b[0] >= 0xC2 && b[0] <= 0xDF)
        n = 2;
    else if (b[0] >= 0xE0 && b[0] <= 0xEF) {
        n = 3;
        if (b[0] == 0xE0)
            de = 0xA0;
        else if (b[0] == 0xED)
            ate = 0x9F;
    } else if (b[0] >= 0xF0 && b[0] <= 0xF4) {
        n = 4;
        if (b[0] == 0xF0)
            de = 0x90;
        else if (b[0] == 0xF4)
            ate = 0x8F;
    } else
        return 1;
    if (b[1] < de || b[1] > ate)
        return 1;
    for (long i = 2; i < n; i++)
        if (!DADOS_continuacao(b[i]))
            return 1;
    return n;
}

static unsigned long DADOS_codigo(const unsigned char *b, long n)
{
    if (n == 1)
        return b[0];
    unsigned long c = b[0] & (0x7F >> n);
    for (long i = 1; i < n; i++)
        c = c << 6 | (b[i] & 0x3F);
    return c;
}

/* Characters a terminal acts on instead of showing: C0 and C1 controls (ESC
 * and CSI start escape sequences), DEL, and the marks that reorder or break
 * the line around them (bidi controls, line and paragraph separators). */
static bool DADOS_invisivel(unsigned long c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x61C || c == 0x200E || c == 0x200F ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

char *dados_texto_paraTerminal(const char *texto, long maximo)
{
    if (!texto)
        return NULL;
    const size_t bytes = strlen(texto);
    /* Each byte becomes at most four ("\xNN"), plus the mark of a cut. */
    char *novo = (char *)malloc(bytes * 4 + 4);
    if (!novo)
        return NULL;
    static const char hex[] = "0123456789ABCDEF";
    size_t o = 0;
    long caracteres = 0;
    for (size_t i = 0; i < bytes; caracteres++) {
        if (maximo > 0 && caracteres == maximo) {
            memcpy(novo + o, "...", 3);
            o += 3;
            break;
        }
        const unsigned char *b = (const unsigned char *)texto + i;
        long n = dados_texto_caractere(texto + i);
        const bool valido = n > 1 || b[0] < 0x80;
        if (valido && !DADOS_invisivel(DADOS_codigo(b, n))) {
            memcpy(novo + o, b, (size_t)n);
            o += (size_t)n;
        } else {
            for (long k = 0; k < n; k++) {
                novo[o++] = '\\';
                novo[o++] = 'x';
                novo[o++] = hex[b[k] >> 4];
                novo[o++] = hex[b[k] & 15];
            }
        }
        i += (size_t)n;
    }
    novo[o] = 0;
    return novo;
}

std::string dados_texto_mostrar(const std::string &texto, long maximo)
{
    char *t = dados_texto_paraTerminal(texto.c_str(), maximo);
    if (!t)
        return std::string();
    std::string s(t);
    free(t);
    return s;
}
