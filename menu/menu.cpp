/*
 * menu — the open screen and its navigation: every device moves one choice.
 *
 * Keys: Up/W and Down/S move, Left/A and Right/D change an option's value,
 * the confirm keys (Enter or Space unless the player chose others) choose,
 * Escape and the back keys go back. The gamepad (the first connected
 * joystick): the stick or the d-pad up and down (across: an option's value),
 * the confirm button (A) or Start choose, the back button (B) goes back. The
 * mouse: the item under the pointer is chosen, a left click chooses it.
 * Items that cannot be chosen are stepped over and never lit. On the
 * controls screen a chosen row waits for the next key or button pressed.
 */
#include "menu/menu.h"
#include "menu/menu_interno.h"

#include <SFML/Graphics/RenderWindow.hpp>

enum { DISPOSITIVO_TECLADO = 0, DISPOSITIVO_MOUSE = 1, DISPOSITIVO_JOYSTICK = 2, JOYSTICKS = 8 };
enum { TECLA_A = 0, TECLA_D = 3, TECLA_S = 18, TECLA_W = 22, TECLA_ESC = 36, TECLA_ESQUERDA = 71,
       TECLA_DIREITA = 72, TECLA_CIMA = 73, TECLA_BAIXO = 74 };
/* The sticks' and the d-pad's axes; up and left are negative (the windowing
   library's convention on Linux). */
enum { EIXO_X = 0, EIXO_Y = 1, EIXO_POV_X = 6, EIXO_POV_Y = 7 };
/* Past 50 % of its travel the stick moves the choice once; it must come
   back inside before it moves it again. */
static const int32_t MENU_LIMIAR_EIXO = 500;

static _menu menuAtual = {MENU_NENHUMA, std::string(), {}, {}, -1, MENU_NADA, {}};
static sf::RenderWindow *menuJanela = nullptr;
static int32_t menuEixo = 0, menuEixoX = 0; /* -1, 0, 1: where the stick was last, up-down and across */
static _opcoes_controles menuControles = opcoes_controlesPadrao();
static int32_t menuPonteiroX = -1, menuPonteiroY = -1; /* window pixels */

void menu_mudarJanela(sf::RenderWindow *janela) { menuJanela = janela; }

int menu_tela(void) { return menuAtual.tela; }
const _menu *menu_atual(void) { return &menuAtual; }

const char *menu_nomeDaTela(int tela)
{
    static const char *const nomes[MENU_TELAS] = {nullptr, "titulo", "fases", "menu", "concluida", "opcoes",
                                                  "controles"};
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
    menuEixoX = 0;
    switch (tela) {
    case MENU_TITULO: MENU_titulo_montar(&menuAtual, dados); break;
    case MENU_FASES: MENU_fases_montar(&menuAtual, dados); break;
    case MENU_PAUSA: MENU_pausa_montar(&menuAtual, dados); break;
    case MENU_CONCLUIDA: MENU_concluida_montar(&menuAtual, dados); break;
    case MENU_OPCOES: MENU_opcoes_montar(&menuAtual, dados); break;
    case MENU_CONTROLES: MENU_controles_montar(&menuAtual, dados); break;
    default: menuAtual.tela = MENU_NENHUMA; return;
    }
    if (menuAtual.escolhido < 0 || menuAtual.escolhido >= (int)menuAtual.itens.size() ||
        !menuAtual.itens[(size_t)menuAtual.escolhido].ativo)
        menuAtual.escolhido = MENU_primeiroAtivo(menuAtual);
}

void menu_refazer(const _menu_dados &dados)
{
    const int escolhido = menuAtual.escolhido;
    menu_abrir(menuAtual.tela, dados);
    if (escolhido >= 0 && escolhido < (int)menuAtual.itens.size() && menuAtual.itens[(size_t)escolhido].ativo)
        menuAtual.escolhido = escolhido;
}

bool menu_escolherAcao(int acao)
{
    for (size_t i = 0; i < menuAtual.itens.size(); i++)
        if (menuAtual.itens[i].acao == acao && menuAtual.itens[i].ativo) {
            menuAtual.escolhido = (int)i;
            return true;
        }
    return false;
}

void menu_mudarControles(const _opcoes_controles &controles) { menuControles = controles; }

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
    /* A control's row waits for its new key here: the screen stays as it is. */
    if (it.acao == MENU_DEFINIR) {
        menuAtual.capturando = menuAtual.escolhido;
        return {MENU_NADA, 0};
    }
    _menu_escolha c = {it.acao, it.fase};
    c.passo = 0; /* an option chosen: one step on, wrapping round */
    return c;
}

/* Left or right on an option's row: its value one step that way. */
static _menu_escolha MENU_ajustar(int passo)
{
    if (menuAtual.escolhido < 0 || menuAtual.itens[(size_t)menuAtual.escolhido].acao != MENU_OPCAO)
        return {MENU_NADA, 0};
    _menu_escolha c = {MENU_OPCAO, menuAtual.itens[(size_t)menuAtual.escolhido].fase};
    c.passo = passo;
    return c;
}

/* Waiting for a control's new key: the first key or gamepad button pressed
   is it, but for the fixed ones: Escape (or Start) gives up waiting. */
static _menu_escolha MENU_capturar(const entrada_evento *e, bool teclado, bool controle)
{
    const _menu_escolha nada = {MENU_NADA, 0};
    if (e->tipo != ENTRADA_PRESSIONAR || !(teclado || controle))
        return nada;
    if ((teclado && e->elemento == TECLA_ESC) || (controle && opcoes_botaoFixo(e->elemento))) {
        menuAtual.capturando = -1;
        return nada;
    }
    if (teclado && opcoes_teclaFixa(e->elemento))
        return nada;
    _menu_escolha c = {MENU_DEFINIR, menuAtual.itens[(size_t)menuAtual.capturando].fase};
    c.elemento = e->elemento;
    c.botao = controle;
    menuAtual.capturando = -1;
    return c;
}

static bool MENU_tem(const int32_t *teclas, int32_t elemento)
{
    return elemento >= 0 && (teclas[0] == elemento || teclas[1] == elemento);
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
    if (menuAtual.capturando >= 0)
        return MENU_capturar(e, teclado, controle);
    const _opcoes_controles &k = menuControles;
    switch (e->tipo) {
    case ENTRADA_PRESSIONAR:
        /* The player's bindings first: a key bound to confirm chooses even where it would move. */
        if ((teclado && (MENU_tem(k.teclas[OPCOES_CONFIRMAR], e->elemento))) ||
            (controle && (e->elemento == k.botoes[OPCOES_CONFIRMAR] || opcoes_botaoFixo(e->elemento))))
            return MENU_escolher();
        else if ((teclado && (e->elemento == TECLA_ESC || MENU_tem(k.teclas[OPCOES_VOLTAR], e->elemento))) ||
                 (controle && e->elemento == k.botoes[OPCOES_VOLTAR] && e->elemento >= 0))
            return {menuAtual.voltar, 0};
        else if (teclado && (e->elemento == TECLA_CIMA || e->elemento == TECLA_W))
            MENU_mover(-1);
        else if (teclado && (e->elemento == TECLA_BAIXO || e->elemento == TECLA_S))
            MENU_mover(1);
        else if (teclado && (e->elemento == TECLA_ESQUERDA || e->elemento == TECLA_A))
            return MENU_ajustar(-1);
        else if (teclado && (e->elemento == TECLA_DIREITA || e->elemento == TECLA_D))
            return MENU_ajustar(1);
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
        const bool y = e->elemento == EIXO_Y || e->elemento == EIXO_POV_Y;
        if (!controle || (!y && e->elemento != EIXO_X && e->elemento != EIXO_POV_X))
            return nada;
        const int32_t v = e->x;
        const int32_t d = v < -MENU_LIMIAR_EIXO ? -1 : v > MENU_LIMIAR_EIXO ? 1 : 0;
        int32_t &antes = y ? menuEixo : menuEixoX;
        const bool novo = d && d != antes;
        antes = d;
        if (novo && y)
            MENU_mover(d);
        else if (novo)
            return MENU_ajustar(d);
        return nada;
    }
    default:
        return nada;
    }
}
