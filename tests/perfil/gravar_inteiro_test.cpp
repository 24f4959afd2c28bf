#include "tests/perfil/ambiente.h"

#include <atomic>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/lingua/escolher.h"

// The messages are compared in Portuguese, whatever the machine's language.
TESTE_EM_LINGUA("pt");

namespace fs = std::filesystem;

TEST_F(Perfil, WholeWriteCreatesFoldersAndLeavesOnlyTheFile)
{
    const std::string caminho = raiz + "/a/b/c/arquivo.txt";
    ASSERT_EQ(perfil_gravarInteiro(caminho, "primeiro\n"), "");
    ASSERT_EQ(perfil_gravarInteiro(caminho, "segundo, mais longo\n"), "");
    EXPECT_EQ(ambiente_ler(caminho), "segundo, mais longo\n");
    EXPECT_EQ(ambiente_nomes(raiz + "/a/b/c"), std::vector<std::string>{"arquivo.txt"});
    EXPECT_EQ(fs::status(raiz + "/a").permissions() & fs::perms::all, fs::perms::owner_all);
}

/* The old file is there after any failure, and no temporary file is left. */
TEST_F(Perfil, WholeWriteFailsWithoutTouchingTheOldFile)
{
    struct _caso {
        const char *nome;
        std::string caminho, pasta; /* the folder whose names must not change */
    } casos[] = {
        {"the folder is a file", raiz + "/arquivo/x.txt", raiz},
        {"the name is a folder", raiz + "/pasta", raiz + "/pasta"},
        {"no file name", raiz + "/pasta/", raiz + "/pasta"},
    };
    ambiente_escrever(raiz + "/arquivo", "antigo");
    ambiente_escrever(raiz + "/pasta/dentro.txt", "antigo");
    for (const _caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const std::vector<std::string> antes = ambiente_nomes(c.pasta);
        const std::string erro = perfil_gravarInteiro(c.caminho, "novo\n");
        EXPECT_NE(erro, "");
        EXPECT_EQ(erro.find('\n'), std::string::npos) << erro;
        EXPECT_EQ(ambiente_nomes(c.pasta), antes);
    }
    EXPECT_EQ(ambiente_ler(raiz + "/arquivo"), "antigo");
    EXPECT_EQ(ambiente_ler(raiz + "/pasta/dentro.txt"), "antigo");
}

/* A full disk, as the file size limit makes it (root writes anywhere, so
 * permissions cannot stand in): write fails halfway through the new text. */
TEST_F(Perfil, WholeWriteOnAFullDiskKeepsTheOldFile)
{
    const std::string caminho = raiz + "/progresso.txt";
    ambiente_escrever(caminho, "antigo\n");
    int canal[2];
    ASSERT_EQ(pipe(canal), 0);
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limite = {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limite);
        const std::string erro = perfil_gravarInteiro(caminho, std::string(100000, 'n'));
        (void)!write(canal[1], erro.data(), erro.size());
        _exit(0);
    }
    close(canal[1]);
    std::string erro;
    char b[512];
    for (ssize_t n; (n = read(canal[0], b, sizeof b)) > 0;)
        erro.append(b, (size_t)n);
    close(canal[0]);
    int estado;
    waitpid(filho, &estado, 0);
    EXPECT_NE(erro.find("não foi possível escrever"), std::string::npos) << erro;
    EXPECT_EQ(ambiente_ler(caminho), "antigo\n");
    EXPECT_EQ(ambiente_nomes(raiz), std::vector<std::string>{"progresso.txt"});
}

/* Two writers at once, many times, while a reader looks: it only ever sees
 * one writer's whole text. */
TEST_F(Perfil, TwoWritersNeverLeaveABrokenFile)
{
    const std::string caminho = raiz + "/dois.txt";
    const std::string textos[2] = {std::string(30000, 'a') + "\nfim a\n", std::string(20000, 'b') + "\nfim b\n"};
    std::atomic<int> prontos{0};
    std::atomic<bool> erro{false};
    auto escritor = [&](int i) {
        for (int k = 0; k < 200; k++)
            if (perfil_gravarInteiro(caminho, textos[i]) != "")
                erro = true;
        prontos++;
    };
    std::thread a(escritor, 0), b(escritor, 1);
    int lidas = 0;
    while (prontos < 2) {
        const std::string s = ambiente_ler(caminho);
        if (s.empty())
            continue; /* not written yet */
        lidas++;
        if (s != textos[0] && s != textos[1]) {
            ADD_FAILURE() << "a file of " << s.size() << " bytes";
            break;
        }
    }
    a.join();
    b.join();
    EXPECT_FALSE(erro);
    EXPECT_GT(lidas, 0);
    EXPECT_EQ(ambiente_nomes(raiz), std::vector<std::string>{"dois.txt"});
}
