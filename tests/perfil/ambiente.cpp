/*
 * Gives each profile test its own temporary folder, with HOME inside it and the XDG variables
 * cleared. Before each test it resets the profile module's folder choice and progress, and
 * afterwards it removes the folder. The helpers read, write and list files there.
 */
#include "tests/perfil/ambiente.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

void Perfil::SetUp()
{
    char modelo[] = "/tmp/olvo-perfil-XXXXXX";
    // mkdtemp fills in the X's in place, so the array must be writable.
    ASSERT_NE(mkdtemp(modelo), nullptr);
    raiz = modelo;
    setenv("HOME", (raiz + "/casa").c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    // These three calls undo whatever an earlier test in the same process left in the profile
    // module.
    perfil_usarPasta(nullptr);
    perfil_progresso_esvaziar();
    perfil_progresso_salvarLigado(true);
}

void Perfil::TearDown()
{
    std::error_code e;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    fs::remove_all(raiz, e);
}

std::string ambiente_ler(const std::string &caminho)
{
    // A missing file yields an empty string, which callers treat as not written yet.
    std::ifstream f(caminho, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void ambiente_escrever(const std::string &caminho, const std::string &conteudo)
{
    // Parent folders are made first, so tests can write into folders that do not exist yet.
    fs::create_directories(fs::path(caminho).parent_path());
    std::ofstream f(caminho, std::ios::binary);
    f << conteudo;
}

std::vector<std::string> ambiente_nomes(const std::string &pasta)
{
    std::vector<std::string> nomes;
    std::error_code e;
    // A folder that cannot be listed gives an empty list instead of throwing; sorting makes
    // comparisons independent of directory order.
    for (const auto &d : fs::directory_iterator(pasta, e))
        nomes.push_back(d.path().filename().string());
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}
