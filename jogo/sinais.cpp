/*
 * sinais — the end-of-game signals turned into a flag the frame loop reads
 * (see sinais.h). Nothing in a handler may take a lock or allocate: the
 * signal can land inside malloc, stdio, Xlib or an audio thread.
 *
 * Before the frame loop the flag would wait for a start-up that can take
 * long (a big level is built in one step the shell cannot break into), so
 * there the handler ends the process itself: nothing has been played yet,
 * so there is nothing for the shutdown to save, and the only file of ours
 * that exists, a recording with no frame, is removed first.
 */
#include "jogo/sinais.h"

#include <limits.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

static volatile sig_atomic_t jogoSinal = 0;
static volatile sig_atomic_t jogoSinaisNoLaco = 0;
/* Filled with the signals blocked: the handler never sees it half-written. */
static char jogoSinaisApagar[PATH_MAX];

static const int jogoSinaisFim[] = {SIGINT, SIGTERM, SIGHUP};

static void JOGO_sinal(int sinal)
{
    if (jogoSinaisNoLaco) {
        jogoSinal = sinal;
        return;
    }
    if (jogoSinaisApagar[0])
        unlink(jogoSinaisApagar);
    /* SA_RESETHAND gave the signal back its default action: delivered again
       when this handler returns, it ends the process, as the parent expects
       of an interrupted program. */
    raise(sinal);
}

void jogo_sinais_instalar(void)
{
    struct sigaction acao = {};
    acao.sa_handler = JOGO_sinal;
    sigemptyset(&acao.sa_mask);
    /* SA_RESTART: the libraries' blocking calls carry on instead of failing
       with EINTR; SA_RESETHAND: the same signal again gets its default. */
    acao.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int s : jogoSinaisFim)
        sigaddset(&acao.sa_mask, s);
    for (int s : jogoSinaisFim) {
        /* Started under nohup (or with Ctrl+C ignored): that choice stands. */
        struct sigaction antes = {};
        if (sigaction(s, nullptr, &antes) == 0 && antes.sa_handler == SIG_IGN)
            continue;
        sigaction(s, &acao, nullptr);
    }
}

void jogo_sinais_apagarAoInterromper(const char *caminho)
{
    sigset_t fim, antes;
    sigemptyset(&fim);
    for (int s : jogoSinaisFim)
        sigaddset(&fim, s);
    pthread_sigmask(SIG_BLOCK, &fim, &antes);
    jogoSinaisApagar[0] = '\0';
    if (caminho && strlen(caminho) < sizeof jogoSinaisApagar)
        strcpy(jogoSinaisApagar, caminho);
    pthread_sigmask(SIG_SETMASK, &antes, nullptr);
}

void jogo_sinais_comecarLaco(void) { jogoSinaisNoLaco = 1; }

int jogo_sinais_recebido(void) { return jogoSinal; }
