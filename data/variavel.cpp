/*
 * variavel — named variables per entity (0 = game-wide), with numbered
 * elements nested to any depth. The top-level value is property 6/1/1 at the
 * variable's position; element values are stored in their records only.
 */
#include "data/dados_interno.h"

#include "core/engine.h"

#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <string>

/* The entity's name table, created on first use (reads too). The table's
 * vector handle is kept in the pointer slot itself: it is never dereferenced. */
static uint32_t DADOS_tabela(uint32_t entidade)
{
    if (entidade >= DADOS_POSICAO_MAXIMA)
        return 0;
    uint32_t tabela = (uint32_t)(uintptr_t)engine_vetorPonteiro_pegarPonteiro(ENGINE_MODULO_DADOS,
                                                                               dadosVariaveisIndice, entidade + 1);
    if (tabela)
        return tabela;
    tabela = engine_criarVetorPonteiro(ENGINE_MODULO_DADOS);
    if (!tabela)
        return 0;
    if (engine_vetorPonteiro_adicionarPonteiroEm(ENGINE_MODULO_DADOS, dadosVariaveisIndice,
                                                 (void *)(uintptr_t)tabela, entidade + 1)) {
        engine_destruirVetorPonteiro(ENGINE_MODULO_DADOS, tabela);
        return 0;
    }
    return tabela;
}

static _dados_variavel *DADOS_procurar(uint32_t entidade, const char *nome, uint32_t *tabela)
{
    *tabela = nome ? DADOS_tabela(entidade) : 0;
    if (!*tabela)
        return nullptr;
    return (_dados_variavel *)engine_vetorPonteiro_indice_pegarPonteiro(ENGINE_MODULO_DADOS, *tabela, nome);
}

static _dados_variavel *DADOS_elemento(_dados_variavel *v, uint32_t indice)
{
    return v && v->filhos ? (_dados_variavel *)engine_vetorPonteiro_pegarPonteiro(ENGINE_MODULO_DADOS, v->filhos, indice)
                          : nullptr;
}

/* Follows the indices; null as soon as an element is missing. */
static _dados_variavel *DADOS_caminhar(_dados_variavel *v, uint32_t quantidade, va_list *indices)
{
    for (uint32_t i = 0; i < quantidade && v; i++)
        v = DADOS_elemento(v, va_arg(*indices, unsigned));
    return v;
}

/* Frees every element record below v and v's element vector. */
static void DADOS_liberarFilhos(_dados_variavel *v)
{
    if (!v->filhos)
        return;
    uint32_t n = engine_vetorPonteiro_pegarTamanho(ENGINE_MODULO_DADOS, v->filhos);
    for (uint32_t i = 1; i <= n; i++) {
        _dados_variavel *f = DADOS_elemento(v, i);
        if (f) {
            DADOS_liberarFilhos(f);
            free(f);
        }
    }
    engine_destruirVetorPonteiro(ENGINE_MODULO_DADOS, v->filhos);
    v->filhos = 0;
    v->quantidade = 0;
}

static _dados_variavel *DADOS_novoElemento(_dados_variavel *pai, uint32_t indice)
{
    if (!pai->filhos) {
        pai->filhos = engine_criarVetorPonteiro(ENGINE_MODULO_DADOS);
        pai->quantidade = 0;
        if (!pai->filhos)
            return nullptr;
    }
    _dados_variavel *f = (_dados_variavel *)calloc(1, sizeof *f);
    if (engine_vetorPonteiro_adicionarPonteiroEm(ENGINE_MODULO_DADOS, pai->filhos, f, indice)) {
        free(f);
        return nullptr;
    }
    pai->quantidade++;
    return f;
}

const char *dados_mudarVariavel(uint32_t entidade, const char *nome, int32_t valor, uint32_t quantidade, ...)
{
    if (!nome || entidade >= DADOS_POSICAO_MAXIMA)
        return "Variavel invalida";
    /* Index 0 addresses nothing and a huge one would size a vector by it:
       refuse the write before anything is created. */
    va_list indices;
    va_start(indices, quantidade);
    for (uint32_t i = 0; i < quantidade; i++) {
        unsigned indice = va_arg(indices, unsigned);
        if (indice == 0 || indice > DADOS_POSICAO_MAXIMA) {
            va_end(indices);
            return "Posicao invalida";
        }
    }
    va_end(indices);

    uint32_t tabela;
    _dados_variavel *v = DADOS_procurar(entidade, nome, &tabela);
    if (!tabela)
        return "Variavel invalida";
    if (!v) {
        v = (_dados_variavel *)calloc(1, sizeof *v);
        v->posicao = engine_vetorPersistente_adicionarPonteiro(ENGINE_MODULO_DADOS, dadosVariaveis, v);
        if (!v->posicao) {
            free(v);
            return "Variavel invalida";
        }
        engine_vetorPonteiro_indice_adicionarPonteiro(ENGINE_MODULO_DADOS, tabela, nome, v);
    }
    if (quantidade == 0)
        return engine_propriedade_mudarValor(ENGINE_MODULO_DADOS, 1, 1, v->posicao, valor);

    /* New records start at 0 with no elements (calloc); an existing value is
       kept when elements first appear under it. */
    va_start(indices, quantidade);
    for (uint32_t i = 0; i < quantidade && v; i++) {
        unsigned indice = va_arg(indices, unsigned);
        _dados_variavel *f = DADOS_elemento(v, indice);
        v = f ? f : DADOS_novoElemento(v, indice);
    }
    va_end(indices);
    if (!v)
        return "Posicao invalida";
    v->valor = valor;
    return nullptr;
}

int32_t dados_pegarVariavel(uint32_t entidade, const char *nome, uint32_t quantidade, ...)
{
    uint32_t tabela;
    _dados_variavel *v = DADOS_procurar(entidade, nome, &tabela);
    if (!v)
        return 0;
    if (quantidade == 0)
        return engine_propriedade_pegarValor(ENGINE_MODULO_DADOS, 1, 1, v->posicao, nullptr);
    va_list indices;
    va_start(indices, quantidade);
    v = DADOS_caminhar(v, quantidade, &indices);
    va_end(indices);
    return v ? v->valor : 0;
}

uint32_t dados_variavel_pegarTamanho(uint32_t entidade, const char *nome, uint32_t quantidade, ...)
{
    uint32_t tabela;
    _dados_variavel *v = DADOS_procurar(entidade, nome, &tabela);
    va_list indices;
    va_start(indices, quantidade);
    v = DADOS_caminhar(v, quantidade, &indices);
    va_end(indices);
    return v && v->filhos ? engine_vetorPonteiro_pegarTamanho(ENGINE_MODULO_DADOS, v->filhos) : 0;
}

uint32_t dados_variavel_pegarPosicao(uint32_t entidade, const char *nome)
{
    uint32_t tabela;
    _dados_variavel *v = DADOS_procurar(entidade, nome, &tabela);
    if (v)
        return v->posicao;
    if (!tabela)
        return 0;
    dados_mudarVariavel(entidade, nome, 0, 0);
    v = (_dados_variavel *)engine_vetorPonteiro_indice_pegarPonteiro(ENGINE_MODULO_DADOS, tabela, nome);
    return v ? v->posicao : 0;
}

const char *dados_destruirVariavel(uint32_t entidade, const char *nome, uint32_t quantidade, ...)
{
    uint32_t tabela;
    _dados_variavel *v = DADOS_procurar(entidade, nome, &tabela);
    if (!v)
        return nullptr;
    if (quantidade == 0) {
        DADOS_liberarFilhos(v);
        engine_vetorPersistente_removerPosicao(ENGINE_MODULO_DADOS, dadosVariaveis, v->posicao);
        engine_vetorPonteiro_indice_removerPonteiro(ENGINE_MODULO_DADOS, tabela, nome, 'S');
        return nullptr;
    }
    /* One element: it goes with everything below it, leaving an empty slot so
       its siblings keep their numbers; the parent drops its element vector
       when its last element goes. */
    va_list indices;
    va_start(indices, quantidade);
    _dados_variavel *pai = DADOS_caminhar(v, quantidade - 1, &indices);
    unsigned indice = va_arg(indices, unsigned);
    va_end(indices);
    _dados_variavel *f = DADOS_elemento(pai, indice);
    if (!f)
        return nullptr;
    DADOS_liberarFilhos(f);
    engine_vetorPonteiro_limparPonteiro(ENGINE_MODULO_DADOS, pai->filhos, indice);
    if (--pai->quantidade == 0)
        DADOS_liberarFilhos(pai);
    return nullptr;
}

const char *dados_mudarTexto(uint32_t entidade, const char *nome, const char *texto)
{
    return dados_mudarVariavel(entidade, nome, (int32_t)engine_texto_registrar(texto), 0);
}

const char *dados_pegarTexto(uint32_t entidade, const char *nome)
{
    return engine_texto_pegar((uint32_t)dados_pegarVariavel(entidade, nome, 0));
}

int32_t DADOS_variavel_pegarValor(uint32_t posicao)
{
    _dados_variavel *v =
        (_dados_variavel *)engine_vetorPersistente_pegarPonteiro(ENGINE_MODULO_DADOS, dadosVariaveis, posicao);
    return v ? v->valor : 0;
}

const char *DADOS_variavel_mudarValor(uint32_t posicao, int32_t valor)
{
    _dados_variavel *v =
        (_dados_variavel *)engine_vetorPersistente_pegarPonteiro(ENGINE_MODULO_DADOS, dadosVariaveis, posicao);
    if (!v)
        return "Variavel invalida";
    v->valor = valor;
    return nullptr;
}

/* ---- a new game ------------------------------------------------------------ */

/* The entry of a name table, as the engine's index keeps it. */
struct _dados_entradaNome {
    void *valor;
    char *nome;
};

void dados_esvaziar(void)
{
    const uint32_t n = engine_vetorPonteiro_pegarTamanho(ENGINE_MODULO_DADOS, dadosVariaveisIndice);
    for (uint32_t k = 1; k <= n; k++) {
        const uint32_t tabela =
            (uint32_t)(uintptr_t)engine_vetorPonteiro_pegarPonteiro(ENGINE_MODULO_DADOS, dadosVariaveisIndice, k);
        if (!tabela)
            continue;
        /* Each variable goes exactly as dados_destruirVariavel takes one. */
        while (engine_vetorPonteiro_pegarTamanho(ENGINE_MODULO_DADOS, tabela)) {
            _dados_entradaNome *e =
                (_dados_entradaNome *)engine_vetorPonteiro_pegarPonteiro(ENGINE_MODULO_DADOS, tabela, 1);
            _dados_variavel *v = (_dados_variavel *)e->valor;
            const std::string nome = e->nome; /* the removal frees the entry's own copy */
            DADOS_liberarFilhos(v);
            engine_vetorPersistente_removerPosicao(ENGINE_MODULO_DADOS, dadosVariaveis, v->posicao);
            engine_vetorPonteiro_indice_removerPonteiro(ENGINE_MODULO_DADOS, tabela, nome.c_str(), 'S');
        }
        engine_destruirVetorPonteiro(ENGINE_MODULO_DADOS, tabela);
    }
    engine_destruirVetorPonteiro(ENGINE_MODULO_DADOS, dadosVariaveisIndice);
    dadosVariaveisIndice = engine_criarVetorPonteiro(ENGINE_MODULO_DADOS);
    engine_modelo_esvaziar(ENGINE_MODULO_DADOS, 1);
}
