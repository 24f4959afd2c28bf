/*
 * lingua_interno — the language module's decisions as plain functions, so
 * the tests can ask them without touching the process's locale.
 */
#ifndef OLVO_LINGUA_INTERNO_H
#define OLVO_LINGUA_INTERNO_H

#include <string>
#include <vector>

#include "lingua/lingua.h"

/* gettext's text domain: po/olvo.pot, <lang>/LC_MESSAGES/olvo.mo. */
extern const char linguaDominio[];

/* "pt", "en", or NULL for an escolha that is none of auto/pt/en/NULL; the
 * three variables may be NULL (unset). */
const char *LINGUA_decidir(const char *escolha, const char *lcAll, const char *lcMessages, const char *lang);

/* The folders the catalogs are looked for in, given the executable's
 * absolute path: <bin>/locale (the build tree), then the installed
 * <prefix>/share/locale relative to it. Empty for NULL or a relative path. */
std::vector<std::string> LINGUA_pastasDoCatalogo(const char *executavel);

/* The folder bound to the domain by the last lingua_iniciar ("" if none of
 * the places holds a catalog: then gettext's own default is kept). */
const std::string &LINGUA_pasta(void);

/* Binds the domain to another folder (the tests' catalogs). */
void LINGUA_vincular(const char *pasta);

#endif
