/*
 * gravar_inteiro — the one way our files reach the disk: whole or not at all.
 *
 * The text goes to a temporary file of a unique name in the same folder
 * (mkstemp: two games, or two threads, never share one), is flushed to the
 * disk, and is renamed over the old file, which rename replaces atomically:
 * a reader, a crash or a full disk sees the old file or the new one, never
 * half of either. Any failure removes the temporary file and leaves the
 * old one as it was. Costs one fsync per file written and one per folder.
 */
#include "perfil/perfil_interno.h"
#include "lingua/lingua.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

/* The folder part of caminho ("." for a bare name). */
static std::string PERFIL_pastaDe(const std::string &caminho)
{
    const size_t barra = caminho.rfind('/');
    if (barra == std::string::npos)
        return ".";
    return barra == 0 ? "/" : caminho.substr(0, barra);
}

/* mkdir -p; "" or why not. */
static std::string PERFIL_criarPastas(const std::string &pasta)
{
    struct stat st;
    if (stat(pasta.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? "" : lingua_formatar(_("%s: not a folder"), PERFIL_mostrar(pasta, pasta.size()).c_str());
    const std::string mae = PERFIL_pastaDe(pasta);
    if (mae != pasta && mae != "." && mae != "/") {
        const std::string erro = PERFIL_criarPastas(mae);
        if (!erro.empty())
            return erro;
    }
    /* The convention's mode for a data folder we create: the player's alone. */
    if (mkdir(pasta.c_str(), 0700) != 0 && errno != EEXIST) {
        const int e = errno;
        return lingua_formatar(_("the folder %s could not be created: %s"), PERFIL_mostrar(pasta, pasta.size()).c_str(),
                               lingua_erro(e));
    }
    return std::string();
}

static bool PERFIL_escreverTudo(int fd, const std::string &conteudo)
{
    size_t feito = 0;
    while (feito < conteudo.size()) {
        const ssize_t n = write(fd, conteudo.data() + feito, conteudo.size() - feito);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        feito += (size_t)n;
    }
    return true;
}

std::string perfil_gravarInteiro(const std::string &caminho, const std::string &conteudo)
{
    const std::string nome = PERFIL_mostrar(caminho, caminho.size());
    if (caminho.empty() || caminho.back() == '/')
        return lingua_formatar(_("%s: not the name of a file"), nome.c_str());
    const std::string pasta = PERFIL_pastaDe(caminho);
    std::string erro = PERFIL_criarPastas(pasta);
    if (!erro.empty())
        return nome + ": " + erro;

    std::string temporario = caminho + ".tmp-XXXXXX";
    /* mkstemp makes it 0600: the player's files are the player's alone. */
    const int fd = mkstemp(&temporario[0]);
    if (fd < 0) {
        const int e = errno;
        return lingua_formatar(_("%s: the temporary file could not be created: %s"), nome.c_str(), lingua_erro(e));
    }
    const char *passo = nullptr;
    int e = 0;
    if (!PERFIL_escreverTudo(fd, conteudo))
        passo = N_("could not write"), e = errno;
    else if (fsync(fd) != 0)
        passo = N_("could not bring it to the disk"), e = errno;
    if (close(fd) != 0 && !passo)
        passo = N_("could not close"), e = errno;
    if (!passo && rename(temporario.c_str(), caminho.c_str()) != 0)
        passo = N_("could not replace the file"), e = errno;
    if (passo) {
        unlink(temporario.c_str());
        return nome + ": " + _(passo) + ": " + lingua_erro(e);
    }
    /* The rename itself reaches the disk with the folder's entry. The file is already in place, so a
     * folder that refuses fsync (some file systems do) is no failure of the write. */
    const int dir = open(pasta.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return std::string();
}
