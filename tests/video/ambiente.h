/*
 * ambiente — what every video test stands on: a fresh engine and video
 * module per test, one real window (640 × 360 under Xvfb) kept for the whole
 * run, stand-in physics bodies (module 2 model 1, properties 1..5), images
 * made here and served from memory, and reading pixels back.
 */
#ifndef OLVO_TESTS_VIDEO_AMBIENTE_H
#define OLVO_TESTS_VIDEO_AMBIENTE_H

#include "core/engine.h"
#include "video/video.h"
#include "video/video_interno.h"

#include <SFML/Graphics.hpp>
#include <gtest/gtest.h>

#include <string>

/* The colours the pictures of these tests are drawn in. */
const sf::Color VERMELHO(255, 0, 0), AZUL(0, 0, 255), VERDE(0, 255, 0), PRETO(0, 0, 0), NADA(0, 0, 0, 0);

/* A stand-in body: X, Y, rotation, scale X, scale Y. */
struct CorpoFalso {
    int32_t x, y, rotacao, escalaX, escalaY;
    bool existe;
};
extern CorpoFalso corposFalsos[64];
void corpo_colocar(uint32_t e, int32_t x, int32_t y, int32_t rotacao = 0, int32_t escalaX = 1000,
                   int32_t escalaY = 1000);

/* Serves name → PNG bytes; unknown names give an empty stream (missing). */
void recurso_servir(const std::string &nome, const std::string &bytes);
std::string png_liso(unsigned w, unsigned h, sf::Color cor);
/* Left half cor1, right half cor2 (shows mirroring). */
std::string png_metades(unsigned w, unsigned h, sf::Color esquerda, sf::Color direita);
/* Top half cor1, bottom half cor2. */
std::string png_faixas(unsigned w, unsigned h, sf::Color cima, sf::Color baixo);
/* Font of the system (fonts-dejavu-core); empty when absent. */
std::string fonte_bytes();

/* Lays out the cameras, draws every layer and returns the window's pixels
   (before the frame is shown). */
sf::Image quadro(int32_t decorrido = 16);

/* Clears the window to black; capturar() reads it back after a flush. */
void limpar();
sf::Image capturar();
/* A full-colour picture opened as a texture and shown by a new animation. */
uint32_t animacao_de(const std::string &nome, const std::string &png, uint32_t qx = 1, uint32_t qy = 1);

/* A config wrapper, the property it changes and a value: each case builds a
   config with the wrapper alone, plays it on the impression for one frame
   and expects the property to read the value. */
struct CasoWrapper {
    const char *(*wrapper)(uint32_t, int32_t);
    uint32_t prop;
    int32_t valor;
};
void conferir_wrappers(uint32_t impressao, const CasoWrapper *casos, size_t n);

class Video : public ::testing::Test {
protected:
    void SetUp() override;
};

/* Handy engine calls on module 3 model 1. */
inline const char *mudar(uint32_t h, uint32_t prop, int32_t v)
{
    return engine_propriedade_mudarValor(3, 1, prop, h, v);
}
inline int32_t pegar(uint32_t h, uint32_t prop)
{
    return engine_propriedade_pegarValor(3, 1, prop, h, nullptr);
}

#endif
