/*
 * lingua — choosing the language and making glibc's gettext speak it.
 *
 * gettext picks the catalog from LANGUAGE, but only while the locale of
 * LC_MESSAGES is not plain "C"; and setlocale fails for any locale that was
 * never generated, which on a fresh Debian is every one but C.UTF-8. So the
 * language is never asked of setlocale, and the process's own locale stays
 * "C" in every category (numbers keep "C" conventions in everything the game
 * writes; libc's messages in log lines stay English). LANGUAGE names our
 * catalog, written once at start-up; a Portuguese text is looked up with the
 * calling thread's locale switched to C.UTF-8 for the call (uselocale), which
 * glibc always has built in. English asks no catalog: the msgids are English.
 * A later change of language is then one atomic store, safe with the sound's
 * threads running.
 */
#include "lingua/lingua_interno.h"

#include <libintl.h>
#include <limits.h>
#include <locale.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#ifndef OLVO_LOCALE_RELATIVO
#error "OLVO_LOCALE_RELATIVO must be defined by the build (lingua/CMakeLists.txt)"
#endif

const char linguaDominio[] = "olvo";

namespace {

/* The one Portuguese catalog we ship (po/pt_BR.po), whatever "pt…" the
 * environment names: its presence is also what marks a folder as ours. */
const char LINGUA_CATALOGO_PT[] = "pt_BR";

/* Locales that are never "C" for gettext, for a Portuguese text's lookup;
 * the environment's own comes last, for a libc without C.UTF-8. */
const char *const LINGUA_LOCALES_NEUTROS[] = {"C.UTF-8", "C.utf8", ""};

std::atomic<bool> linguaIniciada{false};
std::atomic<const char *> linguaIdioma{"en"};
std::string linguaPasta;
std::once_flag linguaPrimeiroTexto, linguaAmbiente;
locale_t linguaLocaleEn = (locale_t)0, linguaLocalePt = (locale_t)0;

std::string LINGUA_executavel(void)
{
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    return n > 0 ? std::string(exe, (size_t)n) : std::string();
}

std::string LINGUA_procurarPasta(void)
{
    for (const std::string &pasta : LINGUA_pastasDoCatalogo(LINGUA_executavel().c_str())) {
        const std::string mo = pasta + "/" + LINGUA_CATALOGO_PT + "/LC_MESSAGES/" + linguaDominio + ".mo";
        if (access(mo.c_str(), R_OK) == 0)
            return pasta;
    }
    return "";
}

} // namespace

const char *LINGUA_decidir(const char *escolha, const char *lcAll, const char *lcMessages, const char *lang)
{
    if (escolha && strcmp(escolha, "pt") == 0)
        return "pt";
    if (escolha && strcmp(escolha, "en") == 0)
        return "en";
    if (escolha && strcmp(escolha, "auto") != 0)
        return nullptr;
    for (const char *v : {lcAll, lcMessages, lang})
        if (v && v[0])
            return strncmp(v, "pt", 2) == 0 ? "pt" : "en";
    return "en";
}

std::vector<std::string> LINGUA_pastasDoCatalogo(const char *executavel)
{
    if (!executavel || executavel[0] != '/')
        return {};
    const std::filesystem::path bin = std::filesystem::path(executavel).parent_path();
    return {(bin / "locale").string(), (bin / OLVO_LOCALE_RELATIVO).lexically_normal().string()};
}

const std::string &LINGUA_pasta(void)
{
    return linguaPasta;
}

void LINGUA_vincular(const char *pasta)
{
    linguaPasta = pasta;
    bindtextdomain(linguaDominio, pasta);
    bind_textdomain_codeset(linguaDominio, "UTF-8");
    textdomain(linguaDominio); /* also tells gettext to drop what it cached */
}

/* Written once: the first lingua_iniciar runs before any other thread, and a
 * later change of language writes nothing that getenv in another thread
 * could be reading. */
static void LINGUA_prepararAmbiente(void)
{
    setenv("LANGUAGE", LINGUA_CATALOGO_PT, 1);
    const std::string pasta = LINGUA_procurarPasta();
    if (!pasta.empty())
        LINGUA_vincular(pasta.c_str());
    else {
        bind_textdomain_codeset(linguaDominio, "UTF-8");
        textdomain(linguaDominio);
    }
    /* the locales a Portuguese text and libc's own messages (strerror) are looked up under */
    linguaLocaleEn = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    for (const char *nome : LINGUA_LOCALES_NEUTROS)
        if ((linguaLocalePt = newlocale(LC_ALL_MASK, nome, (locale_t)0)) != (locale_t)0)
            break;
}

int lingua_iniciar(const char *escolha)
{
    const char *idioma = LINGUA_decidir(escolha, getenv("LC_ALL"), getenv("LC_MESSAGES"), getenv("LANG"));
    if (!idioma)
        return -1;
    std::call_once(linguaAmbiente, LINGUA_prepararAmbiente);
    linguaIdioma = idioma;
    linguaIniciada = true;
    return 0;
}

const char *lingua_idioma(void)
{
    if (!linguaIniciada)
        return LINGUA_decidir(nullptr, getenv("LC_ALL"), getenv("LC_MESSAGES"), getenv("LANG"));
    return linguaIdioma;
}

static void LINGUA_iniciarSeNinguemIniciou(void)
{
    /* a text asked for before start-up chose (an early error) still follows the environment */
    if (!linguaIniciada)
        std::call_once(linguaPrimeiroTexto, [] {
            if (!linguaIniciada)
                lingua_iniciar(nullptr);
        });
}

const char *lingua_texto(const char *texto)
{
    /* "" is the key of the catalog's header, never a text */
    if (!texto || !texto[0])
        return texto;
    LINGUA_iniciarSeNinguemIniciou();
    if (strcmp(linguaIdioma, "pt") != 0 || !linguaLocalePt)
        return texto;
    const locale_t antes = uselocale(linguaLocalePt);
    const char *t = dgettext(linguaDominio, texto);
    uselocale(antes);
    return t;
}

const char *lingua_erro(int erro)
{
    LINGUA_iniciarSeNinguemIniciou();
    const locale_t l = strcmp(linguaIdioma, "pt") == 0 && linguaLocalePt ? linguaLocalePt : linguaLocaleEn;
    return l ? strerror_l(erro, l) : strerror(erro);
}

std::string lingua_formatar(const char *formato, ...)
{
    va_list a, b;
    va_start(a, formato);
    va_copy(b, a);
    const int n = vsnprintf(nullptr, 0, formato, a);
    va_end(a);
    std::string s(n > 0 ? (size_t)n : 0, '\0');
    if (n > 0)
        vsnprintf(&s[0], s.size() + 1, formato, b);
    va_end(b);
    return s;
}
