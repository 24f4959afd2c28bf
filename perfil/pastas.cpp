/*
 * pastas — where the player's files live, decided here only.
 *
 * The XDG Base Directory convention: $XDG_DATA_HOME/olvo for progress and
 * ghosts, $XDG_CONFIG_HOME/olvo for options, each with its default under
 * $HOME when unset. "-perfil DIR" takes both, so a test or a replay can
 * keep everything in one folder and never see the player's.
 */
#include "perfil/perfil_interno.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

static std::string perfilPasta; /* "-perfil DIR", when perfilPastaUsada */
static bool perfilPastaUsada = false;

void perfil_usarPasta(const char *pasta)
{
    perfilPastaUsada = pasta != nullptr;
    perfilPasta = pasta ? pasta : "";
}

/* $variavel/olvo, else $HOME/<padrao>/olvo; "" when neither says where. */
static std::string PERFIL_pasta(const char *variavel, const char *padrao)
{
    if (perfilPastaUsada)
        return perfilPasta;
    const char *base = getenv(variavel);
    /* The convention: a relative path in the variable is invalid and ignored, as an empty one. */
    if (base && base[0] == '/')
        return std::string(base) + "/olvo";
    const char *casa = getenv("HOME");
    if (!casa || !casa[0]) {
        const passwd *p = getpwuid(getuid());
        casa = p ? p->pw_dir : nullptr;
    }
    if (!casa || !casa[0])
        return std::string();
    return std::string(casa) + "/" + padrao + "/olvo";
}

std::string perfil_pastaDados(void) { return PERFIL_pasta("XDG_DATA_HOME", ".local/share"); }

std::string perfil_pastaConfig(void) { return PERFIL_pasta("XDG_CONFIG_HOME", ".config"); }
