#ifndef OLVO_TESTS_DATA_AMBIENTE_H
#define OLVO_TESTS_DATA_AMBIENTE_H

/* Starts the engine and the data module once per process. */
void ambiente_iniciar();

#endif
