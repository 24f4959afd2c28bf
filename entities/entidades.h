/*
 * entidades — game objects (module 7).
 *
 * A model is a start function plus a table of named functions; an entity is
 * an instance of a model. Entity number = handle + 1 = its physics body's
 * number (1 is the mouse pointer's body). Behaviour is reached only by name,
 * case-insensitively, with the entity number as the only argument.
 */
#ifndef OLVO_ENTIDADES_H
#define OLVO_ENTIDADES_H

#include <cstdint>

/* Start functions and named functions alike; the result is ignored. */
typedef void *(*entidades_funcao)(uint32_t entidade);

/* Returns NULL, or a new message (the caller owns it) when module 7 cannot
 * be registered. Calls the content's registration hook, if any. */
const char *entidades_iniciar(char log);
int entidades_finalizar(void);
/* A new game: every entity (and its body) goes, then the content's
 * registration runs again as at start; the models stay registered. */
int entidades_reiniciar(void);

uint32_t entidades_criarModelo(entidades_funcao inicio);
/* Adds or replaces; "Modelo invalido" for a model that is not live. */
const char *entidades_modelo_criarFuncao(uint32_t modelo, const char *nome, entidades_funcao funcao);
/* Creates the entity and its physics body at (x, y); returns its number,
 * 0 for a model that is not live. */
uint32_t entidades_criarEntidade(uint32_t modelo, int32_t x, int32_t y);
/* "Entidade invalida", "Modelo invalido", "Funcao invalida" or NULL. */
const char *entidades_entidade_chamarFuncao(uint32_t entidade, const char *nome);
int entidades_destruirEntidade(uint32_t entidade);

/* ---- the content's registration hook ------------------------------------
 * The game content lives in its own library, which may be absent (tools,
 * tests). Its `conteudo_registrar_entidades` is reached through this pointer
 * when set, else through a weak reference resolved only if the content
 * object is linked in. */
typedef const char *(*entidades_registro)(void);
void entidades_mudarRegistro(entidades_registro registro);

#endif
