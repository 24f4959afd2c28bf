/*
 * The options in the game, replayed: the music follows its volume at once,
 * the controls screen gives an action a new key that play then obeys, and a
 * recording carries its bindings so it replays the same on other options.
 */
#include "tests/game/cenario.h"

#include "audio/audio.h"
#include "core/engine.h"
#include "data/dados.h"
#include "jogo/gravacao.h"
#include "jogo/opcoes.h"
#include "lingua/lingua.h"
#include "menu/menu.h"
#include "physics/fisica.h"
#include "time/tempo.h"
#include "video/video.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

int64_t volumeDaMusica(void)
{
    const uint32_t lista = (uint32_t)dados_pegarVariavel(0, "musica", 0);
    return lista ? engine_propriedade_pegarValor(ENGINE_MODULO_AUDIO, AUDIO_MODELO_LISTA, AUDIO_LISTA_VOLUME, lista,
                                                 nullptr)
                 : -1;
}

/* The title (Enter skips the intro at 1000 ms), then Down, Down, Enter: the options from 1060 ms on. */
const char *const ATE_AS_OPCOES = "olvo-gravacao 2\nsemente 1\ncomeco menu\nquadros 50 20\npressionar 0 58\n"
                                  "soltar 0 58\nquadro 20\npressionar 0 74\nquadro 20\npressionar 0 74\nquadro 20\n"
                                  "pressionar 0 58\nquadro 20\n";

} // namespace

/* The music fades in to the option's share of its level, and a change on
   the screen reaches the music list's volume in the frame it is made. */
TEST(Opcoes, TheMusicVolumeFollowsTheOptionAtOnce)
{
    const std::string perfil = pastaTemporaria("volume");
    ASSERT_FALSE(perfil.empty());
    std::ofstream(perfil + "/opcoes.txt") << "volume_musica = 50\n";
    const std::string arquivo = perfil + "/volume.txt";
    /* Under the options, the fade done (at 3000 ms): Right (60 %) in the frame ending at 4060, then Left
       in those ending at 4280 and 4300 (40 %). */
    std::ofstream(arquivo) << ATE_AS_OPCOES << "quadros 149 20\npressionar 0 72\nsoltar 0 72\nquadros 11 20\n"
                           << "pressionar 0 71\nsoltar 0 71\nquadro 20\npressionar 0 71\nsoltar 0 71\nquadros 10 20\n";
    Cenario c;
    c.perfil = perfil;
    c.vigias.push_back({"opcoes", [] { return menu_tela() == MENU_OPCOES; }});
    c.vigias.push_back({"a 300", [] { return volumeDaMusica() == 300; }});
    for (uint32_t ms : {4040u, 4060u, 4280u, 4300u})
        c.leituras.push_back({ms, std::to_string(ms), volumeDaMusica});
    const Resultado r = rodarCenario(arquivo, c);
    ASSERT_EQ(r.erro, "");
    EXPECT_EQ(r["opcoes"], 1060);
    EXPECT_EQ(r["4040"], 250) << "the fade's target is the option's share of 500";
    /* Each press is acted on right after the frame that heard it: no fade, no frame late. */
    EXPECT_EQ(r["a 300"], 4060);
    EXPECT_EQ(r["4060"], 300);
    EXPECT_EQ(r["4280"], 250);
    EXPECT_EQ(r["4300"], 200);
    EXPECT_NE(r.estado.find("tela opcoes"), std::string::npos) << r.estado;
    EXPECT_NE(lerArquivo(perfil + "/opcoes.txt").find("volume_musica = 40\n"), std::string::npos);
}

/* Through the options to the controls: walking right is given K, play obeys
   K and no longer Right, and the file under -perfil keeps it. */
TEST(Opcoes, TheControlsScreenGivesAnActionANewKeyThatPlayObeys)
{
    const std::string perfil = pastaTemporaria("controles");
    ASSERT_FALSE(perfil.empty());
    const std::string arquivo = perfil + "/controles.txt";
    std::ostringstream g;
    g << ATE_AS_OPCOES;
    for (int i = 0; i < 7; i++) /* down to "Controls" */
        g << "pressionar 0 74\nquadro 20\n";
    g << "pressionar 0 58\nquadro 20\n"    /* the controls screen */
         "pressionar 0 74\nquadro 20\n"    /* walk right */
         "pressionar 0 58\nquadro 20\n"    /* waiting */
         "pressionar 0 10\nsoltar 0 10\nquadro 20\n" /* K */
         "pressionar 0 36\nquadro 20\n"    /* back to the options */
         "pressionar 0 36\nquadro 20\n"    /* back to the title, on the options' item */
         "pressionar 0 73\npressionar 0 73\n" /* up to Jogar, in the same frame */
         "pressionar 0 58\nquadros 60 20\n" /* Jogar: level 1, unlocked after its 500 ms fade */
         "pressionar 0 72\nquadros 30 20\nsoltar 0 72\nquadro 20\n"  /* Right: nothing now */
         "pressionar 0 10\nquadros 30 20\nsoltar 0 10\nquadros 5 20\n"; /* K walks right */
    std::ofstream(arquivo) << g.str();
    Cenario c;
    c.perfil = perfil;
    c.vigias.push_back({"controles", [] { return menu_tela() == MENU_CONTROLES; }});
    c.vigias.push_back({"esperando", [] { return menu_atual()->capturando == 1; }});
    /* Jogar in the frame ending at 1340; level 1 unlocks 500 ms into it; Right from 2560, K from 3200. */
    auto x = [] { return (int64_t)corpoDe(jogoPersonagem(), FISICA_CORPO_X); };
    c.leituras.push_back({2540, "x no comeco", x});
    c.leituras.push_back({3190, "x depois de Right", x});
    c.leituras.push_back({3810, "x depois de K", x});
    const Resultado r = rodarCenario(arquivo, c);
    ASSERT_EQ(r.erro, "");
    EXPECT_TRUE(r.tem("controles"));
    EXPECT_TRUE(r.tem("esperando"));
    const std::string opcoes = lerArquivo(perfil + "/opcoes.txt");
    EXPECT_NE(opcoes.find("tecla_direita = K\n"), std::string::npos) << opcoes;
    /* The hero settles by a pixel or two on the floor; a walk covers hundreds. */
    EXPECT_NEAR(r["x depois de Right"], r["x no comeco"], 10) << "Right no longer walks right";
    EXPECT_GT(r["x depois de K"], r["x depois de Right"] + 100) << "K walks right";
    EXPECT_NE(r.estado.find("fase 1"), std::string::npos) << r.estado;
}

/* fim.txt played with walking left and right on each other's keys and jump
   on Up: its recording says so, and it ends on fim.txt's very line, also on
   a machine whose options bind other keys. Without the bindings it does not. */
TEST(Opcoes, ARecordingMadeWithSwappedKeysReplaysToTheSameLineOnDefaults)
{
    const std::string pasta = pastaTemporaria("trocadas");
    ASSERT_FALSE(pasta.empty());
    const std::string original = lerArquivo(std::string(OLVO_DIR_GRAVACOES) + "/fim.txt");
    ASSERT_FALSE(original.empty());
    std::string trocado;
    std::istringstream linhas(original);
    for (std::string l; std::getline(linhas, l);) {
        l = std::regex_replace(l, std::regex("^(pressionar|soltar) 0 71"), "$1 0 X");
        l = std::regex_replace(l, std::regex("^(pressionar|soltar) 0 72"), "$1 0 71");
        l = std::regex_replace(l, std::regex("^(pressionar|soltar) 0 X"), "$1 0 72");
        l = std::regex_replace(l, std::regex("^(pressionar|soltar) 0 57"), "$1 0 73");
        trocado += l + "\n";
        if (l.rfind("semente", 0) == 0)
            trocado += "controle esquerda 72 -1 -1\ncontrole direita 71 -1 -1\ncontrole pular 73 -1 0\n";
    }
    ASSERT_NE(trocado, original);
    std::ofstream(pasta + "/trocado.txt") << trocado;
    std::string semControles = std::regex_replace(trocado, std::regex("controle [^\n]*\n"), "");
    std::ofstream(pasta + "/sem.txt") << semControles;
    /* The machine's own options bind jump to K and walking to J and L. */
    const std::string outras = pasta + "/perfil";
    ASSERT_EQ(system(("mkdir -p " + outras).c_str()), 0);
    std::ofstream(outras + "/opcoes.txt") << "tecla_pular = K\ntecla_esquerda = J\ntecla_direita = L\n";

    const Resultado fim = rodarCenario("fim.txt", Cenario());
    ASSERT_EQ(fim.erro, "");
    const Resultado r = rodarCenario(pasta + "/trocado.txt", Cenario());
    ASSERT_EQ(r.erro, "");
    EXPECT_EQ(r.estado, fim.estado);
    Cenario naOutraMaquina;
    naOutraMaquina.perfil = outras;
    const Resultado o = rodarCenario(pasta + "/trocado.txt", naOutraMaquina);
    ASSERT_EQ(o.erro, "");
    EXPECT_EQ(o.estado, fim.estado);
    EXPECT_EQ(lerArquivo(outras + "/opcoes.txt"), "tecla_pular = K\ntecla_esquerda = J\ntecla_direita = L\n")
        << "a replay that never opens the options writes nothing";
    const Resultado sem = rodarCenario(pasta + "/sem.txt", Cenario());
    ASSERT_EQ(sem.erro, "");
    EXPECT_NE(sem.estado, fim.estado);
}

/* The recorder writes the bindings in effect; the reader takes them back, and
   a recording without them has the defaults. */
TEST(Opcoes, RecordingsCarryTheirBindings)
{
    const std::string pasta = pastaTemporaria("gravador");
    ASSERT_FALSE(pasta.empty());
    _opcoes_controles k = opcoes_controlesPadrao();
    opcoes_definirTecla(&k, OPCOES_PULAR, 73);
    opcoes_definirBotao(&k, OPCOES_PAUSA, 3);
    _jogo_gravador w;
    ASSERT_TRUE(jogo_gravador_abrir(&w, (pasta + "/g.txt").c_str(), 1, 2));
    jogo_gravador_controles(&w, k);
    jogo_gravador_quadro(&w, 16);
    jogo_gravador_fechar(&w);
    _jogo_gravacao g;
    ASSERT_EQ(jogo_lerGravacao((pasta + "/g.txt").c_str(), &g), "");
    EXPECT_TRUE(opcoes_controlesIguais(g.controles, k));
    ASSERT_EQ(jogo_lerGravacaoTexto("olvo-gravacao 1\nquadro 16\n", &g), "");
    EXPECT_TRUE(opcoes_controlesIguais(g.controles, opcoes_controlesPadrao()));

    const struct {
        const char *texto, *erro;
    } ruins[] = {
        {"olvo-gravacao 1\nquadro 16\ncontrole pular 73 -1 0\n", "texto:3: \"controle\" depois do primeiro quadro"},
        {"olvo-gravacao 1\ncontrole voar 73 -1 0\nquadro 16\n", "texto:2: esperado \"controle <esquerda|"},
        {"olvo-gravacao 1\ncontrole pular 101 -1 0\nquadro 16\n", "texto:2: esperado \"controle <esquerda|"},
        {"olvo-gravacao 1\ncontrole pular 73 -1 32\nquadro 16\n", "texto:2: esperado \"controle <esquerda|"},
        {"olvo-gravacao 1\ncontrole pular 73 -1\nquadro 16\n", "texto:2: esperado \"controle <esquerda|"},
        {"olvo-gravacao 2\ncontrole pular 73 -1 0\ncontrole pular 57 -1 0\nquadro 16\n",
         "texto:3: controle pular repetido"},
    };
    for (const auto &k2 : ruins) {
        const std::string erro = jogo_lerGravacaoTexto(k2.texto, &g);
        EXPECT_EQ(erro.rfind(k2.erro, 0), 0u) << k2.texto << " -> " << erro;
    }
}

/* Another language on the options screen: the screen is drawn in it from the
   frame that chose it, and the file keeps it. */
TEST(Opcoes, ANewLanguageRedrawsTheScreenAtOnce)
{
    const std::string perfil = pastaTemporaria("idioma");
    ASSERT_FALSE(perfil.empty());
    std::ofstream(perfil + "/opcoes.txt") << "idioma = en\n";
    std::ostringstream g;
    g << ATE_AS_OPCOES;
    for (int i = 0; i < 6; i++) /* down to "Language" */
        g << "pressionar 0 74\nquadro 20\n";
    g << "pressionar 0 71\nquadros 5 20\n"; /* Left: English -> Portugues */
    std::ofstream(perfil + "/idioma.txt") << g.str();
    Cenario c;
    c.perfil = perfil;
    c.vigias.push_back({"em ingles", [] { return menu_tela() == MENU_OPCOES && menu_atual()->titulo == "Options"; }});
    c.vigias.push_back({"em portugues", [] {
        return menu_tela() == MENU_OPCOES && menu_atual()->titulo == "Op\xC3\xA7\xC3\xB5" "es";
    }});
    const Resultado r = rodarCenario(perfil + "/idioma.txt", c);
    ASSERT_EQ(r.erro, "");
    EXPECT_EQ(r["em ingles"], 1060);
    EXPECT_EQ(r["em portugues"], 1060 + 7 * 20);
    EXPECT_NE(lerArquivo(perfil + "/opcoes.txt").find("idioma = pt\n"), std::string::npos);
}

/* Which options a run starts with: the player's file for a live game, never
   for a replay (but under -perfil), the recording's controls always, and
   -telacheia / -vsyncOff over the file. */
TEST(Opcoes, ARunStartsWithTheFileTheSwitchesWinAndAReplayKeepsItsOwn)
{
    const std::string casa = pastaTemporaria("casa");
    ASSERT_FALSE(casa.empty());
    setenv("XDG_CONFIG_HOME", casa.c_str(), 1);
    ASSERT_EQ(system(("mkdir -p " + casa + "/olvo").c_str()), 0);
    std::ofstream(casa + "/olvo/opcoes.txt") << "tela_cheia = sim\nvsync = nao\nvolume_musica = 10\n"
                                                "tecla_pular = K\nidioma = en\n";
    const char *const argv[] = {"olvo"};
    _jogo_gravacao gravada;
    ASSERT_EQ(jogo_lerGravacaoTexto("olvo-gravacao 1\ncontrole pular 73 -1 0\nquadro 16\n", &gravada), "");
    const struct {
        const char *caso;
        const _jogo_gravacao *g;
        char telaCheia, vsync; /* the switches: 'S' / 'N' given */
        char janela, sincronia;
        int32_t volume, pular;
    } casos[] = {
        {"live: the file", nullptr, 'N', 'S', 'S', 'N', 10, 10},
        {"live with -vsyncOff: the same", nullptr, 'N', 'N', 'S', 'N', 10, 10},
        {"replay: the defaults, the recording's keys", &gravada, 'N', 'S', 'N', 'S', 100, 73},
        {"replay with -telacheia", &gravada, 'S', 'S', 'S', 'S', 100, 73},
    };
    for (const auto &k : casos) {
        _jogo_argumentos a = jogo_lerArgumentos(1, argv);
        a.telaCheia = k.telaCheia;
        a.vsync = k.vsync;
        jogo_opcoes_usarGravacao(k.g);
        jogo_opcoes_carregar(&a);
        EXPECT_EQ(a.telaCheia, k.janela) << k.caso;
        EXPECT_EQ(a.vsync, k.sincronia) << k.caso;
        EXPECT_EQ(jogo_opcoes().volumeMusica, k.volume) << k.caso;
        EXPECT_EQ(jogo_opcoes().controles.teclas[OPCOES_PULAR][0], k.pular) << k.caso;
    }
    /* Without the file, a live game with vsync switched off stays off, the rest is the defaults. */
    ASSERT_EQ(system(("rm -f " + casa + "/olvo/opcoes.txt").c_str()), 0);
    jogo_opcoes_usarGravacao(nullptr);
    _jogo_argumentos a = jogo_lerArgumentos(1, argv);
    a.vsync = 'N';
    jogo_opcoes_carregar(&a);
    EXPECT_EQ(a.vsync, 'N');
    EXPECT_EQ(a.telaCheia, 'N');
    unsetenv("XDG_CONFIG_HOME");
}

/* F11 in play is the player choosing full screen: the option follows, the
   options screen shows it, and the file under -perfil keeps it. */
TEST(Opcoes, F11KeepsTheFullScreenOption)
{
    const std::string perfil = pastaTemporaria("f11");
    ASSERT_FALSE(perfil.empty());
    /* Level 1, unlocked at 500 ms; F11 at 640, then Escape and the pause
       menu's "Options" (its fourth item). */
    std::ofstream(perfil + "/f11.txt") << "olvo-gravacao 2\nsemente 1\ncomeco fase 1\nquadros 32 20\n"
                                          "pressionar 0 95\nsoltar 0 95\nquadros 5 20\n"
                                          "pressionar 0 36\nsoltar 0 36\nquadros 3 20\n"
                                          "pressionar 0 74\nquadro 20\npressionar 0 74\nquadro 20\n"
                                          "pressionar 0 74\nquadro 20\npressionar 0 58\nquadros 5 20\n";
    Cenario c;
    c.perfil = perfil;
    c.vigias.push_back({"janela", [] { return video_pegarTelaCheia() == 'S'; }});
    c.vigias.push_back({"opcao", [] { return jogo_opcoes().telaCheia; }});
    c.vigias.push_back({"na tela", [] {
                            return menu_tela() == MENU_OPCOES &&
                                   menu_atual()->itens[MENU_OPCAO_TELA_CHEIA].detalhe == lingua_texto("On");
                        }});
    const Resultado r = rodarCenario(perfil + "/f11.txt", c);
    ASSERT_EQ(r.erro, "");
    ASSERT_TRUE(r.tem("janela"));
    EXPECT_EQ(r["opcao"], r["janela"]) << "the option in the frame the window changed";
    EXPECT_TRUE(r.tem("na tela"));
    EXPECT_NE(lerArquivo(perfil + "/opcoes.txt").find("tela_cheia = sim\n"), std::string::npos);
}

/* Back from the options (or the controls) the choice is on the item that
   opened them, from the title and from the pause menu, by Escape or by the
   "Back" item. */
TEST(Opcoes, GoingBackLandsOnTheItemThatOpenedTheScreen)
{
    std::string g = "olvo-gravacao 2\nsemente 1\ncomeco menu\nquadros 50 20\npressionar 0 58\nsoltar 0 58\n"
                    "quadros 5 20\n"; /* the title at 1000 ms */
    uint32_t ms = 1100;
    Cenario c;
    auto passo = [&](const std::string &teclas, const char *nome) {
        g += teclas + "quadros 5 20\n";
        ms += 100;
        c.leituras.push_back({ms - 20, nome, [] {
                                  const _menu *m = menu_atual();
                                  const int acao = m->escolhido >= 0 ? m->itens[(size_t)m->escolhido].acao : -1;
                                  return (int64_t)(menu_tela() * 100 + acao);
                              }});
    };
    const std::string baixo = "pressionar 0 74\n", cima = "pressionar 0 73\n", enter = "pressionar 0 58\n",
                      esc = "pressionar 0 36\n";
    passo(baixo + baixo + enter, "opcoes");
    std::string ateControles;
    for (int i = 0; i < MENU_OPCOES_QUANTAS; i++)
        ateControles += baixo;
    passo(ateControles + enter, "controles");
    passo(esc, "de volta as opcoes");
    passo(esc, "de volta ao titulo");
    passo(cima + cima + enter, "jogando"); /* Jogar */
    g += "quadros 40 20\n";
    ms += 800;
    /* The pause menu holds the clock: what follows is watched, not read at a time. */
    g += esc + "quadros 5 20\n" + baixo + baixo + baixo + enter + "quadros 5 20\n" + cima + enter + "quadros 5 20\n";
    c.vigias.push_back({"de volta a pausa", [] {
                            static bool nasOpcoes = false;
                            nasOpcoes = nasOpcoes || (menu_tela() == MENU_OPCOES && tempo_pausado() == 'S');
                            const _menu *m = menu_atual();
                            return nasOpcoes && menu_tela() == MENU_PAUSA && m->escolhido >= 0 &&
                                   m->itens[(size_t)m->escolhido].acao == MENU_VER_OPCOES;
                        }});
    std::ofstream(OLVO_DIR_BUILD "/tests-game-voltar.txt") << g;
    const Resultado r = rodarCenario(OLVO_DIR_BUILD "/tests-game-voltar.txt", c);
    ASSERT_EQ(r.erro, "");
    const struct {
        const char *nome;
        int tela, acao;
    } esperado[] = {
        {"opcoes", MENU_OPCOES, MENU_OPCAO},
        {"controles", MENU_CONTROLES, MENU_DEFINIR},
        {"de volta as opcoes", MENU_OPCOES, MENU_VER_CONTROLES},
        {"de volta ao titulo", MENU_TITULO, MENU_VER_OPCOES},
        {"jogando", MENU_NENHUMA, -1},
    };
    for (const auto &k : esperado)
        EXPECT_EQ(r[k.nome], k.tela * 100 + k.acao) << k.nome;
    EXPECT_TRUE(r.tem("de volta a pausa"));
    EXPECT_NE(r.estado.find("tela menu"), std::string::npos) << r.estado;
}
