/*
 * Checks where the profile keeps data and config. It uses XDG_DATA_HOME and XDG_CONFIG_HOME when
 * they are absolute, and HOME's defaults when they are unset, empty or relative. A folder given to
 * perfil_usarPasta serves for both, and the ghost path follows the data folder.
 */
#include "tests/perfil/ambiente.h"

#include <cstdlib>

struct _caso_pasta {
    const char *nome;
    const char *dadosXdg, *configXdg, *casa; /* NULL: unset; "@" in front: under the test's folder */
    const char *perfil;
    const char *dados, *config;              /* expected, "@" likewise */
};

// Turns "@/x" into the test's folder followed by "/x", and uses other strings as they are; callers
// pass only non-null strings.
static std::string PASTA_expandir(const std::string &raiz, const char *s)
{
    return s[0] == '@' ? raiz + (s + 1) : std::string(s);
}

TEST_F(Perfil, FoldersFollowXdgHomeAndTheSwitch)
{
    const _caso_pasta casos[] = {
        {"xdg set", "@/dados", "@/config", "@/casa", nullptr, "@/dados/olvo", "@/config/olvo"},
        {"xdg unset: the defaults under HOME", nullptr, nullptr, "@/casa", nullptr, "@/casa/.local/share/olvo",
         "@/casa/.config/olvo"},
        {"xdg empty: as unset", "", "", "@/casa", nullptr, "@/casa/.local/share/olvo", "@/casa/.config/olvo"},
        {"xdg relative: ignored", "dados", "config", "@/casa", nullptr, "@/casa/.local/share/olvo",
         "@/casa/.config/olvo"},
        {"-perfil takes both", "@/dados", "@/config", "@/casa", "@/meu", "@/meu", "@/meu"},
    };
    for (const _caso_pasta &c : casos) {
        SCOPED_TRACE(c.nome);
        // Sets or unsets each variable for every case, so nothing from an earlier case stays.
        auto pOr = [&](const char *var, const char *v) {
            if (v)
                setenv(var, PASTA_expandir(raiz, v).c_str(), 1);
            else
                unsetenv(var);
        };
        pOr("XDG_DATA_HOME", c.dadosXdg);
        pOr("XDG_CONFIG_HOME", c.configXdg);
        pOr("HOME", c.casa);
        // Called in every case, because the folder choice is module state kept between calls.
        perfil_usarPasta(c.perfil ? PASTA_expandir(raiz, c.perfil).c_str() : nullptr);
        // The data folder and the ghost path must agree for every case.
        EXPECT_EQ(perfil_pastaDados(), PASTA_expandir(raiz, c.dados));
        EXPECT_EQ(perfil_pastaConfig(), PASTA_expandir(raiz, c.config));
        EXPECT_EQ(perfil_fantasma_caminho(0x0123456789abcdefULL),
                  PASTA_expandir(raiz, c.dados) + "/fantasmas/0123456789abcdef.txt");
    }
    /* NULL goes back to XDG. */
    setenv("XDG_DATA_HOME", (raiz + "/dados").c_str(), 1);
    // A folder given and then cleared falls back to the XDG data folder.
    perfil_usarPasta((raiz + "/meu").c_str());
    perfil_usarPasta(nullptr);
    EXPECT_EQ(perfil_pastaDados(), raiz + "/dados/olvo");
}
