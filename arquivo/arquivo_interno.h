/*
 * arquivo_interno — records and helpers shared by the file module's layers.
 * Not for other modules: they see only arquivo/arquivo.h.
 */
#ifndef OLVO_ARQUIVO_INTERNO_H
#define OLVO_ARQUIVO_INTERNO_H

#include <cstdint>

#include "arquivo/arquivo.h"

class AES;

/* Read-window and write-chunk size of the AES layer, and slot size of the XZ layer. */
enum { ARQUIVO_JANELA = 65536 };
/* Most bytes one XZ slot may decode to: the writer never puts more input in a
 * slot and a reader never decodes more, so an open stream holds at most this
 * plus a dictionary no larger than it. */
const uint32_t ARQUIVO_XZ_SLOT_MAX = 64u << 20;

struct _arquivo_aes {
    _arquivo *arquivo;
    uint32_t tamanhoCifrado;
    uint8_t ultimos;
    unsigned char *buffer;
    uint32_t base;
    uint32_t cursor;
    uint32_t decifrado;
    AES *aes;
    unsigned char chave[16];
    char modo;
    uint32_t validos; /* read mode: bytes of the window the layer below really delivered */
};

struct _arquivo_xz {
    _arquivo *arquivo;
    uint32_t tamanhoCompactado;
    uint32_t blocos;
    uint32_t *indice;
    uint32_t tamanhoBloco;
    unsigned char *dadosBloco;
    uint32_t total;
    uint32_t cursor;
    uint32_t ultimaEntrada;
    uint32_t blocoAtual;
    uint32_t capacidade;  /* allocated bytes of dadosBloco */
    uint32_t danificado;  /* read mode: the decoded slot is shorter than its index entry says */
    void *codificador;    /* write mode: the reused encoder (lzma_stream) */
};

struct _arquivo_membro {
    char nome[256];
    uint32_t inicio;
    uint32_t fim;
    _arquivo *arquivo;
    char modo;
};

extern char arquivoLog;
/* Bound of the XZ writer's size search per slot (tests lower it to force the fallback). */
extern int arquivoXzTentativas;

int ARQUIVO_logar(const char *texto, int32_t valor);

/* Little-endian 32-bit helpers for the on-disk integers. */
inline uint32_t ARQUIVO_lerU32(const unsigned char *b) {
    return (uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) | ((uint32_t)b[3] << 24);
}
inline void ARQUIVO_gravarU32(unsigned char *b, uint32_t v) {
    b[0] = (unsigned char)v; b[1] = (unsigned char)(v >> 8); b[2] = (unsigned char)(v >> 16); b[3] = (unsigned char)(v >> 24);
}

#endif
