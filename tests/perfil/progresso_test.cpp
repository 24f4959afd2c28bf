/*
 * Tests saved progress: levels keyed by hash, each with a finished flag, a best time in ms and a
 * Unix time, kept in memory and in progresso.txt. perfil_progresso_carregar loads the file, and
 * perfil_progresso_terminar records a finish and writes the whole table. perfil_progresso_esvaziar
 * clears memory only, so a round trip is load, finish, empty, load. A bad or unreadable file is
 * reported in one stderr line and moved to a .ruim- name. With saving off nothing on disk is
 * touched, and each write merges with what another game saved since loading.
 */
#include "tests/perfil/ambiente.h"

#include <ctime>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/lingua/escolher.h"

// The messages are compared in Portuguese, whatever the machine's language.
TESTE_EM_LINGUA("pt");

namespace fs = std::filesystem;

// Two level hashes used throughout; their hex forms appear in the expected files.
static const uint64_t H1 = 0x0123456789abcdefULL, H2 = 0xfedcba9876543210ULL;

TEST_F(Perfil, ProgressRoundTrip)
{
    perfil_usarPasta((raiz + "/p").c_str());
    // A missing file is no error: nothing is printed and no level is known.
    perfil_progresso_carregar(); /* no file yet: no progress, no message */
    EXPECT_EQ(perfil_progresso_fase(H1), nullptr);
    // terminar returns true when the time becomes the best: the first finish or a strictly faster
    // one; a tie keeps the earlier time and its moment.
    EXPECT_TRUE(perfil_progresso_terminar(H1, 61000, 1765600000));   /* first finish */
    EXPECT_FALSE(perfil_progresso_terminar(H1, 62000, 1765600100));  /* slower */
    EXPECT_FALSE(perfil_progresso_terminar(H1, 61000, 1765600200));  /* a tie keeps the first */
    EXPECT_TRUE(perfil_progresso_terminar(H1, 59999, 1765600300));   /* faster */
    // The largest uint32 ms and a moment of 0 are both valid.
    EXPECT_TRUE(perfil_progresso_terminar(H2, 4294967295u, 0));
    // The file has a header, a comment naming the columns and one line per level in hash order,
    // with the hash in lower-case hex.
    EXPECT_EQ(ambiente_ler(raiz + "/p/progresso.txt"),
              "olvo-progresso 1\n"
              "# fase <hash do nivel> <terminada 0/1> <melhor tempo, ms> <quando, segundos Unix>\n"
              "fase 0123456789abcdef 1 59999 1765600300\n"
              "fase fedcba9876543210 1 4294967295 0\n");

    // Emptying clears only memory; loading brings the record back from the file.
    perfil_progresso_esvaziar();
    EXPECT_EQ(perfil_progresso_fase(H1), nullptr);
    perfil_progresso_carregar();
    const _perfil_fase *f = perfil_progresso_fase(H1);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->terminada);
    EXPECT_EQ(f->hash, H1);
    EXPECT_EQ(f->melhorMs, 59999u);
    EXPECT_EQ(f->quando, 1765600300);
    ASSERT_NE(perfil_progresso_fase(H2), nullptr);
    EXPECT_EQ(perfil_progresso_fase(H2)->melhorMs, 4294967295u);
}

TEST_F(Perfil, ProgressWithSavingOffWritesNothing)
{
    perfil_usarPasta((raiz + "/p").c_str());
    // With saving off a finish still counts in memory, but the folder is never made.
    perfil_progresso_salvarLigado(false);
    perfil_progresso_carregar();
    EXPECT_TRUE(perfil_progresso_terminar(H1, 1000, 1));
    EXPECT_NE(perfil_progresso_fase(H1), nullptr);
    EXPECT_FALSE(fs::exists(raiz + "/p"));
}

/* A level noted but not finished reads back, is not a finish, and is kept on the next write. */
TEST_F(Perfil, ProgressKeepsAnUnfinishedLevel)
{
    // The file holds a level with finished 0 and its hash in upper-case hex, which the reader
    // accepts.
    ambiente_escrever(raiz + "/p/progresso.txt", "olvo-progresso 1\nfase 0123456789ABCDEF 0 0 17\n");
    perfil_usarPasta((raiz + "/p").c_str());
    perfil_progresso_carregar();
    // An unfinished entry is not returned by perfil_progresso_fase.
    EXPECT_EQ(perfil_progresso_fase(H1), nullptr);
    EXPECT_TRUE(perfil_progresso_terminar(H2, 5, 6));
    // Writing H2 keeps H1's unfinished line, rewritten in lower case.
    EXPECT_NE(ambiente_ler(raiz + "/p/progresso.txt").find("fase 0123456789abcdef 0 0 17\n"), std::string::npos);
    // Finishing H1 later turns the kept entry into a finish with best time 7.
    EXPECT_TRUE(perfil_progresso_terminar(H1, 7, 8));
    EXPECT_EQ(perfil_progresso_fase(H1)->melhorMs, 7u);
}

TEST_F(Perfil, ProgressClockOutsideTheFileIsKeptAtItsEdge)
{
    perfil_usarPasta((raiz + "/p").c_str());
    // Moments outside the file's range are clamped on write: -20 reads back as 0 and INT64_MAX as
    // PERFIL_QUANDO_MAXIMO. Without clamping these values would be refused, as the -1 and
    // 253402300800 bad-line cases show.
    EXPECT_TRUE(perfil_progresso_terminar(H1, 5, -20));
    EXPECT_TRUE(perfil_progresso_terminar(H2, 5, INT64_MAX));
    perfil_progresso_esvaziar();
    perfil_progresso_carregar();
    ASSERT_NE(perfil_progresso_fase(H1), nullptr);
    ASSERT_NE(perfil_progresso_fase(H2), nullptr);
    EXPECT_EQ(perfil_progresso_fase(H1)->quando, 0);
    EXPECT_EQ(perfil_progresso_fase(H2)->quando, PERFIL_QUANDO_MAXIMO);
}

TEST_F(Perfil, ProgressReaderRefusesEachKindOfBadLine)
{
    const std::string cab = "olvo-progresso 1\n";
    const std::string boa = "fase 0123456789abcdef 1 100 200\n";
    // Each case pairs a text with its expected error prefix. A file of only comments and blanks is
    // empty, reported at its last line. A level line needs exactly four fields: 16 hex digits,
    // finished 0 or 1, ms within uint32, and a moment in range. An unfinished level must have best
    // time 0, and a repeated hash names its first line.
    const struct {
        std::string texto, erro;
    } casos[] = {
        {"", "p.txt:1: arquivo vazio"},
        {"# so comentario\n\n", "p.txt:2: arquivo vazio"},
        {"fase 0123456789abcdef 1 100 200\n", "p.txt:1: esperado o cabeçalho \"olvo-progresso 1\""},
        {"olvo-progresso 2\n", "p.txt:1: versão \"2\" desconhecida"},
        {cab + "olvo-progresso 1\n", "p.txt:2: \"olvo-progresso\" desconhecido"},
        {cab + "nivel 0123456789abcdef 1 100 200\n", "p.txt:2: \"nivel\" desconhecido"},
        {cab + "fase 0123456789abcdef 1 100\n", "p.txt:2: esperado \"fase <hash>"},
        {cab + "fase 0123456789abcdef 1 100 200 9\n", "p.txt:2: esperado \"fase <hash>"},
        {cab + "fase 0123456789abcde 1 100 200\n", "p.txt:2: esperado"},
        {cab + "fase 0123456789abcdeg 1 100 200\n", "p.txt:2: esperado"},
        {cab + "fase 0123456789abcdef 2 100 200\n", "p.txt:2: esperado"},
        {cab + "fase 0123456789abcdef 1 -1 200\n", "p.txt:2: esperado"},
        {cab + "fase 0123456789abcdef 1 4294967296 200\n", "p.txt:2: esperado"},
        {cab + "fase 0123456789abcdef 1 100 -1\n", "p.txt:2: esperado"},
        {cab + "fase 0123456789abcdef 1 100 253402300800\n", "p.txt:2: esperado"},
        {cab + "fase 0123456789abcdef 1 1e3 200\n", "p.txt:2: esperado"},
        {cab + "fase 0123456789abcdef 0 100 200\n", "p.txt:2: fase não terminada com melhor tempo 100"},
        {cab + boa + "\n" + boa, "p.txt:4: fase 0123456789abcdef repetida (a primeira está na linha 2)"},
        {cab + std::string(300, ' ') + "\n", "p.txt:2: linha longa demais"},
        {cab + std::string("fase \0", 6) + "\n", "p.txt:2: caractere nulo"},
        {cab + "\x1b[2J\n", "p.txt:2: \"\\x1b[2J\" desconhecido"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.substr(0, 60));
        std::map<uint64_t, _perfil_fase> fases;
        const std::string erro = PERFIL_progresso_ler(c.texto.data(), c.texto.size(), "p.txt", &fases);
        EXPECT_EQ(erro.compare(0, c.erro.size(), c.erro), 0) << erro;
        // Every failed read leaves the map empty and gives a one-line message.
        EXPECT_EQ(erro.find('\n'), std::string::npos);
        EXPECT_TRUE(fases.empty());
    }
    /* What the reader takes: comments, blank lines, CRLF, a byte-order mark, upper-case hex. */
    const std::string bom = "\xEF\xBB\xBF# meu\r\nolvo-progresso 1 # versao\r\n\r\nfase 0123456789ABCDEF 1 100 200\r\n";
    std::map<uint64_t, _perfil_fase> fases;
    // The header may carry a trailing comment, as " # versao" shows.
    EXPECT_EQ(PERFIL_progresso_ler(bom.data(), bom.size(), "p.txt", &fases), "");
    ASSERT_EQ(fases.size(), 1u);
    EXPECT_EQ(fases[H1].melhorMs, 100u);
}

TEST_F(Perfil, ProgressReaderBounds)
{
    std::string muitas = "olvo-progresso 1\n";
    for (int i = 0; i <= PERFIL_PROGRESSO_FASES_MAXIMAS; i++)
        muitas += "fase " + PERFIL_hex((uint64_t)i) + " 1 1 1\n";
    std::map<uint64_t, _perfil_fase> fases;
    EXPECT_EQ(PERFIL_progresso_ler(muitas.data(), muitas.size(), "p", &fases), "p:10002: fases demais: o máximo é 10000");
    const std::string grande(PERFIL_PROGRESSO_BYTES_MAXIMOS + 1, '#');
    EXPECT_EQ(PERFIL_progresso_ler(grande.data(), grande.size(), "p", &fases).compare(0, 26, "p:1: arquivo grande demais"), 0);
}

/* The bad file is put aside under a name of its own, the game says so in one
 * line and goes on; the next finish writes a good file. */
TEST_F(Perfil, ProgressBadOrUnreadableFileIsKeptAside)
{
    const struct {
        const char *nome;
        bool pasta; /* progresso.txt is a folder: it cannot be read */
        std::string texto, mensagem;
    } casos[] = {
        {"malformed", false, "olvo-progresso 1\nfase x\n", "/p/progresso.txt:2: esperado \"fase <hash>"},
        {"unreadable", true, "", "/p/progresso.txt: não é um arquivo comum"},
        {"too big", false, std::string(PERFIL_PROGRESSO_BYTES_MAXIMOS + 10, '#'), "/p/progresso.txt:1: arquivo grande demais"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts with no profile folder at all.
        fs::remove_all(raiz + "/p");
        const std::string caminho = raiz + "/p/progresso.txt";
        if (c.pasta)
            fs::create_directories(caminho + "/dentro");
        else
            ambiente_escrever(caminho, c.texto);
        perfil_usarPasta((raiz + "/p").c_str());
        // The aside name ends in Unix seconds taken at the move, so it must be at least this
        // moment.
        const time_t antes = time(nullptr);
        testing::internal::CaptureStderr();
        perfil_progresso_carregar();
        const std::string saida = testing::internal::GetCapturedStderr();
        // The one stderr line starts with the path and reason, says where the file went and that
        // play goes on.
        EXPECT_EQ(saida.compare(0, raiz.size() + c.mensagem.size(), raiz + c.mensagem), 0) << saida;
        EXPECT_NE(saida.find("; o jogo segue sem progresso\n"), std::string::npos) << saida;
        EXPECT_EQ(saida.find('\n'), saida.size() - 1) << saida;
        const std::vector<std::string> nomes = ambiente_nomes(raiz + "/p");
        ASSERT_EQ(nomes.size(), 1u);
        const std::string ruim = nomes[0];
        // Only the moved file remains, named progresso.txt.ruim- followed by the seconds; its
        // content is kept whole.
        ASSERT_EQ(ruim.compare(0, 19, "progresso.txt.ruim-"), 0) << ruim;
        const long quando = std::stol(ruim.substr(19));
        EXPECT_GE(quando, (long)antes);
        EXPECT_NE(saida.find("guardado como " + raiz + "/p/" + ruim), std::string::npos) << saida;
        if (!c.pasta) {
            EXPECT_EQ(ambiente_ler(raiz + "/p/" + ruim), c.texto);
        }
        EXPECT_EQ(perfil_progresso_fase(H1), nullptr);
        // After the move the next finish writes a fresh, readable file holding just this level.
        EXPECT_TRUE(perfil_progresso_terminar(H1, 10, 20));
        std::map<uint64_t, _perfil_fase> fases;
        const std::string bom = ambiente_ler(caminho);
        EXPECT_EQ(PERFIL_progresso_ler(bom.data(), bom.size(), "p", &fases), "");
        EXPECT_EQ(fases.size(), 1u);
    }
}

/* A replay without -perfil never touches the player's files, a bad one included. */
TEST_F(Perfil, ProgressBadFileStaysWithSavingOff)
{
    const std::string caminho = raiz + "/p/progresso.txt";
    ambiente_escrever(caminho, "lixo\n");
    perfil_usarPasta((raiz + "/p").c_str());
    // With saving off the bad file is reported but not moved, so a replay changes nothing on disk.
    perfil_progresso_salvarLigado(false);
    testing::internal::CaptureStderr();
    perfil_progresso_carregar();
    const std::string saida = testing::internal::GetCapturedStderr();
    EXPECT_EQ(saida, raiz + "/p/progresso.txt:1: esperado o cabeçalho \"olvo-progresso 1\" antes de tudo; "
                            "o jogo segue sem progresso\n");
    EXPECT_EQ(ambiente_nomes(raiz + "/p"), std::vector<std::string>{"progresso.txt"});
}

/* Older bad files are never overwritten; when no name is left the bad file
 * stays, and this game's progress is not written over it. */
TEST_F(Perfil, ProgressNeverWritesOverABadFileItCouldNotKeep)
{
    const std::string caminho = raiz + "/p/progresso.txt";
    ambiente_escrever(caminho, "lixo\n");
    const time_t agora = time(nullptr);
    // Takes every aside name the test expects the move to try: for this second and the next two,
    // the bare name plus suffixes -1 to -99.
    for (time_t t = agora; t < agora + 3; t++)
        for (int i = 0; i < 100; i++)
            ambiente_escrever(caminho + ".ruim-" + std::to_string((long long)t) + (i ? "-" + std::to_string(i) : ""),
                              "antigo");
    perfil_usarPasta((raiz + "/p").c_str());
    testing::internal::CaptureStderr();
    perfil_progresso_carregar();
    EXPECT_TRUE(perfil_progresso_terminar(H1, 10, 20));
    const std::string saida = testing::internal::GetCapturedStderr();
    // If the clock passed those three seconds a free name existed, so the checks below would not
    // hold.
    if (time(nullptr) >= agora + 3)
        GTEST_SKIP() << "the clock passed the names made ready";
    EXPECT_NE(saida.find("não foi possível guardar de lado (nomes de lado todos em uso)"), std::string::npos) << saida;
    EXPECT_NE(saida.find("progresso não salvo: o arquivo ruim continua no lugar"), std::string::npos) << saida;
    // The bad file stays in place; the finish counts in memory but is not written over it.
    EXPECT_EQ(ambiente_ler(caminho), "lixo\n");
    for (const std::string &n : ambiente_nomes(raiz + "/p"))
        if (n != "progresso.txt") {
            EXPECT_EQ(ambiente_ler(raiz + "/p/" + n), "antigo") << n;
        }
}

/* A folder that cannot be written: one line per failed write, play goes on. */
TEST_F(Perfil, ProgressFolderNotWritable)
{
    ambiente_escrever(raiz + "/arquivo", "um arquivo, nao uma pasta");
    // The profile folder lies under a regular file, so it can never be made.
    perfil_usarPasta((raiz + "/arquivo/olvo").c_str());
    testing::internal::CaptureStderr();
    perfil_progresso_carregar();
    EXPECT_TRUE(perfil_progresso_terminar(H1, 10, 20));
    const std::string saida = testing::internal::GetCapturedStderr();
    // 29 is the length of "/arquivo/olvo/progresso.txt: ".
    EXPECT_EQ(saida.compare(0, raiz.size() + 29, raiz + "/arquivo/olvo/progresso.txt: "), 0) << saida;
    EXPECT_NE(saida.find("; progresso não salvo\n"), std::string::npos) << saida;
    EXPECT_EQ(saida.find('\n'), saida.size() - 1) << saida;
    // The failed write does not undo the finish in memory.
    ASSERT_NE(perfil_progresso_fase(H1), nullptr);
    EXPECT_EQ(perfil_progresso_fase(H1)->melhorMs, 10u);
    EXPECT_EQ(ambiente_ler(raiz + "/arquivo"), "um arquivo, nao uma pasta");
}

/* Two games at once, each finishing many levels: every look at the file finds
 * it whole, and the last writer's file holds at least all of its own levels. */
TEST_F(Perfil, ProgressTwoGamesAtOnce)
{
    const std::string pasta = raiz + "/p", caminho = pasta + "/progresso.txt";
    const int FASES = 150;
    pid_t filhos[2];
    // Two child processes each finish 150 levels, with the child index in the hash's upper 32
    // bits, while the parent keeps reading the file; every read must parse.
    for (int j = 0; j < 2; j++) {
        filhos[j] = fork();
        ASSERT_GE(filhos[j], 0);
        if (filhos[j] == 0) {
            perfil_usarPasta(pasta.c_str());
            perfil_progresso_carregar();
            for (int i = 0; i < FASES; i++)
                perfil_progresso_terminar((uint64_t)j << 32 | (uint64_t)i, 1000 + i, 1765600000 + i);
            _exit(0);
        }
    }
    int vivos = 2, lidas = 0;
    bool quebrado = false;
    while (vivos > 0) {
        for (pid_t &f : filhos)
            if (f > 0 && waitpid(f, nullptr, WNOHANG) == f)
                f = 0, vivos--;
        const std::string s = ambiente_ler(caminho);
        if (s.empty())
            continue;
        std::map<uint64_t, _perfil_fase> fases;
        const std::string erro = PERFIL_progresso_ler(s.data(), s.size(), "p", &fases);
        lidas++;
        if (!erro.empty()) {
            ADD_FAILURE() << erro;
            quebrado = true;
        }
    }
    EXPECT_FALSE(quebrado);
    EXPECT_GT(lidas, 0);
    const std::string s = ambiente_ler(caminho);
    std::map<uint64_t, _perfil_fase> fases;
    ASSERT_EQ(PERFIL_progresso_ler(s.data(), s.size(), "p", &fases), "");
    int deCada[2] = {0, 0};
    // Counts levels per child from the hash's upper 32 bits.
    for (const auto &k : fases)
        deCada[k.first >> 32]++;
    // Only one child's 150 levels are required to be all there; the other child's levels may be
    // partly missing.
    EXPECT_TRUE(deCada[0] == FASES || deCada[1] == FASES) << deCada[0] << " and " << deCada[1];
    // No temporary or aside file is left behind.
    EXPECT_EQ(ambiente_nomes(pasta), std::vector<std::string>{"progresso.txt"});
}

/* Another game saved since this one loaded: its levels stay, the better of a shared one wins. */
TEST_F(Perfil, ProgressWriteKeepsWhatAnotherGameSaved)
{
    perfil_usarPasta((raiz + "/p").c_str());
    perfil_progresso_carregar();
    // H1 is saved with 500; another game then saves H1 at 400, H2 at 900 and an unfinished hash 7.
    EXPECT_TRUE(perfil_progresso_terminar(H1, 500, 1));
    ambiente_escrever(raiz + "/p/progresso.txt", "olvo-progresso 1\nfase 0123456789abcdef 1 400 2\n"
                                                 "fase fedcba9876543210 1 900 3\nfase 0000000000000007 0 0 4\n");
    // Finishing hash 8 rereads the file before writing, so all four levels are kept, sorted, and
    // H1 keeps the better 400.
    EXPECT_TRUE(perfil_progresso_terminar(0x8, 100, 5));
    EXPECT_EQ(ambiente_ler(raiz + "/p/progresso.txt"),
              "olvo-progresso 1\n"
              "# fase <hash do nivel> <terminada 0/1> <melhor tempo, ms> <quando, segundos Unix>\n"
              "fase 0000000000000007 0 0 4\n"
              "fase 0000000000000008 1 100 5\n"
              "fase 0123456789abcdef 1 400 2\n"
              "fase fedcba9876543210 1 900 3\n");
    // Memory takes the merged better time too.
    EXPECT_EQ(perfil_progresso_fase(H1)->melhorMs, 400u);
    // 950 is slower than the 900 learned from the other game's save, so it is not a new best.
    EXPECT_FALSE(perfil_progresso_terminar(H2, 950, 6));
}
