/* tela — opening the X display once, before the game touches it. */
#include "jogo/tela.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

const char *jogo_verificarTela(void)
{
    static std::string telaErro;
    /* Kept open until the process ends: an X server whose last client leaves
       resets, and refuses the windowing library's connection made a moment
       later (Xvfb under xvfb-run does). */
    static Display *telaConexao = nullptr;
    if (!telaConexao)
        telaConexao = XOpenDisplay(nullptr);
    if (telaConexao)
        return nullptr;
    const char *nome = getenv("DISPLAY");
    telaErro = std::string("olvo precisa de uma tela grafica: ") +
               (nome && nome[0] ? "nao foi possivel abrir DISPLAY=" + std::string(nome) : "DISPLAY nao definida") +
               " (defina DISPLAY, ou rode sob uma tela virtual: xvfb-run -a olvo -reproduzir ARQUIVO)";
    return telaErro.c_str();
}
