/*
 * copia — the system clipboard as plain text, through SFML's clipboard (X11
 * selections on Linux). Texts go in and come out as UTF-8.
 *
 * SFML decodes what it is given without validating it, so bytes that are not
 * UTF-8 still go in as some text and never fault; what comes out is always
 * valid UTF-8.
 */
#include "platform/plataforma.h"

#include <SFML/Window/Clipboard.hpp>

#include <cstdlib>
#include <cstring>

/* The one empty answer: constant, never released by anyone. */
static const char plataformaTextoVazio[1] = "";

int plataforma_copiarTexto(const char *texto)
{
    if (!texto)
        texto = plataformaTextoVazio;
    sf::Clipboard::setString(sf::String::fromUtf8(texto, texto + strlen(texto)));
    return 0;
}

const char *plataforma_pegarTextoCopiado()
{
    /* No text, or a selection that is not text, reads as empty. */
    sf::String texto = sf::Clipboard::getString();
    if (texto.isEmpty())
        return plataformaTextoVazio;
    std::basic_string<sf::Uint8> utf8 = texto.toUtf8();
    char *copia = (char *)malloc(utf8.size() + 1);
    if (!copia)
        return plataformaTextoVazio;
    memcpy(copia, utf8.data(), utf8.size());
    copia[utf8.size()] = '\0';
    return copia;
}
