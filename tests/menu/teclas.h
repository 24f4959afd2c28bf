/*
 * teclas — the keyboard codes the menu tests press (the input module's
 * keyboard elements, SFML's key numbers).
 */
#ifndef OLVO_TESTS_MENU_TECLAS_H
#define OLVO_TESTS_MENU_TECLAS_H

enum {
    TECLA_A = 0, TECLA_D = 3, K = 10, S = 18, ESC = 36, ENTER = 58,
    ESQUERDA = 71, DIREITA = 72, CIMA = 73, BAIXO = 74, F11 = 95
};

#endif
