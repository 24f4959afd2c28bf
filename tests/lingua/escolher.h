/*
 * escolher — a test's messages in a language it chooses, whatever the
 * machine's: Portuguese from the build's own catalogs (a test executable
 * lives where the game would not look for them), or English.
 *
 *   static const int lingua = teste_escolherLingua("pt");   // at file scope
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

#endif
