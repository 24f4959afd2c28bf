/*
 * ajuda — "--help" and "--version", answered before anything else starts,
 * so both work without a display or a resource pack.
 */
#ifndef OLVO_AJUDA_H
#define OLVO_AJUDA_H

/* Prints the help (the switches, the keys, where the pack is looked for) or
 * the version on standard output when either switch is among the arguments;
 * returns whether it did (the program then ends with 0). */
bool jogo_responderAjuda(int argc, const char *const *argv);

#endif
