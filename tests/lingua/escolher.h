/*
 * escolher — a test's messages in a language it chooses, whatever the
 * machine's: Portuguese from the build's own catalogs (a test executable
 * lives where the game would not look for them), or English.
 *
 *   TESTE_EM_LINGUA("pt");   // at file scope, in as many of a test's files as choose it
 */
#ifndef OLVO_TESTES_LINGUA_ESCOLHER_H
#define OLVO_TESTES_LINGUA_ESCOLHER_H

#include "lingua/lingua_interno.h"

#ifndef OLVO_LOCALE_TESTE
#error "OLVO_LOCALE_TESTE must name the build's locale folder (tests/CMakeLists.txt)"
#endif

inline int teste_escolherLingua(const char *idioma)
{
    const int r = lingua_iniciar(idioma);
    LINGUA_vincular(OLVO_LOCALE_TESTE);
    return r;
}

/* A name of its own per use: files of one folder may be compiled as one. */
#define TESTE_LINGUA_JUNTAR2(a, b) a##b
#define TESTE_LINGUA_JUNTAR(a, b) TESTE_LINGUA_JUNTAR2(a, b)
#define TESTE_EM_LINGUA(idioma) \
    static const int TESTE_LINGUA_JUNTAR(testeLingua, __COUNTER__) = teste_escolherLingua(idioma)

#endif
