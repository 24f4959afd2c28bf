/*
 * concluida — the level-complete screen, over the level whose end zone was
 * reached: the run's time, the best time, "Recorde!" when it was beaten, and
 * one item that goes on to the next level (Enter, Start or a click). Also
 * the whole game's time over the end picture of the last level.
 */
#include "menu/menu_interno.h"

#include "lingua/lingua.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

/* The screen's texts, in one place. */
static const char *const CONCLUIDA_TITULO = N_("Level complete!");
static const char *const CONCLUIDA_TEMPO = N_("Time: %s");
static const char *const CONCLUIDA_MELHOR = N_("Best time: %s");
static const char *const CONCLUIDA_RECORDE = N_("Record!");
static const char *const CONCLUIDA_PROXIMA = N_("Next level");
static const char *const CONCLUIDA_TOTAL = N_("Total time: %s");
static const uint32_t CONCLUIDA_COR_RECORDE = 0xFFD65A; /* the chosen item's yellow */

void MENU_concluida_montar(_menu *m, const _menu_dados &d)
{
    m->titulo = _(CONCLUIDA_TITULO);
    m->linhas = {lingua_formatar(_(CONCLUIDA_TEMPO), menu_formatarTempo(d.tempoMs).c_str()),
                 lingua_formatar(_(CONCLUIDA_MELHOR), menu_formatarTempo(d.melhorMs).c_str())};
    m->cores = {0, 0};
    if (d.recorde)
        m->linhas.push_back(_(CONCLUIDA_RECORDE)), m->cores.push_back(CONCLUIDA_COR_RECORDE);
    if (d.temDiferenca)
        m->linhas.push_back(menu_linhaDaDiferenca(d.diferencaMs)), m->cores.push_back(menu_corDaDiferenca(d.diferencaMs));
    m->itens = {{MENU_PROXIMA, 0, _(CONCLUIDA_PROXIMA), std::string(), false, true}};
    /* Escape has nowhere to go back to: the level is over. */
    m->voltar = MENU_NADA;
    m->escolhido = 0;
}

void menu_desenharTotal(sf::RenderWindow *janela, uint32_t ms)
{
    sf::RectangleShape placa(sf::Vector2f(240, 30));
    placa.setPosition(200, 318);
    placa.setFillColor(sf::Color(0, 0, 0, 150));
    janela->draw(placa);
    MENU_texto(janela, lingua_formatar(_(CONCLUIDA_TOTAL), menu_formatarTempo(ms).c_str()), 320, 322, 18.f, MENU_CENTRO, sf::Color::White, true);
}
