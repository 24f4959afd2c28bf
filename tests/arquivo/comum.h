/* Shared fixtures of the file-layer tests: started modules, a scratch
 * directory, and whole-file helpers over host files. */
#ifndef OLVO_TESTES_ARQUIVO_COMUM_H
#define OLVO_TESTES_ARQUIVO_COMUM_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "arquivo/arquivo.h"
#include "core/engine.h"
#include "core/log.h"
#include "platform/plataforma.h"

typedef std::vector<unsigned char> Bytes;

inline void iniciarModulos() {
    static bool feito = false;
    if (feito) return;
    feito = true;
    engine_iniciar(false);
    arquivo_iniciar('N');
}

inline std::string pastaTemporaria() {
    char modelo[] = "/tmp/olvo-teste-XXXXXX";
    const char *p = mkdtemp(modelo);
    return p ? p : "/tmp";
}

inline Bytes lerHost(const std::string &caminho) {
    Bytes v;
    FILE *f = fopen(caminho.c_str(), "rb");
    if (!f) return v;
    unsigned char b[65536];
    size_t n;
    while ((n = fread(b, 1, sizeof b, f)) > 0) v.insert(v.end(), b, b + n);
    fclose(f);
    return v;
}

inline void gravarHost(const std::string &caminho, const Bytes &v) {
    FILE *f = fopen(caminho.c_str(), "wb");
    if (!v.empty()) fwrite(v.data(), 1, v.size(), f);
    fclose(f);
}

/* Everything the object delivers from its current position, in reads of `pedaco`. */
inline Bytes lerTudo(_arquivo *a, uint32_t pedaco = 65536) {
    Bytes v, b(pedaco);
    uint32_t n;
    while ((n = a->ler(a, b.data(), pedaco)) > 0) v.insert(v.end(), b.begin(), b.begin() + n);
    return v;
}

inline Bytes aleatorios(size_t n, unsigned semente) {
    std::mt19937 g(semente);
    Bytes v(n);
    for (auto &c : v) c = (unsigned char)g();
    return v;
}

/* Text-like data that compresses, but not trivially. */
inline Bytes compressiveis(size_t n, unsigned semente) {
    static const char *palavras[] = {"olvo ", "pomar ", "ponte ", "pato ", "bengala ", "dinheiro ", "fim ", "\n"};
    std::mt19937 g(semente);
    Bytes v;
    while (v.size() < n) {
        const char *p = palavras[g() % 8];
        while (*p && v.size() < n) v.push_back((unsigned char)*p++);
        if (g() % 5 == 0 && v.size() < n) v.push_back((unsigned char)('a' + g() % 26));
    }
    return v;
}

/* Writes `dados` through `a` in pieces of `pedaco`; every piece must be taken whole. */
inline void escreverEmPedacos(_arquivo *a, const Bytes &dados, size_t pedaco) {
    for (size_t i = 0; i < dados.size(); i += pedaco) {
        uint32_t n = (uint32_t)std::min(pedaco, dados.size() - i);
        ASSERT_EQ(a->escrever(a, dados.data() + i, n), n) << "at " << i;
    }
}

/* The log lines `fazer` writes, whatever flags it sets. */
inline std::string capturarLog(const std::function<void()> &fazer) {
    FILE *saida = tmpfile();
    engine_log_mudarSaida(saida);
    fazer();
    engine_log_mudarSaida(stderr);
    rewind(saida);
    std::string log;
    int ch;
    while ((ch = fgetc(saida)) != EOF) log += (char)ch;
    fclose(saida);
    return log;
}

/* A test with the modules started and a scratch folder of its own. */
class ComPasta : public ::testing::Test {
protected:
    void SetUp() override {
        iniciarModulos();
        pasta = pastaTemporaria();
    }
    std::string caminho(const char *nome) { return pasta + "/" + nome; }
    std::string pasta;
};

extern const unsigned char chaveTeste[16];

#endif
