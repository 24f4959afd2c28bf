/*
 * Opens a separate X connection that selects key releases on one window and counts them, so a test
 * can block until typed keys were delivered; call comecar, then waits, then terminar.
 */
#include "tests/input/ouvir_teclas.h"

#include <X11/Xlib.h>

#include <poll.h>

#include <chrono>

struct _ouvir_teclas {
    Display *d;
};

_ouvir_teclas *ouvir_teclas_comecar(unsigned long janela)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return nullptr;
    /* Key events may be selected by any number of clients on one window. */
    XSelectInput(d, (Window)janela, KeyReleaseMask);
    XSync(d, False);
    return new _ouvir_teclas{d};
}

bool ouvir_teclas_esperarSolturas(_ouvir_teclas *o, int n, int segundos)
{
    const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
    while (n > 0 && std::chrono::steady_clock::now() < fim) {
        if (!XPending(o->d)) {
            // Nothing is queued, so it sleeps on the connection's socket for up to 100 ms and then
            // checks the deadline again.
            pollfd p = {ConnectionNumber(o->d), POLLIN, 0};
            poll(&p, 1, 100);
            continue;
        }
        XEvent e;
        XNextEvent(o->d, &e);
        if (e.type == KeyRelease)
            n--;
    }
    return n == 0;
}

void ouvir_teclas_terminar(_ouvir_teclas *o)
{
    if (!o)
        return;
    XCloseDisplay(o->d);
    delete o;
}
