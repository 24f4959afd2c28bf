/*
 * busca_pacote — where the game looks for its resource pack, so that an
 * installed game starts from any folder. In order: "recursos.dad" in the
 * current folder (as the game always did), beside the executable, in the
 * installed data folder found relative to the executable (a relocated
 * install keeps working), then OLVO_RECURSOS. The first that opens wins.
 */
#include "platform/plataforma_interno.h"

#include "lingua/lingua.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#ifndef OLVO_DADOS_RELATIVO
#error "OLVO_DADOS_RELATIVO must be defined by the build (platform/CMakeLists.txt)"
#endif

namespace {

const char plataformaNomePacote[] = "recursos.dad";

std::string PLATAFORMA_real(const std::string &caminho)
{
    char real[PATH_MAX];
    return realpath(caminho.c_str(), real) ? real : "";
}

} // namespace

std::vector<std::string> PLATAFORMA_lugaresDoPacote(const char *executavel, const char *variavel)
{
    std::vector<std::string> lugares = {plataformaNomePacote};
    if (executavel && executavel[0] == '/') {
        const std::filesystem::path pasta = std::filesystem::path(executavel).parent_path();
        /* the current folder is already first: the same file twice would only lengthen the error */
        if (PLATAFORMA_real(pasta.string()) != PLATAFORMA_real("."))
            lugares.push_back((pasta / plataformaNomePacote).string());
        lugares.push_back((pasta / OLVO_DADOS_RELATIVO / plataformaNomePacote).lexically_normal().string());
    }
    if (variavel && variavel[0]) {
        /* a folder holding the pack, or the pack file itself */
        struct stat s;
        const bool pasta = stat(variavel, &s) == 0 && S_ISDIR(s.st_mode);
        lugares.push_back(pasta ? (std::filesystem::path(variavel) / plataformaNomePacote).string() : variavel);
    }
    return lugares;
}

std::vector<std::string> plataforma_lugaresDoPacote(void)
{
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    exe[n > 0 ? n : 0] = '\0';
    return PLATAFORMA_lugaresDoPacote(exe, getenv("OLVO_RECURSOS"));
}

_arquivo *PLATAFORMA_abrirPacoteProcurado(std::string *erro)
{
    const std::vector<std::string> lugares = plataforma_lugaresDoPacote();
    std::string tentados;
    for (const std::string &l : lugares) {
        if (_arquivo *host = plataforma_lerArquivo(l.c_str()))
            return host;
        tentados += (tentados.empty() ? "" : ", ") + l;
    }
    const char *variavel = getenv("OLVO_RECURSOS");
    /* TRANSLATORS: %s is the list of the places tried, separated by commas */
    *erro = lingua_formatar(variavel && variavel[0] ? _("Could not open the resource file (looked in: %s)")
                                                    : _("Could not open the resource file (looked in: %s; "
                                                        "OLVO_RECURSOS not set)"),
                            tentados.c_str());
    return nullptr;
}
