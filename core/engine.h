/*
 * engine — the engine core: where every module meets.
 *
 * Owns the handle vectors of every module, the registry of modules, models
 * and properties (any integer attribute of any object is the quadruple
 * module/model/property/position), resources (lazy integer expressions bound
 * to property positions), configs (timed property changes) and the
 * engine-wide text table (texts that travel as 32-bit property values).
 *
 * Conventions: handles and positions are 1-based, 0 means none; fallible
 * operations return NULL on success or a constant message; creators return
 * a handle or 0; getters return 0 for anything invalid. Main thread only,
 * except engine_texto_*, which is safe from any thread.
 */
#ifndef OLVO_ENGINE_H
#define OLVO_ENGINE_H

#include <cstdint>

/* Module numbers, fixed throughout the system (5 is never registered). */
enum {
    ENGINE_MODULO_ENGINE = 1,
    ENGINE_MODULO_FISICA = 2,
    ENGINE_MODULO_VIDEO = 3,
    ENGINE_MODULO_AUDIO = 4,
    ENGINE_MODULO_DADOS = 6,
    ENGINE_MODULO_ENTIDADES = 7,
    ENGINE_MODULO_TEMPO = 8,
    ENGINE_MODULO_ENTRADA = 9,
    ENGINE_MODULO_ARQUIVO = 10
};

typedef int32_t (*engine_getter)(uint32_t position);
typedef const char *(*engine_setter)(uint32_t position, int32_t value);

/* ---- start ------------------------------------------------------------ */
int engine_iniciar(bool log);

/* ---- handle vectors (module number first, vector handle second) ------- */
uint32_t engine_criarVetorPonteiro(uint32_t module);
uint32_t engine_criarVetorInteiro(uint32_t module);
uint32_t engine_criarVetorPersistente(uint32_t module);
const char *engine_destruirVetorPonteiro(uint32_t module, uint32_t vector);
const char *engine_destruirVetorInteiro(uint32_t module, uint32_t vector);
const char *engine_destruirVetorPersistente(uint32_t module, uint32_t vector);

uint32_t engine_vetorPonteiro_adicionarPonteiro(uint32_t module, uint32_t vector, void *pointer);
const char *engine_vetorPonteiro_adicionarPonteiroEm(uint32_t module, uint32_t vector, void *pointer, uint32_t position);
void *engine_vetorPonteiro_pegarPonteiro(uint32_t module, uint32_t vector, uint32_t position);
uint32_t engine_vetorPonteiro_pegarTamanho(uint32_t module, uint32_t vector);
void *engine_vetorPonteiro_retirarPonteiro(uint32_t module, uint32_t vector, uint32_t position);
const char *engine_vetorPonteiro_removerPonteiro(uint32_t module, uint32_t vector, uint32_t position);
const char *engine_vetorPonteiro_limparPonteiro(uint32_t module, uint32_t vector, uint32_t position);

int engine_vetorPonteiro_indice_adicionarPonteiro(uint32_t module, uint32_t vector, const char *name, void *pointer);
void *engine_vetorPonteiro_indice_pegarPonteiro(uint32_t module, uint32_t vector, const char *name);
const char *engine_vetorPonteiro_indice_removerPonteiro(uint32_t module, uint32_t vector, const char *name, char flag);

uint32_t engine_vetorInteiro_adicionarNumero(uint32_t module, uint32_t vector, int32_t number);
const char *engine_vetorInteiro_removerNumero(uint32_t module, uint32_t vector, uint32_t position);
int32_t engine_vetorInteiro_pegarNumero(uint32_t module, uint32_t vector, uint32_t position);
uint32_t engine_vetorInteiro_pegarTamanho(uint32_t module, uint32_t vector);

uint32_t engine_vetorPersistente_adicionarPonteiro(uint32_t module, uint32_t vector, void *pointer);
void *engine_vetorPersistente_pegarPonteiro(uint32_t module, uint32_t vector, uint32_t handle);
uint32_t engine_vetorPersistente_pegarTamanho(uint32_t module, uint32_t vector);
const char *engine_vetorPersistente_removerPosicao(uint32_t module, uint32_t vector, uint32_t handle);

/* ---- registry (registration failures return a new text the caller owns) */
const char *engine_registrarModulo(uint32_t module);
const char *engine_registrarModelo(uint32_t module, uint32_t model);
const char *engine_registrarPropriedade(uint32_t module, uint32_t model, uint32_t property,
                                        engine_getter getter, engine_setter setter, char flag);

/* ---- property values -------------------------------------------------- */
int32_t engine_propriedade_pegarValor(uint32_t module, uint32_t model, uint32_t property,
                                      uint32_t position, char *changed);
const char *engine_propriedade_mudarValor(uint32_t module, uint32_t model, uint32_t property,
                                          uint32_t position, int32_t value);
const char *engine_propriedade_invalidar(uint32_t module, uint32_t model, uint32_t property, uint32_t position);
const char *engine_propriedade_removerPosicao(uint32_t module, uint32_t model, uint32_t property, uint32_t position);
const char *engine_propriedade_mudarRecurso(uint32_t module, uint32_t model, uint32_t property,
                                            uint32_t position, uint32_t resource);

/* ---- resources (expressions) ------------------------------------------ */
enum {
    ENGINE_OP_SOMA = 0, ENGINE_OP_SUBTRACAO = 1, ENGINE_OP_MULTIPLICACAO = 2,
    ENGINE_OP_DIVISAO = 3, ENGINE_OP_RESTO = 4, ENGINE_OP_POTENCIA = 5,
    ENGINE_OP_RAIZ = 6, ENGINE_OP_MODULO = 7, ENGINE_OP_MINIMO = 8,
    ENGINE_OP_MAXIMO = 9, ENGINE_OP_CONSTANTE = 10
};
uint32_t engine_criarOperacao(uint32_t a, uint32_t code, uint32_t b);
uint32_t engine_criarReferencia(uint32_t module, uint32_t model, uint32_t property, uint32_t position);
const char *engine_destruirRecurso(uint32_t resource);

/* ---- configs (timed property changes) --------------------------------- */
uint32_t engine_criarConfig(uint32_t module, uint32_t model);
const char *engine_config_passarTempo(uint32_t module, uint32_t model, uint32_t config, int32_t delay);
const char *engine_config_mudarPropriedadeContinua(uint32_t module, uint32_t model, uint32_t config,
                                                   uint32_t property, int32_t value);
const char *engine_config_mudarPropriedadeDiscreta(uint32_t module, uint32_t model, uint32_t config,
                                                   uint32_t property, int32_t value);
uint32_t engine_config_criarPonto(uint32_t module, uint32_t model, uint32_t config, uint32_t target, int32_t mode);
const char *engine_config_vincularVelocidade(uint32_t module, uint32_t model, uint32_t config, uint32_t resource);
uint32_t engine_config_aplicar(uint32_t module, uint32_t model, uint32_t config, uint32_t position, uint32_t start);
uint32_t engine_configAplicada_pegarPosicao(uint32_t module, uint32_t model, uint32_t applied);
const char *engine_config_configurar(uint32_t module, uint32_t model, uint32_t now, uint32_t elapsed);
const char *engine_config_cancelar(uint32_t module, uint32_t model, uint32_t applied);
const char *engine_destruirConfig(uint32_t module, uint32_t model, uint32_t config);

/* ---- a new game ----------------------------------------------------------
 * Every config of a model (with its applications) and every position record
 * of its properties go; every resource goes. Later handles start afresh. */
const char *engine_modelo_esvaziar(uint32_t module, uint32_t model);
const char *engine_modelo_esvaziarConfigs(uint32_t module, uint32_t model); /* the configs alone */
void engine_esvaziarRecursos(void);

/* ---- engine-wide text table ---------------------------------------------
 * Texts that travel as 32-bit property values (image names in variables, a
 * writing's text, a colour text) travel as handles of this table: equal
 * texts give the same handle, handles are stable for the process's life.
 * A NULL text registers as 0; an unknown handle reads as NULL. */
uint32_t engine_texto_registrar(const char *text);
const char *engine_texto_pegar(uint32_t handle);

#endif
