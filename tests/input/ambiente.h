/*
 * ambiente — what every input test stands on: a fresh engine, physics,
 * entities and input module per test, the scripted source installed, a
 * 640 × 360 window size, and one entity per registration kind whose
 * functions write what they saw into `vistos`.
 */
#ifndef OLVO_TESTS_INPUT_AMBIENTE_H
#define OLVO_TESTS_INPUT_AMBIENTE_H

#include "input/entrada.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

/* One line per call: "<function>@<entity> <device>/<element>", text calls
 * "texto@<entity> <text>", focus calls "foco@<entity> <S|N>". */
extern std::vector<std::string> vistos;
/* Runs inside the next call of any recording function, then is cleared. */
extern std::function<void(uint32_t)> aoChamar;

/* A new entity whose functions "fechar" … "dispositivos" record their call. */
uint32_t entidade_nova();

entrada_evento ev(int tipo, uint32_t dispositivo = 0, int32_t elemento = 0, int32_t x = 0, int32_t y = 0,
                  uint32_t quadro = 0);
/* Adds the events (due now) and runs one update; returns what was seen. */
std::vector<std::string> atualizar(const std::vector<entrada_evento> &eventos = {});

namespace sf {
class Window;
}

class Entrada : public ::testing::Test {
protected:
    void SetUp() override { preparar(nullptr); }
    void TearDown() override;
    /* With a window, the module reads it through the real source. */
    void preparar(sf::Window *janela);
};

#endif
