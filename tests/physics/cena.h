/*
 * cena — the physics tests' shared scene: one engine, one physics world and
 * one entities module for the whole test binary, a recorder entity whose
 * named functions write down every collision event they receive, and a
 * fixture that gives each test fresh body numbers and cleans up after it.
 */
#ifndef OLVO_TESTS_PHYSICS_CENA_H
#define OLVO_TESTS_PHYSICS_CENA_H

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "physics/fisica.h"
#include "physics/fisica_interno.h"

/* What one delivered event looked like from inside the called function. */
struct Aviso {
    std::string funcao;
    uint32_t entidade;
    uint32_t colisao;
    char iniciando;
    char terminando;
    uint32_t primeiro; /* fisica_colisao_pegarPrimeiroCorpo during the call */
    uint32_t segundo;
    char cancelada;
};

extern std::vector<Aviso> avisos;
/* Runs inside the next recorded call (once), e.g. to create or destroy things. */
extern void (*acaoNoAviso)(uint32_t entidade);

class Cena : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    uint32_t corpo(int32_t x, int32_t y);
    uint32_t retangulo(int32_t w, int32_t h);
    uint32_t circulo(uint32_t r);
    /* A dynamic body carrying a w × h rectangle centred on its origin. */
    uint32_t caixa(int32_t x, int32_t y, int32_t w, int32_t h, int32_t massa);
    /* A kinematic body carrying a w × h rectangle centred on its origin. */
    uint32_t chao(int32_t x, int32_t y, int32_t w, int32_t h);
    /* A fresh recorder entity (its number, not a body of the scene). */
    uint32_t gravador();
    int32_t prop(uint32_t body, uint32_t p);
    const char *mudar(uint32_t body, uint32_t p, int32_t v);
    std::vector<uint32_t> corpos, figuras;
};

#endif
