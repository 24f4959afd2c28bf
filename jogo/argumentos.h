/*
 * argumentos — the command-line switches of the executable.
 * Only exact, case-sensitive whole-argument matches count; anything else is
 * ignored silently, as the game always did. The replay switches take the
 * next argument as their file; a missing file is an error, not a guess.
 */
#ifndef OLVO_ARGUMENTOS_H
#define OLVO_ARGUMENTOS_H

typedef struct _jogo_argumentos {
    char log;        /* "-log": 'S' */
    char telaCheia;  /* "-telacheia": 'S' */
    char vsync;      /* "-vsyncOff": 'N' */
    const char *gravar;     /* "-gravar FILE": record the game into FILE */
    const char *reproduzir; /* "-reproduzir FILE": replay FILE */
    char medir;      /* "-medir": 'S' (replay as fast as possible, print timings) */
    const char *erro; /* NULL, or what is wrong with the switches (an untranslated text: _(erro)) */
    const char *nivel;          /* "-nivel FILE": play this level file instead of the pack's */
    const char *verificarNivel; /* "-verificar-nivel FILE": check the level file, play nothing */
    int fase;                   /* "-fase N": straight into level N of the list (0: the intro and the menu) */
    const char *perfil;         /* "-perfil DIR": the player's files there instead of the XDG folders */
    const char *fantasma;       /* "-fantasma FILE": race this ghost file on its own level */
    const char *idioma;         /* "-idioma auto|pt|en": the language of this run, over the options file */
} _jogo_argumentos;

_jogo_argumentos jogo_lerArgumentos(int argc, const char *const *argv);

#endif
