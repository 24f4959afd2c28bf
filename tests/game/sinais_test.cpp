/*
 * The end-of-game signals as the frame loop sees them: each one noted, not
 * acted on; the same one again ends the process; one ignored at start (nohup)
 * stays ignored. Before the loop, during start-up, one ends the process at
 * once and removes the recording made for it. Each case runs in a child,
 * whose signal state is its own.
 */
#include "jogo/sinais.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/* Minus the signal that ended the child, or its exit code: 1 and 2 for what
   it saw wrong, 3 when it lived through both signals. */
int emFilho(int sinal, bool ignoradoAntes)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (ignoradoAntes)
            signal(sinal, SIG_IGN);
        jogo_sinais_instalar();
        jogo_sinais_comecarLaco();
        if (jogo_sinais_recebido() != 0)
            _exit(1);
        raise(sinal);
        const int visto = jogo_sinais_recebido();
        if (visto != (ignoradoAntes ? 0 : sinal))
            _exit(2);
        raise(sinal); /* a shutdown that hangs: the second one ends it */
        _exit(3);
    }
    int estado = 0;
    waitpid(pid, &estado, 0);
    return WIFSIGNALED(estado) ? -WTERMSIG(estado) : WEXITSTATUS(estado);
}

TEST(Sinais, EachEndSignalIsNotedThenASecondEndsTheProcess)
{
    for (int s : {SIGINT, SIGTERM, SIGHUP})
        EXPECT_EQ(emFilho(s, false), -s) << strsignal(s);
}

TEST(Sinais, ASignalIgnoredAtStartStaysIgnored)
{
    for (int s : {SIGINT, SIGHUP})
        EXPECT_EQ(emFilho(s, true), 3) << strsignal(s);
}

/* During start-up: the child never gets past raise(); the file named for
   removal is gone, another file is not touched. */
TEST(Sinais, ASignalDuringStartUpEndsTheProcessAndRemovesTheNewRecording)
{
    for (int s : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(s));
        char novo[] = "/tmp/olvo-sinais-XXXXXX", outro[] = "/tmp/olvo-sinais-XXXXXX";
        close(mkstemp(novo));
        close(mkstemp(outro));
        const pid_t pid = fork();
        if (pid == 0) {
            jogo_sinais_instalar();
            jogo_sinais_apagarAoInterromper(novo);
            raise(s);
            _exit(3);
        }
        int estado = 0;
        waitpid(pid, &estado, 0);
        EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == s) << estado;
        EXPECT_NE(access(novo, F_OK), 0);
        EXPECT_EQ(access(outro, F_OK), 0);
        unlink(novo);
        unlink(outro);
    }
}

} // namespace
