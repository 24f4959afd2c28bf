/*
 * fonte — the real input source: the module's window and SFML's device
 * state. The module has already checked every number it passes.
 */
#include "input/entrada_interno.h"

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

static void ENTRADA_ponteiroReal(int32_t *x, int32_t *y)
{
    // Default-constructed as (0, 0), so without a window (headless) the pointer reads (0, 0).
    sf::Vector2i p;
    if (entradaJanela)
        p = sf::Mouse::getPosition(*entradaJanela);
    *x = p.x;
    *y = p.y;
}

static bool ENTRADA_eventoReal(sf::Event *evento)
{
    // Without a window there is never an event, so the update's drain loop ends on its first call.
    return entradaJanela && entradaJanela->pollEvent(*evento);
}

static bool ENTRADA_teclaReal(int32_t tecla)
{
    // The cast does no checking of its own; it relies on the module having kept tecla within
    // 0..KeyCount-1 before calling.
    return sf::Keyboard::isKeyPressed((sf::Keyboard::Key)tecla);
}

static bool ENTRADA_botaoReal(int32_t botao)
{
    return sf::Mouse::isButtonPressed((sf::Mouse::Button)botao);
}

static bool ENTRADA_conectadoReal(uint32_t joystick)
{
    return sf::Joystick::isConnected(joystick);
}

static bool ENTRADA_joystickBotaoReal(uint32_t joystick, uint32_t botao)
{
    return sf::Joystick::isButtonPressed(joystick, botao);
}

static float ENTRADA_eixoReal(uint32_t joystick, uint32_t eixo)
{
    // SFML answers in -100..100; the module does the scaling to its own -1000..1000.
    return sf::Joystick::getAxisPosition(joystick, (sf::Joystick::Axis)eixo);
}

static void ENTRADA_fecharReal(void)
{
    if (entradaJanela)
        entradaJanela->close();
}

// Initializers are positional, so their order must follow the fields of entrada_fonte: ponteiro,
// evento, tecla, botao, joystickConectado, joystickBotao, joystickEixo, fechar.
const entrada_fonte entradaFonteReal = {ENTRADA_ponteiroReal,  ENTRADA_eventoReal,        ENTRADA_teclaReal,
                                        ENTRADA_botaoReal,     ENTRADA_conectadoReal,     ENTRADA_joystickBotaoReal,
                                        ENTRADA_eixoReal,      ENTRADA_fecharReal};
const entrada_fonte *entradaFonte = &entradaFonteReal;

void entrada_mudarFonte(const entrada_fonte *fonte)
{
    // NULL falls back to the real source, which keeps entradaFonte from ever being NULL.
    entradaFonte = fonte ? fonte : &entradaFonteReal;
}
