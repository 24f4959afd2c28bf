/*
 * The options and controls screens as data: what Left, Right, Enter and the
 * stick ask on an option's row, a control's row waiting for its key, and the
 * menus' confirm and back following the bindings.
 */
#include "menu/menu.h"

#include <gtest/gtest.h>

#include "tests/menu/teclas.h"

namespace {

// Device 0 is the keyboard in these tests and 1 is the mouse; x is the fifth field of the event.
entrada_evento evento(int tipo, uint32_t dispositivo, int32_t elemento, int32_t x = 0)
{
    return entrada_evento{0, tipo, dispositivo, elemento, x, 0};
}

// Default options, so every option and control row has a value to show.
_menu_dados comOpcoes(void)
{
    _menu_dados d;
    d.opcoes = opcoes_padrao();
    return d;
}

} // namespace

TEST(MenuOpcoes, AnOptionsRowAsksForAStepEachWay)
{
    const struct {
        const char *caso;
        entrada_evento e;
        int acao, passo;
    } casos[] = {
        {"Right", evento(ENTRADA_PRESSIONAR, 0, DIREITA), MENU_OPCAO, 1},
        {"Left", evento(ENTRADA_PRESSIONAR, 0, ESQUERDA), MENU_OPCAO, -1},
        {"D", evento(ENTRADA_PRESSIONAR, 0, TECLA_D), MENU_OPCAO, 1},
        {"A", evento(ENTRADA_PRESSIONAR, 0, TECLA_A), MENU_OPCAO, -1},
        {"Enter: on, wrapping", evento(ENTRADA_PRESSIONAR, 0, ENTER), MENU_OPCAO, 0},
        {"Escape: back", evento(ENTRADA_PRESSIONAR, 0, ESC), MENU_FECHAR_OPCOES, 0},
        {"a key released", evento(ENTRADA_SOLTAR, 0, DIREITA), MENU_NADA, 0},
    };
    for (const auto &k : casos) {
        // The screen is opened again for each case, so every event starts on the first row.
        menu_abrir(MENU_OPCOES, comOpcoes());
        const _menu_escolha c = menu_evento(&k.e);
        EXPECT_EQ(c.acao, k.acao) << k.caso;
        EXPECT_EQ(c.passo, k.passo) << k.caso;
        if (c.acao == MENU_OPCAO) {
            // For an option the row is returned in fase, here the music row.
            EXPECT_EQ(c.fase, MENU_OPCAO_MUSICA) << k.caso;
        }
    }
    /* Rows that are not options ignore Left and Right. */
    menu_abrir(MENU_TITULO, comOpcoes());
    const entrada_evento direita = evento(ENTRADA_PRESSIONAR, 0, DIREITA);
    EXPECT_EQ(menu_evento(&direita).acao, MENU_NADA);
}

TEST(MenuOpcoes, TheOptionsScreenShowsTheValues)
{
    _menu_dados d = comOpcoes();
    d.opcoes.volumeMusica = 30;
    d.opcoes.vsync = false;
    d.opcoes.idioma = "pt";
    menu_abrir(MENU_OPCOES, d);
    const _menu *m = menu_atual();
    // Volumes show as a number followed by " %"; effects keep the default of 100.
    EXPECT_EQ(m->itens[MENU_OPCAO_MUSICA].detalhe, "30 %");
    EXPECT_EQ(m->itens[MENU_OPCAO_EFEITOS].detalhe, "100 %");
    /* Off (vsync, full screen) reads alike, and unlike on (the timer). */
    EXPECT_EQ(m->itens[MENU_OPCAO_VSYNC].detalhe, m->itens[MENU_OPCAO_TELA_CHEIA].detalhe);
    EXPECT_NE(m->itens[MENU_OPCAO_VSYNC].detalhe, m->itens[MENU_OPCAO_CRONOMETRO].detalhe);
    EXPECT_EQ(m->itens[MENU_OPCAO_IDIOMA].detalhe, "Portugu\xC3\xAAs");
    /* Built again, the chosen row stays. */
    const entrada_evento baixo = evento(ENTRADA_PRESSIONAR, 0, BAIXO);
    // Two Downs move from row 0 to row 2.
    menu_evento(&baixo);
    menu_evento(&baixo);
    // Rebuilding from the same data keeps the chosen row instead of going back to 0.
    menu_refazer(d);
    EXPECT_EQ(menu_atual()->escolhido, 2);
}

TEST(MenuOpcoes, AControlsRowWaitsForItsKey)
{
    const struct {
        const char *caso;
        entrada_evento e;
        int acao;
        int32_t elemento;
        bool botao, aindaEsperando;
    } casos[] = {
        {"a key", evento(ENTRADA_PRESSIONAR, 0, K), MENU_DEFINIR, K, false, false},
        {"Enter itself", evento(ENTRADA_PRESSIONAR, 0, ENTER), MENU_DEFINIR, ENTER, false, false},
        {"Escape gives up", evento(ENTRADA_PRESSIONAR, 0, ESC), MENU_NADA, -1, false, false},
        {"F11 is fixed: still waiting", evento(ENTRADA_PRESSIONAR, 0, F11), MENU_NADA, -1, false, true},
        {"a release is no press", evento(ENTRADA_SOLTAR, 0, K), MENU_NADA, -1, false, true},
        {"the mouse is no key", evento(ENTRADA_PRESSIONAR, 1, 0), MENU_NADA, -1, false, true},
    };
    for (const auto &k : casos) {
        _menu_dados d = comOpcoes();
        menu_abrir(MENU_CONTROLES, d);
        const entrada_evento baixo = evento(ENTRADA_PRESSIONAR, 0, BAIXO), enter = evento(ENTRADA_PRESSIONAR, 0, ENTER);
        menu_evento(&baixo); /* walk right */
        // Enter on row 1 starts waiting for a key and asks for nothing yet; capturando then holds
        // that row.
        EXPECT_EQ(menu_evento(&enter).acao, MENU_NADA) << k.caso;
        EXPECT_EQ(menu_atual()->capturando, 1) << k.caso;
        // What happens to the wait: a key, Enter included, binds row 1 and ends it; Escape ends it
        // without binding; F11, a release or a mouse press leave it running. capturando below 0
        // means no wait.
        const _menu_escolha c = menu_evento(&k.e);
        EXPECT_EQ(c.acao, k.acao) << k.caso;
        if (c.acao == MENU_DEFINIR) {
            EXPECT_EQ(c.fase, OPCOES_DIREITA) << k.caso;
            EXPECT_EQ(c.elemento, k.elemento) << k.caso;
            EXPECT_EQ(c.botao, k.botao) << k.caso;
        }
        EXPECT_EQ(menu_atual()->capturando >= 0, k.aindaEsperando) << k.caso;
    }
    /* The rows show the keys and the button. */
    menu_abrir(MENU_CONTROLES, comOpcoes());
    // With the default controls, the jump row shows "A".
    EXPECT_EQ(menu_atual()->itens[OPCOES_PULAR].detalhe, "A");
    const std::string &esquerda = menu_atual()->itens[OPCOES_ESQUERDA].detalhe2;
    // The size check comes first, so substr is never asked for more than the text holds.
    ASSERT_GE(esquerda.size(), 3u);
    EXPECT_EQ(esquerda.substr(esquerda.size() - 3), ", A") << esquerda;
}

TEST(MenuOpcoes, TheMenusConfirmAndBackFollowTheBindings)
{
    _opcoes_controles k = opcoes_controlesPadrao();
    // Confirm moves to K and back moves to Enter, so Enter no longer confirms in the menus.
    ASSERT_TRUE(opcoes_definirTecla(&k, OPCOES_CONFIRMAR, K));
    ASSERT_TRUE(opcoes_definirTecla(&k, OPCOES_VOLTAR, ENTER));
    // The bindings are shared by every screen opened afterwards; the last line puts the defaults
    // back so later tests are not affected.
    menu_mudarControles(k);
    menu_abrir(MENU_PAUSA, _menu_dados());
    const entrada_evento tk = evento(ENTRADA_PRESSIONAR, 0, K), enter = evento(ENTRADA_PRESSIONAR, 0, ENTER),
                         esc = evento(ENTRADA_PRESSIONAR, 0, ESC);
    EXPECT_EQ(menu_evento(&tk).acao, MENU_CONTINUAR) << "K chooses";
    // Enter now works as back, and the pause screen's back is Continue, so both keys give the same
    // action for different reasons.
    EXPECT_EQ(menu_evento(&enter).acao, MENU_CONTINUAR) << "Enter is back now: the pause menu's back goes on";
    menu_abrir(MENU_FASES, _menu_dados());
    EXPECT_EQ(menu_evento(&enter).acao, MENU_VOLTAR_TITULO);
    // Escape stays back whatever the bindings, as on the levels screen here.
    EXPECT_EQ(menu_evento(&esc).acao, MENU_VOLTAR_TITULO) << "Escape always goes back";
    menu_mudarControles(opcoes_controlesPadrao());
}
