/* captura_log — the log lines a piece of test code writes, for comparison. */
#include "tests/data/captura_log.h"

#include "core/log.h"

#include <cstdio>

std::string captura_log(char &flag, const std::function<void()> &f)
{
    FILE *saida = tmpfile();
    engine_log_mudarSaida(saida);
    flag = 'S';
    f();
    flag = 'N';
    engine_log_mudarSaida(nullptr);
    rewind(saida);
    std::string linhas;
    char linha[256];
    while (fgets(linha, sizeof linha, saida))
        linhas += linha;
    fclose(saida);
    return linhas;
}
