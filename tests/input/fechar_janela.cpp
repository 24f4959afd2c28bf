/*
 * Opens its own X connection, sends the window a WM_PROTOCOLS client message carrying
 * WM_DELETE_WINDOW, waits on XSync, and returns false only when the display cannot open.
 */
#include "tests/input/fechar_janela.h"

#include <X11/Xlib.h>

bool fechar_janela(const char *display, unsigned long janela)
{
    Display *d = XOpenDisplay(display);
    if (!d)
        return false;
    XEvent x = {};
    x.xclient.type = ClientMessage;
    x.xclient.window = janela;
    x.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    x.xclient.format = 32;
    x.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    x.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, janela, False, NoEventMask, &x);
    XSync(d, False);
    XCloseDisplay(d);
    return true;
}
