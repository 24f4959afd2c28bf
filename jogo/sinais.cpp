/*
 * sinais — the end-of-game signals turned into a flag the frame loop reads
 * (see sinais.h). Nothing in a handler may take a lock or allocate: the
 * signal can land inside malloc, stdio, Xlib or an audio thread.
 */
#include "jogo/sinais.h"

#include <signal.h>

static volatile sig_atomic_t jogoSinal = 0;

static void JOGO_sinal(int sinal) { jogoSinal = sinal; }

void jogo_sinais_instalar(void)
{
    struct sigaction acao = {};
    acao.sa_handler = JOGO_sinal;
    sigemptyset(&acao.sa_mask);
    /* SA_RESTART: the libraries' blocking calls carry on instead of failing
       with EINTR; SA_RESETHAND: the same signal again gets its default. */
    acao.sa_flags = SA_RESTART | SA_RESETHAND;
    const int sinais[] = {SIGINT, SIGTERM, SIGHUP};
    for (int s : sinais) {
        /* Started under nohup (or with Ctrl+C ignored): that choice stands. */
        struct sigaction antes = {};
        if (sigaction(s, nullptr, &antes) == 0 && antes.sa_handler == SIG_IGN)
            continue;
        sigaction(s, &acao, nullptr);
    }
}

int jogo_sinais_recebido(void) { return jogoSinal; }
