/*
 * The game with menus, replayed: the way through the title menu into a level
 * and to its end, the timer, navigation by keys, gamepad and mouse, and the
 * progress written only where -perfil says.
 */
#include "tests/game/cenario.h"

#include "content/conteudo.h"
#include "content/fases.h"
#include "data/dados.h"
#include "jogo/telas.h"
#include "menu/menu.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

bool existe(const std::string &caminho)
{
    struct stat st;
    return stat(caminho.c_str(), &st) == 0;
}

/* The end of a state line after "branco N": the screen and the level. */
std::string camposNovos(const std::string &estado)
{
    const size_t i = estado.find(" tela ");
    return i == std::string::npos ? "" : estado.substr(i + 1);
}

TEST(Menu, ThroughTheTitleToTheEndOfLevel1TheRunIsTimedAndSavedUnderPerfil)
{
    const std::string perfil = pastaTemporaria("perfil");
    ASSERT_FALSE(perfil.empty());
    Cenario c;
    c.perfil = perfil;
    c.vigias.push_back({"titulo", [] { return menu_tela() == MENU_TITULO; }});
    c.vigias.push_back({"destravado", [] { return conteudo_telas_inicioCorrida() != 0; }});
    c.vigias.push_back({"chegou", [] { return conteudo_telas_fimCorrida() != 0; }});
    /* Read once the clock stands still under the level-complete screen (the end zone's frame). */
    c.leituras.push_back({19140, "cronometro", [] { return (int64_t)jogo_telas_cronometro(); }});
    c.leituras.push_back({19140, "inicio", [] { return (int64_t)conteudo_telas_inicioCorrida(); }});
    c.leituras.push_back({19140, "fim", [] { return (int64_t)conteudo_telas_fimCorrida(); }});
    const Resultado r = rodarCenario("menu.txt", c);
    ASSERT_EQ(r.erro, "");
    /* Enter in the frame ending at 1000 ms skips the intro: the title after it. */
    EXPECT_EQ(r["titulo"], 1000);
    /* "Jogar" in the frame ending at 1400 ms: the level's 500 ms fade, then the controls. */
    EXPECT_EQ(r["destravado"], 1900);
    EXPECT_EQ(r["inicio"], 1900);
    ASSERT_TRUE(r.tem("chegou"));
    const int64_t ms = r["fim"] - r["inicio"];
    EXPECT_EQ(r["cronometro"], ms);
    EXPECT_EQ(ms % 20, 0) << "whole frames of 20 ms";
    /* Level 1 is not the last: the level-complete screen is up, the clock held. */
    EXPECT_EQ(camposNovos(r.estado), "tela concluida fase 1");
    EXPECT_EQ(r.estado.rfind("tempo " + std::to_string(r["fim"]) + " ", 0), 0u) << r.estado;

    const std::string progresso = lerArquivo(perfil + "/progresso.txt");
    char linha[128];
    snprintf(linha, sizeof linha, " 1 %lld ", (long long)ms);
    EXPECT_NE(progresso.find(linha), std::string::npos) << progresso;
}

TEST(Menu, AReplayWithoutPerfilNeverWritesThePlayersProgress)
{
    const std::string casa = pastaTemporaria("casa");
    ASSERT_FALSE(casa.empty());
    const char *antes = getenv("XDG_DATA_HOME");
    const std::string guardado = antes ? antes : "";
    setenv("XDG_DATA_HOME", casa.c_str(), 1);
    Cenario c;
    c.vigias.push_back({"chegou", [] { return conteudo_telas_fimCorrida() != 0; }});
    const Resultado r = rodarCenario("menu.txt", c);
    if (antes)
        setenv("XDG_DATA_HOME", guardado.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(r.erro, "");
    ASSERT_TRUE(r.tem("chegou")) << "the run must reach the end zone for the check to mean anything";
    EXPECT_FALSE(existe(casa + "/olvo/progresso.txt"));
    EXPECT_FALSE(existe(casa + "/olvo"));
}

TEST(Menu, TheTimerCountsTheFramesPlayedFromTheUnlockAndNoPause)
{
    Cenario c;
    c.vigias.push_back({"destravado", [] { return conteudo_telas_inicioCorrida() != 0; }});
    c.vigias.push_back({"menu", [] { return menu_tela() == MENU_PAUSA; }});
    c.leituras.push_back({930, "aos930", [] { return (int64_t)jogo_telas_cronometro(); }});
    c.leituras.push_back({1149, "aos1149", [] { return (int64_t)jogo_telas_cronometro(); }});
    const Resultado r = rodarCenario("cronometro.txt", c);
    ASSERT_EQ(r.erro, "");
    EXPECT_EQ(r["destravado"], 500);
    EXPECT_EQ(r["aos930"], 430);
    EXPECT_EQ(r["menu"], 1030);
    /* 600 - 500 + 10 × 33 + 5 × 20 + 7 × 17: the 70 paused frames add nothing. */
    EXPECT_EQ(r["aos1149"], 649);
    EXPECT_EQ(camposNovos(r.estado), "tela jogo fase 1");
}

/* Level 2 started again: a run of it begins after its game over (each
   scenario runs in a fresh process, so the static starts at 0). */
bool fase2DeNovo()
{
    static uint32_t corridaMorta = 0;
    const uint32_t inicio = conteudo_telas_inicioCorrida();
    if (!corridaMorta && jogo_telas_fase() == 2 && dados_pegarVariavel(0, "gameover", 0))
        corridaMorta = inicio;
    return corridaMorta && jogo_telas_fase() == 2 && inicio && inicio != corridaMorta;
}

TEST(Menu, ThreeLevelsInARowWithAGameOverOnTheSecondRestartingIt)
{
    const std::string perfil = pastaTemporaria("tres");
    ASSERT_FALSE(perfil.empty());
    Cenario c;
    c.pasta = OLVO_DIR_TRES;
    c.perfil = perfil;
    for (int n = 1; n <= 3; n++)
        c.vigias.push_back({"chegada" + std::to_string(n),
                            [n] { return jogo_telas_fase() == n && conteudo_telas_fimCorrida() != 0; }});
    c.vigias.push_back({"concluida", [] { return menu_tela() == MENU_CONCLUIDA; }});
    c.vigias.push_back({"gameover2", [] { return jogo_telas_fase() == 2 && dados_pegarVariavel(0, "gameover", 0); }});
    c.vigias.push_back({"de novo2", fase2DeNovo});
    c.vigias.push_back({"fim do jogo", [] { return jogo_telas_fase() == 3 && dados_pegarVariavel(0, "tela final", 0); }});
    c.leituras.push_back({1, "quantas", [] { return (int64_t)conteudo_fases_quantas(); }});
    for (int n = 1; n <= 3; n++)
        c.leituras.push_back({1, "hash" + std::to_string(n), [n] { return (int64_t)conteudo_fases_hash(n); }});
    const Resultado r = rodarCenario("tres_fases.txt", c);
    ASSERT_EQ(r.erro, "");
    ASSERT_EQ(r["quantas"], 3);
    EXPECT_TRUE(r.tem("chegada1") && r.tem("chegada2") && r.tem("chegada3"));
    EXPECT_LT(r["chegada1"], r["gameover2"]);
    EXPECT_LT(r["gameover2"], r["de novo2"]);
    EXPECT_LT(r["de novo2"], r["chegada2"]);
    EXPECT_LT(r["chegada2"], r["chegada3"]);
    EXPECT_EQ(r["concluida"], r["chegada1"]) << "the screen opens in the frame after the end zone, with the clock held";
    EXPECT_GE(r["fim do jogo"], r["chegada3"]);
    /* The last level: the end picture, no screen; the final line says level 3. */
    EXPECT_EQ(camposNovos(r.estado), "tela fim fase 3");

    const std::string progresso = lerArquivo(perfil + "/progresso.txt");
    for (int n = 1; n <= 3; n++) {
        char linha[64];
        snprintf(linha, sizeof linha, "fase %016llx 1 17240 ", (unsigned long long)r["hash" + std::to_string(n)]);
        EXPECT_NE(progresso.find(linha), std::string::npos) << n << "\n" << progresso;
    }
}

/* The same journey on the game's own three levels (jornada.txt): level 1,
   a game over on level 2, level 2 again to its end, level 3 to the end
   picture. Each level's result is read as the game has it when its run
   ends, and the progress written under -perfil must hold those times. */
int64_t jornadaCorrida[4];

TEST(Menu, TheRealLevelsFromTheTitleWithAGameOverOnTheSecondAndTheProgressWritten)
{
    const std::string perfil = pastaTemporaria("jornada");
    ASSERT_FALSE(perfil.empty());
    Cenario c;
    c.perfil = perfil;
    for (int n = 1; n <= 3; n++) {
        c.vigias.push_back({"chegada" + std::to_string(n), [n] {
                                const uint32_t inicio = conteudo_telas_inicioCorrida(), fim = conteudo_telas_fimCorrida();
                                if (jogo_telas_fase() != n || !fim)
                                    return false;
                                jornadaCorrida[n] = fim - inicio;
                                return true;
                            }});
        c.vigias.push_back({"concluida" + std::to_string(n),
                            [n] { return jogo_telas_fase() == n && menu_tela() == MENU_CONCLUIDA; }});
        c.leituras.push_back({158600, "corrida" + std::to_string(n), [n] { return jornadaCorrida[n]; }});
        c.leituras.push_back({1, "hash" + std::to_string(n), [n] { return (int64_t)conteudo_fases_hash(n); }});
    }
    c.vigias.push_back({"gameover", [] { return dados_pegarVariavel(0, "gameover", 0) != 0; }});
    c.vigias.push_back({"gameover fora do 2",
                        [] { return jogo_telas_fase() != 2 && dados_pegarVariavel(0, "gameover", 0); }});
    c.vigias.push_back({"de novo2", fase2DeNovo});
    c.vigias.push_back({"fim do jogo", [] { return jogo_telas_fase() == 3 && dados_pegarVariavel(0, "tela final", 0); }});
    c.leituras.push_back({158600, "cronometro", [] { return (int64_t)jogo_telas_cronometro(); }});
    const Resultado r = rodarCenario("jornada.txt", c);
    ASSERT_EQ(r.erro, "");
    ASSERT_TRUE(r.tem("chegada1") && r.tem("chegada2") && r.tem("chegada3")) << r.estado;
    EXPECT_FALSE(r.tem("gameover fora do 2")) << r["gameover fora do 2"];
    EXPECT_LT(r["chegada1"], r["gameover"]);
    EXPECT_LT(r["gameover"], r["de novo2"]);
    EXPECT_LT(r["de novo2"], r["chegada2"]);
    EXPECT_LT(r["chegada2"], r["chegada3"]);
    /* Levels 1 and 2 end on the level-complete screen; the last on the end picture. */
    EXPECT_EQ(r["concluida1"], r["chegada1"]);
    EXPECT_EQ(r["concluida2"], r["chegada2"]);
    EXPECT_FALSE(r.tem("concluida3"));
    EXPECT_GE(r["fim do jogo"], r["chegada3"]);
    EXPECT_EQ(r.estado, "tempo 158620 personagem 181970 13865 velocidade 0 0 tamanho 1 branco 0 tela fim fase 3");
    EXPECT_EQ(r["cronometro"], r["corrida3"]) << "the clock held since the last end zone";

    /* Level 1 by menu.txt's route; levels 2 and 3 near their own recordings' times. */
    const int64_t tempos[] = {0, 17240, 52380, 55280};
    const std::string progresso = lerArquivo(perfil + "/progresso.txt");
    for (int n = 1; n <= 3; n++) {
        EXPECT_EQ(r["corrida" + std::to_string(n)], tempos[n]) << n;
        char linha[64];
        snprintf(linha, sizeof linha, "fase %016llx 1 %lld ", (unsigned long long)r["hash" + std::to_string(n)],
                 (long long)r["corrida" + std::to_string(n)]);
        EXPECT_NE(progresso.find(linha), std::string::npos) << n << "\n" << progresso;
    }
}

/* ---- navigation: one table for the keys, the gamepad and the mouse ------- */

struct Navegacao {
    const char *caso;
    const char *eventos; /* after the title is up (at 1000 ms) */
    const char *tela;    /* the screen open at the end ("" none) */
    int escolhido;
};

TEST(Menu, KeysGamepadAndMouseMoveOneChoice)
{
    const Navegacao casos[] = {
        {"Down, Down, Up", "pressionar 0 74\nquadro 20\npressionar 0 74\nquadro 20\npressionar 0 73\n", "titulo", 1},
        {"S, S, W, S", "pressionar 0 18\nquadro 20\npressionar 0 18\nquadro 20\n"
                                                    "pressionar 0 22\nquadro 20\npressionar 0 18\n",
         "titulo", 2},
        {"Up from the first wraps to the last (Sair)", "pressionar 0 73\n", "titulo", 3},
        {"Down, Enter: the level list", "pressionar 0 74\nquadro 20\npressionar 0 58\n", "fases", 0},
        {"Down, Space, Escape: back to the title", "pressionar 0 74\nquadro 20\npressionar 0 57\nquadro 20\n"
                                                   "pressionar 0 36\n",
         "titulo", 0},
        {"Escape on the title does nothing", "pressionar 0 36\n", "titulo", 0},
        {"stick down twice (back to the middle between)", "eixo 2 1 1000\nquadro 20\neixo 2 1 0\nquadro 20\n"
                                                          "eixo 2 1 1000\n",
         "titulo", 2},
        {"stick held down moves once", "eixo 2 1 1000\nquadro 20\neixo 2 1 900\n", "titulo", 1},
        {"d-pad down, A: the level list", "eixo 2 7 1000\nquadro 20\neixo 2 7 0\nquadro 20\npressionar 2 0\n",
         "fases", 0},
        {"A into the list, B back", "eixo 2 7 1000\nquadro 20\neixo 2 7 0\nquadro 20\npressionar 2 0\nquadro 20\n"
                                    "pressionar 2 1\n",
         "titulo", 0},
        {"a second joystick is not the gamepad", "conectar 3\neixo 3 1 1000\n", "titulo", 0},
        {"the pointer over Sair lights it", "mover 320 241\n", "titulo", 3},
        {"the pointer off every item changes nothing", "mover 320 241\nquadro 20\nmover 20 20\n", "titulo", 3},
        {"Down, Down, Enter: the options", "pressionar 0 74\nquadro 20\npressionar 0 74\nquadro 20\npressionar 0 58\n",
         "opcoes", 0},
        {"a click on Fases chooses it", "mover 320 189\nquadro 20\npressionar 1 0\n", "fases", 0},
        {"a click off the items chooses nothing", "mover 20 20\nquadro 20\npressionar 1 0\n", "titulo", 0},
    };
    const std::string pasta = pastaTemporaria("nav");
    ASSERT_FALSE(pasta.empty());
    for (const Navegacao &k : casos) {
        std::ostringstream g;
        g << "olvo-gravacao 2\nsemente 1\ncomeco menu\nconectar 2\nquadros 50 20\npressionar 0 58\nsoltar 0 58\n"
             "quadros 5 20\n"
          << k.eventos << "quadros 3 20\n";
        const std::string arquivo = pasta + "/nav.txt";
        std::ofstream(arquivo) << g.str();
        Cenario c;
        c.leituras.push_back({1160, "escolhido", [] { return (int64_t)menu_atual()->escolhido; }});
        const Resultado r = rodarCenario(arquivo, c);
        ASSERT_EQ(r.erro, "") << k.caso;
        EXPECT_EQ(camposNovos(r.estado), std::string("tela ") + (k.tela[0] ? k.tela : "jogo") + " fase 1") << k.caso;
        EXPECT_EQ(r["escolhido"], k.escolhido) << k.caso;
    }
}

/* Escape during play in level 1 (-fase 1, unlocked at 500 ms), then the keys
   of each case in the pause menu. */
TEST(Menu, ThePauseMenuGoesOnRestartsTheLevelOrGoesToTheTitle)
{
    const struct {
        const char *caso;
        const char *eventos;
        const char *fim; /* the state line from "tempo" to the hero, and the new fields */
        bool levelAfresh;
    } casos[] = {
        {"Escape again: on", "pressionar 0 36\n", "tempo 700", false},
        {"Continuar", "pressionar 0 58\n", "tempo 700", false},
        {"Recomecar a fase", "pressionar 0 74\nquadro 20\npressionar 0 58\n", "tempo 700", true},
        {"Menu principal", "pressionar 0 74\nquadro 20\npressionar 0 74\nquadro 20\npressionar 0 58\n", "tempo 700",
         true},
        {"nothing chosen yet: held", "pressionar 0 74\n", "tempo 640", false},
    };
    const char *const telas[] = {"tela jogo fase 1", "tela jogo fase 1", "tela jogo fase 1", "tela titulo fase 1",
                                 "tela menu fase 1"};
    const std::string pasta = pastaTemporaria("pausa");
    ASSERT_FALSE(pasta.empty());
    int i = 0;
    for (const auto &k : casos) {
        std::ostringstream g;
        /* Escape in the frame ending at 640 ms: the menu from the next frame on, 5 frames under it. */
        g << "olvo-gravacao 2\nsemente 1\ncomeco fase 1\nquadros 32 20\npressionar 0 36\nsoltar 0 36\n"
             "quadros 5 20\n"
          << k.eventos << "quadros 3 20\n";
        const std::string arquivo = pasta + "/pausa.txt";
        std::ofstream(arquivo) << g.str();
        Cenario c;
        /* The level built afresh: the run that had started is gone. */
        c.vigias.push_back({"afresh", [] {
                                static bool comecou = false;
                                comecou = comecou || conteudo_telas_inicioCorrida() == 500;
                                return comecou && conteudo_telas_inicioCorrida() == 0;
                            }});
        const Resultado r = rodarCenario(arquivo, c);
        ASSERT_EQ(r.erro, "") << k.caso;
        EXPECT_EQ(r.estado.rfind(std::string(k.fim) + " ", 0), 0u) << k.caso << ": " << r.estado;
        EXPECT_EQ(camposNovos(r.estado), telas[i++]) << k.caso;
        EXPECT_EQ(r.tem("afresh"), k.levelAfresh) << k.caso;
    }
}

TEST(Menu, RecordingsOfTheFirstFormatPlayWithoutMenus)
{
    Cenario c;
    c.vigias.push_back({"tela", [] { return menu_tela() != MENU_NENHUMA; }});
    c.leituras.push_back({14000, "ligadas", [] { return (int64_t)jogo_telas_ligadas(); }});
    const Resultado r = rodarCenario("abertura.txt", c);
    ASSERT_EQ(r.erro, "");
    EXPECT_FALSE(r.tem("tela"));
    EXPECT_EQ(r["ligadas"], 0);
    EXPECT_EQ(camposNovos(r.estado), "tela jogo fase 1");
}

} // namespace
