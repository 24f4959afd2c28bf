/* ajuda — the text of "--help" and "--version". */
#include "jogo/ajuda.h"

#include "data/dados_texto.h"
#include "lingua/lingua.h"
#include "platform/plataforma.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifndef OLVO_VERSAO
#error "OLVO_VERSAO must be defined by the build (jogo/CMakeLists.txt)"
#endif

namespace {

/* One msgid a paragraph, so a translator meets a whole thought at a time
 * and a changed line leaves the other paragraphs translated. */
const char *const ajudaTexto[] = {
    N_("Usage: olvo [-log] [-telacheia] [-vsyncOff] [-idioma LANG] [-fase N | -nivel LEVEL]\n"
       "            [-perfil DIR] [-fantasma FILE]\n"
       "       olvo -gravar FILE [-fase N | -nivel LEVEL] [-perfil DIR] [-fantasma FILE]\n"
       "       olvo -reproduzir FILE [-medir] [-fase N | -nivel LEVEL] [-perfil DIR]\n"
       "            [-fantasma FILE]\n"
       "       olvo -verificar-nivel LEVEL\n"
       "       olvo --help | --version\n"),
    N_("Olvo, a small 2D platform game: walk and jump through the level, grow with\n"
       "money, dodge the canes and the ducks, reach the end zone.\n"),
    N_("Switches (exact, case-sensitive; anything else is ignored):\n"
       "  -log              one log line per step of every module on standard error\n"
       "  -telacheia        full screen\n"
       "  -vsyncOff         vertical sync off\n"
       "  -idioma LANG      the language of this run: auto, pt (Portuguese) or en\n"
       "                    (English); auto, the default, follows LC_ALL, LC_MESSAGES\n"
       "                    or LANG (pt... is Portuguese, anything else English)\n"
       "  -gravar FILE      play and record the game into FILE; an existing FILE is\n"
       "                    kept as FILE~, and a FILE another game records into is\n"
       "                    refused\n"
       "  -reproduzir FILE  replay a recording in the window, at the recorded pace\n"
       "  -medir            with -reproduzir: replay as fast as possible, print timings\n"
       "  -fase N           start level N of the level list straight into play\n"
       "                    (no intro, no title menu)\n"
       "  -nivel LEVEL      play the level file LEVEL alone: no menus, no progress\n"
       "  -perfil DIR       keep the progress in DIR (a replay writes only there)\n"
       "  -fantasma FILE    race the ghost in FILE (a friend's best run) on its level\n"
       "  -verificar-nivel LEVEL\n"
       "                    check a level file (no display needed): exit 0, or 1\n"
       "  --help            this text\n"
       "  --version         the version\n"),
    N_("Keys                     keyboard                 gamepad (first joystick)\n"
       "  walk left / right      Left or A / Right or D   stick or d-pad\n"
       "  jump                   Space                    A (button 0)\n"
       "  skip the intro         Enter                    Start\n"
       "  menu: move             Up/Down or W/S, mouse    stick or d-pad\n"
       "  menu: choose           Enter or Space, click    A or Start\n"
       "  menu: back             Escape                   B\n"
       "  next level             Enter, click             Start\n"
       "  again, at an ending    Enter or R               Start\n"
       "  pause / go on          P                        Back / Start\n"
       "  pause menu             Escape\n"
       "  full screen or window  F11\n"
       "  quit                   Quit in a menu, or close the window\n"
       "                         (Escape under -nivel)\n"),
    N_("Progress is kept in $XDG_DATA_HOME/olvo (~/.local/share/olvo), or -perfil DIR,\n"
       "with each level's best run as its ghost (fantasmas/<level hash>.txt).\n"),
    N_("A recording is plain text, one line per frame or event: the man page olvo(6)\n"
       "describes the format. A replay ends with the line \"estado final: ...\",\n"
       "the same in every language.\n"),
    N_("The game needs a graphical display (DISPLAY); a replay runs without a\n"
       "screen under a virtual one: xvfb-run -a olvo -reproduzir FILE -medir\n"),
};

} // namespace

// Scans the arguments from left to right and answers only the first of "--version" or "--help" it
// finds, so "olvo --version --help" prints just the version and "--help --version" just the help.
// Each argument must match the whole switch, case and all, so "-help" or "--Help" matches nothing.
// Nothing here needs a display or the pack: it reads only argv, the environment and the platform's
// list of pack places.
bool jogo_responderAjuda(int argc, const char *const *argv)
{
    for (int i = 1; i < argc; i++) {
        // Null entries in argv are skipped, so strcmp never receives a null pointer.
        if (!argv[i])
            continue;
        if (strcmp(argv[i], "--version") == 0) {
            // OLVO_VERSAO is printed with %s, so the build must define it as a string; the #error
            // above stops the build when it is not defined at all.
            printf("olvo %s\n", OLVO_VERSAO);
            return true;
        }
        if (strcmp(argv[i], "--help") == 0) {
            // Each paragraph is translated as it is printed. It already ends in its own "\n", and
            // every paragraph after the first gets one more "\n" in front, so exactly one empty
            // line separates two paragraphs.
            for (size_t i = 0; i < sizeof ajudaTexto / sizeof ajudaTexto[0]; i++)
                printf("%s%s", i ? "\n" : "", _(ajudaTexto[i]));
            // One more empty line, then the heading of the pack places.
            printf("\n%s\n", _("The resource pack is the first of these that opens:"));
            // The list comes from the platform in the order it is searched, which is the order the
            // heading text promises.
            const std::vector<std::string> lugares = plataforma_lugaresDoPacote();
            // Each place goes through dados_texto_mostrar before printing; only index 0 gets the
            // "(in the current folder)" note.
            for (size_t i = 0; i < lugares.size(); i++)
                printf("  %s%s\n", dados_texto_mostrar(lugares[i]).c_str(), i == 0 ? _(" (in the current folder)") : "");
            // The OLVO_RECURSOS line appears only when the variable is unset or empty. The second
            // getenv runs only after the first returned non-null, so the [0] read never
            // dereferences null.
            if (!getenv("OLVO_RECURSOS") || !getenv("OLVO_RECURSOS")[0])
                printf("  %s\n", _("(then OLVO_RECURSOS, a folder or the pack itself, when set)"));
            // Returns true after printing the help; per the header, the caller then ends with 0.
            return true;
        }
    }
    // Neither switch is among the arguments: nothing was printed.
    return false;
}
