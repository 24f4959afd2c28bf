/*
 * texto — the menus' text: DejaVu Sans as the system has it (Debian's
 * fonts-dejavu-core; the game never carries a font of its own), with every
 * accent Portuguese needs.
 *
 * The screens are laid out in internal pixels, but text scaled up with the
 * picture would blur: each text is laid out at the window's own size and
 * drawn scaled back, so at 1920 × 1080 its glyphs are rendered three times
 * as large instead of stretched.
 */
#include "menu/menu_interno.h"

#include "lingua/lingua.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <cmath>
#include <cstring>

static const char *const MENU_FONTE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
static const char *const MENU_FONTE_NEGRITO = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

static sf::Font menuFonte, menuFonteNegrito;
static bool menuFonteCarregada = false;

bool menu_carregarFonte(std::string *erro)
{
    if (menuFonteCarregada)
        return true;
    const char *const arquivos[] = {MENU_FONTE, MENU_FONTE_NEGRITO};
    sf::Font *fontes[] = {&menuFonte, &menuFonteNegrito};
    for (int i = 0; i < 2; i++)
        if (!fontes[i]->loadFromFile(arquivos[i])) {
            *erro = lingua_formatar(_("olvo: font not found: %s (install the package fonts-dejavu-core)"), arquivos[i]);
            return false;
        }
    menuFonteCarregada = true;
    return true;
}

const sf::Font *MENU_fonte(bool negrito)
{
    return menuFonteCarregada ? negrito ? &menuFonteNegrito : &menuFonte : nullptr;
}

float MENU_escala(const sf::RenderTarget *alvo)
{
    /* From the view the overlay draws in. */
    const sf::Vector2f vista = alvo->getView().getSize();
    const sf::IntRect area = alvo->getViewport(alvo->getView());
    return vista.y > 0 && area.height > 0 ? (float)area.height / vista.y : 1.f;
}

void MENU_texto(sf::RenderTarget *alvo, const std::string &texto, float x, float y, float tamanho, int alinhar,
                sf::Color cor, bool negrito)
{
    if (!menuFonteCarregada)
        return;
    const float escala = MENU_escala(alvo);
    sf::Text t(sf::String::fromUtf8(texto.begin(), texto.end()), negrito ? menuFonteNegrito : menuFonte,
               (unsigned)std::lround(tamanho * escala));
    t.setFillColor(cor);
    t.setScale(1.f / escala, 1.f / escala);
    const sf::FloatRect b = t.getLocalBounds();
    float ox = 0;
    if (alinhar == MENU_CENTRO)
        ox = b.width / 2 + b.left;
    else if (alinhar == MENU_DIREITA)
        ox = b.width + b.left;
    t.setOrigin(std::round(ox), 0);
    /* Whole window pixels: a glyph between two pixels blurs. */
    t.setPosition(std::round(x * escala) / escala, std::round(y * escala) / escala);
    alvo->draw(t);
}

std::string menu_formatarTempo(uint32_t ms)
{
    char s[32];
    snprintf(s, sizeof s, "%u:%02u.%02u", ms / 60000u, ms / 1000u % 60u, ms % 1000u / 10u);
    return s;
}
