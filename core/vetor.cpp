/*
 * vetor — the three handle-vector kinds (pointer, integer, persistent) and
 * the per-module registries through which modules create and use them.
 *
 * Positions are 1-based and shift on insertion and removal; persistent
 * handles are stable and reused oldest-freed-first. A vector owns its arrays,
 * never its elements, except where an operation says it frees them.
 */
#include "core/engine_interno.h"

#include <cstdlib>
#include <cstring>

static const char ENGINE_MODULO_INVALIDO[] = "Modulo invalido";
static const char ENGINE_POSICAO_INVALIDA[] = "Posicao invalida";
static const char ENGINE_VETOR_PONTEIRO_INVALIDO[] = "Vetor de ponteiros invalido";
static const char ENGINE_VETOR_INTEIRO_INVALIDO[] = "Vetor de numeros inteiros invalido";
static const char ENGINE_VETOR_PERSISTENTE_INVALIDO[] = "Vetor persistente invalido";

/* Grows an array to hold at least `minimo` elements; false when out of memory. */
static bool ENGINE_crescer(void **itens, uint32_t *capacidade, uint32_t minimo, size_t tamanho)
{
    // Capacity doubles, starting at 4, unless `minimo` needs more. For example, capacity 0 and
    // minimo 1 give 4; capacity 4 and minimo 5 give 8; capacity 4 and minimo 100 give 100. The
    // product is formed in 64 bits so that doubling a large capacity cannot wrap. On failure the
    // old array and capacity stay as they were.
    if (minimo <= *capacidade)
        return true;
    uint64_t nova = *capacidade ? (uint64_t)*capacidade * 2 : 4;
    if (nova < minimo)
        nova = minimo;
    void *novo = realloc(*itens, (size_t)nova * tamanho);
    if (!novo)
        return false;
    *itens = novo;
    *capacidade = (uint32_t)(nova > UINT32_MAX ? UINT32_MAX : nova);
    return true;
}

/* ---- pointer vectors ---------------------------------------------------- */

uint32_t ENGINE_inserirPonteiro(_engine_vetorPonteiro *v, void *p)
{
    // The count check stops `quantidade + 1` from wrapping to 0. The result is the new 1-based
    // position, or 0 on failure.
    if (v->quantidade == UINT32_MAX ||
        !ENGINE_crescer((void **)&v->itens, &v->capacidade, v->quantidade + 1, sizeof(void *)))
        return 0;
    v->itens[v->quantidade++] = p;
    return v->quantidade;
}

// Three cases. An empty slot inside the range is filled in place. An occupied slot pushes it and
// every later element up one position. A position past the end pads the gap with nulls.
// ENGINE_registrar refuses occupied numbers before calling this, so registrations only reach the
// fill and pad cases and never renumber.
const char *ENGINE_inserirPonteiroEm(_engine_vetorPonteiro *v, void *p, uint32_t posicao)
{
    if (posicao == 0)
        return ENGINE_POSICAO_INVALIDA;
    if (posicao <= v->quantidade) {
        if (!v->itens[posicao - 1]) {
            v->itens[posicao - 1] = p;
            return NULL;
        }
        if (!ENGINE_crescer((void **)&v->itens, &v->capacidade, v->quantidade + 1, sizeof(void *)))
            return ENGINE_POSICAO_INVALIDA;
        // This moves everything from the target slot to the end. With quantidade 5 and posicao 2,
        // it moves 4 elements from indices 1..4 to 2..5, and index 1 then takes p.
        memmove(v->itens + posicao, v->itens + posicao - 1, (v->quantidade - posicao + 1) * sizeof(void *));
        v->itens[posicao - 1] = p;
        v->quantidade++;
        return NULL;
    }
    if (posicao > ENGINE_POSICAO_MAXIMA ||
        !ENGINE_crescer((void **)&v->itens, &v->capacidade, posicao, sizeof(void *)))
        return ENGINE_POSICAO_INVALIDA;
    // This nulls only the gap between the old end and the target. With quantidade 3 and posicao 6,
    // slots 4 and 5 become null, p goes to slot 6, and quantidade becomes 6.
    memset(v->itens + v->quantidade, 0, (posicao - 1 - v->quantidade) * sizeof(void *));
    v->itens[posicao - 1] = p;
    v->quantidade = posicao;
    return NULL;
}

// Removal closes the gap, so every later position shifts down by one. The element is freed only
// when liberar is 'S'. Any other value hands it back to the caller, as
// engine_vetorPonteiro_retirarPonteiro does with 'N'.
const char *ENGINE_apagarPonteiro(_engine_vetorPonteiro *v, uint32_t posicao, char liberar)
{
    if (posicao == 0 || posicao > v->quantidade)
        return ENGINE_POSICAO_INVALIDA;
    if (liberar == 'S')
        free(v->itens[posicao - 1]);
    memmove(v->itens + posicao - 1, v->itens + posicao, (v->quantidade - posicao) * sizeof(void *));
    v->quantidade--;
    return NULL;
}

// Unlike removal, the slot stays as a null, so later positions keep their numbers.
// ENGINE_inserirPonteiroEm can later refill it without shifting.
const char *ENGINE_limparPonteiro(_engine_vetorPonteiro *v, uint32_t posicao)
{
    if (posicao == 0 || posicao > v->quantidade)
        return ENGINE_POSICAO_INVALIDA;
    free(v->itens[posicao - 1]);
    v->itens[posicao - 1] = NULL;
    return NULL;
}

// Zeroing leaves an empty vector that can be reused or released again. Elements are not freed.
void ENGINE_liberarVetorPonteiro(_engine_vetorPonteiro *v)
{
    free(v->itens);
    memset(v, 0, sizeof *v);
}

/* ---- integer vectors ---------------------------------------------------- */

uint32_t ENGINE_inserirNumero(_engine_vetorInteiro *v, int32_t n)
{
    if (v->quantidade == UINT32_MAX ||
        !ENGINE_crescer((void **)&v->itens, &v->capacidade, v->quantidade + 1, sizeof(int32_t)))
        return 0;
    v->itens[v->quantidade++] = n;
    return v->quantidade;
}

// Removal shifts later numbers down by one, as with pointer vectors.
const char *ENGINE_apagarNumero(_engine_vetorInteiro *v, uint32_t posicao)
{
    if (posicao == 0 || posicao > v->quantidade)
        return ENGINE_POSICAO_INVALIDA;
    memmove(v->itens + posicao - 1, v->itens + posicao, (v->quantidade - posicao) * sizeof(int32_t));
    v->quantidade--;
    return NULL;
}

void ENGINE_liberarVetorInteiro(_engine_vetorInteiro *v)
{
    free(v->itens);
    memset(v, 0, sizeof *v);
}

/* ---- persistent vectors ------------------------------------------------- */

void ENGINE_construirVetorPersistente(_engine_vetorPersistente *v) { memset(v, 0, sizeof *v); }

// Null is refused because a null slot marks a freed handle: ENGINE_apagarPersistente rejects null
// slots. Freed handles are reused first, taken from the front of the queue in livres.
// ENGINE_proximoRecurso predicts the next handle by reading this same queue front, so both must
// choose the same way.
uint32_t ENGINE_inserirPersistente(_engine_vetorPersistente *v, void *p)
{
    if (!p)
        return 0;
    // If handles 3 and then 5 were freed, the queue holds indices 2 and 4, so the next insertions
    // return 3 and then 5. Emptying the queue rewinds its start to 0.
    if (v->quantidadeLivres) {
        uint32_t indice = v->livres[v->inicioLivres++];
        if (--v->quantidadeLivres == 0)
            v->inicioLivres = 0;
        v->itens[indice] = p;
        return indice + 1;
    }
    if (v->quantidade == UINT32_MAX ||
        !ENGINE_crescer((void **)&v->itens, &v->capacidade, v->quantidade + 1, sizeof(void *)))
        return 0;
    v->itens[v->quantidade++] = p;
    return v->quantidade;
}

// This appends a 0-based index to the back of the queue. When the back reaches the capacity while
// entries were consumed at the front, the live part is first slid to the start so that the array
// reuses its room instead of growing.
static void ENGINE_anotarLivre(_engine_vetorPersistente *v, uint32_t indice)
{
    uint32_t fim = v->inicioLivres + v->quantidadeLivres;
    if (fim == v->capacidadeLivres && v->inicioLivres) {
        memmove(v->livres, v->livres + v->inicioLivres, v->quantidadeLivres * sizeof(uint32_t));
        v->inicioLivres = 0;
        fim = v->quantidadeLivres;
    }
    /* Cannot fail for lack of room in practice: the list is never longer than the vector. */
    if (!ENGINE_crescer((void **)&v->livres, &v->capacidadeLivres, fim + 1, sizeof(uint32_t)))
        return;
    v->livres[fim] = indice;
    v->quantidadeLivres++;
}

// The element itself is freed here. Freeing an inner handle only queues it. Freeing the last
// handle instead trims every trailing null and drops the queued indices that now lie past the end,
// since appending will hand those handles out again.
const char *ENGINE_apagarPersistente(_engine_vetorPersistente *v, uint32_t handle)
{
    if (handle == 0 || handle > v->quantidade || !v->itens[handle - 1])
        return ENGINE_POSICAO_INVALIDA;
    free(v->itens[handle - 1]);
    v->itens[handle - 1] = NULL;
    if (handle < v->quantidade) {
        ENGINE_anotarLivre(v, handle - 1);
        return NULL;
    }
    // With quantidade 5, slots 3 and 4 free (queue {2,3}), deleting 5 trims quantidade to 2. Both
    // queued indices are at least 2, so the queue ends empty.
    uint32_t quantidade = handle - 1;
    while (quantidade && !v->itens[quantidade - 1])
        quantidade--;
    v->quantidade = quantidade;
    // Compaction is in place. The write index `mantidos` never passes the read index `inicioLivres
    // + i`, so no unread entry is overwritten, and the oldest-freed-first order is kept.
    uint32_t *livres = v->livres + v->inicioLivres;
    uint32_t mantidos = 0;
    for (uint32_t i = 0; i < v->quantidadeLivres; i++)
        if (livres[i] < quantidade)
            v->livres[mantidos++] = livres[i];
    v->inicioLivres = 0;
    v->quantidadeLivres = mantidos;
    return NULL;
}

// Both arrays go, but not the elements they point to.
void ENGINE_liberarVetorPersistente(_engine_vetorPersistente *v)
{
    free(v->itens);
    free(v->livres);
    memset(v, 0, sizeof *v);
}

// This copies at most `max` queued indices, 0-based and oldest first. It returns the full queue
// length, so a result above `max` shows that `out` was too small.
uint32_t ENGINE_pegarLivres(const _engine_vetorPersistente *v, uint32_t *out, uint32_t max)
{
    uint32_t n = v->quantidadeLivres < max ? v->quantidadeLivres : max;
    if (n)
        memcpy(out, v->livres + v->inicioLivres, n * sizeof(uint32_t));
    return v->quantidadeLivres;
}

/* ---- public: registries of vectors -------------------------------------- */

void ENGINE_liberarVetor(void *v, int tipo)
{
    // Any kind other than pointer or integer is released as persistent.
    if (tipo == ENGINE_VETOR_PONTEIRO)
        ENGINE_liberarVetorPonteiro((_engine_vetorPonteiro *)v);
    else if (tipo == ENGINE_VETOR_INTEIRO)
        ENGINE_liberarVetorInteiro((_engine_vetorInteiro *)v);
    else
        ENGINE_liberarVetorPersistente((_engine_vetorPersistente *)v);
}

/* The live vector of the kind named (module, vector); on failure *erro says which number is bad. */
static void *ENGINE_pegarVetor(uint32_t modulo, uint32_t vetor, int tipo, const char **erro)
{
    // This table is indexed by the kind number, so its order must match the pointer, integer and
    // persistent kind constants.
    static const char *const invalido[] = {ENGINE_VETOR_PONTEIRO_INVALIDO, ENGINE_VETOR_INTEIRO_INVALIDO,
                                           ENGINE_VETOR_PERSISTENTE_INVALIDO};
    _engine_modulo *m = ENGINE_pegarModulo(modulo);
    if (!m) {
        *erro = ENGINE_MODULO_INVALIDO;
        return NULL;
    }
    // Each module keeps one registry per kind, so a vector handle only means something together
    // with its module and kind.
    void *v = ENGINE_pegarPersistente(ENGINE_registroVetores(m, tipo), vetor);
    if (!v)
        *erro = invalido[tipo];
    return v;
}

static inline _engine_vetorPonteiro *ENGINE_vetorPonteiro(uint32_t modulo, uint32_t vetor, const char **erro)
{
    return (_engine_vetorPonteiro *)ENGINE_pegarVetor(modulo, vetor, ENGINE_VETOR_PONTEIRO, erro);
}

static inline _engine_vetorInteiro *ENGINE_vetorInteiro(uint32_t modulo, uint32_t vetor, const char **erro)
{
    return (_engine_vetorInteiro *)ENGINE_pegarVetor(modulo, vetor, ENGINE_VETOR_INTEIRO, erro);
}

static inline _engine_vetorPersistente *ENGINE_vetorPersistente(uint32_t modulo, uint32_t vetor,
                                                                const char **erro)
{
    return (_engine_vetorPersistente *)ENGINE_pegarVetor(modulo, vetor, ENGINE_VETOR_PERSISTENTE, erro);
}

// A zeroed struct is an empty vector of any kind. Handles come from a persistent vector, so the
// handles of destroyed vectors are reused. The result is 0 for an unknown module or a failed
// insertion.
static uint32_t ENGINE_criarVetor(uint32_t modulo, int tipo, size_t tamanho)
{
    _engine_modulo *m = ENGINE_pegarModulo(modulo);
    if (!m)
        return 0;
    void *v = calloc(1, tamanho);
    uint32_t handle = ENGINE_inserirPersistente(ENGINE_registroVetores(m, tipo), v);
    if (!handle)
        free(v);
    return handle;
}

// The vector's arrays are released first. ENGINE_apagarPersistente then frees the struct itself
// and queues its handle. Elements held by a pointer vector are left alone.
static const char *ENGINE_destruirVetor(uint32_t modulo, uint32_t vetor, int tipo)
{
    const char *erro = NULL;
    void *v = ENGINE_pegarVetor(modulo, vetor, tipo, &erro);
    if (!v)
        return erro;
    ENGINE_liberarVetor(v, tipo);
    // The module is looked up again. ENGINE_pegarVetor has just found it, so it is not null here.
    return ENGINE_apagarPersistente(ENGINE_registroVetores(ENGINE_pegarModulo(modulo), tipo), vetor);
}

uint32_t engine_criarVetorPonteiro(uint32_t module)
{
    return ENGINE_criarVetor(module, ENGINE_VETOR_PONTEIRO, sizeof(_engine_vetorPonteiro));
}

uint32_t engine_criarVetorInteiro(uint32_t module)
{
    return ENGINE_criarVetor(module, ENGINE_VETOR_INTEIRO, sizeof(_engine_vetorInteiro));
}

uint32_t engine_criarVetorPersistente(uint32_t module)
{
    return ENGINE_criarVetor(module, ENGINE_VETOR_PERSISTENTE, sizeof(_engine_vetorPersistente));
}

const char *engine_destruirVetorPonteiro(uint32_t module, uint32_t vector)
{
    return ENGINE_destruirVetor(module, vector, ENGINE_VETOR_PONTEIRO);
}

const char *engine_destruirVetorInteiro(uint32_t module, uint32_t vector)
{
    return ENGINE_destruirVetor(module, vector, ENGINE_VETOR_INTEIRO);
}

const char *engine_destruirVetorPersistente(uint32_t module, uint32_t vector)
{
    return ENGINE_destruirVetor(module, vector, ENGINE_VETOR_PERSISTENTE);
}

/* ---- public: pointer vectors -------------------------------------------- */

uint32_t engine_vetorPonteiro_adicionarPonteiro(uint32_t module, uint32_t vector, void *pointer)
{
    const char *erro;
    _engine_vetorPonteiro *v = ENGINE_vetorPonteiro(module, vector, &erro);
    // A null pointer is refused and returns 0, the same result as a bad module or vector.
    return (v && pointer) ? ENGINE_inserirPonteiro(v, pointer) : 0;
}

const char *engine_vetorPonteiro_adicionarPonteiroEm(uint32_t module, uint32_t vector, void *pointer,
                                                     uint32_t position)
{
    const char *erro = NULL;
    _engine_vetorPonteiro *v = ENGINE_vetorPonteiro(module, vector, &erro);
    return v ? ENGINE_inserirPonteiroEm(v, pointer, position) : erro;
}

void *engine_vetorPonteiro_pegarPonteiro(uint32_t module, uint32_t vector, uint32_t position)
{
    const char *erro;
    _engine_vetorPonteiro *v = ENGINE_vetorPonteiro(module, vector, &erro);
    return v ? ENGINE_pegarPonteiro(v, position) : NULL;
}

uint32_t engine_vetorPonteiro_pegarTamanho(uint32_t module, uint32_t vector)
{
    const char *erro;
    _engine_vetorPonteiro *v = ENGINE_vetorPonteiro(module, vector, &erro);
    return v ? v->quantidade : 0;
}

// Ownership passes to the caller, and later positions shift down. A bad position and a cleared
// slot both give NULL.
void *engine_vetorPonteiro_retirarPonteiro(uint32_t module, uint32_t vector, uint32_t position)
{
    const char *erro;
    _engine_vetorPonteiro *v = ENGINE_vetorPonteiro(module, vector, &erro);
    if (!v || position == 0 || position > v->quantidade)
        return NULL;
    void *p = v->itens[position - 1];
    ENGINE_apagarPonteiro(v, position, 'N');
    return p;
}

const char *engine_vetorPonteiro_removerPonteiro(uint32_t module, uint32_t vector, uint32_t position)
{
    const char *erro = NULL;
    _engine_vetorPonteiro *v = ENGINE_vetorPonteiro(module, vector, &erro);
    // This frees the element and then shifts later positions down.
    return v ? ENGINE_apagarPonteiro(v, position, 'S') : erro;
}

const char *engine_vetorPonteiro_limparPonteiro(uint32_t module, uint32_t vector, uint32_t position)
{
    const char *erro = NULL;
    _engine_vetorPonteiro *v = ENGINE_vetorPonteiro(module, vector, &erro);
    // This frees the element but keeps its slot, so other positions are unchanged.
    return v ? ENGINE_limparPonteiro(v, position) : erro;
}

/* ---- public: named index ------------------------------------------------ */

int engine_vetorPonteiro_indice_adicionarPonteiro(uint32_t module, uint32_t vector, const char *name,
                                                  void *pointer)
{
    const char *erro;
    _engine_vetorPonteiro *v = ENGINE_vetorPonteiro(module, vector, &erro);
    if (v)
        ENGINE_inserirIndice(v, name, pointer);
    // The result is 0 whether or not the module, the vector or the insertion was valid.
    return 0;
}

void *engine_vetorPonteiro_indice_pegarPonteiro(uint32_t module, uint32_t vector, const char *name)
{
    const char *erro;
    _engine_vetorPonteiro *v = ENGINE_vetorPonteiro(module, vector, &erro);
    return v ? ENGINE_pegarValorEmIndice(v, name) : NULL;
}

const char *engine_vetorPonteiro_indice_removerPonteiro(uint32_t module, uint32_t vector, const char *name,
                                                        char flag)
{
    const char *erro = NULL;
    _engine_vetorPonteiro *v = ENGINE_vetorPonteiro(module, vector, &erro);
    // The address comparison works because ENGINE_pegarVetor sets *erro to this same static text.
    // A bad vector is reported as a missing index.
    if (!v)
        return erro == ENGINE_MODULO_INVALIDO ? erro : "Indice nao encontrado";
    return ENGINE_apagarIndice(v, name, flag);
}

/* ---- public: integer vectors -------------------------------------------- */

uint32_t engine_vetorInteiro_adicionarNumero(uint32_t module, uint32_t vector, int32_t number)
{
    const char *erro;
    _engine_vetorInteiro *v = ENGINE_vetorInteiro(module, vector, &erro);
    return v ? ENGINE_inserirNumero(v, number) : 0;
}

const char *engine_vetorInteiro_removerNumero(uint32_t module, uint32_t vector, uint32_t position)
{
    const char *erro = NULL;
    _engine_vetorInteiro *v = ENGINE_vetorInteiro(module, vector, &erro);
    return v ? ENGINE_apagarNumero(v, position) : erro;
}

int32_t engine_vetorInteiro_pegarNumero(uint32_t module, uint32_t vector, uint32_t position)
{
    const char *erro;
    _engine_vetorInteiro *v = ENGINE_vetorInteiro(module, vector, &erro);
    // A bad module, vector or position reads as 0, which cannot be told apart from a stored 0.
    return (v && position && position <= v->quantidade) ? v->itens[position - 1] : 0;
}

uint32_t engine_vetorInteiro_pegarTamanho(uint32_t module, uint32_t vector)
{
    const char *erro;
    _engine_vetorInteiro *v = ENGINE_vetorInteiro(module, vector, &erro);
    return v ? v->quantidade : 0;
}

/* ---- public: persistent vectors ----------------------------------------- */

uint32_t engine_vetorPersistente_adicionarPonteiro(uint32_t module, uint32_t vector, void *pointer)
{
    const char *erro;
    _engine_vetorPersistente *v = ENGINE_vetorPersistente(module, vector, &erro);
    // This returns 0 for a null pointer, since ENGINE_inserirPersistente refuses it.
    return v ? ENGINE_inserirPersistente(v, pointer) : 0;
}

void *engine_vetorPersistente_pegarPonteiro(uint32_t module, uint32_t vector, uint32_t handle)
{
    const char *erro;
    _engine_vetorPersistente *v = ENGINE_vetorPersistente(module, vector, &erro);
    return v ? ENGINE_pegarPersistente(v, handle) : NULL;
}

uint32_t engine_vetorPersistente_pegarTamanho(uint32_t module, uint32_t vector)
{
    const char *erro;
    _engine_vetorPersistente *v = ENGINE_vetorPersistente(module, vector, &erro);
    // This counts slots up to the last live handle, freed ones inside included, so it is not the
    // number of live elements.
    return v ? v->quantidade : 0;
}

const char *engine_vetorPersistente_removerPosicao(uint32_t module, uint32_t vector, uint32_t handle)
{
    const char *erro = NULL;
    _engine_vetorPersistente *v = ENGINE_vetorPersistente(module, vector, &erro);
    // This frees the element and queues or trims its handle.
    return v ? ENGINE_apagarPersistente(v, handle) : erro;
}
