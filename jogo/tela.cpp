/* tela — opening and closing the X display once, before the game touches it. */
#include "jogo/tela.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

const char *jogo_verificarTela(void)
{
    static std::string telaErro;
    if (Display *d = XOpenDisplay(nullptr)) {
        XCloseDisplay(d);
        return nullptr;
    }
    const char *nome = getenv("DISPLAY");
    telaErro = std::string("olvo precisa de uma tela grafica: ") +
               (nome && nome[0] ? "nao foi possivel abrir DISPLAY=" + std::string(nome) : "DISPLAY nao definida") +
               " (defina DISPLAY, ou rode sob uma tela virtual: xvfb-run -a olvo -reproduzir ARQUIVO)";
    return telaErro.c_str();
}
