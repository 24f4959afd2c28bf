/*
 * log — the one writer of every module's log lines.
 *
 * Each module keeps its own flag and its MODULE_logar function; they all end
 * here. A line is the module's prefix format with the message, then
 * "; Valor: %d" unless the value is -1, then a newline, flushed at once.
 * Texts are stored as Latin-1 (the input module's as UTF-8); Latin-1 is
 * re-encoded as UTF-8 on the way out so that a UTF-8 terminal reads it right.
 */
#ifndef OLVO_LOG_H
#define OLVO_LOG_H

#include <cstdint>
#include <cstdio>
#include <string>

/* Writes one line if flag is 'S'; returns 1 like every MODULE_logar. */
int engine_log_escrever(char flag, const char *prefixFormat, const char *message, int32_t value);
/* The same for texts already in UTF-8 (the input module's). */
int engine_log_escreverUtf8(char flag, const char *prefixFormat, const char *message, int32_t value);

/* Latin-1 → UTF-8. */
std::string engine_log_latin1ParaUtf8(const char *text);

/* Where the lines go (standard error unless a test redirects them). */
void engine_log_mudarSaida(FILE *out);

#endif
