/* Shared fixtures of the audio tests: sound files written by the tests into a
 * scratch folder and served to the lists by name, a counting opener, and the
 * seam that pulls a list's chunks directly. */
#ifndef OLVO_TESTS_AUDIO_SONS_H
#define OLVO_TESTS_AUDIO_SONS_H

#include "audio/lista.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ListaSonda {
    static bool puxar(Lista &l, sf::SoundStream::Chunk &c) { return l.onGetData(c); }
    /* Takes an item's open file away, as if it had never opened. */
    static void fecharArquivo(Lista &l, unsigned i);
};

/* The scratch folder's file name served by abrirSom. */
std::string caminhoSom(const std::string &nome);
/* Writes a sound file (.wav or .ogg by the name) of `quadros` frames. */
void gravarSom(const std::string &nome, unsigned taxa, unsigned canais, size_t quadros,
               const std::function<int16_t(size_t quadro, unsigned canal)> &amostra);
/* A mono 8 kHz WAV whose sample at millisecond m is marca * 10000 + m
   (marca 0..2, up to 10 s: the samples are 16-bit). */
void gravarRampa(const std::string &nome, int marca, unsigned ms);
void gravarBytes(const std::string &nome, const std::vector<unsigned char> &bytes);
std::vector<unsigned char> lerBytes(const std::string &nome);

/* The opener the module uses in the tests; names listed in `sonsRecusados`
   open as missing. Counts every call per name. */
sf::InputStream *abrirSom(const char *nome);
int aberturasDe(const std::string &nome);
void recusarSom(const std::string &nome, bool recusar);

#endif
