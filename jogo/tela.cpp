/* tela — opening the X display once, before the game touches it; and
   leaving when it breaks. */
#include "jogo/tela.h"
#include "lingua/lingua.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

static void (*telaAoPerder)(void);

void jogo_tela_aoPerder(void (*fechar)(void)) { telaAoPerder = fechar; }

/* Xlib's own handler calls exit() from inside the failed X call: the static
   destructors and atexit handlers then run while the audio threads still
   mix, and OpenAL aborted on its list lock. Returning instead (or jumping
   back to the loop) would leave every later X call, the video module's
   shutdown included, on a dead connection. So: close what must be whole
   (the recording, through the callback), say it in one line and _exit, which
   runs none of that; the kernel releases the rest. Xlib calls this on the
   thread whose X call failed, never inside a signal handler. It never
   returns, so an exit handler (XSetIOErrorExitHandler) would never run. */
static int JOGO_telaPerdida(Display *)
{
    if (telaAoPerder)
        telaAoPerder();
    const char *nome = getenv("DISPLAY");
    fflush(stdout);
    fprintf(stderr, _("olvo: the connection to the graphical display (DISPLAY=%s) was lost; the game ends\n"),
            nome ? nome : "");
    fflush(stderr);
    _exit(1);
}

const char *jogo_verificarTela(void)
{
    static std::string telaErro;
    /* Kept open until the process ends: an X server whose last client leaves
       resets, and refuses the windowing library's connection made a moment
       later (Xvfb under xvfb-run does). */
    static Display *telaConexao = nullptr;
    if (!telaConexao)
        telaConexao = XOpenDisplay(nullptr);
    if (telaConexao) {
        /* One handler per process: it covers the windowing library's
           connection too. */
        XSetIOErrorHandler(JOGO_telaPerdida);
        return nullptr;
    }
    const char *nome = getenv("DISPLAY");
    telaErro = nome && nome[0] ? lingua_formatar(_("olvo needs a graphical display: DISPLAY=%s could not be opened (set "
                                                   "DISPLAY, or run under a virtual one: xvfb-run -a olvo -reproduzir FILE)"),
                                                 nome)
                               : std::string(_("olvo needs a graphical display: DISPLAY is not set (set DISPLAY, or run "
                                               "under a virtual one: xvfb-run -a olvo -reproduzir FILE)"));
    return telaErro.c_str();
}
