/* Asking a window to close as a window manager does (xdotool cannot send
 * WM_DELETE_WINDOW). Shared by the input and the game tests. */
#ifndef OLVO_TESTS_FECHAR_JANELA_H
#define OLVO_TESTS_FECHAR_JANELA_H

/* display: an X display name, or NULL for $DISPLAY. false when it cannot be
 * opened. */
bool fechar_janela(const char *display, unsigned long janela);

#endif
