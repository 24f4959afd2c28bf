/*
 * The language on the screens of a real game: the pause menu drawn in the
 * language of the options file (-perfil), told by the menu's own texts and
 * seen in the pictures; and a recording that replays to the same state in
 * either language, its keywords being no language's.
 */
#include "tests/game/cenario.h"

#include "menu/menu.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

/* Escape in the frame ending at 640 ms (level 1 under -fase 1): the pause
   menu from the next frame on, with the game's time held at 640. */
const char PAUSA[] = "olvo-gravacao 2\nsemente 1\ncomeco fase 1\nquadros 32 20\npressionar 0 36\nsoltar 0 36\n"
                     "quadros 15 20\n";
const int QUADROS_NA_PAUSA = 8; /* the picture is taken after this many frames of the menu */

struct Lingua {
    const char *idioma;
    std::vector<std::string> textos; /* the title, then every item */
};
const Lingua linguas[] = {
    {"pt", {"Pausa", "Continuar", "Recome\xC3\xA7" "ar a fase", "Menu principal", "Op\xC3\xA7\xC3\xB5" "es", "Sair"}},
    {"en", {"Paused", "Continue", "Restart the level", "Main menu", "Options", "Quit"}},
};

struct Pausa {
    Resultado r;
    std::string foto;
};

Pausa pausaEm(const std::string &pasta, const char *idioma, const std::vector<std::string> &textos, const char *nome)
{
    const std::string perfil = pasta + "/" + nome;
    mkdir(perfil.c_str(), 0700);
    std::ofstream(perfil + "/opcoes.txt") << "idioma = " << idioma << "\n";
    std::ofstream(pasta + "/pausa.txt") << PAUSA;
    Cenario c;
    c.perfil = perfil;
    const std::string foto = perfil + "/pausa.png";
    /* The game's time stands still under the menu: frames are counted instead. */
    auto quadros = std::make_shared<int>(0);
    c.vigias.push_back({"foto", [quadros, foto] {
                            if (menu_tela() != MENU_PAUSA || ++*quadros < QUADROS_NA_PAUSA)
                                return false;
                            return system(("import -window root '" + foto + "' 2>/dev/null").c_str()) == 0;
                        }});
    c.vigias.push_back({"textos", [textos] {
                            const _menu *m = menu_atual();
                            if (menu_tela() != MENU_PAUSA || !m || m->itens.size() + 1 != textos.size() ||
                                m->titulo != textos[0])
                                return false;
                            for (size_t i = 0; i < m->itens.size(); i++)
                                if (m->itens[i].rotulo != textos[i + 1])
                                    return false;
                            return true;
                        }});
    return {rodarCenario(pasta + "/pausa.txt", c), foto};
}

TEST(Idioma, ThePauseMenuIsDrawnInTheOptionsLanguage)
{
    const std::string pasta = pastaTemporaria("idioma");
    ASSERT_FALSE(pasta.empty());
    std::vector<Pausa> p;
    for (const Lingua &l : linguas) {
        p.push_back(pausaEm(pasta, l.idioma, l.textos, l.idioma));
        ASSERT_EQ(p.back().r.erro, "") << l.idioma;
        EXPECT_TRUE(p.back().r.tem("textos")) << l.idioma << ": the pause menu's texts were never these";
        EXPECT_TRUE(p.back().r.tem("foto")) << l.idioma << ": no picture of the pause menu";
    }
    /* The same replay, so the same state: only the words differ. */
    EXPECT_EQ(p[0].r.estado, p[1].r.estado);
    const Pausa denovo = pausaEm(pasta, "pt", linguas[0].textos, "pt2");
    ASSERT_EQ(denovo.r.erro, "");
    EXPECT_EQ(pontosDiferentes(p[0].foto, denovo.foto), 0) << "the picture is not the same run after run";
    EXPECT_GT(pontosDiferentes(p[0].foto, p[1].foto), 0) << "the two languages drew the same picture";
}

} // namespace
