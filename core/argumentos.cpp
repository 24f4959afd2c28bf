/* argumentos — reading the command-line switches. */
#include "core/argumentos.h"

#include <cstring>

_engine_argumentos engine_lerArgumentos(int argc, const char *const *argv)
{
    // Defaults are log off, windowed, vsync on. The loop starts at 1 to skip the program name, and
    // null entries are passed over.
    _engine_argumentos a = {'N', 'N', 'S'};
    for (int i = 1; i < argc; i++) {
        if (!argv[i])
            continue;
        if (strcmp(argv[i], "-log") == 0)
            a.log = 'S';
        else if (strcmp(argv[i], "-telacheia") == 0)
            a.telaCheia = 'S';
        else if (strcmp(argv[i], "-vsyncOff") == 0)
            a.vsync = 'N';
    }
    return a;
}
