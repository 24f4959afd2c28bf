/*
 * argumentos — the three command-line switches of the executable.
 * Only exact, case-sensitive whole-argument matches count; anything else is
 * ignored silently.
 */
#ifndef OLVO_ARGUMENTOS_H
#define OLVO_ARGUMENTOS_H

typedef struct _engine_argumentos {
    char log;        /* "-log": 'S' */
    char telaCheia;  /* "-telacheia": 'S' */
    char vsync;      /* "-vsyncOff": 'N' */
} _engine_argumentos;

_engine_argumentos engine_lerArgumentos(int argc, const char *const *argv);

#endif
