/*
 * fantasma — the ghost on the screens: its time beside the timer while it
 * races, and the run against it when the level is over (a line of the
 * level-complete screen, or under the total over the end picture).
 */
#include "menu/menu_interno.h"

#include "lingua/lingua.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <cstdio>

/* The screen's texts, in one place. */
static const char *const FANTASMA_ROTULO = N_("Ghost %s");
static const char *const FANTASMA_CONTRA = N_("Against the ghost: %s");

/* The ghost's own bluish tint (content/fantasma.cpp), lightened to read on a dark plate. */
static const sf::Color FANTASMA_COR(150, 215, 255);
static const uint32_t FANTASMA_MAIS_RAPIDO = 0x5AE05A, FANTASMA_MAIS_LENTO = 0xFF6464, FANTASMA_EMPATE = 0xF0F0F0;
/* Left of the timer's plate (desenho.cpp: 86 wide, 6 from the right edge). */
static const float FANTASMA_X = 640.f - 92.f - 6.f - 156.f, FANTASMA_LARGURA = 156.f;

std::string menu_formatarDiferenca(int64_t ms)
{
    const uint64_t a = (uint64_t)(ms < 0 ? -ms : ms);
    char s[48];
    snprintf(s, sizeof s, "%s%llu,%02llu s", a < 10 ? "" : ms < 0 ? "-" : "+", (unsigned long long)(a / 1000),
             (unsigned long long)(a % 1000 / 10));
    return s;
}

uint32_t menu_corDaDiferenca(int64_t ms)
{
    return ms <= -10 ? FANTASMA_MAIS_RAPIDO : ms >= 10 ? FANTASMA_MAIS_LENTO : FANTASMA_EMPATE;
}

std::string menu_linhaDaDiferenca(int64_t ms)
{
    return lingua_formatar(_(FANTASMA_CONTRA), menu_formatarDiferenca(ms).c_str());
}

void menu_desenharTempoDoFantasma(sf::RenderWindow *janela, uint32_t ms)
{
    MENU_placa(janela, FANTASMA_X, 6, FANTASMA_LARGURA, 22);
    MENU_texto(janela, lingua_formatar(_(FANTASMA_ROTULO), menu_formatarTempo(ms).c_str()), FANTASMA_X + FANTASMA_LARGURA - 10, 8, 15.f,
               MENU_DIREITA, FANTASMA_COR);
}

void menu_desenharDiferenca(sf::RenderWindow *janela, int64_t ms)
{
    const uint32_t c = menu_corDaDiferenca(ms);
    MENU_placa(janela, 200, 290, 240, 26);
    MENU_texto(janela, menu_linhaDaDiferenca(ms), 320, 293, 16.f, MENU_CENTRO,
               sf::Color((sf::Uint8)(c >> 16), (sf::Uint8)(c >> 8), (sf::Uint8)c), true);
}
