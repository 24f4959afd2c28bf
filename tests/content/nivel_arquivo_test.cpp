/*
 * The level file: what the reader accepts and builds from, each kind of
 * malformed file refused at its line with what was expected, the limits
 * that bound the memory any input can cost, and the hash that tells levels
 * apart whatever their comments and spacing.
 */
#include "content/fases.h"
#include "content/nivel.h"
#include "content/nivel_interno.h"
#include "tests/content/primeiro_erro.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

#include "arquivo/arquivo.h"
#include "core/engine.h"
#include "platform/plataforma.h"

#include "tests/lingua/escolher.h"

// The messages are compared in Portuguese, whatever the machine's language.
TESTE_EM_LINGUA("pt");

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

// Every read here uses the name "nivel.txt", which is why each expected message starts with it.
// Returns the reader's success; the problems go to erros.
bool ler(const std::string &texto, _conteudo_nivel *n, std::vector<std::string> *erros)
{
    return CONTEUDO_nivel_ler(texto.data(), texto.size(), "nivel.txt", n, erros);
}

TEST(NivelArquivo, TheSmallLevelIsReadAsWritten)
{
    // PEQUENO has a two-row, six-cell terrain grid with 700-unit cells and no scenery grid. Its
    // three props are kept in file order.
    _conteudo_nivel n;
    std::vector<std::string> erros;
    ASSERT_TRUE(ler(PEQUENO, &n, &erros)) << (erros.empty() ? "" : erros[0]);
    EXPECT_TRUE(n.terreno.tem);
    // The width counts cells (6), not body units.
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

// Runs the checker on the pack's own level and expects its summary lines.
TEST(NivelArquivo, ThePacksLevelIsTheGamesLevel)
{
    std::string saida;
    ASSERT_TRUE(conteudo_nivel_verificar(OLVO_FONTE "/assets/nivel.txt", &saida)) << saida;
    // The terrain grid and a second grid are summarized with their size, origin and cell size,
    // then the bridge and prop counts. Changing the pack's level changes these texts.
    EXPECT_NE(saida.find("40 x 39 células de 700 a partir de (4900, 4900), 1081 ladrilhos, 141 trechos de chão "
                         "(564 retângulos)"), std::string::npos) << saida;
    EXPECT_NE(saida.find("40 x 38 células de 700 a partir de (4900, 5600), 417 ladrilhos"), std::string::npos) << saida;
    EXPECT_NE(saida.find("7 pontes: 6 de tamanho 1, 1 de tamanho 2; 5 dinheiros, 3 patos, 1 chegadas"),
              std::string::npos) << saida;
}

/* Runs of like cells, as the terrain's physics cuts them. */
TEST(NivelArquivo, RunsOfLikeCells)
{
    // Uppercase letters form upper-edge runs and lowercase form lower-edge runs; '.' is empty.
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
        // w starts at 0 only so that the first c += w is well defined if the call fails at once.
        int w = 0;
        bool baixa;
        // Given c, CONTEUDO_nivel_trecho finds the next run at or after it, moves c to its start
        // and sets w and baixa; c += w then skips past it. For "..LTR..lmr" it yields (2, 3), then
        // from 5 yields (7, 3, lower), then from 10 returns false.
        for (int c = 0; CONTEUDO_nivel_trecho(k.linha, &c, &w, &baixa); c += w)
            vistos.push_back({c, baixa ? -w : w});
        EXPECT_EQ(vistos, k.trechos) << k.linha;
    }
}

// Replaces only the first occurrence. A de that is not found leaves s unchanged, so a mistyped
// pattern would quietly test PEQUENO itself.
std::string trocar(std::string s, const std::string &de, const std::string &para)
{
    size_t i = s.find(de);
    if (i != std::string::npos)
        s.replace(i, de.size(), para);
    return s;
}

TEST(NivelArquivo, MalformedFilesAreRefusedAtTheirLine)
{
    // One line of 1100 bytes, over the line limit.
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
        {"no header", trocar(PEQUENO, "olvo-nivel 1\n", ""), "nivel.txt:1: esperado o cabeçalho \"olvo-nivel 1\""},
        {"another version", trocar(PEQUENO, "olvo-nivel 1", "olvo-nivel 2"), "nivel.txt:1: versão \"2\" desconhecida"},
        {"repeated header", PEQUENO + "olvo-nivel 1\n", "nivel.txt:9: cabeçalho repetido"},
        {"unknown cell", trocar(PEQUENO, "MTTTTM", "MTTXTM"), "nivel.txt:4: célula 'X' desconhecida na grade \"terreno\""},
        {"scenery letter in the terrain", trocar(PEQUENO, "MTTTTM", "MTTSTM"), "nivel.txt:4: célula 'S' desconhecida"},
        {"control character in a cell", trocar(PEQUENO, "MTTTTM", "MTT\x1bTM"), "nivel.txt:4: célula '\\x1B' desconhecida"},
        {"rows of different lengths", trocar(PEQUENO, "MTTTTM", "MTTTTTM"),
         "nivel.txt:4: linha de 7 células: as linhas desta grade têm 6"},
        {"a row with a space", trocar(PEQUENO, "MTTTTM", "MTT TM"), "nivel.txt:4: esperado uma linha da grade"},
        {"unknown prop", trocar(PEQUENO, "dinheiro", "moeda"), "nivel.txt:7: \"moeda\" desconhecido"},
        {"prop left of the grid", trocar(PEQUENO, "dinheiro 2100", "dinheiro -10"),
         "nivel.txt:7: dinheiro em (-10, 600) fora da grade do terreno: esperado x de 0 a 4200 e y de 0 a 1400"},
        {"prop below the grid", trocar(PEQUENO, "chegada 3500 700", "chegada 3500 1401"),
         "nivel.txt:8: chegada em (3500, 1401) fora da grade"},
        {"no hero", trocar(PEQUENO, "heroi 1400 700\n", ""), "nivel.txt:8: falta o herói"},
        {"two heroes", PEQUENO + "heroi 700 700\n", "nivel.txt:9: herói repetido (o primeiro está na linha 6)"},
        {"no end zone", trocar(PEQUENO, "chegada 3500 700\n", ""), "nivel.txt:8: falta a chegada"},
        {"no terrain", "olvo-nivel 1\nheroi 0 0\nchegada 0 0\n", "nivel.txt:4: falta a grade \"terreno"},
        {"grid never closed", trocar(PEQUENO, "fim\n", ""), "nivel.txt:5: esperado uma linha da grade"},
        {"grid open at the end", "olvo-nivel 1\nterreno 0 0 700\nMM\n", "nivel.txt:4: fim do arquivo: esperado \"fim\" da grade \"terreno\" (aberta na linha 2)"},
        {"grid without rows", "olvo-nivel 1\nterreno 0 0 700\nfim\n", "nivel.txt:3: grade \"terreno\" sem linhas"},
        {"end outside a grid", PEQUENO + "fim\n", "nivel.txt:9: \"fim\" fora de uma grade"},
        {"repeated terrain", PEQUENO + "terreno 0 0 700\n", "nivel.txt:9: grade \"terreno\" repetida (a primeira está na linha 2)"},
        {"cell size zero", trocar(PEQUENO, "terreno 0 0 700", "terreno 0 0 0"), "nivel.txt:2: esperado \"terreno <x> <y> <celula>\""},
        {"absurd origin", trocar(PEQUENO, "terreno 0 0 700", "terreno 99999999999 0 700"), "nivel.txt:2: esperado \"terreno"},
        {"bridge of size 3", PEQUENO + "ponte 700 700 3\n", "nivel.txt:9: esperado \"ponte <x> <y> <tamanho 1 ou 2>\""},
        {"prop beyond the position bound", trocar(PEQUENO, "dinheiro 2100", "dinheiro 1000001"),
         "nivel.txt:7: esperado \"dinheiro <x> <y>\", com x e y de -1000000 a 1000000"},
        {"bridge without its size", PEQUENO + "ponte 700 700\n", "nivel.txt:9: esperado \"ponte"},
        {"not a number", trocar(PEQUENO, "dinheiro 2100 600", "dinheiro 2e3 600"), "nivel.txt:7: esperado \"dinheiro <x> <y>\""},
        {"line over the limit", PEQUENO + longa + "\n", "nivel.txt:9: linha longa demais"},
        {"NUL byte", PEQUENO + std::string("pato\0 1 1\n", 10), "nivel.txt:9: caractere nulo"},
        {"too wide", "olvo-nivel 1\nterreno 0 0 700\n" + std::string(257, 'M') + "\n", "nivel.txt:3: linha de 257 células: o máximo é 256"},
        {"too many rows", altas, "nivel.txt:259: grade com mais de 256 linhas"},
        {"too many objects", muitos, "nivel.txt:" + std::to_string(9 + CONTEUDO_NIVEL_PATOS_MAXIMOS) + ": " + std::to_string(CONTEUDO_NIVEL_PATOS_MAXIMOS + 1) + " patos"},
        {"too big", PEQUENO + std::string(CONTEUDO_NIVEL_BYTES_MAXIMOS, '#'), "nivel.txt:1: arquivo grande demais"},
        {"unknown background", PEQUENO + "fundo ceu.png\n",
         "nivel.txt:9: imagem \"ceu.png\" desconhecida: esperado fundo.png, fundo2.png ou fundo3.png"},
        {"background as a path", PEQUENO + "fundo ../fundo.png\n", "nivel.txt:9: imagem \"../fundo.png\" desconhecida"},
        {"unknown tile set", PEQUENO + "ladrilhos marmore\n",
         "nivel.txt:9: conjunto de ladrilhos \"marmore\" desconhecido: esperado grama, arenito ou gelo"},
        {"background without its picture", PEQUENO + "fundo\n", "nivel.txt:9: esperado \"fundo <imagem>\""},
        {"two tile sets", PEQUENO + "ladrilhos gelo arenito\n", "nivel.txt:9: esperado \"ladrilhos <conjunto>\""},
        {"repeated background", PEQUENO + "fundo fundo2.png\nfundo fundo2.png\n",
         "nivel.txt:10: \"fundo\" repetido (o primeiro está na linha 9)"},
        {"repeated name", PEQUENO + "nome A\nnome B\n", "nivel.txt:10: \"nome\" repetido (o primeiro está na linha 9)"},
        {"empty name", PEQUENO + "nome   \n", "nivel.txt:9: esperado \"nome <texto>\": de 1 a 64 bytes"},
        {"name over 64 bytes", PEQUENO + "nome " + std::string(65, 'a') + "\n", "nivel.txt:9: esperado \"nome <texto>\""},
        {"name not UTF-8", PEQUENO + "nome caf\xe9\n", "nivel.txt:9: esperado \"nome <texto>\""},
        {"overlong UTF-8 in a name", PEQUENO + "nome \xc0\xaf\n", "nivel.txt:9: esperado \"nome <texto>\""},
        {"control character in a name", PEQUENO + "nome a\x1b[2Jb\n", "nivel.txt:9: esperado \"nome <texto>\""},
        {"C1 control in a name", PEQUENO + "nome a\xc2\x9b" "b\n", "nivel.txt:9: esperado \"nome <texto>\""},
        {"name repeated in one language", PEQUENO + "nome.en A\nnome B\nnome.en C\n",
         "nivel.txt:11: \"nome.en\" repetido (o primeiro está na linha 9)"},
        {"empty name in a language", PEQUENO + "nome.en\n", "nivel.txt:9: esperado \"nome.en <texto>\": de 1 a 64 bytes"},
        {"control character in a language's name", PEQUENO + "nome.en a\x1b[2Jb\n", "nivel.txt:9: esperado \"nome.en <texto>\""},
        {"language in capitals", PEQUENO + "nome.EN Walk\n",
         "nivel.txt:9: \"nome.EN\": esperado \"nome.<idioma> <texto>\", o idioma em duas ou três letras minúsculas"},
        {"language of one letter", PEQUENO + "nome.e Walk\n", "nivel.txt:9: \"nome.e\": esperado \"nome.<idioma> <texto>\""},
        {"language as a word", PEQUENO + "nome.english Walk\n", "nivel.txt:9: \"nome.english\": esperado"},
        {"language with a region", PEQUENO + "nome.pt_BR Passeio\n", "nivel.txt:9: \"nome.pt_BR\": esperado"},
    };
    for (const auto &k : casos) {
        // primeiroErro gives the first message for the text. compare(0, n, esperado) == 0 checks
        // that the message starts with the expected text, so the explanations after it may change.
        const std::string e = primeiroErro(k.texto);
        EXPECT_EQ(e.compare(0, k.esperado.size(), k.esperado), 0) << k.caso << "\n  got:      " << e
                                                                  << "\n  expected: " << k.esperado << "...";
    }
}

/* What a hostile file says reaches the terminal only as text: every
 * control, C1 control or invalid byte as \xNN, whole characters kept whole. */
TEST(NivelArquivo, TextFromTheFileIsShownSafe)
{
    // 45 two-byte characters. A word is cut at 40 characters and "..." is added, so the expected
    // text holds 40 whole characters (80 bytes): the cut never splits a character.
    const std::string longo = [] {
        std::string s;
        for (int i = 0; i < 45; i++)
            s += "\xC3\xA9"; /* 90 bytes, 45 characters */
        return s;
    }();
    std::string cortado;
    for (int i = 0; i < 40; i++)
        cortado += "\xC3\xA9";
    // Here the whole first line is compared: control, C1 and lone lead bytes appear as \xNN, while
    // a whole valid character such as é is shown as is.
    struct {
        const char *caso;
        std::string de, para;
        std::string esperado; /* the whole first line */
    } casos[] = {
        {"CSI as C1 in a word", "dinheiro", "\xC2\x9B" "2J",
         "nivel.txt:7: \"\\xC2\\x9B2J\" desconhecido: esperado terreno, cenario, ponte, dinheiro, heroi, chegada ou pato"},
        {"escape in a word", "dinheiro", "\x1b]0;x\x07",
         "nivel.txt:7: \"\\x1B]0;x\\x07\" desconhecido: esperado terreno, cenario, ponte, dinheiro, heroi, chegada ou pato"},
        {"cut at 40 characters, not inside one", "dinheiro", longo,
         "nivel.txt:7: \"" + cortado + "...\" desconhecido: esperado terreno, cenario, ponte, dinheiro, heroi, chegada ou pato"},
        {"lone lead byte as a cell", "MTTTTM", "MTT\xC3TM",
         "nivel.txt:4: célula '\\xC3' desconhecida na grade \"terreno\": esperado as células LTRMlmr ou . sem espaços, ou \"fim\""},
        {"a whole character as a cell", "MTTTTM", "MTT\xC3\xA9M",
         "nivel.txt:4: célula '\xC3\xA9' desconhecida na grade \"terreno\": esperado as células LTRMlmr ou . sem espaços, ou \"fim\""},
        {"C1 as a cell", "MTTTTM", "MTT\xC2\x85TM",
         "nivel.txt:4: célula '\\xC2\\x85' desconhecida na grade \"terreno\": esperado as células LTRMlmr ou . sem espaços, ou \"fim\""},
        {"version with a bidi override", "olvo-nivel 1", "olvo-nivel 1\xE2\x80\xAE",
         "nivel.txt:1: versão \"1\\xE2\\x80\\xAE\" desconhecida: este jogo lê \"olvo-nivel 1\""},
    };
    for (const auto &k : casos)
        EXPECT_EQ(primeiroErro(trocar(PEQUENO, k.de, k.para)), k.esperado) << k.caso;
}

/* A name given on the command line is printed the same way, and a folder is
 * told as a folder, not as a file of absurd size. */
TEST(NivelArquivo, FileNamesAndFoldersAreToldSafe)
{
    // A folder under TempDir. mkdir may find it left from an earlier run, so EEXIST is accepted.
    const std::string pasta = testing::TempDir() + "nivel-pasta";
    ASSERT_TRUE(mkdir(pasta.c_str(), 0700) == 0 || errno == EEXIST);
    EXPECT_EQ(conteudo_nivel_carregar(pasta.c_str()), pasta + ": é uma pasta, não um arquivo de nível");
    std::string saida;
    EXPECT_FALSE(conteudo_nivel_verificar(pasta.c_str(), &saida));
    EXPECT_EQ(saida, pasta + ": é uma pasta, não um arquivo de nível\n");

    // A file name with ESC, a C1 byte and 0xFF. mostrado is how the messages must print it. The
    // file does not exist yet, so the load fails to open it.
    const std::string hostil = testing::TempDir() + "n\x1b[2J\xC2\x9B\xFF.txt";
    const std::string mostrado = testing::TempDir() + "n\\x1B[2J\\xC2\\x9B\\xFF.txt";
    EXPECT_EQ(conteudo_nivel_carregar(hostil.c_str()), mostrado + ": não foi possível abrir o arquivo");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the checker reads it.
    std::ofstream(hostil) << PEQUENO;
    ASSERT_TRUE(conteudo_nivel_verificar(hostil.c_str(), &saida)) << saida;
    // Only the text before the first ':' is compared: the printed name.
    EXPECT_EQ(saida.substr(0, saida.find(':')), mostrado);
    std::ofstream(hostil) << trocar(PEQUENO, "heroi 1400 700\n", "");
    EXPECT_EQ(conteudo_nivel_carregar(hostil.c_str()), mostrado + ":8: falta o herói: esperado uma linha \"heroi <x> <y>\" (onde ele começa)");
    // The file is removed so that a later run starts without it.
    remove(hostil.c_str());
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

    // Fifty more unknown props bring the total to 52 problems. The list stops at
    // CONTEUDO_NIVEL_ERROS_MAXIMOS.
    for (int i = 0; i < 50; i++)
        texto += "moeda 1 1\n";
    ASSERT_FALSE(ler(texto, &n, &erros));
    EXPECT_EQ(erros.size(), (size_t)CONTEUDO_NIVEL_ERROS_MAXIMOS);
}

TEST(NivelArquivo, LineEndsByteOrderMarkAndCommentsDoNotChangeTheLevel)
{
    // a is the plain level and b its respelled copy; equal hashes mean the reader built the same
    // level from both.
    _conteudo_nivel a, b;
    std::vector<std::string> erros;
    ASSERT_TRUE(ler(PEQUENO, &a, &erros));
    // A byte order mark, CRLF line ends, a comment line, a trailing comment and a blank line after
    // every line, and a tab between the hero's numbers must leave the hash unchanged.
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
        // Moving the money down by 1, turning one terrain cell into 'm', and putting the hero
        // after the end zone must each change the hash. The order of props counts.
        ASSERT_TRUE(ler(diferente, &b, &erros)) << diferente;
        EXPECT_NE(CONTEUDO_nivel_hash(&a), CONTEUDO_nivel_hash(&b)) << diferente;
    }
}

/* The name and the pictures: optional lines, read into the level as said. */
TEST(NivelArquivo, NameAndPicturesAreOptionalLines)
{
    // Pairs of language and name.
    typedef std::vector<std::pair<std::string, std::string>> Nomes;
    struct {
        std::string linhas;
        const char *nome;
        int fundo, ladrilhos;
        Nomes nomes;
    } casos[] = {
        {"", "", 0, 0, {}},
        {"nome O cânion das pontes\n", "O cânion das pontes", 0, 0, {}},
        {"nome   Dois\tespaços  # e um comentario\n", "Dois espaços", 0, 0, {}},
        {"fundo fundo3.png\nladrilhos arenito\n", "", 2, 1, {}},
        {"ladrilhos gelo\nnome Ü\nfundo fundo.png\n", "Ü", 0, 2, {}},
        {"nome " + std::string(64, 'x') + "\n", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", 0, 0, {}},
        /* A name per language, in any order and without the plain one; a
           language this game does not speak is kept, for a later game. */
        {"nome.en The  canyon\nnome O cânion\nnome.fra Le canyon\n", "O cânion", 0, 0,
         {{"en", "The canyon"}, {"fra", "Le canyon"}}},
        {"nome.en Only English\n", "", 0, 0, {{"en", "Only English"}}},
    };
    for (const auto &k : casos) {
        _conteudo_nivel n;
        std::vector<std::string> erros;
        // Each case appends its optional lines to the unchanged PEQUENO.
        ASSERT_TRUE(ler(PEQUENO + k.linhas, &n, &erros)) << k.linhas << erros[0];
        EXPECT_EQ(n.nome, k.nome) << k.linhas;
        EXPECT_EQ(n.fundo, k.fundo) << k.linhas;
        EXPECT_EQ(n.ladrilhos, k.ladrilhos) << k.linhas;
        EXPECT_EQ(n.nomes, k.nomes) << k.linhas;
    }
}

/* The hash of level 1 is what its recordings carry; the pictures count only
 * when they are not level 1's, and the name not at all. */
TEST(NivelArquivo, ThePicturesCountInTheHashOnlyWhenTheyAreNotTheFirstLevels)
{
    // The pack's level 1 is read as raw bytes. Its hash must stay at this fixed value.
    std::ifstream f(OLVO_FONTE "/assets/nivel.txt", std::ios::binary);
    const std::string primeiro((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    _conteudo_nivel n;
    std::vector<std::string> erros;
    ASSERT_TRUE(CONTEUDO_nivel_ler(primeiro.data(), primeiro.size(), "nivel.txt", &n, &erros));
    EXPECT_EQ(CONTEUDO_nivel_hash(&n), 0x5e82c149725126d6ull);

    ASSERT_TRUE(ler(PEQUENO, &n, &erros));
    const uint64_t base = CONTEUDO_nivel_hash(&n);
    // A plain or per-language name, or level 1's own pictures (fundo.png, grama), leaves the hash
    // of PEQUENO unchanged.
    for (const char *igual : {"nome Outro nome\n", "nome.en Another name\n", "fundo fundo.png\nladrilhos grama\n"}) {
        ASSERT_TRUE(ler(PEQUENO + igual, &n, &erros)) << igual;
        EXPECT_EQ(CONTEUDO_nivel_hash(&n), base) << igual;
    }
    // Each other picture choice must differ from the base and from every hash before it. That
    // makes all six hashes distinct.
    std::vector<uint64_t> vistos = {base};
    for (const char *outro : {"fundo fundo2.png\n", "fundo fundo3.png\n", "ladrilhos gelo\n", "ladrilhos arenito\n",
                              "ladrilhos gelo\nfundo fundo2.png\n"}) {
        ASSERT_TRUE(ler(PEQUENO + outro, &n, &erros)) << outro;
        const uint64_t h = CONTEUDO_nivel_hash(&n);
        for (uint64_t v : vistos)
            EXPECT_NE(h, v) << outro;
        vistos.push_back(h);
    }
}

/* Every picture a level may name is drawn by the asset generator. */
TEST(NivelArquivo, EveryPictureALevelMayNameIsInTheAssets)
{
    // Collects every background file and every tile piece a level may name. Each must open and
    // start with the four-byte PNG signature.
    std::vector<std::string> nomes;
    for (int i = 0; i < conteudoQuantosFundos; i++)
        nomes.push_back(conteudoFundos[i]);
    for (int i = 0; i < conteudoQuantosLadrilhos; i++)
        for (const char *p : conteudoLadrilhos[i].pecas)
            nomes.push_back(p);
    for (const std::string &nome : nomes) {
        std::ifstream f(OLVO_FONTE "/assets/" + nome, std::ios::binary);
        char assinatura[4] = {};
        EXPECT_TRUE(f.read(assinatura, 4) && std::string(assinatura, 4) == "\x89PNG") << nome;
    }
}

/* The later levels: each passes the checker with its name and pictures. */
TEST(NivelArquivo, TheNewLevelsPassTheChecker)
{
    // For each later level, the checker output must hold its name, its English name and its
    // pictures.
    struct {
        const char *arquivo, *nome, *nomeEmIngles, *imagens;
    } casos[] = {
        {"fase2.txt", "O cânion das pontes", "The canyon of bridges", "imagens: fundo fundo2.png, ladrilhos arenito"},
        {"fase3.txt", "A torre dos patos", "The tower of ducks", "imagens: fundo fundo3.png, ladrilhos gelo"},
    };
    for (const auto &k : casos) {
        const std::string caminho = std::string(OLVO_FONTE "/assets/") + k.arquivo;
        std::string saida;
        ASSERT_TRUE(conteudo_nivel_verificar(caminho.c_str(), &saida)) << saida;
        EXPECT_NE(saida.find(std::string("nome: ") + k.nome + "\nnome em en: " + k.nomeEmIngles + "\n"), std::string::npos)
            << saida;
        EXPECT_NE(saida.find(k.imagens), std::string::npos) << saida;
        // Level 1's hash must not appear, so this file is not level 1 in disguise.
        EXPECT_EQ(saida.find("hash 5e82c149725126d6"), std::string::npos) << saida;
        // Loading the file sets the name that conteudo_nivel_nome returns.
        ASSERT_EQ(conteudo_nivel_carregar(caminho.c_str()), "");
        EXPECT_EQ(conteudo_nivel_nome(), k.nome);
    }
    // A test level with no name line gives an empty name, so the previous load's name is not kept.
    ASSERT_EQ(conteudo_nivel_carregar(OLVO_FONTE "/tests/game/niveis/chao.txt"), "");
    EXPECT_EQ(conteudo_nivel_nome(), "");
}

/* Any member of the pack loads as the pack's level does, in a child
 * process: the pack is opened through the platform module. */
TEST(NivelArquivo, AnyMemberOfThePackLoads)
{
    // The block runs in a child process. Each failed step exits with its own code, 2 to 6, so a
    // wrong exit code tells which step failed. In the first condition, only plataforma_iniciar's
    // result decides; the other two calls run for their effect.
    EXPECT_EXIT(
        {
            if (chdir(OLVO_PASTA_PACOTE) != 0 || (engine_iniciar(false), arquivo_iniciar('N'), plataforma_iniciar('N')))
                _exit(2);
            if (conteudo_nivel_carregarDoPacote("fase3.txt") != "" || conteudo_nivel_nome() != "A torre dos patos")
                _exit(3);
            const uint64_t fase3 = conteudo_nivel_hash();
            if (conteudo_nivel_carregarDoPacote("nao-existe.txt") != "nao-existe.txt: o pacote de recursos não tem o nível" ||
                conteudo_nivel_hash() != fase3)
                _exit(4);
            if (conteudo_nivel_carregar(nullptr) != "" || conteudo_nivel_hash() != 0x5e82c149725126d6ull)
                _exit(5);
            if (conteudo_nivel_carregarDoPacote("nivel.txt") != "" || conteudo_nivel_hash() != 0x5e82c149725126d6ull)
                _exit(6);
            _exit(0);
        },
        testing::ExitedWithCode(0), "");
}

/* The menus name each level of the pack's list in the language of the
 * moment: a change in the options shows at once. */
/* In a child: 0 when every check holds, else the first that failed. */
int nomesDaLista()
{
    // Same start-up as above. The pack's list must load and hold 3 levels.
    if (chdir(OLVO_PASTA_PACOTE) != 0 || (engine_iniciar(false), arquivo_iniciar('N'), plataforma_iniciar('N')) ||
        conteudo_fases_carregar() != "" || conteudo_fases_quantas() != 3)
        return 2;
    const char *const pt[] = {"O primeiro passeio", "O cânion das pontes", "A torre dos patos"};
    const char *const en[] = {"The first stroll", "The canyon of bridges", "The tower of ducks"};
    // English, then Portuguese, then English again. The third pass shows each call follows the
    // current language rather than the first one read.
    for (const char *idioma : {"en", "pt", "en"}) {
        teste_escolherLingua(idioma);
        for (int n = 1; n <= 3; n++)
            if (conteudo_fases_nome(n) != (idioma[0] == 'e' ? en : pt)[n - 1])
                return 10 + n;
    }
    // Indices 0 and 4 lie outside the 3-level list and give empty names.
    if (conteudo_fases_nome(0) != "" || conteudo_fases_nome(4) != "")
        return 3;
    /* A level without a name of its own is "Level N" in the language of the moment. */
    if (conteudo_fases_lerTexto("olvo-fases 1\nnivel.txt\n") != "" || conteudo_fases_nome(1) != "Level 1")
        return 4;
    // The language is still "en" from the loop, so the one unnamed level was "Level 1"; after
    // switching to "pt" it must read "Fase 1".
    teste_escolherLingua("pt");
    return conteudo_fases_nome(1) == "Fase 1" ? 0 : 5;
}

/* The menus name each level of the pack's list in the language of the
 * moment: a change in the options shows at once. */
TEST(NivelArquivo, TheListNamesEachLevelInTheGamesLanguage)
{
    // The child exits with nomesDaLista's result, so a failure shows the number of the first check
    // that broke.
    EXPECT_EXIT(_exit(nomesDaLista()), testing::ExitedWithCode(0), "");
}

// Neither a file that fails to parse nor a path that cannot be opened changes the level already
// loaded.
TEST(NivelArquivo, ABadFileLeavesTheKeptLevel)
{
    const std::string ruim = testing::TempDir() + "nivel-ruim.txt";
    std::ofstream(ruim) << trocar(PEQUENO, "heroi 1400 700\n", "");
    // The pack's level is loaded first to give a nonzero hash to compare against.
    ASSERT_EQ(conteudo_nivel_carregar(OLVO_FONTE "/assets/nivel.txt"), "");
    const uint64_t h = conteudo_nivel_hash();
    EXPECT_NE(h, 0u);
    EXPECT_EQ(conteudo_nivel_carregar(ruim.c_str()), ruim + ":8: falta o herói: esperado uma linha \"heroi <x> <y>\" (onde ele começa)");
    EXPECT_EQ(conteudo_nivel_hash(), h);
    EXPECT_EQ(conteudo_nivel_carregar("/nao/existe.txt"), "/nao/existe.txt: não foi possível abrir o arquivo");
    EXPECT_EQ(conteudo_nivel_hash(), h);
}

} // namespace
