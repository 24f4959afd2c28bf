/*
 * Recording from the real window: the executable records a game played with
 * real X11 key presses (xdotool) and ended as a user ends it (the window
 * manager's close request, Ctrl+C, kill, a logout, SIGKILL); replaying the
 * file in a fresh process ends in the same state, or, after SIGKILL, plays
 * every frame the game finished. A second game on the same file, a signal
 * during start-up and a display that goes away end the game cleanly.
 *
 * The tests wait for what they need in the file (frames, events), never for
 * wall time: a loaded machine plays fewer frames per second.
 */
#include "tests/game/cenario.h"

#include "jogo/gravacao.h"
#include "tests/input/fechar_janela.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

namespace {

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

/* `olvo -gravar <arquivo> [mais]` in the folder, standard output into
   <arquivo>.saida and standard error into <arquivo>.erros. */
pid_t lancarGravacao(const Mesa &m, const std::string &arquivo, const std::vector<std::string> &mais = {})
{
    const pid_t jogo = fork();
    if (jogo == 0) {
        if (chdir(m.dir.c_str()) != 0 || !freopen((arquivo + ".saida").c_str(), "w", stdout) ||
            !freopen((arquivo + ".erros").c_str(), "w", stderr))
            _exit(127);
        /* Straight into level 1 (the controls unlock 0.5 s in, no title
           menu), unless the test names its own level. */
        std::vector<const char *> args = {"olvo", "-gravar", arquivo.c_str()};
        if (mais.empty())
            args.insert(args.end(), {"-fase", "1"});
        for (const std::string &a : mais)
            args.push_back(a.c_str());
        args.push_back(nullptr);
        execv(OLVO_EXE, (char *const *)args.data());
        _exit(127);
    }
    return jogo;
}

/* lancarGravacao, returning once its window is shown and focused, with the
   window's id. */
pid_t comecarGravacao(const Mesa &m, const std::string &arquivo, std::string *janela)
{
    const pid_t jogo = lancarGravacao(m, arquivo);
    sh("timeout 20 xdotool search --sync --name '^Olvo$' > " + m.dir + "/janela.txt 2>/dev/null");
    *janela = lerArquivo(m.dir + "/janela.txt");
    if (!janela->empty())
        sh("xdotool windowfocus --sync " + *janela + " >/dev/null 2>&1");
    return jogo;
}

/* Game time after the frame of the last event (all of it when none). */
uint64_t msDepoisDoUltimoEvento(const _jogo_gravacao &g)
{
    uint64_t quadro = 0, ms = 0;
    for (const _jogo_trecho &t : g.trechos)
        for (uint32_t i = 0; i < t.quadros; i++, quadro++)
            if (g.eventos.empty() || quadro > g.eventos.back().quadro)
                ms += t.decorrido;
    return ms;
}

bool soltouDireita(const _jogo_gravacao &g)
{
    for (const entrada_evento &e : g.eventos)
        if (e.tipo == ENTRADA_SOLTAR && e.elemento == 72)
            return true;
    return false;
}

/* Until the recording so far satisfies `pronto` (false after a minute: the
   game is not recording). */
bool esperarGravado(const Mesa &m, const std::string &arquivo, const std::function<bool(const _jogo_gravacao &)> &pronto)
{
    for (int i = 0; i < 1200; i++) {
        _jogo_gravacao g;
        if (jogo_lerGravacao((m.dir + "/" + arquivo).c_str(), &g).empty() && pronto(g))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

/* Right held until the recording has `ms` more game time than when the
   press reached it, then released and recorded as released. */
bool segurarDireita(const Mesa &m, const std::string &arquivo, uint64_t ms)
{
    sh("xdotool keydown Right");
    uint64_t ate = 0;
    bool ok = esperarGravado(m, arquivo, [&ate, ms](const _jogo_gravacao &g) {
        for (const entrada_evento &e : g.eventos)
            if (e.tipo == ENTRADA_PRESSIONAR && e.elemento == 72)
                return ate = g.totalMs + ms, true;
        return false;
    });
    ok = ok && esperarGravado(m, arquivo, [&ate](const _jogo_gravacao &g) { return g.totalMs >= ate; });
    sh("xdotool keyup Right");
    return ok && esperarGravado(m, arquivo, soltouDireita);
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
    *saida = lerArquivo(m.dir + "/reproduzido.txt");
    *erro = lerArquivo(m.dir + "/erro.txt");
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
    /* Right held across the unlock at 0.5 s for a moment of walking, then
       the close request. */
    ASSERT_TRUE(segurarDireita(m, "jogo.txt", 2000));
    ASSERT_TRUE(esperarGravado(m, "jogo.txt", [](const _jogo_gravacao &g) { return msDepoisDoUltimoEvento(g) >= 200; }));
    ASSERT_TRUE(fechar_janela(m.display.c_str(), strtoul(id.c_str(), nullptr, 10)));
    esperarFim(jogo);

    const std::string gravacao = lerArquivo(m.dir + "/jogo.txt");
    const std::string gravado = estadoFinal(lerArquivo(m.dir + "/jogo.txt.saida"));
    EXPECT_NE(gravacao.find("pressionar 0 72"), std::string::npos) << gravacao.substr(0, 400);
    EXPECT_NE(gravacao.find("soltar 0 72"), std::string::npos);
    /* The level it was played on, by hash, before the first frame. */
    EXPECT_LT(gravacao.find("\nnivel "), gravacao.find("\nquadro")) << gravacao.substr(0, 400);
    ASSERT_FALSE(gravado.empty()) << lerArquivo(m.dir + "/jogo.txt.saida");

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
        ASSERT_TRUE(segurarDireita(m, arquivo, 300));
        /* Idle frames after the last key. */
        ASSERT_TRUE(esperarGravado(m, arquivo, [](const _jogo_gravacao &g) { return msDepoisDoUltimoEvento(g) >= 500; }));
        kill(jogo, c.sinal);
        const int estado = esperarFim(jogo);
        const std::string gravado = estadoFinal(lerArquivo(m.dir + "/" + arquivo + ".saida"));
        if (c.sinal == SIGKILL) {
            EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << estado;
        } else {
            EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
            EXPECT_FALSE(gravado.empty()) << lerArquivo(m.dir + "/" + arquivo + ".saida");
        }

        _jogo_gravacao g;
        ASSERT_EQ(jogo_lerGravacao((m.dir + "/" + arquivo).c_str(), &g), "");
        ASSERT_FALSE(g.eventos.empty());
        EXPECT_TRUE(soltouDireita(g));
        /* Frames after the last event: the file was not waiting for an event
           to reach the disk. */
        EXPECT_GE(msDepoisDoUltimoEvento(g), 500u);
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

/* The lines of a text. */
std::vector<std::string> linhas(const std::string &texto)
{
    std::vector<std::string> r;
    std::istringstream s(texto);
    for (std::string l; std::getline(s, l);)
        r.push_back(l);
    return r;
}

/* A second game on the file a game is recording into is refused in one line
   before it plays a frame; the first plays on, its file whole, and the file
   that was there before it is kept as FILE~, as it said. */
TEST(Gravar, ASecondGameOnTheSameFileIsRefusedAndTheFirstPlaysOn)
{
    Mesa m;
    ASSERT_TRUE(m.preparar()) << "could not start Xvfb";
    const std::string antigo = "olvo-gravacao 1\nquadro 16\n";
    std::ofstream(m.dir + "/um.txt") << antigo;
    std::string id;
    const pid_t jogo = comecarGravacao(m, "um.txt", &id);
    ASSERT_FALSE(id.empty());
    ASSERT_TRUE(esperarGravado(m, "um.txt", [](const _jogo_gravacao &g) { return g.totalQuadros >= 10; }));

    const int rc = sh("cd " + m.dir + " && timeout 60 " OLVO_EXE " -gravar um.txt > dois.saida 2> dois.erros");
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 1) << rc;
    EXPECT_EQ(lerArquivo(m.dir + "/dois.erros"), "um.txt: outro jogo já está gravando neste arquivo\n");
    EXPECT_EQ(lerArquivo(m.dir + "/dois.saida"), "");

    ASSERT_TRUE(esperarGravado(m, "um.txt", [](const _jogo_gravacao &g) { return g.totalQuadros >= 20; }));
    kill(jogo, SIGTERM);
    const int estado = esperarFim(jogo);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    const std::vector<std::string> erros = linhas(lerArquivo(m.dir + "/um.txt.erros"));
    EXPECT_EQ(std::count(erros.begin(), erros.end(), "um.txt: já existia; a gravação anterior foi guardada em um.txt~"), 1)
        << lerArquivo(m.dir + "/um.txt.erros");
    EXPECT_EQ(lerArquivo(m.dir + "/um.txt~"), antigo);
    _jogo_gravacao g;
    ASSERT_EQ(jogo_lerGravacao((m.dir + "/um.txt").c_str(), &g), "");
    EXPECT_EQ(g.linhaCortada, 0u);
    EXPECT_EQ(tempoDe(estadoFinal(lerArquivo(m.dir + "/um.txt.saida"))), (long long)g.totalMs);
}

/* Whether the process has a handler for the signal (/proc's SigCgt mask). */
bool trata(pid_t pid, int sinal)
{
    std::istringstream s(lerArquivo("/proc/" + std::to_string(pid) + "/status"));
    for (std::string l; std::getline(s, l);)
        if (l.rfind("SigCgt:", 0) == 0)
            return (strtoull(l.c_str() + 7, nullptr, 16) >> (sinal - 1)) & 1;
    return false;
}

/* A signal in the middle of start-up ends the game at once. The level is a
   pipe nobody writes into: start-up is held there however fast it is, and
   the signal is sent once the game handles it. No window, no recording left
   (the file was new), killed by the signal as an interrupted program is. */
TEST(Gravar, ASignalDuringStartUpEndsTheGameAtOnce)
{
    Mesa m;
    ASSERT_TRUE(m.preparar()) << "could not start Xvfb";
    ASSERT_EQ(mkfifo((m.dir + "/nivel.fifo").c_str(), 0600), 0);
    for (int sinal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(sinal));
        const pid_t jogo = lancarGravacao(m, "novo.txt", {"-nivel", "nivel.fifo"});
        for (int i = 0; i < 1200 && !trata(jogo, sinal); i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(trata(jogo, sinal));
        const auto antes = std::chrono::steady_clock::now();
        kill(jogo, sinal);
        const int estado = esperarFim(jogo);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - antes).count();
        EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == sinal) << estado << " after " << s << " s";
        EXPECT_NE(access((m.dir + "/novo.txt").c_str(), F_OK), 0) << "a recording of a game never played";
        EXPECT_EQ(estadoFinal(lerArquivo(m.dir + "/novo.txt.saida")), "");
    }
}

/* The X server killed under a recording game: the recording closed whole,
   one line, exit 1 (Xlib's own exit used to race the audio threads, and
   OpenAL aborted). */
TEST(Gravar, ADisplayThatGoesAwayEndsTheGameWithOneLine)
{
    Mesa m;
    ASSERT_TRUE(m.preparar()) << "could not start Xvfb";
    std::string id;
    const pid_t jogo = comecarGravacao(m, "tela.txt", &id);
    ASSERT_FALSE(id.empty());
    ASSERT_TRUE(esperarGravado(m, "tela.txt", [](const _jogo_gravacao &g) { return g.totalQuadros >= 30; }));
    kill(m.servidor, SIGKILL);
    waitpid(m.servidor, nullptr, 0);
    m.servidor = 0;
    const int estado = esperarFim(jogo);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 1) << estado;
    const std::string erros = lerArquivo(m.dir + "/tela.txt.erros");
    const std::vector<std::string> l = linhas(erros);
    EXPECT_EQ(std::count(l.begin(), l.end(),
                         "olvo: a conexão com a tela gráfica (DISPLAY=" + m.display + ") foi perdida; o jogo termina"),
              1)
        << erros;
    EXPECT_EQ(erros.find("XIO"), std::string::npos) << erros;
    EXPECT_EQ(erros.find("Assertion"), std::string::npos) << erros;
    _jogo_gravacao g;
    ASSERT_EQ(jogo_lerGravacao((m.dir + "/tela.txt").c_str(), &g), "");
    EXPECT_EQ(g.linhaCortada, 0u);
    EXPECT_GE(g.totalQuadros, 30u);
}

} // namespace
