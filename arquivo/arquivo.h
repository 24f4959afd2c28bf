/*
 * arquivo — layered file objects and the file module (module 10).
 *
 * A file object is a record of seven operations plus the state of one layer.
 * Layers stack (host file, AES, XZ, archive member) and each owns the one
 * below it: closing the top closes the whole stack. `criar` opens a second,
 * fully independent stack on the same data, so members of one archive can be
 * read from several threads at once (one thread per object).
 *
 * Positions and sizes are unsigned 32-bit byte counts.
 */
#ifndef OLVO_ARQUIVO_H
#define OLVO_ARQUIVO_H

#include <cstdint>

struct _arquivo {
    uint32_t (*ler)(_arquivo *arquivo, void *destino, uint32_t tamanho);
    uint32_t (*escrever)(_arquivo *arquivo, const void *origem, uint32_t tamanho);
    uint32_t (*posicao)(_arquivo *arquivo);
    void (*irPara)(_arquivo *arquivo, uint32_t posicao);
    uint32_t (*tamanho)(_arquivo *arquivo);
    void (*fechar)(_arquivo *arquivo);
    _arquivo *(*criar)(_arquivo *arquivo);
    void *estado;
};

/* A new file object with the operations of `operacoes` (a layer's constant
 * table; its `estado` is ignored) over `estado`. Every layer builds its
 * objects with this, so a file object is allocated in one place only. */
_arquivo *arquivo_montar(const _arquivo *operacoes, void *estado);

/* ---- module ----------------------------------------------------------- */
void arquivo_iniciar(char log);
void arquivo_atualizar();
void arquivo_finalizar();

/* ---- AES-128 ECB layer (key: 16 bytes, copied) ------------------------ */
_arquivo *arquivo_lerAES(_arquivo *abaixo, const unsigned char *chave);
_arquivo *arquivo_criarAES(_arquivo *abaixo, const unsigned char *chave);

/* ---- XZ layer: 64 KiB slots, one .xz Block each, decoding to at most
 * 64 MiB (a read stream holds at most about twice that) ------------------ */
_arquivo *arquivo_lerXZ(_arquivo *abaixo);
_arquivo *arquivo_criarXZ(_arquivo *abaixo);

/* ---- archive container ------------------------------------------------
 * Layer constructors never close the object below when they fail. */
uint32_t arquivo_lerArquivos(_arquivo *base);
_arquivo *arquivo_lerArquivo(uint32_t arquivos, const char *nome);
uint32_t arquivo_criarArquivos(_arquivo *base);
_arquivo *arquivo_criarArquivo(uint32_t arquivos, const char *nome);
const char *arquivo_finalizarArquivos(uint32_t arquivos);

/* Walks a read-mode archive's directory in stored order, calling `visitar`
 * for every entry with its name (tamanhoNome stored bytes, NUL-terminated
 * after them; a crafted name may hold a NUL before) and its [inicio, fim) range. Returns the
 * number of entries, or -1 when the directory is not valid (the same checks
 * arquivo_lerArquivos applies). Used by the pack tool to list and verify. */
typedef void (*arquivo_visitante)(void *contexto, const char *nome, uint32_t tamanhoNome, uint32_t inicio,
                                  uint32_t fim);
int32_t arquivo_percorrerArquivos(_arquivo *base, arquivo_visitante visitar, void *contexto);

#endif
