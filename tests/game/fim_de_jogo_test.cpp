/*
 * After an ending: Enter, R or Start on the opaque picture starts a new game
 * however long the player waited and however long the frames were, a key
 * during the fade does not, and the hero behind the picture no longer walks.
 */
#include "tests/game/cenario.h"

#include "content/conteudo_interno.h"
#include "jogo/jogo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ler(const std::string &caminho)
{
    std::ifstream f(caminho);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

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

/* The intro skipped, then standing still: a cane ends the game at about
   14.5 s and its picture is opaque by about 18.5 s; the hero is hit by a
   cane every 5 s from then on. */
const char *const GAMEOVER = "olvo-gravacao 1\nsemente 5\nquadros 10 200\npressionar 0 58\nsoltar 0 58\n";

enum Final { POR_GAMEOVER, POR_FIM };

struct Caso {
    Final final;
    uint32_t ms;    /* when the key is pressed */
    uint32_t quadro; /* the frames' length up to it */
    const char *tecla;
    bool novo; /* a new game starts */
};

std::string nomeDe(const Caso &c)
{
    return std::string(c.tecla) + " at " + std::to_string(c.ms) + " ms after " +
           (c.final == POR_GAMEOVER ? "a game over" : "the end") + ", frames of " + std::to_string(c.quadro) + " ms";
}

/* The route to the ending, frames up to the key's time (short frames only
   for the last two seconds, so long waits stay cheap), the key, a little more. */
std::string gravacaoDe(const Caso &c)
{
    std::string g = c.final == POR_GAMEOVER ? GAMEOVER : ler(OLVO_DIR_GRAVACOES "/pular_abertura.txt");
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
    if (c.quadro < 200)
        ate(c.ms - 2000, 200);
    ate(c.ms, c.quadro);
    if (std::string(c.tecla) == "Start")
        g += "conectar 2\npressionar 2 7\nsoltar 2 7\n";
    else
        g += std::string("pressionar 0 ") + (std::string(c.tecla) == "R" ? "17" : "58") + "\n" +
             "soltar 0 " + (std::string(c.tecla) == "R" ? "17" : "58") + "\n";
    g += "quadros 3 20\n";
    return g;
}

bool novoJogoComecou() { return jogo_novosJogos() > 0; }

TEST(FimDeJogo, EnterROuStartNaFiguraOpacaComecaUmNovoJogo)
{
    const Caso casos[] = {
        {POR_GAMEOVER, 17000, 20, "Enter", false}, /* the picture still fading in */
        {POR_GAMEOVER, 20000, 20, "Enter", true},
        {POR_GAMEOVER, 31000, 20, "R", true},
        {POR_GAMEOVER, 47000, 50, "Start", true},
        {POR_GAMEOVER, 60000, 1650, "Enter", true},
        {POR_GAMEOVER, 139000, 1650, "R", true},
        {POR_GAMEOVER, 140000, 20, "Start", true},
        {POR_FIM, 21000, 20, "Enter", false},
        {POR_FIM, 23000, 20, "Start", true},
        {POR_FIM, 36000, 20, "Enter", true},
        {POR_FIM, 90000, 1650, "R", true},
    };
    for (const Caso &c : casos) {
        const std::string nome = nomeDe(c);
        const std::string arquivo = OLVO_DIR_BUILD "/tests-game-fim-de-jogo.txt";
        {
            std::ofstream f(arquivo);
            f << gravacaoDe(c);
        }
        Cenario cen;
        cen.vigias.push_back({"final", [] { return contarEntidades(conteudoGameover) > 0 ||
                                                   algumMarcado(conteudoFim, "terminou"); }});
        cen.vigias.push_back({"novo", novoJogoComecou});
        const Resultado r = rodarCenario(arquivo, cen);
        ASSERT_EQ(r.erro, "") << nome;
        ASSERT_TRUE(r.tem("final")) << nome << ": the route did not end the game";
        ASSERT_LT(r["final"], (int64_t)c.ms) << nome;
        EXPECT_EQ(r.tem("novo"), c.novo) << nome;
        if (c.novo) {
            /* In the frame after the key's. */
            EXPECT_GE(r["novo"], (int64_t)c.ms) << nome;
            EXPECT_LE(r["novo"], (int64_t)c.ms + 20) << nome;
        }
        const std::string tela = c.novo ? "jogo" : c.final == POR_GAMEOVER ? "gameover" : "fim";
        EXPECT_NE(r.estado.find(" tela " + tela), std::string::npos) << nome << ": " << r.estado;
    }
}

/* The state line from " personagem " on (without the game time). */
std::string semTempo(const std::string &estado)
{
    const size_t p = estado.find(" personagem ");
    return p == std::string::npos ? estado : estado.substr(p);
}

TEST(FimDeJogo, OHeroiAtrasDaFiguraNaoAnda)
{
    /* Right held 4 s behind the game-over picture, and the same game
       without it: the hero stands where it died, at its size. */
    const std::string comTecla = ler(OLVO_DIR_GRAVACOES "/anda-depois-do-fim.txt");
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
