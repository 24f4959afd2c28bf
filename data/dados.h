/*
 * dados — entity variables and random numbers (module 6).
 *
 * Every entity (0 = game-wide) has named, case-insensitive variables; each
 * holds a signed 32-bit value and optionally numbered elements (1-based),
 * recursively. A variable's top-level value is property 6/1/1 at the
 * variable's position; elements live outside the engine. Random numbers are
 * property 6/2/1: every read draws anew within inclusive bounds.
 * Texts kept in variables travel as handles of the engine text table.
 */
#ifndef OLVO_DADOS_H
#define OLVO_DADOS_H

#include <cstdint>

/* ---- module ------------------------------------------------------------ */
const char *dados_iniciar(char log);
int dados_atualizar(int32_t decorrido);
int dados_finalizar(void);
/* A new game: every variable of every entity (0 too) goes. Random numbers
 * and the C generator's sequence stay. */
void dados_esvaziar(void);

/* ---- variables: quantidade indices follow (unsigned, 1-based) ---------- */
const char *dados_mudarVariavel(uint32_t entidade, const char *nome, int32_t valor, uint32_t quantidade, ...);
int32_t dados_pegarVariavel(uint32_t entidade, const char *nome, uint32_t quantidade, ...);
uint32_t dados_variavel_pegarTamanho(uint32_t entidade, const char *nome, uint32_t quantidade, ...);
uint32_t dados_variavel_pegarPosicao(uint32_t entidade, const char *nome);
const char *dados_destruirVariavel(uint32_t entidade, const char *nome, uint32_t quantidade, ...);

/* Texts in variables: stored as engine text-table handles. */
const char *dados_mudarTexto(uint32_t entidade, const char *nome, const char *texto);
const char *dados_pegarTexto(uint32_t entidade, const char *nome);

/* ---- random numbers ---------------------------------------------------- */
uint32_t dados_criarNumeroAleatorio(int32_t minimo, int32_t maximo);
int32_t dados_numeroAleatorio_pegarValor(uint32_t numero);
const char *dados_destruirNumeroAleatorio(uint32_t numero);

/* ---- configs of variables (module 6, model 1) -------------------------- */
uint32_t dados_configurarVariavel(void);
uint32_t dados_config_criarPonto(uint32_t config, uint32_t a, int32_t b);
const char *dados_config_passarTempo(uint32_t config, int32_t tempo);
const char *dados_config_mudarValor(uint32_t config, int32_t valor);
uint32_t dados_aplicarConfigVariavel(uint32_t config, uint32_t entidade, const char *nome);
const char *dados_cancelarConfigVariavel(uint32_t config);

#endif
