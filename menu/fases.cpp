/*
 * fases — the level list: every level with its name, a mark when finished
 * and its best time. The levels after the first unfinished one are shown
 * but cannot be chosen; Escape goes back to the title.
 */
#include "menu/menu_interno.h"

#include "lingua/lingua.h"

/* The screen's texts, in one place. */
static const char *const FASES_TITULO = N_("Levels");
static const char *const FASES_SEM_TEMPO = "\xE2\x80\x94"; /* an em dash: no best time yet */

void MENU_fases_montar(_menu *m, const _menu_dados &d)
{
    m->titulo = _(FASES_TITULO);
    bool aberta = true; /* every level up to and including the first unfinished one */
    int primeiraNaoTerminada = -1;
    for (size_t i = 0; i < d.fases.size(); i++) {
        const _menu_fase &f = d.fases[i];
        m->itens.push_back({MENU_JOGAR, (int)i + 1, std::to_string(i + 1) + ". " + f.nome,
                            f.melhorMs ? menu_formatarTempo(f.melhorMs) : FASES_SEM_TEMPO, f.terminada, aberta});
        if (!f.terminada && aberta) {
            aberta = false;
            primeiraNaoTerminada = (int)i;
        }
    }
    m->voltar = MENU_VOLTAR_TITULO;
    m->escolhido = primeiraNaoTerminada >= 0 ? primeiraNaoTerminada : 0;
}
