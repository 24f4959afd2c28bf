/*
 * camada_aes — the AES-128 ECB layer: encrypts what is written through it,
 * decrypts lazily, block by block, what is read. The file carries one extra
 * final block holding the last 0..15 data bytes, filler derived from them and
 * their count; checking that filler is how a wrong key or a damaged file is
 * recognised at opening.
 *
 * Block bytes travel to the cipher as little-endian words, so a file block is
 * rev4(AES(rev4(data))) with rev4 reversing each 4-byte group.
 */
#include <cstdlib>
#include <cstring>
#include <new>

#include "arquivo/AES/aes.h"
#include "arquivo/arquivo_interno.h"

namespace {

/* Filler generator. A private one seeded from the block itself, not the
 * process-wide rand(): streams are opened from several threads at once and a
 * shared generator reseeded by one opening would break another's check. */
struct _arquivo_gerador {
    uint32_t estado;
};

inline uint8_t ARQUIVO_AES_sortear(_arquivo_gerador *g) {
    g->estado = g->estado * 1103515245u + 12345u;
    return (uint8_t)((g->estado >> 16) & 0x7fff);
}

/* Bytes [inicio, 15) of the final block are the filler seeded by the byte before them. */
void ARQUIVO_AES_preencher(unsigned char *bloco, uint32_t inicio) {
    _arquivo_gerador g = {bloco[inicio - 1]};
    for (uint32_t i = inicio; i < 15; i++) bloco[i] = ARQUIVO_AES_sortear(&g);
}

int ARQUIVO_AES_conferir(const unsigned char *bloco, uint32_t inicio) {
    _arquivo_gerador g = {bloco[inicio - 1]};
    for (uint32_t i = inicio; i < 15; i++)
        if (bloco[i] != ARQUIVO_AES_sortear(&g)) return 0;
    return 1;
}

/* n blocks in place; file bytes are read as little-endian words. */
void ARQUIVO_AES_cifrar(AES *aes, unsigned char *p, uint32_t blocos, int decifrar) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    /* memory already holds the little-endian words */
    if (decifrar) aes->decryptBlocks((unsigned *)p, (unsigned *)p, blocos);
    else aes->encryptBlocks((unsigned *)p, (unsigned *)p, blocos);
#else
    for (uint32_t b = 0; b < blocos; b++, p += 16) {
        unsigned w[4];
        for (int i = 0; i < 4; i++) w[i] = ARQUIVO_lerU32(p + 4 * i);
        if (decifrar) aes->decrypt(w, w);
        else aes->encrypt(w, w);
        for (int i = 0; i < 4; i++) ARQUIVO_gravarU32(p + 4 * i, w[i]);
    }
#endif
}

inline _arquivo_aes *ARQUIVO_AES_estado(_arquivo *a) { return a ? (_arquivo_aes *)a->estado : nullptr; }

uint32_t ARQUIVO_AES_tamanhoDados(_arquivo_aes *e) { return e->tamanhoCifrado - 16 + e->ultimos; }

/* Loads the window starting at e->base from the layer below. */
void ARQUIVO_AES_carregar(_arquivo_aes *e) {
    if (!e->buffer) e->buffer = (unsigned char *)malloc(ARQUIVO_JANELA);
    uint32_t quer = e->tamanhoCifrado - e->base;
    if (quer > ARQUIVO_JANELA) quer = ARQUIVO_JANELA;
    e->arquivo->irPara(e->arquivo, e->base);
    uint32_t veio = e->arquivo->ler(e->arquivo, e->buffer, quer);
    if (veio > quer) veio = quer;
    /* a short lower read leaves only whole blocks usable; nothing is invented */
    e->validos = veio & ~15u;
    e->decifrado = 0;
}

uint32_t ARQUIVO_AES_ler(_arquivo *a, void *destino, uint32_t n) {
    _arquivo_aes *e = ARQUIVO_AES_estado(a);
    if (!e || e->modo != 'S' || !destino) return 0;
    uint32_t tamanho = ARQUIVO_AES_tamanhoDados(e);
    uint32_t pos = e->base + e->cursor;
    if (pos >= tamanho) return 0;
    if (n > tamanho - pos) n = tamanho - pos;
    if (!e->buffer) {
        e->base = e->cursor = 0;
        ARQUIVO_AES_carregar(e);
    }
    unsigned char *saida = (unsigned char *)destino;
    uint32_t feito = 0;
    while (feito < n) {
        if (e->cursor >= ARQUIVO_JANELA) {
            e->base += ARQUIVO_JANELA;
            e->cursor = 0;
            ARQUIVO_AES_carregar(e);
        }
        if (e->cursor >= e->validos) break;
        uint32_t parte = n - feito;
        if (parte > e->validos - e->cursor) parte = e->validos - e->cursor;
        uint32_t fim = (e->cursor + parte + 15) & ~15u;
        if (fim > e->decifrado) {
            ARQUIVO_AES_cifrar(e->aes, e->buffer + e->decifrado, (fim - e->decifrado) / 16, 1);
            e->decifrado = fim;
        }
        memcpy(saida + feito, e->buffer + e->cursor, parte);
        feito += parte;
        e->cursor += parte;
    }
    return feito;
}

uint32_t ARQUIVO_AES_escrever(_arquivo *a, const void *origem, uint32_t n) {
    _arquivo_aes *e = ARQUIVO_AES_estado(a);
    if (!e || e->modo != 'N' || !origem) return 0;
    const unsigned char *entrada = (const unsigned char *)origem;
    uint32_t feito = 0;
    while (feito < n) {
        uint32_t parte = ARQUIVO_JANELA - e->cursor;
        if (parte > n - feito) parte = n - feito;
        uint32_t inteiros = e->cursor & ~15u; /* blocks before this are already enciphered */
        memcpy(e->buffer + e->cursor, entrada + feito, parte);
        e->cursor += parte;
        feito += parte;
        uint32_t completos = e->cursor & ~15u;
        if (completos > inteiros) ARQUIVO_AES_cifrar(e->aes, e->buffer + inteiros, (completos - inteiros) / 16, 0);
        if (e->cursor == ARQUIVO_JANELA) {
            e->arquivo->escrever(e->arquivo, e->buffer, ARQUIVO_JANELA);
            e->cursor = 0;
        }
    }
    e->base += n;
    return n;
}

uint32_t ARQUIVO_AES_posicao(_arquivo *a) {
    _arquivo_aes *e = ARQUIVO_AES_estado(a);
    if (!e) return 0;
    return e->base + (e->modo == 'S' ? e->cursor : 0);
}

void ARQUIVO_AES_irPara(_arquivo *a, uint32_t p) {
    _arquivo_aes *e = ARQUIVO_AES_estado(a);
    if (!e || e->modo != 'S') return;
    if (p >= e->tamanhoCifrado) return;
    if (e->base <= p && p <= e->base + e->decifrado) {
        e->cursor = p - e->base; /* reuse what is already decrypted */
        return;
    }
    e->base = p & ~15u;
    ARQUIVO_AES_carregar(e);
    e->cursor = p - e->base;
}

uint32_t ARQUIVO_AES_tamanho(_arquivo *a) {
    _arquivo_aes *e = ARQUIVO_AES_estado(a);
    if (!e) return 0;
    return e->modo == 'S' ? ARQUIVO_AES_tamanhoDados(e) : e->base;
}

void ARQUIVO_AES_fechar(_arquivo *a) {
    _arquivo_aes *e = ARQUIVO_AES_estado(a);
    if (!e) {
        free(a);
        return;
    }
    if (e->modo == 'N') {
        uint32_t r = e->cursor % 16, inicio = e->cursor - r;
        unsigned char *bloco = e->buffer + inicio;
        uint32_t preenchimento = r;
        if (r == 0) bloco[preenchimento++] = (unsigned char)(rand() % 256);
        ARQUIVO_AES_preencher(bloco, preenchimento);
        bloco[15] = (unsigned char)r;
        ARQUIVO_AES_cifrar(e->aes, bloco, 1, 0);
        e->arquivo->escrever(e->arquivo, e->buffer, inicio + 16);
    }
    free(e->buffer);
    e->arquivo->fechar(e->arquivo);
    delete e->aes;
    memset(e->chave, 0, sizeof e->chave);
    free(e);
    free(a);
}

_arquivo *ARQUIVO_AES_criar(_arquivo *a) {
    _arquivo_aes *e = ARQUIVO_AES_estado(a);
    if (!e) return nullptr;
    _arquivo *abaixo = e->arquivo->criar(e->arquivo);
    if (!abaixo) return nullptr;
    _arquivo *novo = e->modo == 'S' ? arquivo_lerAES(abaixo, e->chave) : arquivo_criarAES(abaixo, e->chave);
    if (!novo) abaixo->fechar(abaixo); /* a refused copy must not leak its fresh lower stack */
    return novo;
}

const _arquivo arquivoOperacoesAes = {ARQUIVO_AES_ler,     ARQUIVO_AES_escrever, ARQUIVO_AES_posicao, ARQUIVO_AES_irPara,
                                      ARQUIVO_AES_tamanho, ARQUIVO_AES_fechar,   ARQUIVO_AES_criar,   nullptr};

_arquivo *ARQUIVO_AES_novo(_arquivo *abaixo, const unsigned char *chave, char modo, AES *aes) {
    _arquivo_aes *e = (_arquivo_aes *)calloc(1, sizeof(_arquivo_aes));
    e->arquivo = abaixo;
    e->aes = aes;
    memcpy(e->chave, chave, 16);
    e->modo = modo;
    return arquivo_montar(&arquivoOperacoesAes, e);
}

} // namespace

_arquivo *arquivo_lerAES(_arquivo *abaixo, const unsigned char *chave) {
    ARQUIVO_logar("Abrindo arquivo encriptado para leitura", -1);
    if (abaixo && chave) {
        uint32_t S = abaixo->tamanho(abaixo);
        if (S >= 16 && S % 16 == 0) {
            alignas(16) unsigned char bloco[16]; /* handed to the cipher as words */
            abaixo->irPara(abaixo, S - 16);
            if (abaixo->ler(abaixo, bloco, 16) == 16) {
                AES *aes = new AES();
                aes->makeKey(chave, 128, AES::DIR_BOTH);
                ARQUIVO_AES_cifrar(aes, bloco, 1, 1);
                uint32_t r = bloco[15];
                if (r < 16 && ARQUIVO_AES_conferir(bloco, r == 0 ? 1 : r)) {
                    abaixo->irPara(abaixo, 0);
                    _arquivo *a = ARQUIVO_AES_novo(abaixo, chave, 'S', aes);
                    _arquivo_aes *e = (_arquivo_aes *)a->estado;
                    e->tamanhoCifrado = S;
                    e->ultimos = (uint8_t)r;
                    ARQUIVO_logar("Arquivo encriptado aberto para leitura com sucesso", -1);
                    return a;
                }
                delete aes;
            }
        }
    }
    ARQUIVO_logar("Erro ao abrir arquivo encriptado para leitura", -1);
    return nullptr;
}

_arquivo *arquivo_criarAES(_arquivo *abaixo, const unsigned char *chave) {
    if (!abaixo || !chave) return nullptr;
    AES *aes = new AES();
    aes->makeKey(chave, 128, AES::DIR_ENCRYPT);
    _arquivo *a = ARQUIVO_AES_novo(abaixo, chave, 'N', aes);
    ((_arquivo_aes *)a->estado)->buffer = (unsigned char *)malloc(ARQUIVO_JANELA);
    return a;
}
