/*
 * The level file: what the reader accepts and builds from, each kind of
 * malformed file refused at its line with what was expected, the limits
 * that bound the memory any input can cost, and the hash that tells levels
 * apart whatever their comments and spacing.
 */
#include "content/nivel.h"
#include "content/nivel_interno.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

/* The smallest level that plays: a floor, the hero, money, the end zone. */
const std::string PEQUENO = "olvo-nivel 1\n"
                            "terreno 0 0 700\n"
                            "M....M\n"
                            "MTTTTM\n"
                            "fim\n"
                            "heroi 1400 700\n"
                            "dinheiro 2100 600\n"
                            "chegada 3500 700\n";

bool ler(const std::string &texto, _conteudo_nivel *n, std::vector<std::string> *erros)
{
    return CONTEUDO_nivel_ler(texto.data(), texto.size(), "nivel.txt", n, erros);
}

std::string primeiroErro(const std::string &texto)
{
    _conteudo_nivel n;
    std::vector<std::string> erros;
    if (ler(texto, &n, &erros))
        return "(accepted)";
    return erros.empty() ? "(refused without a line)" : erros[0];
}

TEST(NivelArquivo, TheSmallLevelIsReadAsWritten)
{
    _conteudo_nivel n;
    std::vector<std::string> erros;
    ASSERT_TRUE(ler(PEQUENO, &n, &erros)) << (erros.empty() ? "" : erros[0]);
    EXPECT_TRUE(n.terreno.tem);
    EXPECT_EQ(n.terreno.largura, 6);
    ASSERT_EQ(n.terreno.linhas.size(), 2u);
    EXPECT_EQ(n.terreno.linhas[1], "MTTTTM");
    EXPECT_EQ(n.terreno.celula, 700);
    EXPECT_FALSE(n.cenario.tem);
    ASSERT_EQ(n.objetos.size(), 3u);
    EXPECT_EQ(n.objetos[0].tipo, CONTEUDO_HEROI);
    EXPECT_EQ(n.objetos[1].tipo, CONTEUDO_DINHEIRO);
    EXPECT_EQ(n.objetos[1].y, 600);
    EXPECT_EQ(n.objetos[2].tipo, CONTEUDO_CHEGADA);
}

TEST(NivelArquivo, ThePacksLevelIsTheGamesLevel)
{
    std::string saida;
    ASSERT_TRUE(conteudo_nivel_verificar(OLVO_FONTE "/assets/nivel.txt", &saida)) << saida;
    EXPECT_NE(saida.find("40 x 39 celulas de 700 a partir de (4900, 4900), 1081 ladrilhos, 141 trechos de chao "
                         "(564 retangulos)"), std::string::npos) << saida;
    EXPECT_NE(saida.find("40 x 38 celulas de 700 a partir de (4900, 5600), 417 ladrilhos"), std::string::npos) << saida;
    EXPECT_NE(saida.find("7 pontes: 6 de tamanho 1, 1 de tamanho 2; 5 dinheiros, 3 patos, 1 chegadas"),
              std::string::npos) << saida;
}

/* Runs of like cells, as the terrain's physics cuts them. */
TEST(NivelArquivo, RunsOfLikeCells)
{
    struct {
        const char *linha;
        std::vector<std::pair<int, int>> trechos; /* first column, width; lower-edge runs negative width */
    } casos[] = {
        {"........", {}},
        {"MMMM", {{0, 4}}},
        {"MMMMmmmMM", {{0, 4}, {4, -3}, {7, 2}}},
        {"..LTR..lmr", {{2, 3}, {7, -3}}},
        {"M.M", {{0, 1}, {2, 1}}},
    };
    for (const auto &k : casos) {
        std::vector<std::pair<int, int>> vistos;
        int w = 0;
        bool baixa;
        for (int c = 0; CONTEUDO_nivel_trecho(k.linha, &c, &w, &baixa); c += w)
            vistos.push_back({c, baixa ? -w : w});
        EXPECT_EQ(vistos, k.trechos) << k.linha;
    }
}

std::string trocar(std::string s, const std::string &de, const std::string &para)
{
    size_t i = s.find(de);
    if (i != std::string::npos)
        s.replace(i, de.size(), para);
    return s;
}

TEST(NivelArquivo, MalformedFilesAreRefusedAtTheirLine)
{
    const std::string longa(1100, 'M');
    std::string altas = "olvo-nivel 1\nterreno 0 0 700\n";
    for (int i = 0; i < 257; i++)
        altas += "M\n";
    std::string muitos = PEQUENO;
    for (int i = 0; i < 1000; i++)
        muitos += "pato 700 700\n";
    struct {
        const char *caso;
        std::string texto;
        std::string esperado; /* the start of the first line */
    } casos[] = {
        {"empty file", "", "nivel.txt:1: arquivo vazio"},
        {"only comments", "# nada\n\n", "nivel.txt:2: arquivo vazio"},
        {"no header", trocar(PEQUENO, "olvo-nivel 1\n", ""), "nivel.txt:1: esperado o cabecalho \"olvo-nivel 1\""},
        {"another version", trocar(PEQUENO, "olvo-nivel 1", "olvo-nivel 2"), "nivel.txt:1: versao \"2\" desconhecida"},
        {"repeated header", PEQUENO + "olvo-nivel 1\n", "nivel.txt:9: cabecalho repetido"},
        {"unknown cell", trocar(PEQUENO, "MTTTTM", "MTTXTM"), "nivel.txt:4: celula 'X' desconhecida na grade \"terreno\""},
        {"scenery letter in the terrain", trocar(PEQUENO, "MTTTTM", "MTTSTM"), "nivel.txt:4: celula 'S' desconhecida"},
        {"control character in a cell", trocar(PEQUENO, "MTTTTM", "MTT\x1bTM"), "nivel.txt:4: celula '?' desconhecida"},
        {"rows of different lengths", trocar(PEQUENO, "MTTTTM", "MTTTTTM"),
         "nivel.txt:4: linha de 7 celulas: as linhas desta grade tem 6"},
        {"a row with a space", trocar(PEQUENO, "MTTTTM", "MTT TM"), "nivel.txt:4: esperado uma linha da grade"},
        {"unknown prop", trocar(PEQUENO, "dinheiro", "moeda"), "nivel.txt:7: \"moeda\" desconhecido"},
        {"prop left of the grid", trocar(PEQUENO, "dinheiro 2100", "dinheiro -10"),
         "nivel.txt:7: dinheiro em (-10, 600) fora da grade do terreno: esperado x de 0 a 4200 e y de 0 a 1400"},
        {"prop below the grid", trocar(PEQUENO, "chegada 3500 700", "chegada 3500 1401"),
         "nivel.txt:8: chegada em (3500, 1401) fora da grade"},
        {"no hero", trocar(PEQUENO, "heroi 1400 700\n", ""), "nivel.txt:8: falta o heroi"},
        {"two heroes", PEQUENO + "heroi 700 700\n", "nivel.txt:9: heroi repetido (o primeiro esta na linha 6)"},
        {"no end zone", trocar(PEQUENO, "chegada 3500 700\n", ""), "nivel.txt:8: falta a chegada"},
        {"no terrain", "olvo-nivel 1\nheroi 0 0\nchegada 0 0\n", "nivel.txt:4: falta a grade \"terreno"},
        {"grid never closed", trocar(PEQUENO, "fim\n", ""), "nivel.txt:5: esperado uma linha da grade"},
        {"grid open at the end", "olvo-nivel 1\nterreno 0 0 700\nMM\n", "nivel.txt:4: fim do arquivo: esperado \"fim\" da grade \"terreno\" (aberta na linha 2)"},
        {"grid without rows", "olvo-nivel 1\nterreno 0 0 700\nfim\n", "nivel.txt:3: grade \"terreno\" sem linhas"},
        {"end outside a grid", PEQUENO + "fim\n", "nivel.txt:9: \"fim\" fora de uma grade"},
        {"repeated terrain", PEQUENO + "terreno 0 0 700\n", "nivel.txt:9: grade \"terreno\" repetida (a primeira esta na linha 2)"},
        {"cell size zero", trocar(PEQUENO, "terreno 0 0 700", "terreno 0 0 0"), "nivel.txt:2: esperado \"terreno <x> <y> <celula>\""},
        {"absurd origin", trocar(PEQUENO, "terreno 0 0 700", "terreno 99999999999 0 700"), "nivel.txt:2: esperado \"terreno"},
        {"bridge of size 3", PEQUENO + "ponte 700 700 3\n", "nivel.txt:9: esperado \"ponte <x> <y> <tamanho 1 ou 2>\""},
        {"bridge without its size", PEQUENO + "ponte 700 700\n", "nivel.txt:9: esperado \"ponte"},
        {"not a number", trocar(PEQUENO, "dinheiro 2100 600", "dinheiro 2e3 600"), "nivel.txt:7: esperado \"dinheiro <x> <y>\""},
        {"line over the limit", PEQUENO + longa + "\n", "nivel.txt:9: linha longa demais"},
        {"NUL byte", PEQUENO + std::string("pato\0 1 1\n", 10), "nivel.txt:9: caractere nulo"},
        {"too wide", "olvo-nivel 1\nterreno 0 0 700\n" + std::string(257, 'M') + "\n", "nivel.txt:3: linha de 257 celulas: o maximo e 256"},
        {"too many rows", altas, "nivel.txt:259: grade com mais de 256 linhas"},
        {"too many objects", muitos, "nivel.txt:" + std::to_string(9 + CONTEUDO_NIVEL_PATOS_MAXIMOS) + ": " + std::to_string(CONTEUDO_NIVEL_PATOS_MAXIMOS + 1) + " patos"},
        {"too big", PEQUENO + std::string(CONTEUDO_NIVEL_BYTES_MAXIMOS, '#'), "nivel.txt:1: arquivo grande demais"},
    };
    for (const auto &k : casos) {
        const std::string e = primeiroErro(k.texto);
        EXPECT_EQ(e.compare(0, k.esperado.size(), k.esperado), 0) << k.caso << "\n  got:      " << e
                                                                  << "\n  expected: " << k.esperado << "...";
    }
}

TEST(NivelArquivo, SeveralProblemsAreToldUpToALimitAndNothingIsKept)
{
    std::string texto = trocar(trocar(PEQUENO, "MTTTTM", "MTTXTM"), "dinheiro", "moeda");
    _conteudo_nivel n;
    std::vector<std::string> erros;
    ASSERT_FALSE(ler(texto, &n, &erros));
    ASSERT_EQ(erros.size(), 2u);
    EXPECT_EQ(erros[0].rfind("nivel.txt:4:", 0), 0u) << erros[0];
    EXPECT_EQ(erros[1].rfind("nivel.txt:7:", 0), 0u) << erros[1];
    EXPECT_TRUE(n.objetos.empty());
    EXPECT_TRUE(n.terreno.linhas.empty());

    for (int i = 0; i < 50; i++)
        texto += "moeda 1 1\n";
    ASSERT_FALSE(ler(texto, &n, &erros));
    EXPECT_EQ(erros.size(), (size_t)CONTEUDO_NIVEL_ERROS_MAXIMOS);
}

TEST(NivelArquivo, LineEndsByteOrderMarkAndCommentsDoNotChangeTheLevel)
{
    _conteudo_nivel a, b;
    std::vector<std::string> erros;
    ASSERT_TRUE(ler(PEQUENO, &a, &erros));
    std::string outro = "\xEF\xBB\xBF# o mesmo nivel\r\n";
    for (char c : PEQUENO)
        outro += c == '\n' ? std::string("   # comentario\r\n\r\n") : std::string(1, c);
    outro = trocar(outro, "heroi 1400 700", "heroi   1400\t700");
    ASSERT_TRUE(ler(outro, &b, &erros)) << (erros.empty() ? "" : erros[0]);
    EXPECT_EQ(CONTEUDO_nivel_hash(&a), CONTEUDO_nivel_hash(&b));

    /* What it builds does count: an object moved, a cell changed, the order. */
    for (const std::string &diferente :
         {trocar(PEQUENO, "dinheiro 2100 600", "dinheiro 2100 601"), trocar(PEQUENO, "MTTTTM", "MTTTmM"),
          trocar(trocar(PEQUENO, "heroi 1400 700\n", ""), "chegada 3500 700\n", "chegada 3500 700\nheroi 1400 700\n")}) {
        ASSERT_TRUE(ler(diferente, &b, &erros)) << diferente;
        EXPECT_NE(CONTEUDO_nivel_hash(&a), CONTEUDO_nivel_hash(&b)) << diferente;
    }
}

TEST(NivelArquivo, ABadFileLeavesTheKeptLevel)
{
    const std::string ruim = testing::TempDir() + "nivel-ruim.txt";
    std::ofstream(ruim) << trocar(PEQUENO, "heroi 1400 700\n", "");
    ASSERT_EQ(conteudo_nivel_carregar(OLVO_FONTE "/assets/nivel.txt"), "");
    const uint64_t h = conteudo_nivel_hash();
    EXPECT_NE(h, 0u);
    EXPECT_EQ(conteudo_nivel_carregar(ruim.c_str()), ruim + ":8: falta o heroi: esperado uma linha \"heroi <x> <y>\" (onde ele comeca)");
    EXPECT_EQ(conteudo_nivel_hash(), h);
    EXPECT_EQ(conteudo_nivel_carregar("/nao/existe.txt"), "/nao/existe.txt: nao foi possivel abrir o arquivo");
    EXPECT_EQ(conteudo_nivel_hash(), h);
}

} // namespace
