/*
 * menu — the open screen and its navigation: every device moves one choice.
 *
 * Keys: Up/W and Down/S move, Enter or Space choose, Escape goes back. The
 * gamepad (the first connected joystick): the stick or the d-pad up and
 * down, A or Start choose, B goes back. The mouse: the item under the
 * pointer is chosen, a left click chooses it. Items that cannot be chosen are
 * stepped over and never lit.
 */
#include "menu/menu.h"
#include "menu/menu_interno.h"

#include <SFML/Graphics/RenderWindow.hpp>

enum { DISPOSITIVO_TECLADO = 0, DISPOSITIVO_MOUSE = 1, DISPOSITIVO_JOYSTICK = 2, JOYSTICKS = 8 };
enum { TECLA_S = 18, TECLA_W = 22, TECLA_ESC = 36, TECLA_ESPACO = 57, TECLA_ENTER = 58, TECLA_CIMA = 73,
       TECLA_BAIXO = 74 };
enum { BOTAO_A = 0, BOTAO_B = 1, BOTAO_START = 7 };
/* The stick's Y and the d-pad's; up is negative on both (the windowing
   library's convention on Linux). */
enum { EIXO_Y = 1, EIXO_POV_Y = 7 };
/* Past 50 % of its travel the stick moves the choice once; it must come
   back inside before it moves it again. */
static const int32_t MENU_LIMIAR_EIXO = 500;

static _menu menuAtual = {MENU_NENHUMA, std::string(), {}, {}, -1, MENU_NADA, {}};
static sf::RenderWindow *menuJanela = nullptr;
static int32_t menuEixo = 0; /* -1, 0, 1: where the stick was last */
static int32_t menuPonteiroX = -1, menuPonteiroY = -1; /* window pixels */

void menu_mudarJanela(sf::RenderWindow *janela) { menuJanela = janela; }

int menu_tela(void) { return menuAtual.tela; }
const _menu *menu_atual(void) { return &menuAtual; }

const char *menu_nomeDaTela(int tela)
{
    static const char *const nomes[MENU_TELAS] = {nullptr, "titulo", "fases", "menu", "concluida"};
    return tela > MENU_NENHUMA && tela < MENU_TELAS ? nomes[tela] : nullptr;
}

static int MENU_primeiroAtivo(const _menu &m)
{
    for (size_t i = 0; i < m.itens.size(); i++)
        if (m.itens[i].ativo)
            return (int)i;
    return -1;
}

void menu_abrir(int tela, const _menu_dados &dados)
{
    menuAtual = _menu{tela, std::string(), {}, {}, -1, MENU_NADA, {}};
    menuEixo = 0;
    switch (tela) {
    case MENU_TITULO: MENU_titulo_montar(&menuAtual, dados); break;
    case MENU_FASES: MENU_fases_montar(&menuAtual, dados); break;
    case MENU_PAUSA: MENU_pausa_montar(&menuAtual, dados); break;
    case MENU_CONCLUIDA: MENU_concluida_montar(&menuAtual, dados); break;
    default: menuAtual.tela = MENU_NENHUMA; return;
    }
    if (menuAtual.escolhido < 0 || menuAtual.escolhido >= (int)menuAtual.itens.size() ||
        !menuAtual.itens[(size_t)menuAtual.escolhido].ativo)
        menuAtual.escolhido = MENU_primeiroAtivo(menuAtual);
}

/* The next item that can be chosen in direction d, wrapping around. */
static void MENU_mover(int d)
{
    const int n = (int)menuAtual.itens.size();
    if (menuAtual.escolhido < 0 || n == 0)
        return;
    for (int passo = 1; passo <= n; passo++) {
        const int i = ((menuAtual.escolhido + d * passo) % n + n) % n;
        if (menuAtual.itens[(size_t)i].ativo) {
            menuAtual.escolhido = i;
            return;
        }
    }
}

static _menu_escolha MENU_escolher(void)
{
    if (menuAtual.escolhido < 0)
        return {MENU_NADA, 0};
    const _menu_item &it = menuAtual.itens[(size_t)menuAtual.escolhido];
    return {it.acao, it.fase};
}

/* The first connected joystick: the gamepad (as in play). */
static uint32_t MENU_controle(void)
{
    for (uint32_t j = 0; j < JOYSTICKS; j++)
        if (entrada_pegarDispositivoConectado(DISPOSITIVO_JOYSTICK + j) == 'S')
            return DISPOSITIVO_JOYSTICK + j;
    return 0;
}

/* The item under the pointer, -1 for none. */
static int MENU_itemNoPonteiro(void)
{
    if (!menuJanela || menuPonteiroX < 0)
        return -1;
    const sf::Vector2f p = menuJanela->mapPixelToCoords(sf::Vector2i(menuPonteiroX, menuPonteiroY));
    for (size_t i = 0; i < menuAtual.itens.size(); i++)
        if (MENU_retanguloDoItem(menuAtual, (int)i).contains(p))
            return (int)i;
    return -1;
}

static void MENU_apontar(int32_t x, int32_t y)
{
    menuPonteiroX = x;
    menuPonteiroY = y;
    const int i = MENU_itemNoPonteiro();
    if (i >= 0 && menuAtual.itens[(size_t)i].ativo)
        menuAtual.escolhido = i;
}

_menu_escolha menu_evento(const entrada_evento *e)
{
    const _menu_escolha nada = {MENU_NADA, 0};
    if (menuAtual.tela == MENU_NENHUMA)
        return nada;
    const bool teclado = e->dispositivo == DISPOSITIVO_TECLADO;
    const bool controle = e->dispositivo >= DISPOSITIVO_JOYSTICK && e->dispositivo == MENU_controle();
    switch (e->tipo) {
    case ENTRADA_PRESSIONAR:
        if (teclado && (e->elemento == TECLA_CIMA || e->elemento == TECLA_W))
            MENU_mover(-1);
        else if (teclado && (e->elemento == TECLA_BAIXO || e->elemento == TECLA_S))
            MENU_mover(1);
        else if ((teclado && (e->elemento == TECLA_ENTER || e->elemento == TECLA_ESPACO)) ||
                 (controle && (e->elemento == BOTAO_A || e->elemento == BOTAO_START)))
            return MENU_escolher();
        else if ((teclado && e->elemento == TECLA_ESC) || (controle && e->elemento == BOTAO_B))
            return {menuAtual.voltar, 0};
        else if (e->dispositivo == DISPOSITIVO_MOUSE && e->elemento == 0) {
            /* A click chooses only what is under the pointer. */
            const int i = MENU_itemNoPonteiro();
            if (i >= 0 && menuAtual.itens[(size_t)i].ativo) {
                menuAtual.escolhido = i;
                return MENU_escolher();
            }
        }
        return nada;
    case ENTRADA_MOVER:
    case ENTRADA_PONTEIRO:
        MENU_apontar(e->x, e->y);
        return nada;
    case ENTRADA_EIXO: {
        if (!controle || (e->elemento != EIXO_Y && e->elemento != EIXO_POV_Y))
            return nada;
        const int32_t v = e->x;
        const int32_t d = v < -MENU_LIMIAR_EIXO ? -1 : v > MENU_LIMIAR_EIXO ? 1 : 0;
        if (d && d != menuEixo)
            MENU_mover(d);
        menuEixo = d;
        return nada;
    }
    default:
        return nada;
    }
}
