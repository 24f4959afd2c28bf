/*
 * controles — the bindings of the actions and the one rule that changes
 * them: within a group (play, menus) a key or a button belongs to one action
 * at most, so giving an action one that another has swaps the two.
 */
#include "opcoes/opcoes.h"

enum { TECLA_A = 0, TECLA_D = 3, TECLA_P = 15, TECLA_ESC = 36, TECLA_ESPACO = 57, TECLA_ENTER = 58,
       TECLA_ESQUERDA = 71, TECLA_DIREITA = 72, TECLA_F11 = 95 };
enum { BOTAO_A = 0, BOTAO_B = 1, BOTAO_BACK = 6, BOTAO_START = 7 };

_opcoes_controles opcoes_controlesPadrao(void)
{
    /* What the game always answered to: every recording made before bindings
       existed replays with these. Back has no key of its own: Escape is it. */
    return _opcoes_controles{
        {{TECLA_ESQUERDA, TECLA_A}, {TECLA_DIREITA, TECLA_D}, {TECLA_ESPACO, OPCOES_NENHUMA},
         {TECLA_P, OPCOES_NENHUMA}, {TECLA_ENTER, TECLA_ESPACO}, {OPCOES_NENHUMA, OPCOES_NENHUMA}},
        {OPCOES_NENHUMA, OPCOES_NENHUMA, BOTAO_A, BOTAO_BACK, BOTAO_A, BOTAO_B},
    };
}

bool opcoes_controlesIguais(const _opcoes_controles &a, const _opcoes_controles &b)
{
    for (int i = 0; i < OPCOES_ACOES; i++) {
        if (a.botoes[i] != b.botoes[i])
            return false;
        for (int k = 0; k < OPCOES_TECLAS; k++)
            if (a.teclas[i][k] != b.teclas[i][k])
                return false;
    }
    return true;
}

bool opcoes_teclaFixa(int32_t tecla) { return tecla == TECLA_ESC || tecla == TECLA_F11; }
bool opcoes_botaoFixo(int32_t botao) { return botao == BOTAO_START; }

static bool OPCOES_mesmoGrupo(int a, int b) { return (a < OPCOES_CONFIRMAR) == (b < OPCOES_CONFIRMAR); }

/* The new key becomes the action's only one; the action of the group that
   had it takes the action's old first key in its place (or loses it). */
bool opcoes_definirTecla(_opcoes_controles *c, int acao, int32_t tecla)
{
    if (acao < 0 || acao >= OPCOES_ACOES || tecla < 0 || tecla > OPCOES_TECLA_MAXIMA || opcoes_teclaFixa(tecla))
        return false;
    const int32_t antiga = c->teclas[acao][0];
    for (int outra = 0; outra < OPCOES_ACOES; outra++) {
        if (outra == acao || !OPCOES_mesmoGrupo(outra, acao))
            continue;
        int32_t *t = c->teclas[outra];
        for (int k = 0; k < OPCOES_TECLAS; k++)
            if (t[k] == tecla)
                t[k] = antiga == tecla ? OPCOES_NENHUMA : antiga;
        if (t[0] == OPCOES_NENHUMA) /* the first slot stays the one in use */
            t[0] = t[1], t[1] = OPCOES_NENHUMA;
        if (t[0] == t[1] && t[1] != OPCOES_NENHUMA)
            t[1] = OPCOES_NENHUMA;
    }
    c->teclas[acao][0] = tecla;
    c->teclas[acao][1] = OPCOES_NENHUMA;
    return true;
}

bool opcoes_definirBotao(_opcoes_controles *c, int acao, int32_t botao)
{
    if (acao < 0 || acao >= OPCOES_ACOES || botao < 0 || botao > OPCOES_BOTAO_MAXIMO || opcoes_botaoFixo(botao))
        return false;
    const int32_t antigo = c->botoes[acao];
    for (int outra = 0; outra < OPCOES_ACOES; outra++)
        if (outra != acao && OPCOES_mesmoGrupo(outra, acao) && c->botoes[outra] == botao)
            c->botoes[outra] = antigo;
    c->botoes[acao] = botao;
    return true;
}
