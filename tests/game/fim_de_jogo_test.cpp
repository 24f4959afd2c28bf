/*
 * After an ending: Enter, R or Start on the opaque picture starts a new game
 * however long the player waited and however long the frames were, a key
 * during the fade does not, and the hero behind the picture no longer walks.
 */
#include "tests/game/cenario.h"

#include "content/conteudo_interno.h"
#include "jogo/jogo.h"
#include "video/video.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace {

/* Game time a recording's frames add up to. */
uint32_t duracao(const std::string &gravacao)
{
    std::istringstream s(gravacao);
    std::string linha;
    uint32_t ms = 0;
    while (std::getline(s, linha)) {
        unsigned a = 0, b = 0;
        if (sscanf(linha.c_str(), "quadros %u %u", &a, &b) == 2)
            ms += a * b;
        else if (sscanf(linha.c_str(), "quadro %u", &a) == 1)
            ms += a;
    }
    return ms;
}

/* The intro skipped, then standing still: a cane ends the game, and the
   hero stands where it is hit by a cane every 5 s from then on. */
const char *const GAMEOVER = "olvo-gravacao 1\nsemente 5\nquadros 10 200\npressionar 0 58\nsoltar 0 58\n";

enum Final { POR_GAMEOVER, POR_FIM };

/* The route to an ending; the end route without its last run of frames,
   during which the hero reaches the end zone. */
std::string rota(Final f)
{
    if (f == POR_GAMEOVER)
        return GAMEOVER;
    std::string g = lerArquivo(OLVO_DIR_GRAVACOES "/pular_abertura.txt");
    g.erase(g.rfind("quadros "));
    return g;
}

/* When the ending begins and when its picture is opaque, from one run of
   the route and 20 s more of 20 ms frames: the frames' lengths change the
   hero's path, so every case plays these same frames up to the picture. */
struct Momentos {
    int64_t inicio, opaca;
};

Momentos medir(Final f)
{
    const std::string arquivo = OLVO_DIR_BUILD "/tests-game-fim-de-jogo.txt";
    {
        std::ofstream a(arquivo);
        a << rota(f) << "quadros 1000 20\n";
    }
    Cenario c;
    c.vigias.push_back({"final", [] { return contarEntidades(conteudoGameover) > 0 ||
                                             algumMarcado(conteudoFim, "terminou"); }});
    c.vigias.push_back({"opaca", [] {
                            const uint32_t tela = (uint32_t)varDe(0, "tela final");
                            return tela && impressaoDe(tela, VIDEO_IMPRESSAO_TRANSPARENCIA) == 0;
                        }});
    const Resultado r = rodarCenario(arquivo, c);
    EXPECT_EQ(r.erro, "");
    return {r.tem("final") ? r["final"] : -1, r.tem("opaca") ? r["opaca"] : -1};
}

struct Caso {
    Final final;
    uint32_t depois; /* the key, this long after the ending began */
    uint32_t quadro; /* the frames' length up to it */
    const char *tecla;
    bool novo; /* a new game starts */
};

std::string nomeDe(const Caso &c)
{
    return std::string(c.tecla) + " " + std::to_string(c.depois) + " ms after " +
           (c.final == POR_GAMEOVER ? "a game over" : "the end") + ", frames of " + std::to_string(c.quadro) + " ms";
}

/* The route and the measured run's frames until the picture is opaque,
   then frames up to the key's time `ms` (short frames only for the last two
   seconds, so long waits stay cheap), the key, a little more. */
std::string gravacaoDe(const Caso &c, uint32_t ms, const Momentos &m)
{
    std::string g = rota(c.final);
    uint32_t agora = duracao(g);
    auto ate = [&](uint32_t alvo, uint32_t quadro) {
        if (alvo <= agora)
            return;
        const uint32_t n = (alvo - agora) / quadro;
        if (n)
            g += "quadros " + std::to_string(n) + " " + std::to_string(quadro) + "\n";
        agora += n * quadro;
        if (agora < alvo)
            g += "quadro " + std::to_string(alvo - agora) + "\n", agora = alvo;
    };
    ate(std::min<uint32_t>(ms, (uint32_t)m.opaca + 100), 20);
    if (c.quadro < 200)
        ate(ms - 2000, 200);
    ate(ms, c.quadro);
    const std::string tecla = c.tecla;
    if (tecla == "Start")
        g += "conectar 2\npressionar 2 7\nsoltar 2 7\n";
    else
        g += tecla == "R" ? "pressionar 0 17\nsoltar 0 17\n" : "pressionar 0 58\nsoltar 0 58\n";
    g += "quadros 3 20\n";
    return g;
}

bool novoJogoComecou() { return jogo_novosJogos() > 0; }

TEST(FimDeJogo, EnterROuStartNaFiguraOpacaComecaUmNovoJogo)
{
    const Momentos momentos[] = {medir(POR_GAMEOVER), medir(POR_FIM)};
    /* The game-over picture is opaque 4000 ms after its game over, the
       end's 3000 after the touch; seen to within a frame. */
    ASSERT_GT(momentos[POR_GAMEOVER].inicio, 0);
    ASSERT_NEAR(momentos[POR_GAMEOVER].opaca - momentos[POR_GAMEOVER].inicio, 4000, 20);
    ASSERT_GT(momentos[POR_FIM].inicio, 0);
    ASSERT_NEAR(momentos[POR_FIM].opaca - momentos[POR_FIM].inicio, 3000, 20);
    const Caso casos[] = {
        {POR_GAMEOVER, 1000, 20, "Enter", false}, /* the white page fading in */
        {POR_GAMEOVER, 3500, 20, "R", false},     /* the picture still fading in */
        {POR_GAMEOVER, 4100, 20, "Enter", true},
        {POR_GAMEOVER, 6000, 20, "R", true},
        {POR_GAMEOVER, 17000, 20, "Start", true},
        {POR_GAMEOVER, 33000, 50, "Enter", true},
        {POR_GAMEOVER, 46000, 1650, "R", true},
        {POR_GAMEOVER, 125000, 1650, "Start", true},
        {POR_GAMEOVER, 125000, 50, "Enter", true},
        {POR_FIM, 2000, 20, "Enter", false},
        {POR_FIM, 3100, 20, "Start", true},
        {POR_FIM, 15000, 20, "Enter", true},
        {POR_FIM, 70000, 1650, "R", true},
    };
    for (const Caso &c : casos) {
        const std::string nome = nomeDe(c);
        const uint32_t ms = (uint32_t)momentos[c.final].inicio + c.depois;
        const std::string arquivo = OLVO_DIR_BUILD "/tests-game-fim-de-jogo.txt";
        {
            std::ofstream f(arquivo);
            f << gravacaoDe(c, ms, momentos[c.final]);
        }
        Cenario cen;
        cen.vigias.push_back({"novo", novoJogoComecou});
        const Resultado r = rodarCenario(arquivo, cen);
        ASSERT_EQ(r.erro, "") << nome;
        EXPECT_EQ(r.tem("novo"), c.novo) << nome;
        if (c.novo) {
            /* In the frame after the key's. */
            EXPECT_GE(r["novo"], (int64_t)ms) << nome;
            EXPECT_LE(r["novo"], (int64_t)ms + 20) << nome;
        }
        const std::string tela = c.novo ? "jogo" : c.final == POR_GAMEOVER ? "gameover" : "fim";
        EXPECT_NE(r.estado.find(" tela " + tela), std::string::npos) << nome << ": " << r.estado;
    }
}

TEST(FimDeJogo, OHeroiAtrasDaFiguraNaoAnda)
{
    /* Right held 4 s behind the game-over picture, and the same game
       without it: the hero stands where it died, at its size. */
    const std::string comTecla = lerArquivo(OLVO_DIR_GRAVACOES "/anda-depois-do-fim.txt");
    std::string semTecla = comTecla;
    const size_t p = semTecla.find("pressionar 0 72\n");
    ASSERT_NE(p, std::string::npos);
    semTecla.erase(p, strlen("pressionar 0 72\n"));
    const std::string arquivo = OLVO_DIR_BUILD "/tests-game-sem-tecla.txt";
    {
        std::ofstream f(arquivo);
        f << semTecla;
    }
    Cenario c;
    c.vigias.push_back({"gameover", [] { return contarEntidades(conteudoGameover) > 0; }});
    c.vigias.push_back({"anda", [] { return contarEntidades(conteudoGameover) > 0 &&
                                            varDe(jogoPersonagem(), "andando") == 'S'; }});
    const Resultado com = rodarCenario("anda-depois-do-fim.txt", c);
    const Resultado sem = rodarCenario(arquivo, c);
    ASSERT_EQ(com.erro, "");
    ASSERT_EQ(sem.erro, "");
    ASSERT_TRUE(com.tem("gameover"));
    EXPECT_FALSE(com.tem("anda")) << "the dead hero took the key";
    EXPECT_EQ(com.estado, sem.estado);
    EXPECT_NE(com.estado.find(" tamanho 1 "), std::string::npos) << com.estado;
    EXPECT_NE(com.estado.find(" tela gameover"), std::string::npos) << com.estado;
}

/* The live recording of the report: Enter on the opaque picture 139 s into
   a loaded machine's game (frames of 50 to 1650 ms), then Right held 4 s. */
TEST(FimDeJogo, AGravacaoDoEnterIgnorado)
{
    Cenario c;
    c.vigias.push_back({"gameover", [] { return contarEntidades(conteudoGameover) > 0; }});
    c.vigias.push_back({"dois", [] { return contarEntidades(conteudoGameover) > 1; }});
    c.vigias.push_back({"novo", novoJogoComecou});
    const Resultado r = rodarCenario("enter-ignorado.txt", c);
    ASSERT_EQ(r.erro, "");
    ASSERT_TRUE(r.tem("gameover"));
    EXPECT_FALSE(r.tem("dois")) << "a second game over behind the first";
    ASSERT_TRUE(r.tem("novo")) << r.estado;
    EXPECT_GE(r["novo"], 139000);
    EXPECT_NE(r.estado.find(" tela jogo"), std::string::npos) << r.estado;
}

} // namespace
