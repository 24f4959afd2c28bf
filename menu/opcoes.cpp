/*
 * opcoes — the options screen, from the title and the pause menu: each row
 * an option and its value, changed by Left and Right (Enter or a click: one
 * step on, wrapping round); the controls; back. The shell applies and keeps
 * every change as it is made, and builds the screen again to show it.
 */
#include "menu/menu_interno.h"

#include "lingua/lingua.h"

/* The screen's texts, in one place. */
static const char *const OPCOES_TITULO = N_("Options");
static const char *const OPCOES_ROTULOS[MENU_OPCOES_QUANTAS] = {
    N_("Music volume"), N_("Effects volume"), N_("Full screen"), N_("Vertical sync"),
    N_("Show the timer"), N_("Show the ghost"), N_("Language"),
};
static const char *const OPCOES_LIGADO = N_("On");
static const char *const OPCOES_DESLIGADO = N_("Off");
static const char *const OPCOES_AUTOMATICO = N_("Automatic");
/* Each language by its own name, whatever the language shown. */
static const char *const OPCOES_PORTUGUES = "Portugu\xC3\xAAs"; /* a language's own name: never translated */
static const char *const OPCOES_INGLES = "English";              /* a language's own name: never translated */
static const char *const OPCOES_TEXTO_CONTROLES = N_("Controls");
static const char *const OPCOES_TEXTO_VOLTAR = N_("Back");

static std::string OPCOES_valor(int opcao, const _opcoes &o)
{
    auto sn = [](bool b) { return std::string(b ? _(OPCOES_LIGADO) : _(OPCOES_DESLIGADO)); };
    switch (opcao) {
    case MENU_OPCAO_MUSICA: return std::to_string(o.volumeMusica) + " %";
    case MENU_OPCAO_EFEITOS: return std::to_string(o.volumeEfeitos) + " %";
    case MENU_OPCAO_TELA_CHEIA: return sn(o.telaCheia);
    case MENU_OPCAO_VSYNC: return sn(o.vsync);
    case MENU_OPCAO_CRONOMETRO: return sn(o.cronometro);
    case MENU_OPCAO_FANTASMA: return sn(o.fantasma);
    default:
        return o.idioma == "pt" ? OPCOES_PORTUGUES : o.idioma == "en" ? OPCOES_INGLES : _(OPCOES_AUTOMATICO);
    }
}

void MENU_opcoes_montar(_menu *m, const _menu_dados &d)
{
    m->titulo = _(OPCOES_TITULO);
    for (int i = 0; i < MENU_OPCOES_QUANTAS; i++)
        m->itens.push_back({MENU_OPCAO, i, _(OPCOES_ROTULOS[i]), OPCOES_valor(i, d.opcoes), false, true});
    m->itens.push_back({MENU_VER_CONTROLES, 0, _(OPCOES_TEXTO_CONTROLES), std::string(), false, true});
    m->itens.push_back({MENU_FECHAR_OPCOES, 0, _(OPCOES_TEXTO_VOLTAR), std::string(), false, true});
    m->voltar = MENU_FECHAR_OPCOES;
    m->escolhido = 0;
}
