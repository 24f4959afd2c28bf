/*
 * Recording from the real window: the executable records a game played with
 * real X11 key presses (xdotool) and ended as a user ends it (the window
 * manager's close request, Ctrl+C, kill, a logout, SIGKILL); replaying the
 * file in a fresh process ends in the same state, or, after SIGKILL, plays
 * every frame the game finished.
 */
#include "tests/game/cenario.h"

#include "jogo/gravacao.h"
#include "tests/input/fechar_janela.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <string.h>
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

/* A private X server and a folder with the pack, for games that record. */
struct Mesa {
    pid_t servidor = 0;
    std::string display, dir;
    bool preparar()
    {
        servidor = iniciarServidorX(&display);
        if (!servidor)
            return false;
        setenv("DISPLAY", display.c_str(), 1);
        char modelo[] = "/tmp/olvo-gravar-XXXXXX";
        dir = mkdtemp(modelo);
        return sh("cp " OLVO_DIR_BUILD "/recursos.dad " + dir + "/") == 0;
    }
    ~Mesa()
    {
        if (servidor) {
            kill(servidor, SIGTERM);
            waitpid(servidor, nullptr, 0);
        }
        if (!dir.empty())
            sh("rm -rf " + dir);
    }
};

/* `olvo -gravar <arquivo>` in the folder, standard output into <arquivo>.saida;
   returns once its window is shown and focused, with the window's id. */
pid_t comecarGravacao(const Mesa &m, const std::string &arquivo, std::string *janela)
{
    const pid_t jogo = fork();
    if (jogo == 0) {
        if (chdir(m.dir.c_str()) != 0 || !freopen((arquivo + ".saida").c_str(), "w", stdout))
            _exit(127);
        /* Straight into level 1: the controls unlock 0.5 s in, no title menu. */
        execl(OLVO_EXE, "olvo", "-gravar", arquivo.c_str(), "-fase", "1", (char *)nullptr);
        _exit(127);
    }
    sh("timeout 20 xdotool search --sync --name '^Olvo$' > " + m.dir + "/janela.txt 2>/dev/null");
    *janela = ler(m.dir + "/janela.txt");
    if (!janela->empty())
        sh("xdotool windowfocus --sync " + *janela + " >/dev/null 2>&1");
    return jogo;
}

void segurarDireita(std::chrono::milliseconds quanto)
{
    sh("xdotool keydown Right");
    std::this_thread::sleep_for(quanto);
    sh("xdotool keyup Right");
}

/* The game's wait status; SIGKILL after 10 s if it has not ended by then. */
int esperarFim(pid_t jogo)
{
    int estado = 0;
    for (int i = 0; i < 100; i++) {
        if (waitpid(jogo, &estado, WNOHANG) == jogo)
            return estado;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(jogo, SIGKILL);
    waitpid(jogo, &estado, 0);
    return estado;
}

/* `olvo -reproduzir <arquivo> -medir`: its exit code, standard output and error. */
int reproduzir(const Mesa &m, const std::string &arquivo, std::string *saida, std::string *erro)
{
    const int rc = sh("cd " + m.dir + " && " OLVO_EXE " -reproduzir " + arquivo + " -medir > reproduzido.txt 2> erro.txt");
    *saida = ler(m.dir + "/reproduzido.txt");
    *erro = ler(m.dir + "/erro.txt");
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(Gravar, AGameRecordedFromTheWindowReplaysToTheSameState)
{
    if (sh("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs xdotool";
    Mesa m;
    ASSERT_TRUE(m.preparar()) << "could not start Xvfb";
    std::string id;
    const pid_t jogo = comecarGravacao(m, "jogo.txt", &id);
    ASSERT_FALSE(id.empty());
    /* Right held from before the unlock (at 0.5 s) for a moment of walking,
       then the close request. */
    segurarDireita(std::chrono::seconds(4));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(fechar_janela(m.display.c_str(), strtoul(id.c_str(), nullptr, 10)));
    esperarFim(jogo);

    const std::string gravacao = ler(m.dir + "/jogo.txt");
    const std::string gravado = estadoFinal(ler(m.dir + "/jogo.txt.saida"));
    EXPECT_NE(gravacao.find("pressionar 0 72"), std::string::npos) << gravacao.substr(0, 400);
    EXPECT_NE(gravacao.find("soltar 0 72"), std::string::npos);
    /* The level it was played on, by hash, before the first frame. */
    EXPECT_LT(gravacao.find("\nnivel "), gravacao.find("\nquadro")) << gravacao.substr(0, 400);
    ASSERT_FALSE(gravado.empty()) << ler(m.dir + "/jogo.txt.saida");

    std::string saida, erro;
    ASSERT_EQ(0, reproduzir(m, "jogo.txt", &saida, &erro)) << erro;
    EXPECT_EQ(estadoFinal(saida), gravado);
    /* The hero walked: it is no longer where it started. */
    EXPECT_EQ(gravado.find("personagem 16150 6865"), std::string::npos) << gravado;
}

/* The game time in a state line ("estado final: tempo N ..."), -1 if none. */
long long tempoDe(const std::string &estado)
{
    long long t = -1;
    return sscanf(estado.c_str(), "estado final: tempo %lld", &t) == 1 ? t : -1;
}

/* Ended by a signal in the middle of play: SIGINT, SIGTERM and SIGHUP as the
   window's close does (exit 0, final state printed, the file whole);
   SIGKILL leaves no state, only the file, which still holds every frame,
   idle ones after the last key included. */
TEST(Gravar, AGameEndedBySignalLeavesARecordingThatReplays)
{
    if (sh("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs xdotool";
    struct Caso {
        int sinal;
        bool reproduzir; /* the others' files are read, not played: cheaper */
    };
    const Caso casos[] = {{SIGTERM, true}, {SIGKILL, true}, {SIGINT, false}, {SIGHUP, false}};
    Mesa m;
    ASSERT_TRUE(m.preparar()) << "could not start Xvfb";
    for (const Caso &c : casos) {
        SCOPED_TRACE(strsignal(c.sinal));
        const std::string arquivo = std::string("sinal") + std::to_string(c.sinal) + ".txt";
        std::string id;
        const pid_t jogo = comecarGravacao(m, arquivo, &id);
        ASSERT_FALSE(id.empty());
        segurarDireita(std::chrono::milliseconds(800));
        std::this_thread::sleep_for(std::chrono::milliseconds(1500)); /* idle frames after the last key */
        kill(jogo, c.sinal);
        const int estado = esperarFim(jogo);
        const std::string gravado = estadoFinal(ler(m.dir + "/" + arquivo + ".saida"));
        if (c.sinal == SIGKILL) {
            EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << estado;
        } else {
            EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
            EXPECT_FALSE(gravado.empty()) << ler(m.dir + "/" + arquivo + ".saida");
        }

        _jogo_gravacao g;
        ASSERT_EQ(jogo_lerGravacao((m.dir + "/" + arquivo).c_str(), &g), "");
        ASSERT_FALSE(g.eventos.empty());
        bool soltou = false;
        for (const entrada_evento &e : g.eventos)
            soltou |= e.tipo == ENTRADA_SOLTAR && e.elemento == 72;
        EXPECT_TRUE(soltou);
        /* Frames after the last event: the file was not waiting for an event
           to reach the disk. */
        const uint32_t ultimo = g.eventos.back().quadro;
        uint64_t quadro = 0, msDepois = 0;
        for (const _jogo_trecho &t : g.trechos)
            for (uint32_t i = 0; i < t.quadros; i++, quadro++)
                if (quadro > ultimo)
                    msDepois += t.decorrido;
        EXPECT_GE(msDepois, 500u);
        if (!c.reproduzir) {
            EXPECT_EQ(tempoDe(gravado), (long long)g.totalMs) << gravado;
            continue;
        }

        std::string saida, erro;
        ASSERT_EQ(0, reproduzir(m, arquivo, &saida, &erro)) << erro;
        const std::string reproduzido = estadoFinal(saida);
        ASSERT_FALSE(reproduzido.empty()) << saida << erro;
        EXPECT_EQ(tempoDe(reproduzido), (long long)g.totalMs) << reproduzido;
        if (c.sinal != SIGKILL) {
            EXPECT_EQ(reproduzido, gravado);
        }
    }
}

} // namespace
