/*
 * perfil_interno — the module's bounds, its readers on bytes (the tests and
 * the ghost's fuzz target call them too) and the helpers its files share.
 */
#ifndef OLVO_PERFIL_INTERNO_H
#define OLVO_PERFIL_INTERNO_H

#include "perfil/perfil.h"

#include <cstddef>
#include <functional>
#include <map>
#include <vector>

enum {
    /* A level's line is about 40 bytes: ten thousand levels fit many times over. */
    PERFIL_PROGRESSO_BYTES_MAXIMOS = 1 << 20,
    PERFIL_PROGRESSO_FASES_MAXIMAS = 10000,
    /* Every line we write is under 80 bytes; the rest is room for a hand edit's spaces. */
    PERFIL_LINHA_MAXIMA = 256,
    /* An hour at 60 frames a second; a slower run keeps no ghost. */
    PERFIL_FANTASMA_QUADROS_MAXIMOS = PERFIL_FANTASMA_QUADROS,
    /* A running hour is about 2 MB (measured: 10 minutes, 0.32 MB); the reader's memory stays a few MB. */
    PERFIL_FANTASMA_BYTES_MAXIMOS = 8 << 20,
    /* Sheets hold a few dozen frames; the index is kept small so a file cannot make it anything. */
    PERFIL_FANTASMA_QUADRO_MAXIMO = 65535,
};
/* Hero positions in tenths of an internal pixel: far beyond any level (whose
 * positions stay within a million body units), and the sum of two stays in 32 bits. */
const int32_t PERFIL_FANTASMA_POSICAO_MAXIMA = 1000000000;
/* Unix seconds up to the year 9999. */
const int64_t PERFIL_QUANDO_MAXIMO = 253402300799LL;

/* Stands in for the shared escape helper of data/dados_texto until it lands:
 * at most maximo bytes of texto (a character may pass it by its last bytes),
 * anything but printable UTF-8 (controls, invalid bytes) and '\' as \xNN. */
std::string PERFIL_mostrar(const std::string &texto, size_t maximo);
/* The whole file into *dados when it is at most maximo bytes; "" or one line saying why
 * (*existe false when there is no such file). */
std::string PERFIL_lerArquivo(const std::string &caminho, size_t maximo, std::string *dados, bool *existe);
std::string PERFIL_hex(uint64_t hash);
bool PERFIL_lerHex(const std::string &palavra, uint64_t *hash);

/* A versioned text file of ours, line by line: its size and line bounds, no
 * NUL, '#' comments and blank lines skipped, the header "<cabecalho>
 * <versao>" first. The words of each later line go to cadaLinha, which
 * returns "" or why it refuses the line. "" or "nome:line: reason"; *linhas:
 * the lines read. */
std::string PERFIL_lerLinhas(const char *dados, size_t n, const std::string &nome, size_t bytesMaximos,
                             const char *cabecalho, int versao,
                             const std::function<std::string(const std::vector<std::string> &p, uint32_t numero)> &cadaLinha,
                             uint32_t *linhas);
/* "nome:line: reason", as the readers refuse. */
std::string PERFIL_naLinha(const std::string &nome, uint32_t numero, const std::string &porque);

/* Progress file bytes into *fases (keyed by hash): "" or "nome:line: reason". */
std::string PERFIL_progresso_ler(const char *dados, size_t n, const std::string &nome,
                                 std::map<uint64_t, _perfil_fase> *fases);
std::string PERFIL_progresso_texto(const std::map<uint64_t, _perfil_fase> &fases);
/* Ghost file bytes into *f: "" or "nome:line: reason"; *f is left empty on a refusal. */
std::string PERFIL_fantasma_lerTexto(const char *dados, size_t n, const std::string &nome, _perfil_fantasma *f);
/* The file's text, or "" with *erro set when the ghost cannot be written as one the reader takes. */
std::string PERFIL_fantasma_texto(const _perfil_fantasma &f, std::string *erro);

#endif
