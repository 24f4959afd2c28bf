/*
 * controles — the controls screen: each action with its keys and its
 * gamepad button. Choosing a row waits for the next key or button pressed
 * (menu.cpp), which the shell gives the action; Escape gives up waiting.
 * Escape, F11 and Start are fixed and said so at the foot.
 */
#include "menu/menu_interno.h"

#include "lingua/lingua.h"

/* The screen's texts, in one place. */
static const char *const CONTROLES_TITULO = N_("Controls");
static const char *const CONTROLES_ACOES[OPCOES_ACOES] = {
    N_("Walk left"), N_("Walk right"), N_("Jump"), N_("Pause"), N_("Confirm (menus)"), N_("Back (menus)"),
};
static const char *const CONTROLES_CABECALHO = N_("Choose an action, then press its new key or button");
static const char *const CONTROLES_ESPERANDO = N_("Press a key or a button (Escape: cancel)");
static const char *const CONTROLES_FIXAS = N_("Escape, F11 and Start do not change");
static const char *const CONTROLES_PADRAO = N_("Restore the defaults");
static const char *const CONTROLES_VOLTAR = N_("Back");
static const char *const CONTROLES_NENHUMA = "\xE2\x80\x94"; /* an em dash */

/* Keys whose name says more in the player's language; the rest by the windowing library's name. */
static const struct {
    int32_t tecla;
    const char *nome;
} controlesNomes[] = {
    {57, N_("Space")}, {58, N_("Enter")}, {59, N_("Backspace")}, {71, N_("Left")},
    {72, N_("Right")}, {73, N_("Up")},    {74, N_("Down")},      {60, N_("Tab")},
};
/* The common gamepad layout of the windowing library on Linux. */
static const char *const controlesBotoes[] = {"A", "B", "X", "Y", "LB", "RB", "Back", "Start"};

std::string menu_nomeDaTecla(int32_t tecla)
{
    for (const auto &n : controlesNomes)
        if (n.tecla == tecla)
            return _(n.nome);
    const char *nome = opcoes_nomeDaTecla(tecla);
    return nome ? nome : CONTROLES_NENHUMA;
}

std::string menu_nomeDoBotao(int32_t botao)
{
    if (botao < 0)
        return CONTROLES_NENHUMA;
    if (botao < (int32_t)(sizeof controlesBotoes / sizeof controlesBotoes[0]))
        return controlesBotoes[botao];
    return lingua_formatar(_("Button %d"), (int)botao);
}

void MENU_controles_montar(_menu *m, const _menu_dados &d)
{
    m->titulo = _(CONTROLES_TITULO);
    m->linhas = {_(CONTROLES_CABECALHO)};
    const _opcoes_controles &c = d.opcoes.controles;
    for (int a = 0; a < OPCOES_ACOES; a++) {
        std::string teclas = menu_nomeDaTecla(c.teclas[a][0]);
        if (c.teclas[a][1] >= 0)
            teclas += ", " + menu_nomeDaTecla(c.teclas[a][1]);
        m->itens.push_back({MENU_DEFINIR, a, _(CONTROLES_ACOES[a]), menu_nomeDoBotao(c.botoes[a]), false, true});
        m->itens.back().detalhe2 = teclas;
    }
    m->itens.push_back({MENU_PADRAO, 0, _(CONTROLES_PADRAO), std::string(), false, true});
    m->itens.push_back({MENU_VER_OPCOES, 0, _(CONTROLES_VOLTAR), std::string(), false, true});
    m->voltar = MENU_VER_OPCOES;
    m->escolhido = 0;
}

const char *MENU_controles_esperando(void) { return _(CONTROLES_ESPERANDO); }
const char *MENU_controles_fixas(void) { return _(CONTROLES_FIXAS); }
