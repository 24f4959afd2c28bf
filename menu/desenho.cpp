/*
 * desenho — drawing an open screen: the scene dimmed, the title, the lines
 * under it, and one row per item; the chosen row is plainly marked (a light
 * bar, a pointer and bold yellow text), rows that cannot be chosen are grey.
 * Also the timer over play and the total over the end picture.
 */
#include "menu/menu_interno.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

/* Internal pixels of the 640 × 360 screen. */
static const float MENU_LARGURA = 640.f, MENU_ALTURA = 360.f;
static const float MENU_LINHA = 26.f;        /* a row's height */
static const float MENU_LINHA_OPCOES = 24.f; /* the options' screens have more rows */
static const float MENU_LARGURA_ITEM = 300.f, MENU_LARGURA_LISTA = 460.f;
static const sf::Uint8 MENU_ESCURO = 170;    /* the scene still shows through */
static const sf::Color MENU_COR_ESCOLHIDO(255, 214, 90), MENU_COR_ITEM(240, 240, 240),
    MENU_COR_INATIVO(130, 130, 130), MENU_COR_BARRA(255, 255, 255, 40);

// Gives the top of the first item row. The title screen puts it at a fixed 150. Other screens put
// it under the text lines, which start at 92 and step 22 each, with a 14-pixel gap when there are
// any. For example, three lines give 96 + 66 + 14 = 176.
static float MENU_y0(const _menu &m)
{
    if (m.tela == MENU_TITULO)
        return 150.f;
    return 96.f + 22.f * (float)m.linhas.size() + (m.linhas.empty() ? 0.f : 14.f);
}

/* Screens drawn as a list: the label at the left, details at the right. */
static bool MENU_lista(const _menu &m)
{
    return m.tela == MENU_FASES || m.tela == MENU_OPCOES || m.tela == MENU_CONTROLES;
}

// The same rectangle is used for drawing and for the pointer's hit test in menu.cpp, so the rows
// drawn and the rows clicked stay in step. For example, item 2 of the options screen is 460 wide
// at x 90 and y0 + 48.
sf::FloatRect MENU_retanguloDoItem(const _menu &m, int i)
{
    const float w = MENU_lista(m) ? MENU_LARGURA_LISTA : MENU_LARGURA_ITEM;
    const float h = m.tela == MENU_OPCOES || m.tela == MENU_CONTROLES ? MENU_LINHA_OPCOES : MENU_LINHA;
    return sf::FloatRect((MENU_LARGURA - w) / 2, MENU_y0(m) + h * (float)i, w, h);
}

void menu_desenhar(sf::RenderWindow *janela)
{
    const _menu &m = *menu_atual();
    // With no screen open, nothing is drawn, not even the dimming.
    if (m.tela == MENU_NENHUMA)
        return;
    sf::RectangleShape fundo(sf::Vector2f(MENU_LARGURA, MENU_ALTURA));
    fundo.setFillColor(sf::Color(0, 0, 0, MENU_ESCURO));
    janela->draw(fundo);

    const bool titulo = m.tela == MENU_TITULO;
    MENU_texto(janela, m.titulo, MENU_LARGURA / 2, titulo ? 44.f : 36.f, titulo ? 52.f : 28.f, MENU_CENTRO,
               sf::Color::White, true);
    for (size_t l = 0; l < m.linhas.size(); l++) {
        // A line with no colour, or colour 0, uses the plain item colour. Other colours are packed
        // as 0xRRGGBB and drawn bold.
        const uint32_t c = l < m.cores.size() ? m.cores[l] : 0;
        MENU_texto(janela, m.linhas[l], MENU_LARGURA / 2, 92.f + 22.f * (float)l, 16.f, MENU_CENTRO,
                   c ? sf::Color((sf::Uint8)(c >> 16), (sf::Uint8)(c >> 8), (sf::Uint8)c) : MENU_COR_ITEM, c != 0);
    }

    const bool lista = MENU_lista(m);
    for (size_t i = 0; i < m.itens.size(); i++) {
        const _menu_item &it = m.itens[i];
        const sf::FloatRect r = MENU_retanguloDoItem(m, (int)i);
        const bool escolhido = (int)i == m.escolhido;
        if (escolhido) {
            // The bar is two pixels shorter than the row and starts one pixel down, so a gap stays
            // between rows.
            sf::RectangleShape barra(sf::Vector2f(r.width, r.height - 2));
            barra.setPosition(r.left, r.top + 1);
            barra.setFillColor(MENU_COR_BARRA);
            janela->draw(barra);
            MENU_texto(janela, "\xE2\x96\xB6", r.left + 8, r.top + 6, 13.f, MENU_ESQUERDA, MENU_COR_ESCOLHIDO);
        }
        // Grey for a row that cannot be chosen takes precedence over the chosen yellow.
        const sf::Color cor = !it.ativo ? MENU_COR_INATIVO : escolhido ? MENU_COR_ESCOLHIDO : MENU_COR_ITEM;
        if (lista) {
            if (it.marcado)
                MENU_texto(janela, "\xE2\x9C\x93", r.left + 28, r.top + 4, 16.f, MENU_ESQUERDA, cor, true);
            // The level list shifts its labels to 50 to leave room for the check mark at 28; the
            // other lists start at 30.
            MENU_texto(janela, it.rotulo, r.left + (m.tela == MENU_FASES ? 50 : 30), r.top + 4, 16.f, MENU_ESQUERDA,
                       cor, escolhido);
            // A row waiting for its new key shows only a "?" at the right. The continue skips both
            // of its details.
            if ((int)i == m.capturando) {
                MENU_texto(janela, "?", r.left + r.width - 10, r.top + 4, 16.f, MENU_DIREITA, MENU_COR_ESCOLHIDO, true);
                continue;
            }
            // The second detail (keys, on the controls screen) sits in a fixed column at 230. The
            // first detail is right-aligned 10 pixels inside the row's end.
            MENU_texto(janela, it.detalhe2, r.left + 230, r.top + 4, 16.f, MENU_ESQUERDA, cor);
            MENU_texto(janela, it.detalhe, r.left + r.width - 10, r.top + 4, 16.f, MENU_DIREITA, cor);
        } else {
            MENU_texto(janela, it.rotulo, r.left + r.width / 2, r.top + 3, 18.f, MENU_CENTRO, cor, escolhido);
        }
    }
    if (m.tela == MENU_CONTROLES) {
        const bool esperando = m.capturando >= 0;
        // While waiting for a key, the foot shows the prompt in yellow, larger and bold; otherwise
        // it shows the fixed-keys note, small and grey.
        MENU_texto(janela, esperando ? MENU_controles_esperando() : MENU_controles_fixas(), MENU_LARGURA / 2, 334.f,
                   esperando ? 15.f : 13.f, MENU_CENTRO, esperando ? MENU_COR_ESCOLHIDO : MENU_COR_INATIVO, esperando);
    }
}

void MENU_placa(sf::RenderWindow *janela, float x, float y, float w, float h)
{
    sf::RectangleShape placa(sf::Vector2f(w, h));
    placa.setPosition(x, y);
    // Alpha 140 lets the scene show through under the timer's and the ghost's plates.
    placa.setFillColor(sf::Color(0, 0, 0, 140));
    janela->draw(placa);
}

void menu_desenharCronometro(sf::RenderWindow *janela, uint32_t ms)
{
    // The plate spans x 548 to 634; the text's right edge at 628 keeps 6 pixels inside it.
    // fantasma.cpp places its plate from these numbers.
    MENU_placa(janela, MENU_LARGURA - 92, 6, 86, 22);
    MENU_texto(janela, menu_formatarTempo(ms), MENU_LARGURA - 12, 8, 15.f, MENU_DIREITA, sf::Color::White);
}
