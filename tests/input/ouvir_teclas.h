/* A second X client listening to the key releases a window receives: once it
 * has seen them, the server has sent them to the window's own client too, so
 * a test can wait for keys to have arrived instead of sleeping. */
#ifndef OLVO_TESTS_OUVIR_TECLAS_H
#define OLVO_TESTS_OUVIR_TECLAS_H

struct _ouvir_teclas;

/* Starts listening to window `janela` on $DISPLAY; null when it cannot. */
_ouvir_teclas *ouvir_teclas_comecar(unsigned long janela);
/* Waits until n key releases have arrived since the start (or the last
 * wait), at most `segundos`; whether they did. */
bool ouvir_teclas_esperarSolturas(_ouvir_teclas *o, int n, int segundos);
void ouvir_teclas_terminar(_ouvir_teclas *o);

#endif
