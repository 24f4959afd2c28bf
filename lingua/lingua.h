/*
 * lingua — the language the player reads: Portuguese or English, through
 * GNU gettext (glibc's), with the catalogs of po/ compiled into
 * <build>/locale or installed under <prefix>/share/locale, both found
 * relative to the executable.
 *
 * Conventions: the texts in the code (msgids) are English, so an untranslated
 * text is still readable; mark them with _() where they are used and with
 * N_() where they are only stored (tables), translating those with _() when
 * shown. Log lines and the keywords of our files (recordings, levels,
 * progress) are never marked: they are the same in every language.
 *
 * The process's locale stays "C" in every category: numbers, dates and
 * collation keep "C" conventions, so what the game writes to files never
 * depends on the language, and neither do log lines. A language whose
 * locale was never generated still works (a fresh Debian has only C.UTF-8).
 *
 * The first lingua_iniciar belongs to start-up, before other threads run (it
 * sets the locale and the environment, once); later ones only change the
 * language, and are safe with other threads running, as is the rest.
 */
#ifndef OLVO_LINGUA_H
#define OLVO_LINGUA_H

#include <string>

/* Decides the language: escolha "pt" or "en", or "auto"/NULL for the first
 * non-empty of LC_ALL, LC_MESSAGES, LANG ("pt…" is Portuguese, anything else
 * English; LANGUAGE is not asked). 0, or -1 for an unknown escolha, which
 * changes nothing. May be called again to change the language. */
int lingua_iniciar(const char *escolha);

/* "pt" or "en": the language chosen (decided from the environment by the
 * first translated text if lingua_iniciar was not called yet). */
const char *lingua_idioma(void);

/* The text in the chosen language (UTF-8), or texto itself when the catalog
 * lacks it. The result lives as long as the program. */
const char *lingua_texto(const char *texto) __attribute__((format_arg(1)));

/* strerror(erro) in the chosen language; safe from any thread. */
const char *lingua_erro(int erro);

/* A formatted text whole: a translation may be longer than its English, so
 * no fixed buffer. */
std::string lingua_formatar(const char *formato, ...) __attribute__((format(printf, 1, 2)));

#define _(texto) lingua_texto(texto)
#define N_(texto) (texto)

#endif
