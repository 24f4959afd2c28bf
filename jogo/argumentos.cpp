/* argumentos — reading the command-line switches. */
#include "jogo/argumentos.h"

#include <cstring>

_jogo_argumentos jogo_lerArgumentos(int argc, const char *const *argv)
{
    _jogo_argumentos a = {'N', 'N', 'S', nullptr, nullptr, 'N', nullptr, nullptr, nullptr};
    for (int i = 1; i < argc; i++) {
        if (!argv[i])
            continue;
        if (strcmp(argv[i], "-log") == 0)
            a.log = 'S';
        else if (strcmp(argv[i], "-telacheia") == 0)
            a.telaCheia = 'S';
        else if (strcmp(argv[i], "-vsyncOff") == 0)
            a.vsync = 'N';
        else if (strcmp(argv[i], "-medir") == 0)
            a.medir = 'S';
        else if (strcmp(argv[i], "-gravar") == 0 || strcmp(argv[i], "-reproduzir") == 0) {
            const bool gravar = argv[i][1] == 'g';
            if (i + 1 >= argc || !argv[i + 1] || !argv[i + 1][0] || argv[i + 1][0] == '-') {
                a.erro = gravar ? "-gravar precisa de um arquivo: olvo -gravar ARQUIVO"
                                : "-reproduzir precisa de um arquivo: olvo -reproduzir ARQUIVO";
                continue;
            }
            (gravar ? a.gravar : a.reproduzir) = argv[++i];
        } else if (strcmp(argv[i], "-nivel") == 0 || strcmp(argv[i], "-verificar-nivel") == 0) {
            const bool jogar = argv[i][1] == 'n';
            if (i + 1 >= argc || !argv[i + 1] || !argv[i + 1][0] || argv[i + 1][0] == '-') {
                a.erro = jogar ? "-nivel precisa de um arquivo: olvo -nivel ARQUIVO"
                               : "-verificar-nivel precisa de um arquivo: olvo -verificar-nivel ARQUIVO";
                continue;
            }
            (jogar ? a.nivel : a.verificarNivel) = argv[++i];
        }
    }
    if (!a.erro && a.gravar && a.reproduzir)
        a.erro = "-gravar e -reproduzir nao podem ser usados juntos";
    if (!a.erro && a.medir == 'S' && !a.reproduzir)
        a.erro = "-medir so vale com -reproduzir ARQUIVO";
    return a;
}
