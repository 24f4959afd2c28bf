/*
 * arquivo_host — the bottom file layer: a host file through C stdio, in
 * binary mode. `criar` reopens the path, so every stack has its own handle.
 */
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/plataforma_interno.h"

namespace {

// Holds the state behind one host _arquivo. A new one is made for every open, so two stacks on the
// same path never share a FILE position.
struct _plataforma_arquivo {
    // This is the module's own strdup copy of the path. PLATAFORMA_fechar frees it, and
    // PLATAFORMA_criar reopens the file from it.
    char *caminho;
    FILE *arquivo;
    // 'S' for a file opened with "rb", 'N' for one opened with "wb". Reads and seeks act only in
    // 'S' and writes only in 'N'; otherwise they return 0 or do nothing.
    char modo;
};

// A null handle maps to null state, so each operation below answers it with 0 or no action.
inline _plataforma_arquivo *PLATAFORMA_estado(_arquivo *a) { return a ? (_plataforma_arquivo *)a->estado : nullptr; }

uint32_t PLATAFORMA_ler(_arquivo *a, void *destino, uint32_t n) {
    _plataforma_arquivo *e = PLATAFORMA_estado(a);
    if (!e || e->modo != 'S' || !destino) return 0;
    // Returns fread's count, which falls below n at end of file or on an error; the two cases are
    // not told apart.
    return (uint32_t)fread(destino, 1, n, e->arquivo);
}

uint32_t PLATAFORMA_escrever(_arquivo *a, const void *origem, uint32_t n) {
    _plataforma_arquivo *e = PLATAFORMA_estado(a);
    if (!e || e->modo != 'N' || !origem) return 0;
    return (uint32_t)fwrite(origem, 1, n, e->arquivo);
}

uint32_t PLATAFORMA_posicao(_arquivo *a) {
    _plataforma_arquivo *e = PLATAFORMA_estado(a);
    if (!e) return 0;
    long p = ftell(e->arquivo);
    return p < 0 ? 0 : (uint32_t)p;
}

void PLATAFORMA_irPara(_arquivo *a, uint32_t p) {
    _plataforma_arquivo *e = PLATAFORMA_estado(a);
    if (!e || e->modo != 'S') return;
    fseek(e->arquivo, (long)p, SEEK_SET);
}

uint32_t PLATAFORMA_tamanho(_arquivo *a) {
    _plataforma_arquivo *e = PLATAFORMA_estado(a);
    if (!e) return 0;
    // Measures by seeking to the end and back: at byte 10 of a 50-byte file it returns 50 and
    // leaves the stream at byte 10.
    long aqui = ftell(e->arquivo);
    fseek(e->arquivo, 0, SEEK_END);
    long fim = ftell(e->arquivo);
    fseek(e->arquivo, aqui, SEEK_SET);
    /* content of 4 GiB or more is not supported: report it as unreadable */
    if (fim < 0 || (unsigned long long)fim > 0xFFFFFFFFull) return 0;
    return (uint32_t)fim;
}

// Releases the stream, the path copy, the state and the _arquivo itself, in that order.
void PLATAFORMA_fechar(_arquivo *a) {
    _plataforma_arquivo *e = PLATAFORMA_estado(a);
    if (e) {
        fclose(e->arquivo);
        free(e->caminho);
        free(e);
    }
    free(a);
}

_arquivo *PLATAFORMA_criar(_arquivo *a) {
    _plataforma_arquivo *e = PLATAFORMA_estado(a);
    if (!e) return nullptr;
    // Opens a new handle on the same path and mode; in 'N' mode "wb" truncates what was already
    // written.
    return e->modo == 'S' ? plataforma_lerArquivo(e->caminho) : plataforma_criarArquivo(e->caminho);
}

// One operation table is shared by every host file, filled slot by slot in order; its last slot
// stays null.
const _arquivo plataformaOperacoesHost = {PLATAFORMA_ler,     PLATAFORMA_escrever, PLATAFORMA_posicao, PLATAFORMA_irPara,
                                          PLATAFORMA_tamanho, PLATAFORMA_fechar,   PLATAFORMA_criar,   nullptr};

_arquivo *PLATAFORMA_novo(const char *caminho, FILE *f, char modo) {
    _plataforma_arquivo *e = (_plataforma_arquivo *)malloc(sizeof(_plataforma_arquivo));
    e->caminho = strdup(caminho);
    e->arquivo = f;
    e->modo = modo;
    return arquivo_montar(&plataformaOperacoesHost, e);
}

} // namespace

_arquivo *plataforma_lerArquivo(const char *caminho) {
    PLATAFORMA_logar("Tentando ler arquivo:", -1);
    PLATAFORMA_logar(caminho ? caminho : "", -1);
    FILE *f = caminho ? fopen(caminho, "rb") : nullptr;
    if (!f) {
        // A null path never reaches fopen, so EINVAL stands in for errno.
        int erro = caminho ? errno : EINVAL;
        PLATAFORMA_logar("Erro ao abrir arquivo:", -1);
        char texto[256];
        /* strerror is not thread-safe and streams open from several threads */
        const char *msg = strerror_r(erro, texto, sizeof texto);
        PLATAFORMA_logar(msg, -1);
        return nullptr;
    }
    _arquivo *a = PLATAFORMA_novo(caminho, f, 'S');
    PLATAFORMA_logar("Arquivo aberto com sucesso", -1);
    return a;
}

_arquivo *plataforma_criarArquivo(const char *caminho) {
    FILE *f = caminho ? fopen(caminho, "wb") : nullptr;
    if (!f) return nullptr;
    return PLATAFORMA_novo(caminho, f, 'N');
}
