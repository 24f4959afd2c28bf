/*
 * opcoes — the options in the running game (see opcoes.h).
 */
#include "jogo/opcoes.h"

#include "content/conteudo.h"
#include "lingua/lingua.h"
#include "menu/menu.h"
#include "perfil/perfil.h"
#include "video/video.h"

#include <cstdio>

namespace {
// The one instance, jogoOpcoes, holds the player's options and decides whether this run writes
// them and which window settings a switch has fixed.
struct _jogo_opcoes {
    _opcoes opcoes = opcoes_padrao();
    // Set by jogo_opcoes_usarGravacao. It is read only when jogo_opcoes_carregar runs.
    const _jogo_gravacao *gravacao = nullptr;
    bool salvar = false;      /* a live game, or a replay under -perfil */
    bool telaCheiaFixa = false, vsyncFixo = false; /* a switch decided it for this run */
    bool janelaCheia = false; /* the window's style last seen */
};
_jogo_opcoes jogoOpcoes;

const int32_t JOGO_PASSO_VOLUME = 10;
} // namespace

const _opcoes &jogo_opcoes(void) { return jogoOpcoes.opcoes; }

void jogo_opcoes_usarGravacao(const _jogo_gravacao *g) { jogoOpcoes.gravacao = g; }

const char *jogo_opcoes_idiomaInicial(const _jogo_argumentos *a)
{
    if (a->idioma)
        return a->idioma;
    if (a->reproduzir && !a->perfil)
        return "auto";
    // Static, because the returned pointer points into its string and must stay valid after the
    // call.
    static _opcoes lidas;
    perfil_usarPasta(a->perfil);
    opcoes_carregar(&lidas);
    return lidas.idioma.c_str();
}

void jogo_opcoes_carregar(_jogo_argumentos *a)
{
    const _jogo_gravacao *g = jogoOpcoes.gravacao;
    jogoOpcoes.opcoes = opcoes_padrao();
    // A live game saves. A replay saves only when -perfil is given.
    jogoOpcoes.salvar = !g || a->perfil;
    perfil_usarPasta(a->perfil);
    if (jogoOpcoes.salvar) {
        bool travado = false;
        // When opcoes_carregar reports travado, salvar turns false, so this run writes no options.
        for (const std::string &aviso : opcoes_carregar(&jogoOpcoes.opcoes, true, &travado))
            fprintf(stderr, "%s\n", aviso.c_str());
        jogoOpcoes.salvar = !travado;
    }
    /* The keys a recording holds mean what they meant when it was made. */
    if (g)
        jogoOpcoes.opcoes.controles = g->controles;
    // -idioma wins over the file's language at start-up. A later choice in the menu still
    // overrides it.
    lingua_iniciar(a->idioma ? a->idioma : jogoOpcoes.opcoes.idioma.c_str());
    // Only a forcing switch counts as fixed: full screen 'S' or vsync 'N'. Otherwise the file's
    // value is written back into *a for the window.
    jogoOpcoes.telaCheiaFixa = a->telaCheia == 'S';
    jogoOpcoes.vsyncFixo = a->vsync == 'N';
    if (!jogoOpcoes.telaCheiaFixa)
        a->telaCheia = jogoOpcoes.opcoes.telaCheia ? 'S' : 'N';
    if (!jogoOpcoes.vsyncFixo)
        a->vsync = jogoOpcoes.opcoes.vsync ? 'S' : 'N';
    // Starts as the style the window will open with, so jogo_opcoes_seguirJanela reacts only to
    // later changes.
    jogoOpcoes.janelaCheia = a->telaCheia == 'S';
}

static void JOGO_opcoes_aplicarControles(void)
{
    const _opcoes_controles &c = jogoOpcoes.opcoes.controles;
    static_assert((int)CONTEUDO_ATALHO_CONFIRMAR == (int)OPCOES_CONFIRMAR && (int)CONTEUDO_ATALHOS == (int)OPCOES_VOLTAR,
                  "the content's actions of play are the options' first ones, in their order");
    // Each of the first CONTEUDO_ATALHOS actions gets its two keys and one button.
    for (int i = 0; i < CONTEUDO_ATALHOS; i++)
        conteudo_controles_mudar(i, c.teclas[i][0], c.teclas[i][1], c.botoes[i]);
    menu_mudarControles(c);
}

void jogo_opcoes_aplicar(void)
{
    conteudo_som_mudarVolumes(jogoOpcoes.opcoes.volumeMusica, jogoOpcoes.opcoes.volumeEfeitos);
    conteudo_fantasma_ligar(jogoOpcoes.opcoes.fantasma);
    JOGO_opcoes_aplicarControles();
}

static void JOGO_opcoes_guardar(void)
{
    if (!jogoOpcoes.salvar)
        return;
    const std::string erro = opcoes_gravar(jogoOpcoes.opcoes);
    if (!erro.empty())
        fprintf(stderr, "%s\n", lingua_formatar(_("%s; options not saved"), erro.c_str()).c_str());
}

void jogo_opcoes_seguirJanela(void)
{
    const bool cheia = video_pegarTelaCheia() == 'S';
    if (cheia == jogoOpcoes.janelaCheia)
        return;
    jogoOpcoes.janelaCheia = cheia;
    /* The player's F11 is a choice as the screen's is: kept, and -telacheia no longer holds the window. */
    jogoOpcoes.telaCheiaFixa = false;
    // Any F11 change unfixes the switch. Only a style that differs from the option is written.
    if (cheia == jogoOpcoes.opcoes.telaCheia)
        return;
    jogoOpcoes.opcoes.telaCheia = cheia;
    JOGO_opcoes_guardar();
}

/* A volume one step of 10 on (a hand-edited 45 goes to 50 or 40); chosen, past 100 back to 0. */
static int32_t JOGO_opcoes_volume(int32_t v, int passo)
{
    // A chosen volume cycles: 45 goes to 50, 95 to 100, and 100 or more back to 0.
    if (passo == 0)
        return v >= 100 ? 0 : (v / JOGO_PASSO_VOLUME + 1) * JOGO_PASSO_VOLUME;
    // Up: 45 or 40 goes to 50. Down: 45 or 50 goes to 40. The result is then clamped to 0..100.
    const int32_t n = passo > 0 ? (v / JOGO_PASSO_VOLUME + 1) * JOGO_PASSO_VOLUME
                                : ((v + JOGO_PASSO_VOLUME - 1) / JOGO_PASSO_VOLUME - 1) * JOGO_PASSO_VOLUME;
    return n < 0 ? 0 : n > 100 ? 100 : n;
}

void jogo_opcoes_mudar(int opcao, int passo)
{
    _opcoes &o = jogoOpcoes.opcoes;
    switch (opcao) {
    case MENU_OPCAO_MUSICA: o.volumeMusica = JOGO_opcoes_volume(o.volumeMusica, passo); break;
    case MENU_OPCAO_EFEITOS: o.volumeEfeitos = JOGO_opcoes_volume(o.volumeEfeitos, passo); break;
    case MENU_OPCAO_TELA_CHEIA:
        // The option always toggles and is saved. The window follows it only when no switch fixed
        // it.
        o.telaCheia = !o.telaCheia;
        if (!jogoOpcoes.telaCheiaFixa)
            video_mudarTelaCheia(o.telaCheia ? 'S' : 'N');
        break;
    case MENU_OPCAO_VSYNC:
        o.vsync = !o.vsync;
        if (!jogoOpcoes.vsyncFixo)
            video_mudarVsync(o.vsync ? 'S' : 'N');
        break;
    case MENU_OPCAO_CRONOMETRO: o.cronometro = !o.cronometro; break;
    /* Kept for the ghost race, which reads it when it draws a ghost. */
    case MENU_OPCAO_FANTASMA:
        o.fantasma = !o.fantasma;
        conteudo_fantasma_ligar(o.fantasma);
        break;
    case MENU_OPCAO_IDIOMA: {
        static const char *const idiomas[] = {"auto", "pt", "en"};
        int i = 0;
        // An unknown language leaves i at 3, which acts like "auto". Forward from "auto" gives
        // "pt", forward from "en" gives "auto", and backward from "auto" gives "en".
        while (i < 3 && o.idioma != idiomas[i])
            i++;
        o.idioma = idiomas[((i % 3) + (passo < 0 ? 2 : 1)) % 3];
        /* the player's latest choice: applied even over -idioma */
        lingua_iniciar(o.idioma.c_str());
        break;
    }
    // An unknown option returns without applying or writing anything.
    default: return;
    }
    // The volumes are applied again after every handled option, not only after the volume ones.
    conteudo_som_mudarVolumes(o.volumeMusica, o.volumeEfeitos);
    JOGO_opcoes_guardar();
}

void jogo_opcoes_definir(int acao, int32_t elemento, bool botao)
{
    _opcoes_controles &c = jogoOpcoes.opcoes.controles;
    // A rejected assignment changes nothing and writes nothing.
    if (!(botao ? opcoes_definirBotao(&c, acao, elemento) : opcoes_definirTecla(&c, acao, elemento)))
        return;
    JOGO_opcoes_aplicarControles();
    JOGO_opcoes_guardar();
}

void jogo_opcoes_restaurarControles(void)
{
    // The defaults replace all controls, and are applied and saved like any single change.
    jogoOpcoes.opcoes.controles = opcoes_controlesPadrao();
    JOGO_opcoes_aplicarControles();
    JOGO_opcoes_guardar();
}
