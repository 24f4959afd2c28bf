/*
 * copia — the system clipboard as plain text, through SFML's clipboard (X11
 * selections on Linux). Texts go in and come out as UTF-8.
 *
 * SFML decodes what it is given without validating it, so bytes that are not
 * UTF-8 still go in as some text and never fault; what comes out is always
 * valid UTF-8.
 *
 * SFML looks the UTF8_STRING atom up without creating it: on a server where
 * no client has named it yet (a fresh Xvfb) it falls back to Latin-1, cuts
 * texts at the first non-ASCII character and answers other clients' UTF-8
 * requests with an invalid atom, an X error that ends the process. Naming
 * the atom once, before SFML's clipboard exists, keeps it on UTF-8. The
 * connection that named it stays open: an X server with no clients left
 * resets and forgets its atoms (Xvfb does, between test processes).
 */
#include "platform/plataforma.h"

#include <SFML/Window/Clipboard.hpp>
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

/* The one empty answer: constant, never released by anyone. */
static const char plataformaTextoVazio[1] = "";

static void PLATAFORMA_nomearUtf8()
{
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    static Display *plataformaDisplay = XOpenDisplay(nullptr);
    if (plataformaDisplay)
        XInternAtom(plataformaDisplay, "UTF8_STRING", False);
}

int plataforma_copiarTexto(const char *texto)
{
    PLATAFORMA_nomearUtf8();
    if (!texto)
        texto = plataformaTextoVazio;
    sf::Clipboard::setString(sf::String::fromUtf8(texto, texto + strlen(texto)));
    return 0;
}

const char *plataforma_pegarTextoCopiado()
{
    PLATAFORMA_nomearUtf8();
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
