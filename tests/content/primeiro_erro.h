/*
 * primeiro_erro — what the level checker says first of a level given as
 * text: "(accepted)", or its first line of refusal.
 */
#ifndef OLVO_TESTS_CONTENT_PRIMEIRO_ERRO_H
#define OLVO_TESTS_CONTENT_PRIMEIRO_ERRO_H

#include "content/nivel_interno.h"

#include <string>
#include <vector>

inline std::string primeiroErro(const std::string &texto)
{
    _conteudo_nivel n;
    std::vector<std::string> erros;
    if (CONTEUDO_nivel_ler(texto.data(), texto.size(), "nivel.txt", &n, &erros))
        return "(accepted)";
    return erros.empty() ? "(refused without a line)" : erros[0];
}

#endif
