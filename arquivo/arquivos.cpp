/*
 * arquivos — the archive container: member data back to back, then a
 * directory of (end offset, name length, name) entries, then the directory's
 * offset in the last 4 bytes. Read archives are a case-insensitive index of
 * entries (module 10 pointer vectors); every opened member gets a private,
 * freshly opened stack of the layers below, so members read independently.
 *
 * A pack comes from outside: the directory is checked whole before anything
 * is indexed (end offsets non-decreasing and inside the member data, every
 * entry complete) so a crafted one cannot make a member reach outside it.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "arquivo/arquivo_interno.h"
#include "core/engine.h"

namespace {

const uint32_t ARQUIVOS_MODULO = ENGINE_MODULO_ARQUIVO;

inline _arquivo_membro *ARQUIVO_membro(_arquivo *a) { return a ? (_arquivo_membro *)a->estado : nullptr; }

uint32_t ARQUIVO_ler(_arquivo *a, void *destino, uint32_t n) {
    _arquivo_membro *m = ARQUIVO_membro(a);
    if (!m || m->modo != 'S' || !destino) return 0;
    uint32_t p = m->arquivo->posicao(m->arquivo);
    if (p >= m->fim) return 0;
    if (n > m->fim - p) n = m->fim - p;
    return m->arquivo->ler(m->arquivo, destino, n);
}

uint32_t ARQUIVO_escrever(_arquivo *a, const void *origem, uint32_t n) {
    _arquivo_membro *m = ARQUIVO_membro(a);
    if (!m || m->modo != 'N') return 0;
    uint32_t aceito = m->arquivo->escrever(m->arquivo, origem, n);
    m->fim += aceito;
    return aceito;
}

uint32_t ARQUIVO_posicao(_arquivo *a) {
    _arquivo_membro *m = ARQUIVO_membro(a);
    if (!m) return 0;
    return m->arquivo->posicao(m->arquivo) - m->inicio;
}

void ARQUIVO_irPara(_arquivo *a, uint32_t p) {
    _arquivo_membro *m = ARQUIVO_membro(a);
    if (!m || m->modo != 'S') return;
    if ((uint64_t)m->inicio + p < m->fim) m->arquivo->irPara(m->arquivo, m->inicio + p);
}

uint32_t ARQUIVO_tamanho(_arquivo *a) {
    _arquivo_membro *m = ARQUIVO_membro(a);
    return m ? m->fim - m->inicio : 0;
}

void ARQUIVO_fechar(_arquivo *a) {
    _arquivo_membro *m = ARQUIVO_membro(a);
    if (m && m->modo == 'S') {
        m->arquivo->fechar(m->arquivo);
        free(m);
    }
    /* a written member's record stays in its table for the directory */
    free(a);
}

_arquivo *ARQUIVO_novoMembro(_arquivo_membro *m);

_arquivo *ARQUIVO_criar(_arquivo *a) {
    _arquivo_membro *m = ARQUIVO_membro(a);
    if (!m || m->modo != 'S') return nullptr;
    _arquivo *pilha = m->arquivo->criar(m->arquivo);
    if (!pilha) return nullptr;
    pilha->irPara(pilha, m->inicio);
    _arquivo_membro *copia = (_arquivo_membro *)malloc(sizeof(_arquivo_membro));
    *copia = *m;
    copia->arquivo = pilha;
    return ARQUIVO_novoMembro(copia);
}

const _arquivo arquivoOperacoesMembro = {ARQUIVO_ler,     ARQUIVO_escrever, ARQUIVO_posicao, ARQUIVO_irPara,
                                          ARQUIVO_tamanho, ARQUIVO_fechar,   ARQUIVO_criar,   nullptr};

_arquivo *ARQUIVO_novoMembro(_arquivo_membro *m) { return arquivo_montar(&arquivoOperacoesMembro, m); }

void ARQUIVO_copiarNome(char *destino, const char *nome) {
    size_t n = strlen(nome);
    if (n > 255) n = 255;
    memcpy(destino, nome, n);
    destino[n] = 0;
}

struct _arquivo_leitura {
    uint32_t vetor;
    _arquivo *base;
};

void ARQUIVO_indexar(void *contexto, const char *nome, uint32_t, uint32_t inicio, uint32_t fim) {
    _arquivo_leitura *l = (_arquivo_leitura *)contexto;
    _arquivo_membro *m = (_arquivo_membro *)malloc(sizeof(_arquivo_membro));
    ARQUIVO_copiarNome(m->nome, nome);
    m->inicio = inicio;
    m->fim = fim;
    m->arquivo = l->base;
    m->modo = 'S';
    /* a later entry of the same name replaces the earlier one */
    void *anterior = engine_vetorPonteiro_indice_pegarPonteiro(ARQUIVOS_MODULO, l->vetor, m->nome);
    engine_vetorPonteiro_indice_adicionarPonteiro(ARQUIVOS_MODULO, l->vetor, m->nome, m);
    free(anterior);
}

} // namespace

int32_t arquivo_percorrerArquivos(_arquivo *base, arquivo_visitante visitar, void *contexto) {
    if (!base) return -1;
    uint32_t S = base->tamanho(base);
    if (S < 4) return -1;
    unsigned char b[4];
    base->irPara(base, S - 4);
    if (base->ler(base, b, 4) != 4) return -1;
    uint32_t D = ARQUIVO_lerU32(b);
    if (D >= S - 4) return -1;
    uint32_t tamanhoDiretorio = S - 4 - D;
    /* grown as bytes really arrive: a lying size must not decide the allocation */
    unsigned char *dir = nullptr;
    uint32_t lidos = 0;
    base->irPara(base, D);
    while (lidos < tamanhoDiretorio) {
        uint32_t parte = tamanhoDiretorio - lidos < (uint32_t)ARQUIVO_JANELA ? tamanhoDiretorio - lidos : (uint32_t)ARQUIVO_JANELA;
        dir = (unsigned char *)realloc(dir, lidos + parte);
        uint32_t veio = base->ler(base, dir + lidos, parte);
        lidos += veio;
        if (veio != parte) break;
    }
    int32_t entradas = -1;
    if (lidos == tamanhoDiretorio) {
        /* check the whole directory first, then report it */
        uint32_t cursor = 0, anterior = 0;
        entradas = 0;
        while (cursor < tamanhoDiretorio) {
            if (tamanhoDiretorio - cursor < 5) { entradas = -1; break; }
            uint32_t fim = ARQUIVO_lerU32(dir + cursor);
            uint32_t L = dir[cursor + 4];
            if (fim < anterior || fim > D || tamanhoDiretorio - cursor - 5 < L) { entradas = -1; break; }
            anterior = fim;
            cursor += 5 + L;
            entradas++;
        }
        if (entradas > 0 && visitar) {
            cursor = 0;
            anterior = 0;
            while (cursor < tamanhoDiretorio) {
                char nome[256];
                uint32_t fim = ARQUIVO_lerU32(dir + cursor);
                uint32_t L = dir[cursor + 4];
                memcpy(nome, dir + cursor + 5, L);
                nome[L] = 0;
                visitar(contexto, nome, L, anterior, fim);
                anterior = fim;
                cursor += 5 + L;
            }
        }
    }
    free(dir);
    return entradas;
}

uint32_t arquivo_lerArquivos(_arquivo *base) {
    if (!base) return 0;
    if (arquivo_percorrerArquivos(base, nullptr, nullptr) <= 0) return 0;
    uint32_t vetor = engine_criarVetorPonteiro(ARQUIVOS_MODULO);
    if (!vetor) return 0;
    _arquivo_leitura l = {vetor, base};
    arquivo_percorrerArquivos(base, ARQUIVO_indexar, &l);
    return vetor;
}

_arquivo *arquivo_lerArquivo(uint32_t arquivos, const char *nome) {
    if (!arquivos || !nome) return nullptr;
    _arquivo_membro *entrada =
        (_arquivo_membro *)engine_vetorPonteiro_indice_pegarPonteiro(ARQUIVOS_MODULO, arquivos, nome);
    if (!entrada || entrada->modo != 'S') return nullptr;
    _arquivo *pilha = entrada->arquivo->criar(entrada->arquivo);
    if (!pilha) return nullptr;
    pilha->irPara(pilha, entrada->inicio);
    _arquivo_membro *m = (_arquivo_membro *)malloc(sizeof(_arquivo_membro));
    ARQUIVO_copiarNome(m->nome, nome);
    m->inicio = entrada->inicio;
    m->fim = entrada->fim;
    m->arquivo = pilha;
    m->modo = 'S';
    return ARQUIVO_novoMembro(m);
}

uint32_t arquivo_criarArquivos(_arquivo *base) {
    if (!base) return 0;
    uint32_t vetor = engine_criarVetorPonteiro(ARQUIVOS_MODULO);
    if (!vetor) return 0;
    engine_vetorPonteiro_adicionarPonteiro(ARQUIVOS_MODULO, vetor, base);
    return vetor;
}

_arquivo *arquivo_criarArquivo(uint32_t arquivos, const char *nome) {
    /* a name the directory cannot hold whole is refused, not cut: the member
     * would be unreachable under the name it was written with */
    if (!arquivos || !nome || strlen(nome) > 255) return nullptr;
    _arquivo *base = (_arquivo *)engine_vetorPonteiro_pegarPonteiro(ARQUIVOS_MODULO, arquivos, 1);
    if (!base) return nullptr;
    _arquivo_membro *m = (_arquivo_membro *)malloc(sizeof(_arquivo_membro));
    ARQUIVO_copiarNome(m->nome, nome);
    m->inicio = m->fim = base->posicao(base);
    m->arquivo = base;
    m->modo = 'N';
    engine_vetorPonteiro_adicionarPonteiro(ARQUIVOS_MODULO, arquivos, m);
    return ARQUIVO_novoMembro(m);
}

const char *arquivo_finalizarArquivos(uint32_t arquivos) {
    if (!arquivos || engine_vetorPonteiro_pegarTamanho(ARQUIVOS_MODULO, arquivos) == 0) return "Arquivos invalidos";
    uint32_t n = engine_vetorPonteiro_pegarTamanho(ARQUIVOS_MODULO, arquivos) - 1;
    /* checked before the base is taken out, so the base is not lost: the
     * archive stays open and can still receive members */
    if (n == 0) return "Nenhum arquivo adicionado";
    _arquivo *base = (_arquivo *)engine_vetorPonteiro_retirarPonteiro(ARQUIVOS_MODULO, arquivos, 1);
    if (!base) return "Arquivos invalidos";
    uint32_t D = base->posicao(base), anterior = 0;
    for (uint32_t i = 1; i <= n; i++) {
        _arquivo_membro *m = (_arquivo_membro *)engine_vetorPonteiro_pegarPonteiro(ARQUIVOS_MODULO, arquivos, i);
        unsigned char cabecalho[5];
        uint32_t L = (uint32_t)strlen(m->nome);
        ARQUIVO_gravarU32(cabecalho, m->fim);
        cabecalho[4] = (unsigned char)L;
        base->escrever(base, cabecalho, 5);
        base->escrever(base, m->nome, L);
        printf("%s, %d bytes finalizados\n", m->nome, (int)(m->fim - anterior));
        anterior = m->fim;
    }
    fflush(stdout);
    unsigned char trailer[4];
    ARQUIVO_gravarU32(trailer, D);
    base->escrever(base, trailer, 4);
    base->fechar(base);
    for (uint32_t i = 1; i <= n; i++) free(engine_vetorPonteiro_pegarPonteiro(ARQUIVOS_MODULO, arquivos, i));
    return engine_destruirVetorPonteiro(ARQUIVOS_MODULO, arquivos);
}
