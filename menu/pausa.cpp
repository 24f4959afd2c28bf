/*
 * pausa — the pause menu that Escape opens during play (the game held as by
 * P): go on, restart the level, back to the title, the options, quit.
 * Escape goes on.
 */
#include "menu/menu_interno.h"

#include "lingua/lingua.h"

/* The screen's texts, in one place. */
static const char *const PAUSA_TITULO = N_("Paused");
static const char *const PAUSA_CONTINUAR = N_("Continue");
static const char *const PAUSA_RECOMECAR = N_("Restart the level");
static const char *const PAUSA_PRINCIPAL = N_("Main menu");
static const char *const PAUSA_SAIR = N_("Quit");
static const char *const PAUSA_OPCOES = N_("Options");

void MENU_pausa_montar(_menu *m, const _menu_dados &)
{
    m->titulo = _(PAUSA_TITULO);
    m->itens = {
        {MENU_CONTINUAR, 0, _(PAUSA_CONTINUAR), std::string(), false, true},
        {MENU_RECOMECAR, 0, _(PAUSA_RECOMECAR), std::string(), false, true},
        {MENU_PRINCIPAL, 0, _(PAUSA_PRINCIPAL), std::string(), false, true},
        {MENU_VER_OPCOES, 0, _(PAUSA_OPCOES), std::string(), false, true},
        {MENU_SAIR, 0, _(PAUSA_SAIR), std::string(), false, true},
    };
    m->voltar = MENU_CONTINUAR;
    m->escolhido = 0;
}
