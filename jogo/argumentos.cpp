/* argumentos — reading the command-line switches. */
#include "jogo/argumentos.h"

#include "lingua/lingua.h"

#include <cstdlib>
#include <cstring>

namespace {

/* The switches that take the next argument as their file. */
struct _jogo_comArquivo {
    // The switch text, compared with a whole argument.
    const char *nome;
    // A pointer to member: it selects the _jogo_argumentos field that receives the next argument,
    // written through a.*(c->campo).
    const char *_jogo_argumentos::*campo;
    // An untranslated message that becomes a.erro when the file is missing.
    const char *erro;
};
const _jogo_comArquivo jogoComArquivo[] = {
    {"-gravar", &_jogo_argumentos::gravar, N_("-gravar needs a file: olvo -gravar FILE")},
    {"-reproduzir", &_jogo_argumentos::reproduzir, N_("-reproduzir needs a file: olvo -reproduzir FILE")},
    {"-nivel", &_jogo_argumentos::nivel, N_("-nivel needs a file: olvo -nivel FILE")},
    {"-verificar-nivel", &_jogo_argumentos::verificarNivel,
     N_("-verificar-nivel needs a file: olvo -verificar-nivel FILE")},
    {"-perfil", &_jogo_argumentos::perfil, N_("-perfil needs a folder: olvo -perfil DIR")},
    {"-fantasma", &_jogo_argumentos::fantasma, N_("-fantasma needs a file: olvo -fantasma FILE")},
};

// A linear search that returns the entry whose nome equals the argument, or nullptr. For example,
// "-perfil" finds its entry and "-Perfil" finds none.
const _jogo_comArquivo *JOGO_comArquivo(const char *argumento)
{
    for (const _jogo_comArquivo &c : jogoComArquivo)
        if (strcmp(argumento, c.nome) == 0)
            return &c;
    return nullptr;
}

} // namespace

_jogo_argumentos jogo_lerArgumentos(int argc, const char *const *argv)
{
    // The values are in the struct's field order: log and telaCheia 'N', vsync 'S', medir 'N',
    // fase 0, and every pointer, erro included, null.
    _jogo_argumentos a = {'N', 'N', 'S', nullptr, nullptr, 'N', nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr};
    for (int i = 1; i < argc; i++) {
        if (!argv[i])
            continue;
        // An argument that matches no branch is ignored, and a repeated flag just sets the same
        // value again.
        if (strcmp(argv[i], "-log") == 0)
            a.log = 'S';
        else if (strcmp(argv[i], "-telacheia") == 0)
            a.telaCheia = 'S';
        else if (strcmp(argv[i], "-vsyncOff") == 0)
            a.vsync = 'N';
        else if (strcmp(argv[i], "-medir") == 0)
            a.medir = 'S';
        else if (strcmp(argv[i], "-fase") == 0) {
            /* A level number of the list: 1 to 99, digits only. */
            const char *n = i + 1 < argc ? argv[i + 1] : nullptr;
            const size_t tamanho = n ? strlen(n) : 0;
            // Accepts one or two digits with a value of at least 1: "7" and "42" pass, while "0",
            // "00", "100", "5a" and a missing value fail. When n is null, tamanho is 0, so strspn
            // is never reached.
            if (tamanho < 1 || tamanho > 2 || strspn(n, "0123456789") != tamanho || atoi(n) < 1) {
                a.erro = N_("-fase needs the number of a level (1 to 99): olvo -fase N");
                // The bad value is not consumed, so the next pass reads it as an argument of its
                // own. Any later error overwrites this one.
                continue;
            }
            // The value was validated above; ++i consumes it, and a repeated -fase keeps the last
            // value.
            a.fase = atoi(argv[++i]);
        } else if (strcmp(argv[i], "-idioma") == 0) {
            const char *l = i + 1 < argc ? argv[i + 1] : nullptr;
            // Only the exact words auto, pt and en are accepted. The pointer stored is argv's own
            // string.
            if (!l || (strcmp(l, "auto") != 0 && strcmp(l, "pt") != 0 && strcmp(l, "en") != 0)) {
                a.erro = N_("-idioma needs auto, pt or en: olvo -idioma LANGUAGE");
                continue;
            }
            a.idioma = argv[++i];
        } else if (const _jogo_comArquivo *c = JOGO_comArquivo(argv[i])) {
            // The next argument must exist, be non-empty and not start with '-'. So "-gravar -log"
            // reports the missing file instead of recording into "-log", and a name starting with
            // '-' must be given as a path such as "./-x".
            if (i + 1 >= argc || !argv[i + 1] || !argv[i + 1][0] || argv[i + 1][0] == '-') {
                a.erro = c->erro;
                continue;
            }
            a.*(c->campo) = argv[++i];
        }
    }
    // Each conflict check runs only while there is no error yet, so a parse error wins and, after
    // it, the first conflict in this order.
    if (!a.erro && a.gravar && a.reproduzir)
        a.erro = N_("-gravar and -reproduzir cannot be used together");
    if (!a.erro && a.fase && a.nivel)
        a.erro = N_("-fase and -nivel cannot be used together: -nivel plays a file, without menus");
    if (!a.erro && a.fantasma && a.nivel)
        a.erro = N_("-fantasma and -nivel cannot be used together: a ghost races on a level of the list");
    // -medir is refused unless -reproduzir is given.
    if (!a.erro && a.medir == 'S' && !a.reproduzir)
        a.erro = N_("-medir only works with -reproduzir FILE");
    // The string fields point into argv, so argv must outlive the returned struct.
    return a;
}
