/*
 * Recording from the real window: the executable records a game played with
 * real X11 key presses (xdotool) and closed as a window manager closes it;
 * replaying the file in a fresh process ends in the same state.
 */
#include "tests/game/cenario.h"

#include "tests/input/fechar_janela.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

std::string ler(const std::string &caminho)
{
    std::ifstream f(caminho);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string estadoFinal(const std::string &saida)
{
    const size_t i = saida.find("estado final:");
    return i == std::string::npos ? std::string() : saida.substr(i, saida.find('\n', i) - i);
}

int sh(const std::string &cmd) { return system(cmd.c_str()); }

TEST(Gravar, AGameRecordedFromTheWindowReplaysToTheSameState)
{
    if (sh("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs xdotool";
    std::string display;
    const pid_t servidor = iniciarServidorX(&display);
    ASSERT_NE(servidor, 0) << "could not start Xvfb";
    setenv("DISPLAY", display.c_str(), 1);
    char modelo[] = "/tmp/olvo-gravar-XXXXXX";
    const std::string dir = mkdtemp(modelo);
    ASSERT_EQ(0, sh("cp " OLVO_DIR_BUILD "/recursos.dad " + dir + "/"));

    const pid_t jogo = fork();
    if (jogo == 0) {
        if (chdir(dir.c_str()) != 0 || !freopen("gravado.txt", "w", stdout))
            _exit(127);
        execl(OLVO_EXE, "olvo", "-gravar", "jogo.txt", (char *)nullptr);
        _exit(127);
    }
    /* The window, then Right held across the unlock at 12.5 s for a moment
       of walking, then the close request. */
    ASSERT_EQ(0, sh("timeout 20 xdotool search --sync --name '^Olvo$' > " + dir + "/janela.txt 2>/dev/null"));
    const std::string id = ler(dir + "/janela.txt");
    ASSERT_FALSE(id.empty());
    sh("xdotool windowfocus --sync " + id + " >/dev/null 2>&1");
    sh("xdotool keydown Right");
    std::this_thread::sleep_for(std::chrono::seconds(16));
    sh("xdotool keyup Right");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(fechar_janela(display.c_str(), strtoul(id.c_str(), nullptr, 10)));
    int estado = 0;
    for (int i = 0; i < 100 && waitpid(jogo, &estado, WNOHANG) == 0; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (waitpid(jogo, &estado, WNOHANG) == 0) {
        kill(jogo, SIGKILL);
        waitpid(jogo, &estado, 0);
    }

    const std::string gravacao = ler(dir + "/jogo.txt");
    const std::string gravado = estadoFinal(ler(dir + "/gravado.txt"));
    EXPECT_NE(gravacao.find("pressionar 0 72"), std::string::npos) << gravacao.substr(0, 400);
    EXPECT_NE(gravacao.find("soltar 0 72"), std::string::npos);
    /* The level it was played on, by hash, before the first frame. */
    EXPECT_LT(gravacao.find("\nnivel "), gravacao.find("\nquadro")) << gravacao.substr(0, 400);
    ASSERT_FALSE(gravado.empty()) << ler(dir + "/gravado.txt");

    ASSERT_EQ(0, sh("cd " + dir + " && " OLVO_EXE " -reproduzir jogo.txt -medir > reproduzido.txt 2>/dev/null"));
    const std::string reproduzido = estadoFinal(ler(dir + "/reproduzido.txt"));
    EXPECT_EQ(reproduzido, gravado);
    /* The hero walked: it is no longer where it started. */
    EXPECT_EQ(gravado.find("personagem 16150 6865"), std::string::npos) << gravado;

    kill(servidor, SIGTERM);
    waitpid(servidor, nullptr, 0);
    sh("rm -rf " + dir);
}

} // namespace
