/*
 * teclas — the names of keys and actions the options file uses. A key's
 * number is the windowing library's key code, which a recording also
 * carries; its name is the library's own, so a hand edit reads plainly.
 */
#include "opcoes/opcoes.h"

#include <cstring>

static const char *const opcoesTeclas[OPCOES_TECLA_MAXIMA + 1] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z", "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
    "Escape", "LControl", "LShift", "LAlt", "LSystem", "RControl", "RShift", "RAlt", "RSystem", "Menu",
    "LBracket", "RBracket", "Semicolon", "Comma", "Period", "Quote", "Slash", "Backslash", "Tilde", "Equal",
    "Hyphen", "Space", "Enter", "Backspace", "Tab", "PageUp", "PageDown", "End", "Home", "Insert", "Delete",
    "Add", "Subtract", "Multiply", "Divide", "Left", "Right", "Up", "Down", "Numpad0", "Numpad1", "Numpad2",
    "Numpad3", "Numpad4", "Numpad5", "Numpad6", "Numpad7", "Numpad8", "Numpad9", "F1", "F2", "F3", "F4", "F5",
    "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15", "Pause",
};

static const char *const opcoesAcoes[OPCOES_ACOES] = {"esquerda", "direita", "pular", "pausa", "confirmar",
                                                      "voltar"};

const char *opcoes_nomeDaTecla(int32_t tecla)
{
    return tecla >= 0 && tecla <= OPCOES_TECLA_MAXIMA ? opcoesTeclas[tecla] : nullptr;
}

int32_t opcoes_teclaPorNome(const std::string &nome)
{
    for (int32_t t = 0; t <= OPCOES_TECLA_MAXIMA; t++)
        if (nome == opcoesTeclas[t])
            return t;
    return OPCOES_NENHUMA;
}

const char *opcoes_nomeDaAcao(int acao) { return acao >= 0 && acao < OPCOES_ACOES ? opcoesAcoes[acao] : nullptr; }

int opcoes_acaoPorNome(const std::string &nome)
{
    for (int a = 0; a < OPCOES_ACOES; a++)
        if (nome == opcoesAcoes[a])
            return a;
    return -1;
}
