/*
 * titulo — the title menu, over the dimmed first room of level 1: play the
 * first level not yet finished (level 1 when all are), the level list, the
 * options, quit.
 */
#include "menu/menu_interno.h"

#include "lingua/lingua.h"

/* The screen's texts, in one place. */
static const char *const TITULO_NOME = "Olvo"; /* a name: the same in every language */
static const char *const TITULO_JOGAR = N_("Play");
static const char *const TITULO_FASES = N_("Levels");
static const char *const TITULO_SAIR = N_("Quit");
static const char *const TITULO_OPCOES = N_("Options");

void MENU_titulo_montar(_menu *m, const _menu_dados &d)
{
    int jogar = 1;
    for (size_t i = 0; i < d.fases.size(); i++)
        if (!d.fases[i].terminada) {
            jogar = (int)i + 1;
            break;
        }
    m->titulo = TITULO_NOME;
    m->itens = {
        {MENU_JOGAR, jogar, _(TITULO_JOGAR), std::string(), false, true},
        {MENU_VER_FASES, 0, _(TITULO_FASES), std::string(), false, true},
        {MENU_VER_OPCOES, 0, _(TITULO_OPCOES), std::string(), false, true},
        {MENU_SAIR, 0, _(TITULO_SAIR), std::string(), false, true},
    };
    /* Escape on the title goes nowhere: quitting is an item of its own. */
    m->voltar = MENU_NADA;
    m->escolhido = 0;
}
