/*
 * The screens as data: which item each opens on, which can be chosen, and
 * what the keys do to the choice (the gamepad and the mouse move the same
 * choice; tests/game/menu_test.cpp replays them through the game).
 */
#include "menu/menu.h"

#include <gtest/gtest.h>

#include "tests/lingua/escolher.h"
#include "tests/menu/teclas.h"

// The messages are compared in Portuguese, whatever the machine's language.
TESTE_EM_LINGUA("pt");

namespace {

// A keyboard press (device 0) of the given key code, with the other fields zero.
entrada_evento tecla(int32_t codigo) { return entrada_evento{0, ENTRADA_PRESSIONAR, 0, codigo, 0, 0}; }

// One level per flag, named "Fase 1", "Fase 2"… in order; a finished level gets a best time of
// 12340 ms, which reads "0:12.34" below.
_menu_dados progresso(std::initializer_list<bool> terminadas)
{
    _menu_dados d;
    int i = 0;
    for (bool t : terminadas)
        d.fases.push_back({"Fase " + std::to_string(++i), t, t ? 12340u : 0u});
    return d;
}

TEST(MenuDados, JogarIsTheFirstUnfinishedLevelOrLevel1WhenAllAre)
{
    const struct {
        std::initializer_list<bool> terminadas;
        int fase;
    } casos[] = {{{false, false, false}, 1}, {{true, false, false}, 2}, {{true, true, false}, 3},
                 {{true, true, true}, 1}, {{false, true, false}, 1}};
    for (const auto &k : casos) {
        menu_abrir(MENU_TITULO, progresso(k.terminadas));
        // The title screen opens on its first item, Play, so Enter alone chooses it.
        ASSERT_EQ(menu_atual()->escolhido, 0);
        const entrada_evento e = tecla(ENTER);
        const _menu_escolha c = menu_evento(&e);
        EXPECT_EQ(c.acao, MENU_JOGAR);
        EXPECT_EQ(c.fase, k.fase);
    }
}

TEST(MenuDados, LevelsAfterTheFirstUnfinishedAreShownButNeverChosen)
{
    menu_abrir(MENU_FASES, progresso({true, false, false}));
    const _menu *m = menu_atual();
    // With level 1 finished: level 1 is open and marked, level 2 is open but not marked, and level
    // 3 cannot be chosen.
    ASSERT_EQ(m->itens.size(), 3u);
    EXPECT_TRUE(m->itens[0].ativo && m->itens[0].marcado);
    EXPECT_TRUE(m->itens[1].ativo && !m->itens[1].marcado);
    EXPECT_FALSE(m->itens[2].ativo);
    EXPECT_EQ(m->itens[0].detalhe, "0:12.34");
    /* Opens on the level to play next; Down skips the locked one and wraps. */
    EXPECT_EQ(m->escolhido, 1);
    const entrada_evento baixo = tecla(BAIXO);
    // From row 1, Down passes the locked row 2 and wraps to row 0; a second Down comes back to row
    // 1.
    menu_evento(&baixo);
    EXPECT_EQ(m->escolhido, 0);
    menu_evento(&baixo);
    EXPECT_EQ(m->escolhido, 1);
    const entrada_evento enter = tecla(ENTER);
    const _menu_escolha c = menu_evento(&enter);
    EXPECT_EQ(c.acao, MENU_JOGAR);
    // The choice carries the level number counted from 1, so row 1 gives level 2.
    EXPECT_EQ(c.fase, 2);
    const entrada_evento esc = tecla(ESC);
    EXPECT_EQ(menu_evento(&esc).acao, MENU_VOLTAR_TITULO);
}

TEST(MenuDados, EachScreenSaysWhatEscapeAndItsItemsAsk)
{
    const struct {
        int tela;
        // Per screen: the action of each item in order, the action Escape gives (voltar), and the
        // name menu_nomeDaTela returns.
        std::vector<int> acoes;
        int voltar;
        const char *nome;
    } casos[] = {
        {MENU_TITULO, {MENU_JOGAR, MENU_VER_FASES, MENU_VER_OPCOES, MENU_SAIR}, MENU_NADA, "titulo"},
        {MENU_PAUSA, {MENU_CONTINUAR, MENU_RECOMECAR, MENU_PRINCIPAL, MENU_VER_OPCOES, MENU_SAIR}, MENU_CONTINUAR,
         "menu"},
        {MENU_OPCOES, {MENU_OPCAO, MENU_OPCAO, MENU_OPCAO, MENU_OPCAO, MENU_OPCAO, MENU_OPCAO, MENU_OPCAO,
                       MENU_VER_CONTROLES, MENU_FECHAR_OPCOES}, MENU_FECHAR_OPCOES, "opcoes"},
        {MENU_CONTROLES, {MENU_DEFINIR, MENU_DEFINIR, MENU_DEFINIR, MENU_DEFINIR, MENU_DEFINIR, MENU_DEFINIR,
                          MENU_PADRAO, MENU_VER_OPCOES}, MENU_VER_OPCOES, "controles"},
        {MENU_CONCLUIDA, {MENU_PROXIMA}, MENU_NADA, "concluida"},
    };
    for (const auto &k : casos) {
        // One unfinished level is enough data for every screen here.
        menu_abrir(k.tela, progresso({false}));
        std::vector<int> acoes;
        for (const _menu_item &it : menu_atual()->itens)
            acoes.push_back(it.acao);
        EXPECT_EQ(acoes, k.acoes) << k.nome;
        EXPECT_EQ(menu_atual()->voltar, k.voltar) << k.nome;
        EXPECT_STREQ(menu_nomeDaTela(k.tela), k.nome);
        /* Every item in turn, down and back up to the first. */
        for (size_t i = 1; i <= acoes.size(); i++) {
            // S moves down like the Down arrow; after n presses on n items the choice is back at
            // 0, which i % size checks, e.g. 4 items: 1, 2, 3, 0.
            const entrada_evento s = tecla(S);
            menu_evento(&s);
            EXPECT_EQ(menu_atual()->escolhido, (int)(i % acoes.size())) << k.nome;
        }
        const entrada_evento cima = tecla(CIMA);
        // Up from the first item wraps to the last.
        menu_evento(&cima);
        EXPECT_EQ(menu_atual()->escolhido, (int)acoes.size() - 1) << k.nome;
    }
    // With no screen open there is no name, and Enter asks for nothing.
    menu_abrir(MENU_NENHUMA, _menu_dados());
    EXPECT_EQ(menu_nomeDaTela(menu_tela()), nullptr);
    const entrada_evento enter = tecla(ENTER);
    EXPECT_EQ(menu_evento(&enter).acao, MENU_NADA) << "no screen, no choice";
}

TEST(MenuDados, TheLevelCompleteScreenTellsTheRecordOnlyWhenBeaten)
{
    _menu_dados d = progresso({true, false});
    // 61005 ms reads 1:01.00: the last 5 ms are dropped, not rounded. Without the record flag only
    // the two time lines appear.
    d.tempoMs = 61005;
    d.melhorMs = 59990;
    menu_abrir(MENU_CONCLUIDA, d);
    EXPECT_EQ(menu_atual()->linhas, (std::vector<std::string>{"Tempo: 1:01.00", "Melhor tempo: 0:59.99"}));
    // The record line is added only because recorde is set, not because the times are equal.
    d.melhorMs = d.tempoMs;
    d.recorde = true;
    menu_abrir(MENU_CONCLUIDA, d);
    ASSERT_EQ(menu_atual()->linhas.size(), 3u);
    EXPECT_EQ(menu_atual()->linhas[2], "Recorde!");
}

// The screens' words follow a change of language at once (the options
// screen's), each screen built again in it.
TEST(MenuDados, TheScreensWordsAreInTheLanguageChosen)
{
    const struct {
        const char *idioma;
        std::vector<std::string> pausa, titulo, concluida;
    } casos[] = {
        {"en",
         {"Paused", "Continue", "Restart the level", "Main menu", "Options", "Quit"},
         {"Olvo", "Play", "Levels", "Options", "Quit"},
         {"Level complete!", "Time: 1:01.00", "Best time: 1:01.00", "Record!", "Next level"}},
        {"pt",
         {"Pausa", "Continuar", "Recome\xC3\xA7" "ar a fase", "Menu principal", "Op\xC3\xA7\xC3\xB5" "es", "Sair"},
         {"Olvo", "Jogar", "Fases", "Op\xC3\xA7\xC3\xB5" "es", "Sair"},
         {"Fase conclu\xC3\xAD" "da!", "Tempo: 1:01.00", "Melhor tempo: 1:01.00", "Recorde!", "Pr\xC3\xB3" "xima fase"}},
    };
    // Collects the screen's words in order: title, then info lines, then item labels.
    auto textos = [] {
        const _menu *m = menu_atual();
        std::vector<std::string> t = {m->titulo};
        t.insert(t.end(), m->linhas.begin(), m->linhas.end());
        for (const _menu_item &i : m->itens)
            t.push_back(i.rotulo);
        return t;
    };
    _menu_dados d = progresso({true, false});
    // Equal times with the record flag give the full level-complete screen in each language.
    d.tempoMs = d.melhorMs = 61005;
    d.recorde = true;
    for (const auto &k : casos) {
        // lingua_iniciar must return 0 before the screens are opened again. The last case is "pt",
        // so the language is Portuguese again when the test ends.
        ASSERT_EQ(lingua_iniciar(k.idioma), 0);
        menu_abrir(MENU_PAUSA, d);
        EXPECT_EQ(textos(), k.pausa) << k.idioma;
        menu_abrir(MENU_TITULO, d);
        EXPECT_EQ(textos(), k.titulo) << k.idioma;
        menu_abrir(MENU_CONCLUIDA, d);
        EXPECT_EQ(textos(), k.concluida) << k.idioma;
    }
}

TEST(MenuDados, TimesReadAsMinutesSecondsAndHundredths)
{
    // Hundredths are truncated: 9 ms is still 0:00.00, 10 ms is 0:00.01, and 754321 ms is 12 min
    // 34.321 s, shown as 12:34.32.
    const struct {
        uint32_t ms;
        const char *texto;
    } casos[] = {{0, "0:00.00"}, {9, "0:00.00"}, {10, "0:00.01"}, {59999, "0:59.99"}, {60000, "1:00.00"},
                 {754321, "12:34.32"}};
    for (const auto &k : casos)
        EXPECT_EQ(menu_formatarTempo(k.ms), k.texto) << k.ms;
}

} // namespace
