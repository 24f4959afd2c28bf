/*
 * The level checker's bounds that keep any accepted level playable: ground
 * runs, objects of each kind, objects piled in one cell. Each bound is met
 * exactly (accepted) and passed by one (refused at the line that passed it,
 * saying why). The levels are made here, not kept as files.
 */
#include "content/nivel_interno.h"
#include "tests/content/primeiro_erro.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/lingua/escolher.h"

// The messages are compared in Portuguese, whatever the machine's language.
TESTE_EM_LINGUA("pt");

namespace {

/* `n` ground runs: rows of 256 alternating cells (each its own run), the
 * last row cut short; rows start on line 3. */
std::string comTrechos(int n)
{
    std::string s = "olvo-nivel 1\nterreno 0 0 700\n";
    for (int feitos = 0; feitos < n;) {
        std::string linha(CONTEUDO_NIVEL_COLUNAS_MAXIMAS, '.');
        for (int c = 0; c < CONTEUDO_NIVEL_COLUNAS_MAXIMAS && feitos < n; c++, feitos++)
            linha[c] = c % 2 ? 'l' : 'M';
        s += linha + "\n";
    }
    return s + "fim\nheroi 350 350\nchegada 700 350\n";
}

/* Two rows of 256 cells, the hero and an end zone in the first row's ends;
 * then `n` lines "<nome> x y", from line 8. With `pilha` all in the cell
 * (11, 1); else one to a cell from (2, 1) rightwards. */
std::string comObjetos(const char *nome, int n, bool pilha)
{
    const std::string linha(CONTEUDO_NIVEL_COLUNAS_MAXIMAS, 'M');
    std::string s = "olvo-nivel 1\nterreno 0 0 700\n" + linha + "\n" + linha + "\nfim\n";
    s += "heroi 350 350\nchegada " + std::to_string(700 * (CONTEUDO_NIVEL_COLUNAS_MAXIMAS - 1) + 350) + " 350\n";
    for (int i = 0; i < n; i++) {
        const int x = pilha ? 7350 : 700 * (1 + i) + 350;
        s += std::string(nome) + " " + std::to_string(x) + " 350" + (std::string(nome) == "ponte" ? " 1\n" : "\n");
    }
    return s;
}

/* The hero's cell holding the end zone too (line 7), then `n` objects of
 * kinds in turn. */
std::string pilhaNoHeroi(int n)
{
    const std::string linha(CONTEUDO_NIVEL_COLUNAS_MAXIMAS, 'M');
    std::string s = "olvo-nivel 1\nterreno 0 0 700\n" + linha + "\n" + linha + "\nfim\nheroi 350 350\nchegada 100 100\n";
    static const char *const tipos[] = {"dinheiro 600 100\n", "ponte 0 0 1\n", "pato 699 699\n"};
    for (int i = 0; i < n; i++)
        s += tipos[i % 3];
    return s;
}

std::string n(int v) { return std::to_string(v); }

TEST(NivelLimites, EachBoundIsMetAndOnePastItIsRefusedSayingWhy)
{
    const int T = CONTEUDO_NIVEL_TRECHOS_MAXIMOS, C = CONTEUDO_NIVEL_COLUNAS_MAXIMAS;
    const int P = CONTEUDO_NIVEL_PONTES_MAXIMAS, D = CONTEUDO_NIVEL_DINHEIROS_MAXIMOS;
    const int K = CONTEUDO_NIVEL_PATOS_MAXIMOS, F = CONTEUDO_NIVEL_CHEGADAS_MAXIMAS;
    const int E = CONTEUDO_NIVEL_OBJETOS_POR_CELULA;
    struct {
        const char *caso;
        std::string texto;
        std::string esperado; /* the whole first line */
    } casos[] = {
        {"runs at the bound", comTrechos(T), "(accepted)"},
        {"one run more", comTrechos(T + 1),
         "nivel.txt:" + n(3 + T / C) + ": " + n(T + 1) + " trechos de chão; o máximo é " + n(T) +
             " (o jogo não começaria em 2 s)"},
        {"bridges at the bound", comObjetos("ponte", P, false), "(accepted)"},
        {"one bridge more", comObjetos("ponte", P + 1, false),
         "nivel.txt:" + n(8 + P) + ": " + n(P + 1) + " pontes; o máximo é " + n(P) + " (o jogo ficaria lento demais)"},
        {"money at the bound", comObjetos("dinheiro", D, false), "(accepted)"},
        {"one money more", comObjetos("dinheiro", D + 1, false),
         "nivel.txt:" + n(8 + D) + ": " + n(D + 1) + " dinheiros; o máximo é " + n(D) + " (o jogo ficaria lento demais)"},
        {"ducks at the bound", comObjetos("pato", K, false), "(accepted)"},
        {"one duck more", comObjetos("pato", K + 1, false),
         "nivel.txt:" + n(8 + K) + ": " + n(K + 1) + " patos; o máximo é " + n(K) + " (o jogo ficaria lento demais)"},
        /* The level's own end zone is one of them. */
        {"end zones at the bound", comObjetos("chegada", F - 1, false), "(accepted)"},
        {"one end zone more", comObjetos("chegada", F, false),
         "nivel.txt:" + n(8 + F - 1) + ": " + n(F + 1) + " chegadas; o máximo é " + n(F) +
             " (o jogo ficaria lento demais)"},
        {"a pile at the bound", comObjetos("pato", E, true), "(accepted)"},
        {"one more on the pile", comObjetos("pato", E + 1, true),
         "nivel.txt:" + n(8 + E) + ": " + n(E + 1) + " objetos na célula (11, 1) do terreno; o máximo é " + n(E) +
             " (empilhados, deixariam o jogo lento demais)"},
        /* Any kind counts, and so does the hero in its cell. */
        {"a mixed pile on the hero", pilhaNoHeroi(E - 2), "(accepted)"},
        {"one more on the hero", pilhaNoHeroi(E - 1),
         "nivel.txt:" + n(7 + E - 1) + ": " + n(E + 1) + " objetos na célula (1, 1) do terreno; o máximo é " + n(E) +
             " (empilhados, deixariam o jogo lento demais)"},
    };
    for (const auto &k : casos)
        EXPECT_EQ(primeiroErro(k.texto), k.esperado) << k.caso;
}

} // namespace
