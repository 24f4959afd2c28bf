/*
 * camada_xz — the XZ layer: LZMA2 in .xz Blocks, one Block per 64 KiB slot.
 *
 * Every slot but the last is exactly 65 536 bytes, so slot c starts at
 * 65 536·c; an index of cumulative uncompressed sizes at the end of the file
 * maps a position to its slot by binary search. The writer searches, per
 * slot, for the input length whose Block fills the slot exactly.
 *
 * No slot decodes to more than ARQUIVO_XZ_SLOT_MAX: 64 KiB of Block can hold
 * hundreds of MiB of very regular data, and a reader keeps a whole slot
 * decoded, so the writer closes a slot at the bound (Block plus zero filler)
 * and a reader stops there, whatever the index claims.
 *
 * The two modes are told apart by the counters: a write-mode layer keeps
 * `cursor` one above its pending byte count.
 */
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <lzma.h>

#include "arquivo/arquivo_interno.h"

/* Left to us: the size search below may never hit 65 548 exactly (it can
 * cycle between two lengths). It stops after this many encodings, or as soon
 * as a length repeats, and then writes the longest tried input whose Block
 * fits, padded with zeros to the slot size; readers ignore bytes after a
 * slot's Block, so the format holds. */
int arquivoXzTentativas = 32;

namespace {

const uint32_t XZ_SLOT = ARQUIVO_JANELA;
const uint32_t XZ_CABECALHO = 12;                 /* the Stream Header the encoder emits first */
const uint32_t XZ_ALVO = XZ_SLOT + XZ_CABECALHO;  /* 65 548 */
const uint32_t XZ_PRESET = 9 | LZMA_PRESET_EXTREME;
enum { XZ_TENTATIVAS_MAX = 64 };
/* A read slot's buffer starts at most this big and grows only as the Block
 * really decodes, so a crafted index cannot make us allocate its claims. */
const uint32_t XZ_RESERVA_INICIAL = 1u << 20;
const uint32_t XZ_DICIONARIO_MAX = 64u << 20; /* preset 9's dictionary */

inline _arquivo_xz *XZ_estado(_arquivo *a) { return a ? (_arquivo_xz *)a->estado : nullptr; }
inline int XZ_escrita(_arquivo_xz *e) { return e->cursor > e->tamanhoBloco; }

/* ------------------------------------------------------------------ write */

/* Encodes n bytes as Stream Header + one Block into saida (capacity cap).
 * Returns the total size, header included, or cap + 1 when it did not fit. */
uint32_t XZ_codificar(_arquivo_xz *e, const unsigned char *dados, uint32_t n, unsigned char *saida, uint32_t cap) {
    lzma_stream *s = (lzma_stream *)e->codificador;
    if (lzma_easy_encoder(s, XZ_PRESET, LZMA_CHECK_NONE) != LZMA_OK) return cap + 1;
    s->next_in = dados;
    s->avail_in = n;
    s->next_out = saida;
    s->avail_out = cap;
    lzma_ret r;
    do {
        r = lzma_code(s, LZMA_FULL_FLUSH);
    } while (r == LZMA_OK && s->avail_out > 0);
    if (r != LZMA_STREAM_END) return cap + 1;
    return cap - (uint32_t)s->avail_out;
}

void XZ_gravarSlot(_arquivo_xz *e, const unsigned char *bloco, uint32_t tamanho, uint32_t entrada) {
    e->arquivo->escrever(e->arquivo, bloco, tamanho);
    e->total += entrada;
    e->indice = (uint32_t *)realloc(e->indice, (e->blocos + 1) * sizeof(uint32_t));
    e->indice[e->blocos++] = e->total;
    e->ultimaEntrada = entrada;
    /* drop the consumed input from the pending bytes */
    uint32_t pendente = e->tamanhoBloco;
    memmove(e->dadosBloco, e->dadosBloco + entrada, pendente - entrada);
    e->tamanhoBloco = pendente - entrada;
    e->cursor = e->tamanhoBloco + 1;
}

/* Emits every full slot the pending bytes can form. */
void XZ_formarSlots(_arquivo_xz *e) {
    if (e->tamanhoBloco == 0) return;
    uint32_t alcanceMax = e->tamanhoBloco < ARQUIVO_XZ_SLOT_MAX ? e->tamanhoBloco : ARQUIVO_XZ_SLOT_MAX;
    uint64_t cap64 = (uint64_t)alcanceMax * 11 / 10;
    if (cap64 < XZ_ALVO + 1) cap64 = XZ_ALVO + 1;
    uint32_t cap = (uint32_t)cap64;
    unsigned char *saida = (unsigned char *)malloc(cap);
    while (e->tamanhoBloco > 0) {
        uint32_t P = e->tamanhoBloco;
        uint32_t alcance = P < ARQUIVO_XZ_SLOT_MAX ? P : ARQUIVO_XZ_SLOT_MAX; /* most input this slot may take */
        uint32_t k = e->ultimaEntrada < alcance ? e->ultimaEntrada : alcance;
        uint32_t tentados[XZ_TENTATIVAS_MAX];
        int limite = arquivoXzTentativas < 1 ? 1 : arquivoXzTentativas;
        if (limite > XZ_TENTATIVAS_MAX) limite = XZ_TENTATIVAS_MAX;
        int nTentados = 0, escrito = 0;
        /* bracket: longest input found below the target, shortest found above */
        uint32_t melhorK = 0, tMelhor = 0, acimaK = 0, tAcima = 0;
        for (;;) {
            uint32_t T = XZ_codificar(e, e->dadosBloco, k, saida, cap);
            if (T == XZ_ALVO) {
                XZ_gravarSlot(e, saida + XZ_CABECALHO, XZ_SLOT, k);
                escrito = 1;
                break;
            }
            if (k == alcance && T < XZ_ALVO) {
                if (alcance == P) break; /* all of it fits: it stays pending */
                /* the decoded-size bound, not the slot, ends this one */
                memset(saida + T, 0, XZ_ALVO - T);
                XZ_gravarSlot(e, saida + XZ_CABECALHO, XZ_SLOT, k);
                escrito = 1;
                break;
            }
            if (T < XZ_ALVO && k > melhorK) melhorK = k, tMelhor = T;
            if (T > XZ_ALVO && (!acimaK || k < acimaK)) acimaK = k, tAcima = T;
            tentados[nTentados++] = k;
            int64_t d = (int64_t)XZ_ALVO - (int64_t)T;
            int64_t passo;
            if (T <= 65347) passo = (int64_t)std::pow((double)d, 1.1);
            else if (T <= 65549) passo = d;
            else if (T <= 65648) passo = d / 2 - (d % 2 != 0); /* floor of a negative half */
            else passo = d;
            /* The steps count compressed bytes; scaled by this attempt's ratio of
             * input to output they also aim right on compressible data (for
             * incompressible data the ratio is about 1 and they are unchanged). */
            if (k > T) passo = (int64_t)((double)passo * k / T);
            int64_t proximo = (int64_t)k + passo;
            if (melhorK && acimaK && melhorK < acimaK) {
                /* once bracketed, interpolate inside the bracket */
                if (acimaK - melhorK <= 1) proximo = k; /* nothing left between: ends below */
                else {
                    proximo = melhorK + (int64_t)(XZ_ALVO - tMelhor) * (acimaK - melhorK) / (tAcima - tMelhor);
                    if (proximo <= melhorK) proximo = melhorK + 1;
                    if (proximo >= acimaK) proximo = acimaK - 1;
                }
            }
            if (proximo < 1) proximo = 1;
            if (proximo > alcance) proximo = alcance;
            k = (uint32_t)proximo;
            int repetido = 0;
            for (int i = 0; i < nTentados; i++) repetido |= tentados[i] == k;
            if (repetido || nTentados >= limite) {
                /* no exact hit: take the longest fitting input, shrinking until one fits */
                uint32_t j = melhorK ? melhorK : k;
                uint32_t Tj = melhorK ? XZ_codificar(e, e->dadosBloco, j, saida, cap) : XZ_ALVO + 1;
                while (Tj > XZ_ALVO && j > 1) {
                    j /= 2;
                    Tj = XZ_codificar(e, e->dadosBloco, j, saida, cap);
                }
                if (Tj > XZ_ALVO) break; /* cannot happen for liblzma; keep the data pending */
                memset(saida + Tj, 0, XZ_ALVO - Tj);
                XZ_gravarSlot(e, saida + XZ_CABECALHO, XZ_SLOT, j);
                escrito = 1;
                break;
            }
        }
        if (!escrito) break;
    }
    free(saida);
}

/* ------------------------------------------------------------------- read */

/* Decodes slot c into dadosBloco. A damaged or lying slot keeps only the
 * bytes that really decoded (at most its index claim) and is marked. */
void XZ_decodificar(_arquivo_xz *e, uint32_t c) {
    uint32_t inicioSlot = c * XZ_SLOT;
    uint32_t comprimento = c + 1 < e->blocos ? XZ_SLOT : e->tamanhoCompactado - inicioSlot;
    uint32_t antes = c ? e->indice[c - 1] : 0;
    uint32_t esperado = e->indice[c] - antes;
    /* an index that admits more than any slot may hold is not believed past the bound */
    int alemDoLimite = esperado > ARQUIVO_XZ_SLOT_MAX;
    if (alemDoLimite) esperado = ARQUIVO_XZ_SLOT_MAX;

    e->tamanhoBloco = 0;
    e->cursor = 0;
    e->danificado = 0;
    e->blocoAtual = c + 1;
    e->total = inicioSlot + comprimento;
    if (esperado == 0) return;

    unsigned char *slot = (unsigned char *)malloc(XZ_SLOT);
    e->arquivo->irPara(e->arquivo, inicioSlot);
    uint32_t lidos = e->arquivo->ler(e->arquivo, slot, comprimento);
    if (lidos > comprimento) lidos = comprimento;

    lzma_filter filtros[LZMA_FILTERS_MAX + 1];
    for (auto &f : filtros) f = {LZMA_VLI_UNKNOWN, nullptr};
    lzma_block bloco;
    memset(&bloco, 0, sizeof bloco);
    bloco.version = 1;
    bloco.check = LZMA_CHECK_NONE;
    bloco.filters = filtros;
    int ok = 0;
    if (lidos >= 8 && slot[0] != 0) {
        bloco.header_size = lzma_block_header_size_decode(slot[0]);
        if (bloco.header_size <= lidos && lzma_block_header_decode(&bloco, nullptr, slot) == LZMA_OK)
            ok = filtros[0].id == LZMA_FILTER_LZMA2 && filtros[1].id == LZMA_VLI_UNKNOWN && filtros[0].options;
    }
    if (ok) {
        /* The decoder allocates the whole dictionary up front. Our writer's is
         * 64 MiB, and one larger than the slot's data is never needed; a crafted
         * header must not make us allocate more (larger distances then fail). */
        lzma_options_lzma *opcoes = (lzma_options_lzma *)filtros[0].options;
        uint32_t limite = esperado < LZMA_DICT_SIZE_MIN ? LZMA_DICT_SIZE_MIN : esperado;
        if (limite > XZ_DICIONARIO_MAX) limite = XZ_DICIONARIO_MAX;
        if (opcoes->dict_size > limite) opcoes->dict_size = limite;

        lzma_stream s = LZMA_STREAM_INIT;
        if (lzma_block_decoder(&s, &bloco) == LZMA_OK) {
            s.next_in = slot + bloco.header_size;
            s.avail_in = lidos - bloco.header_size;
            uint32_t produzido = 0;
            int parado = 0;
            lzma_ret r = LZMA_OK;
            while (r == LZMA_OK && parado < 2) {
                unsigned char sobra;
                if (produzido == e->capacidade && produzido < esperado) {
                    uint64_t nova = e->capacidade ? (uint64_t)e->capacidade * 2 : XZ_RESERVA_INICIAL;
                    if (nova > esperado) nova = esperado;
                    e->dadosBloco = (unsigned char *)realloc(e->dadosBloco, (size_t)nova);
                    e->capacidade = (uint32_t)nova;
                }
                /* once the claim is met, a one-byte probe tells a Block that ends
                 * there from one that holds more than its index entry says */
                uint32_t quer = produzido < esperado
                                    ? (esperado < e->capacidade ? esperado : e->capacidade) - produzido
                                    : 1;
                s.next_out = produzido < esperado ? e->dadosBloco + produzido : &sobra;
                s.avail_out = quer;
                size_t entradaAntes = s.avail_in;
                r = lzma_code(&s, LZMA_FINISH);
                uint32_t veio = quer - (uint32_t)s.avail_out;
                if (produzido >= esperado && veio) {
                    r = LZMA_DATA_ERROR;
                    break;
                }
                produzido += veio;
                parado = (veio == 0 && s.avail_in == entradaAntes) ? parado + 1 : 0;
            }
            e->tamanhoBloco = produzido;
            e->danificado = alemDoLimite || !(r == LZMA_STREAM_END && produzido == esperado);
        } else {
            e->danificado = 1;
        }
        lzma_end(&s);
    } else {
        e->danificado = 1;
    }
    for (auto &f : filtros) free(f.options);
    free(slot);
}

/* First slot whose index entry is greater than p. */
uint32_t XZ_procurar(_arquivo_xz *e, uint32_t p) {
    uint32_t lo = 0, hi = e->blocos;
    while (lo < hi) {
        uint32_t meio = lo + (hi - lo) / 2;
        if (e->indice[meio] > p) hi = meio;
        else lo = meio + 1;
    }
    return lo;
}

uint32_t XZ_inicioBloco(_arquivo_xz *e) {
    return e->blocoAtual > 1 ? e->indice[e->blocoAtual - 2] : 0;
}

/* ------------------------------------------------------------- operations */

uint32_t ARQUIVO_xz_ler(_arquivo *a, void *destino, uint32_t n) {
    _arquivo_xz *e = XZ_estado(a);
    if (!e || XZ_escrita(e) || !destino) return 0;
    unsigned char *saida = (unsigned char *)destino;
    uint32_t feito = 0;
    if (e->blocoAtual == 0) XZ_decodificar(e, 0);
    while (feito < n) {
        uint32_t disponivel = e->tamanhoBloco - e->cursor;
        if (disponivel) {
            uint32_t parte = n - feito < disponivel ? n - feito : disponivel;
            memcpy(saida + feito, e->dadosBloco + e->cursor, parte);
            e->cursor += parte;
            feito += parte;
            continue;
        }
        /* a damaged slot ends the data here rather than shifting what follows */
        if (e->danificado || e->blocoAtual >= e->blocos) break;
        XZ_decodificar(e, e->blocoAtual);
    }
    return feito;
}

uint32_t ARQUIVO_xz_escrever(_arquivo *a, const void *origem, uint32_t n) {
    _arquivo_xz *e = XZ_estado(a);
    if (!e || !XZ_escrita(e) || !origem) return 0;
    uint64_t novo = (uint64_t)e->tamanhoBloco + n;
    if (novo + e->total >= 0xFFFFFFFFull) return 0; /* content stays below 4 GiB */
    if (novo > e->capacidade) {
        uint64_t cap = e->capacidade ? e->capacidade : XZ_SLOT;
        while (cap < novo) cap *= 2;
        e->dadosBloco = (unsigned char *)realloc(e->dadosBloco, (size_t)cap);
        e->capacidade = (uint32_t)(cap > 0xFFFFFFFFull ? 0xFFFFFFFFull : cap);
    }
    memcpy(e->dadosBloco + e->tamanhoBloco, origem, n);
    e->tamanhoBloco = (uint32_t)novo;
    e->cursor = e->tamanhoBloco + 1;
    if ((uint64_t)e->tamanhoBloco * 11 / 10 >= XZ_ALVO) XZ_formarSlots(e);
    return n;
}

uint32_t ARQUIVO_xz_posicao(_arquivo *a) {
    _arquivo_xz *e = XZ_estado(a);
    if (!e) return 0;
    if (XZ_escrita(e)) return e->total + e->tamanhoBloco;
    return XZ_inicioBloco(e) + e->cursor;
}

void ARQUIVO_xz_irPara(_arquivo *a, uint32_t p) {
    _arquivo_xz *e = XZ_estado(a);
    if (!e || XZ_escrita(e)) return;
    uint32_t inicio = XZ_inicioBloco(e);
    if (e->blocoAtual && p >= inicio && p - inicio < e->tamanhoBloco) {
        e->cursor = p - inicio;
        return;
    }
    if (p >= e->indice[e->blocos - 1]) return;
    uint32_t c = XZ_procurar(e, p);
    XZ_decodificar(e, c);
    uint32_t alvo = p - XZ_inicioBloco(e);
    /* a damaged slot that decoded short cannot reach p: stay at its end */
    e->cursor = alvo <= e->tamanhoBloco ? alvo : e->tamanhoBloco;
}

uint32_t ARQUIVO_xz_tamanho(_arquivo *a) {
    _arquivo_xz *e = XZ_estado(a);
    if (!e) return 0;
    if (!XZ_escrita(e)) return e->indice[e->blocos - 1];
    uint32_t base = e->arquivo->tamanho(e->arquivo);
    if (e->tamanhoBloco == 0) return base + 4 * e->blocos;
    uint32_t cap = (uint32_t)lzma_stream_buffer_bound(e->tamanhoBloco);
    unsigned char *saida = (unsigned char *)malloc(cap);
    uint32_t T = XZ_codificar(e, e->dadosBloco, e->tamanhoBloco, saida, cap);
    free(saida);
    return base + (T - XZ_CABECALHO) + 4 * (e->blocos + 1);
}

void ARQUIVO_xz_fechar(_arquivo *a) {
    _arquivo_xz *e = XZ_estado(a);
    if (!e) {
        free(a);
        return;
    }
    if (XZ_escrita(e)) {
        /* whatever is pending must end up in slots no larger than 64 KiB */
        XZ_formarSlots(e);
        if (e->tamanhoBloco > 0) {
            uint32_t cap = (uint32_t)lzma_stream_buffer_bound(e->tamanhoBloco);
            unsigned char *saida = (unsigned char *)malloc(cap);
            uint32_t T = XZ_codificar(e, e->dadosBloco, e->tamanhoBloco, saida, cap);
            if (T <= cap) XZ_gravarSlot(e, saida + XZ_CABECALHO, T - XZ_CABECALHO, e->tamanhoBloco);
            free(saida);
        }
        if (e->blocos > 0) {
            unsigned char *bytes = (unsigned char *)malloc(4 * (size_t)e->blocos);
            for (uint32_t i = 0; i < e->blocos; i++) ARQUIVO_gravarU32(bytes + 4 * i, e->indice[i]);
            e->arquivo->escrever(e->arquivo, bytes, 4 * e->blocos);
            free(bytes);
        }
        if (e->codificador) {
            lzma_end((lzma_stream *)e->codificador);
            free(e->codificador);
        }
    }
    free(e->dadosBloco);
    free(e->indice);
    e->arquivo->fechar(e->arquivo);
    free(e);
    free(a);
}

_arquivo *ARQUIVO_xz_criar(_arquivo *a) {
    _arquivo_xz *e = XZ_estado(a);
    if (!e) return nullptr;
    int escrita = XZ_escrita(e);
    _arquivo *abaixo = e->arquivo->criar(e->arquivo);
    if (!abaixo) return nullptr;
    _arquivo *novo = escrita ? arquivo_criarXZ(abaixo) : arquivo_lerXZ(abaixo);
    if (!novo) abaixo->fechar(abaixo); /* a refused copy must not leak its fresh lower stack */
    return novo;
}

const _arquivo arquivoOperacoesXz = {ARQUIVO_xz_ler,     ARQUIVO_xz_escrever, ARQUIVO_xz_posicao, ARQUIVO_xz_irPara,
                                     ARQUIVO_xz_tamanho, ARQUIVO_xz_fechar,   ARQUIVO_xz_criar,   nullptr};

} // namespace

_arquivo *arquivo_lerXZ(_arquivo *abaixo) {
    ARQUIVO_logar("Abrindo arquivo compactado para leitura", -1);
    if (abaixo) {
        uint32_t F = abaixo->tamanho(abaixo);
        uint32_t M = (uint32_t)(((uint64_t)F + 65539) / 65540);
        /* the last slot must hold at least one byte */
        if (M >= 1 && (uint64_t)F > 4ull * M + (uint64_t)XZ_SLOT * (M - 1)) {
            uint32_t C = F - 4 * M;
            uint32_t *indice = (uint32_t *)malloc(4 * (size_t)M);
            unsigned char *bytes = (unsigned char *)malloc(4 * (size_t)M);
            abaixo->irPara(abaixo, C);
            int ok = abaixo->ler(abaixo, bytes, 4 * M) == 4 * M;
            for (uint32_t i = 0; ok && i < M; i++) {
                indice[i] = ARQUIVO_lerU32(bytes + 4 * i);
                ok = i == 0 || indice[i] >= indice[i - 1];
            }
            free(bytes);
            if (ok) {
                abaixo->irPara(abaixo, 0);
                _arquivo_xz *e = (_arquivo_xz *)calloc(1, sizeof(_arquivo_xz));
                e->arquivo = abaixo;
                e->tamanhoCompactado = C;
                e->blocos = M;
                e->indice = indice;
                ARQUIVO_logar("Arquivo compactado aberto para leitura com sucesso", -1);
                return arquivo_montar(&arquivoOperacoesXz, e);
            }
            free(indice);
        }
    }
    ARQUIVO_logar("Erro ao abrir arquivo compactado para leitura", -1);
    return nullptr;
}

_arquivo *arquivo_criarXZ(_arquivo *abaixo) {
    if (!abaixo) return nullptr;
    _arquivo_xz *e = (_arquivo_xz *)calloc(1, sizeof(_arquivo_xz));
    e->arquivo = abaixo;
    e->cursor = 1;
    e->ultimaEntrada = XZ_SLOT;
    lzma_stream *s = (lzma_stream *)malloc(sizeof(lzma_stream));
    *s = LZMA_STREAM_INIT;
    e->codificador = s;
    return arquivo_montar(&arquivoOperacoesXz, e);
}
