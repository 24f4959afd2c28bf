/*
 * menu_interno — what the menu's files share: the rows' geometry (one place,
 * so the mouse hits exactly what is drawn) and the text drawing.
 */
#ifndef OLVO_MENU_INTERNO_H
#define OLVO_MENU_INTERNO_H

#include "menu/menu.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>

namespace sf {
class Font;
class RenderTarget;
}

/* Item i's row, in internal pixels. */
sf::FloatRect MENU_retanguloDoItem(const _menu &m, int i);

/* The font loaded (NULL before menu_carregarFonte), and the window pixels
 * per internal pixel of the view a target draws in. */
const sf::Font *MENU_fonte(bool negrito);
float MENU_escala(const sf::RenderTarget *alvo);
/* A dark plate behind text over play, so it reads on any background. */
void MENU_placa(sf::RenderWindow *janela, float x, float y, float w, float h);

enum { MENU_ESQUERDA, MENU_CENTRO, MENU_DIREITA };
/* UTF-8 text at (x, y) (its top), `tamanho` internal pixels high, aligned on
 * x; drawn at the window's own resolution so it stays sharp when scaled. */
void MENU_texto(sf::RenderTarget *alvo, const std::string &texto, float x, float y, float tamanho, int alinhar,
                sf::Color cor, bool negrito = false);

/* The controls screen's foot: waiting for a key, or which keys are fixed. */
const char *MENU_controles_esperando(void);
const char *MENU_controles_fixas(void);

#endif
