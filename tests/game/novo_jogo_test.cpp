/*
 * Playing again at once: a new game after an ending, the intro skipped,
 * a pause, the gamepad; each replay in a fresh process, as the game tests do.
 */
#include "tests/game/cenario.h"

#include "audio/audio_interno.h"
#include "content/conteudo_interno.h"
#include "core/engine_interno.h"
#include "data/dados_interno.h"
#include "entities/entidades_interno.h"
#include "jogo/jogo.h"
#include "physics/fisica.h"
#include "time/tempo_interno.h"
#include "video/video_interno.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>

namespace {

/* The state line without its game time. */
std::string semTempo(const std::string &estado)
{
    // Cutting at " personagem " drops the leading "tempo N" field, so two runs that end in the
    // same place at different game times compare equal; a line without that word comes back whole.
    const size_t p = estado.find(" personagem ");
    return p == std::string::npos ? estado : estado.substr(p);
}

// The restart scenario's watchers gate on this so that nothing seen before the first new game (the
// intro, the first run, its game over) can set them.
bool novoJogoComecou() { return jogo_novosJogos() > 0; }

TEST(NovoJogo, TheEndRouteEndsAsFromAFreshStartAfterARestartASkipAPauseAndOnAGamepad)
{
    // fim.txt's run is the reference: each of the other four scenarios must end on its state line,
    // either whole or without the game time.
    Cenario fresco;
    fresco.vigias.push_back({"fim", [] { return algumMarcado(conteudoFim, "terminou"); }});
    const Resultado fim = rodarCenario("fim.txt", fresco);
    ASSERT_EQ(fim.erro, "");
    ASSERT_TRUE(fim.tem("fim"));

    /* A game over by the duck, Enter, the route in the new game. */
    Cenario reinicio;
    reinicio.vigias.push_back({"gameover", [] { return contarEntidades(conteudoGameover) > 0; }});
    reinicio.vigias.push_back({"novo", novoJogoComecou});
    // "livre" marks the frame the controller's "parado" flag turns 'N' in the new game; it must
    // come 500 ms after "novo", the length of the short fade.
    reinicio.vigias.push_back({"livre", [] { return novoJogoComecou() && varDe(jogoControlador(), "parado") == 'N'; }});
    reinicio.vigias.push_back({"fim", [] { return novoJogoComecou() && algumMarcado(conteudoFim, "terminou"); }});
    /* Neither the intro's white page nor its logo in a new game. */
    reinicio.vigias.push_back({"logo", [] { return novoJogoComecou() && varDe(jogoControlador(), "logo") != 0; }});
    const Resultado r = rodarCenario("reinicio.txt", reinicio);
    ASSERT_EQ(r.erro, "");
    ASSERT_TRUE(r.tem("novo"));
    EXPECT_LT(r["gameover"], r["novo"]);
    EXPECT_EQ(r["livre"] - r["novo"], 500) << "unlocked after the short fade";
    ASSERT_TRUE(r.tem("fim")) << "the new game never reached the end zone";
    EXPECT_FALSE(r.tem("logo"));
    // The game over and the restart come first, so the game time differs from fim.txt's; only the
    // rest of the line is compared.
    EXPECT_EQ(semTempo(r.estado), semTempo(fim.estado));

    /* Enter in the fifth frame: the hero walks in that very frame. */
    Cenario pulo;
    pulo.vigias.push_back({"anda", [] { return varDe(jogoPersonagem(), "andando") == 'S'; }});
    pulo.vigias.push_back({"fim", [] { return algumMarcado(conteudoFim, "terminou"); }});
    const Resultado p = rodarCenario("pular_abertura.txt", pulo);
    ASSERT_EQ(p.erro, "");
    // 100 ms is the end of the fifth 20 ms frame (5 × 20), the frame that receives Enter.
    EXPECT_EQ(p["anda"], 100);
    EXPECT_TRUE(p.tem("fim"));
    EXPECT_EQ(semTempo(p.estado), semTempo(fim.estado));

    /* 250 paused frames mid-jump: nothing that counts time moves, and the
       run ends on fim.txt's very line, game time included. */
    static int64_t antes[8];
    // These are statics so the watcher lambdas can share them without capturing, and they keep
    // their values from one frame to the next.
    static bool tirada = false;
    // The snapshot holds eight figures: the hero's position and velocity, the current engine time,
    // how many conteudoBengala entities exist and the last one's x (0 if none), and the x of the
    // hero's animation frame.
    auto retrato = [](int64_t *v) {
        const uint32_t h = jogoPersonagem();
        const uint32_t b = ultimaEntidade(conteudoBengala);
        const int64_t r[8] = {corpoDe(h, FISICA_CORPO_X), corpoDe(h, FISICA_CORPO_Y),
                              corpoDe(h, FISICA_CORPO_VELOCIDADE_X), corpoDe(h, FISICA_CORPO_VELOCIDADE_Y),
                              tempo_tempoAtual(), contarEntidades(conteudoBengala), b ? corpoDe(b, FISICA_CORPO_X) : 0,
                              impressaoDe((uint32_t)varDe(h, "animacao"), VIDEO_ANIMACAO_QUADROX)};
        memcpy(v, r, sizeof r);
    };
    Cenario pausa;
    static int pausados = 0;
    pausa.vigias.push_back({"pausado", [] { return tempo_pausado() == 'S'; }});
    // The first paused frame only stores the snapshot and returns false; every later paused frame
    // is compared against it, so any drift during the pause sets "mudou".
    pausa.vigias.push_back({"mudou", [retrato] {
                                if (tempo_pausado() != 'S')
                                    return false;
                                // Counted before the snapshot so that every paused frame, the
                                // first included, adds to pausados.
                                pausados++;
                                int64_t agora[8];
                                retrato(agora);
                                if (!tirada) {
                                    memcpy(antes, agora, sizeof agora);
                                    tirada = true;
                                    return false;
                                }
                                return memcmp(antes, agora, sizeof agora) != 0;
                            }});
    // This is checked only in unpaused frames, so it holds once play resumes after exactly 250
    // paused frames; any other number of paused frames leaves it unset.
    pausa.vigias.push_back({"quadrosPausados", [] { return tempo_pausado() == 'N' && pausados == 250; }});
    // A nonzero vertical velocity while paused shows that the pause caught the hero in the air.
    pausa.vigias.push_back({"noAr", [] { return tempo_pausado() == 'S' && corpoDe(jogoPersonagem(), FISICA_CORPO_VELOCIDADE_Y) != 0; }});
    const Resultado q = rodarCenario("pausa.txt", pausa);
    ASSERT_EQ(q.erro, "");
    EXPECT_TRUE(q.tem("pausado"));
    EXPECT_TRUE(q.tem("noAr")) << "the pause was meant to fall in the middle of the jump";
    EXPECT_FALSE(q.tem("mudou")) << "something moved while paused";
    EXPECT_TRUE(q.tem("quadrosPausados"));
    // Equality here includes the "tempo" field, which shows that the paused frames added no game
    // time.
    EXPECT_EQ(q.estado, fim.estado);

    /* The stick, the d-pad and button 0 alone. */
    Cenario controle;
    controle.vigias.push_back({"fim", [] { return algumMarcado(conteudoFim, "terminou"); }});
    const Resultado c = rodarCenario("controle.txt", controle);
    ASSERT_EQ(c.erro, "");
    EXPECT_TRUE(c.tem("fim"));
    EXPECT_EQ(c.estado, fim.estado);
}

/* ---- a hundred new games in one process ---------------------------------- */

uint32_t vivos(_engine_vetorPersistente *v)
{
    // Handles are 1-based, with handle h stored in itens[h - 1]; null slots are freed handles, so
    // this counts live items rather than the vector's length.
    uint32_t n = 0;
    for (uint32_t h = 1; h <= v->quantidade; h++)
        n += v->itens[h - 1] != nullptr;
    return n;
}

uint32_t vivosDoModulo(uint32_t modulo, uint32_t vetor)
{
    uint32_t n = 0;
    // This is the same count made through the engine's accessors for a module's persistent vector;
    // handles run from 1 up to its size.
    for (uint32_t h = 1; h <= engine_vetorPersistente_pegarTamanho(modulo, vetor); h++)
        n += engine_vetorPersistente_pegarPonteiro(modulo, vetor, h) != nullptr;
    return n;
}

/* Configs of every model of every module. */
uint32_t configs()
{
    uint32_t n = 0;
    for (uint32_t m = 1; m <= engineModulos.quantidade; m++) {
        _engine_modulo *modulo = (_engine_modulo *)engineModulos.itens[m - 1];
        // The loop condition skips null modules, and the if skips null models.
        for (uint32_t o = 1; modulo && o <= modulo->modelos.quantidade; o++)
            if (_engine_modelo *modelo = (_engine_modelo *)modulo->modelos.itens[o - 1])
                n += vivos(&modelo->configs);
    }
    return n;
}

struct Contagem {
    const char *nome;
    uint32_t (*contar)();
};
// Each entry reads one kind of engine object. The test fails if any count after a new game differs
// from the count after the first one.
constexpr Contagem contagens[] = {
    {"entidades", [] { return vivosDoModulo(ENGINE_MODULO_ENTIDADES, entidadesEntidades); }},
    {"corpos", [] {
         uint32_t n = 0;
         // Bodies are found by probing handles 1 to 19999, so a body with a higher handle would
         // not be counted.
         for (uint32_t c = 1; c < 20000; c++)
             n += fisica_existeCorpo(c) == 'S';
         return n;
     }},
    {"impressoes", [] { return vivosDoModulo(ENGINE_MODULO_VIDEO, videoImpressoes); }},
    {"cameras", [] { return vivosDoModulo(ENGINE_MODULO_VIDEO, videoCameras); }},
    {"configs", configs},
    {"eventos", [] { return vivosDoModulo(ENGINE_MODULO_TEMPO, tempoEventos); }},
    {"listas", [] { return vivosDoModulo(ENGINE_MODULO_AUDIO, audioListas); }},
    {"recursos", [] { return vivos(&engineRecursos); }},
    {"variaveis", [] { return vivosDoModulo(ENGINE_MODULO_DADOS, dadosVariaveis); }},
};

constexpr size_t CONTAGENS = sizeof contagens / sizeof contagens[0];
/* Inside the child: the first new game whose count differed from the first
   one's (0: none), and the figures read back. */
int diferencas[CONTAGENS];
std::map<std::string, int64_t> valores;

int64_t memoriaResidenteKb()
{
    // This reads Linux's /proc/self/status. atoll skips the spaces after "VmRSS:" and stops at "
    // kB". It returns -1 if the file or the line is missing.
    std::ifstream f("/proc/self/status");
    std::string linha;
    while (std::getline(f, linha))
        if (linha.rfind("VmRSS:", 0) == 0)
            return atoll(linha.c_str() + 6);
    return -1;
}

TEST(NovoJogo, AHundredNewGamesInOneProcessHoldTheCountsOfTheFirst)
{
    const std::string curta = OLVO_DIR_BUILD "/tests-game-curta.txt";
    {
        std::ofstream f(curta);
        // The run is five 20 ms frames in the first recording format; all the work happens inside
        // the action at 60 ms.
        f << "olvo-gravacao 1\nsemente 7\nquadros 5 20\n";
    }
    Cenario c;
    // All 100 new games run within one action. Their results are kept in globals so that the
    // readings at 100 ms, a later frame, can report them.
    c.acoes.push_back({60, [] {
                           static uint32_t primeira[CONTAGENS];
                           for (int k = 1; k <= 100; k++) {
                               jogo_novoJogo();
                               /* A little play: the fade running, timed events pending. */
                               for (int q = 0; q < 10; q++) {
                                   // Each of the ten steps advances simulated time and then runs
                                   // one game frame. Counting then happens with the fade under way
                                   // and timed events pending, not right after jogo_novoJogo.
                                   tempo_avancarSimulado(20000);
                                   jogo_quadro(nullptr);
                               }
                               for (size_t i = 0; i < CONTAGENS; i++) {
                                   const uint32_t n = contagens[i].contar();
                                   // Game 1 sets the baseline. For each counter, only the first
                                   // later game that differs is recorded.
                                   if (k == 1)
                                       primeira[i] = n;
                                   else if (n != primeira[i] && !diferencas[i])
                                       diferencas[i] = k;
                                   // Raw counts are kept only for games 1 and 100, for the
                                   // equality check and the failure messages.
                                   if (k == 1 || k == 100)
                                       valores[std::string(contagens[i].nome) + "@" + std::to_string(k)] = n;
                               }
                               // Resident memory is sampled after games 1, 10 and 100. It is only
                               // printed below, with no limit asserted.
                               if (k == 1 || k == 10 || k == 100)
                                   valores["rss@" + std::to_string(k)] = memoriaResidenteKb();
                           }
                       }});
    for (size_t i = 0; i < CONTAGENS; i++) {
        const std::string nome = contagens[i].nome;
        c.leituras.push_back({100, "difere:" + nome, [i] { return (int64_t)diferencas[i]; }});
        for (int k : {1, 100})
            c.leituras.push_back({100, nome + "@" + std::to_string(k),
                                  [nome, k] { return valores[nome + "@" + std::to_string(k)]; }});
    }
    for (int k : {1, 10, 100})
        c.leituras.push_back({100, "rss@" + std::to_string(k), [k] { return valores["rss@" + std::to_string(k)]; }});
    const Resultado r = rodarCenario(curta, c);
    ASSERT_EQ(r.erro, "");
    for (const Contagem &n : contagens) {
        EXPECT_EQ(r[std::string("difere:") + n.nome], 0) << n.nome << " changed at that new game";
        // A zero count at game 1 would make the comparison meaningless, so each kind must exist in
        // a running game.
        EXPECT_GT(r[std::string(n.nome) + "@1"], 0) << n.nome;
        EXPECT_EQ(r[std::string(n.nome) + "@100"], r[std::string(n.nome) + "@1"]) << n.nome;
    }
    printf("resident memory after new game 1, 10, 100: %lld, %lld, %lld kB\n", (long long)r["rss@1"],
           (long long)r["rss@10"], (long long)r["rss@100"]);
}

} // namespace
