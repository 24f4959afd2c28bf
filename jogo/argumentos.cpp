/* argumentos — reading the command-line switches. */
#include "jogo/argumentos.h"

#include <cstdlib>
#include <cstring>

namespace {

/* The switches that take the next argument as their file. */
struct _jogo_comArquivo {
    const char *nome;
    const char *_jogo_argumentos::*campo;
    const char *erro;
};
const _jogo_comArquivo jogoComArquivo[] = {
    {"-gravar", &_jogo_argumentos::gravar, "-gravar precisa de um arquivo: olvo -gravar ARQUIVO"},
    {"-reproduzir", &_jogo_argumentos::reproduzir, "-reproduzir precisa de um arquivo: olvo -reproduzir ARQUIVO"},
    {"-nivel", &_jogo_argumentos::nivel, "-nivel precisa de um arquivo: olvo -nivel ARQUIVO"},
    {"-verificar-nivel", &_jogo_argumentos::verificarNivel,
     "-verificar-nivel precisa de um arquivo: olvo -verificar-nivel ARQUIVO"},
    {"-perfil", &_jogo_argumentos::perfil, "-perfil precisa de uma pasta: olvo -perfil PASTA"},
    {"-fantasma", &_jogo_argumentos::fantasma, "-fantasma precisa de um arquivo: olvo -fantasma ARQUIVO"},
};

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
    _jogo_argumentos a = {'N', 'N', 'S', nullptr, nullptr, 'N', nullptr, nullptr, nullptr, 0, nullptr, nullptr};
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
        else if (strcmp(argv[i], "-fase") == 0) {
            /* A level number of the list: 1 to 99, digits only. */
            const char *n = i + 1 < argc ? argv[i + 1] : nullptr;
            const size_t tamanho = n ? strlen(n) : 0;
            if (tamanho < 1 || tamanho > 2 || strspn(n, "0123456789") != tamanho || atoi(n) < 1) {
                a.erro = "-fase precisa do numero de um nivel (1 a 99): olvo -fase N";
                continue;
            }
            a.fase = atoi(argv[++i]);
        } else if (const _jogo_comArquivo *c = JOGO_comArquivo(argv[i])) {
            if (i + 1 >= argc || !argv[i + 1] || !argv[i + 1][0] || argv[i + 1][0] == '-') {
                a.erro = c->erro;
                continue;
            }
            a.*(c->campo) = argv[++i];
        }
    }
    if (!a.erro && a.gravar && a.reproduzir)
        a.erro = "-gravar e -reproduzir nao podem ser usados juntos";
    if (!a.erro && a.fase && a.nivel)
        a.erro = "-fase e -nivel nao podem ser usados juntos: -nivel joga um arquivo, sem menus";
    if (!a.erro && a.fantasma && a.nivel)
        a.erro = "-fantasma e -nivel nao podem ser usados juntos: um fantasma corre numa fase da lista";
    if (!a.erro && a.medir == 'S' && !a.reproduzir)
        a.erro = "-medir so vale com -reproduzir ARQUIVO";
    return a;
}
