#ifndef OLVO_TESTS_PERFIL_AMBIENTE_H
#define OLVO_TESTS_PERFIL_AMBIENTE_H

#include "perfil/perfil_interno.h"

#include <gtest/gtest.h>

#include <string>

/* Every test gets its own folder, and HOME and the XDG variables point
 * inside it: nothing here ever reaches the real home. */
class Perfil : public ::testing::Test {
  protected:
    std::string raiz;
    void SetUp() override;
    void TearDown() override;
};

std::string ambiente_ler(const std::string &caminho);
void ambiente_escrever(const std::string &caminho, const std::string &conteudo);
/* The names in a folder, sorted. */
std::vector<std::string> ambiente_nomes(const std::string &pasta);

#endif
