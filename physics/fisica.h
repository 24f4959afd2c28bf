/*
 * fisica — the physics module (engine module 2).
 *
 * One rigid body per entity in a two-dimensional world (body n belongs to
 * entity n; body 1 is the mouse pointer), figures (collision shapes with a
 * material) attached to bodies, collision records per touching pair of
 * figures, and collision events delivered to entity functions by name.
 *
 * Units of every integer crossing this header: positions, sizes, offsets in
 * tenths of a world unit (one world unit is one internal pixel); angles in
 * tenths of a degree; masses and scales in thousandths. Bodies and figures
 * are otherwise reached through the engine's property system: model 1
 * (bodies, properties 1..19) and model 2 (figures, properties 1..3).
 *
 * Fallible operations return NULL on success or a constant message;
 * creators return a number or 0. Main thread only.
 */
#ifndef OLVO_FISICA_H
#define OLVO_FISICA_H

#include <cstdint>

/* ---- module ------------------------------------------------------------ */
int fisica_iniciar(char log, int rate);
int fisica_atualizar(int elapsed);
int fisica_finalizar();
/* A new game: every body but the pointer's (1), every figure, collision,
 * config and stored property value goes; the world is made afresh. */
void fisica_esvaziar();

/* ---- bodies -------------------------------------------------------------- */
uint32_t fisica_criarCorpo(uint32_t entity, int32_t x, int32_t y);
const char *fisica_destruirCorpo(uint32_t body);
char fisica_existeCorpo(uint32_t body);

/* Property numbers of model 1 (bodies) and model 2 (figures), read and
 * written through engine_propriedade_pegarValor/mudarValor(2, model, ...). */
enum {
    FISICA_CORPO_X = 1, FISICA_CORPO_Y = 2, FISICA_CORPO_ROTACAO = 3,
    FISICA_CORPO_ESCALA_X = 4, FISICA_CORPO_ESCALA_Y = 5,
    FISICA_CORPO_VELOCIDADE_X = 6, FISICA_CORPO_VELOCIDADE_Y = 7, FISICA_CORPO_VELOCIDADE_ROT = 8,
    FISICA_CORPO_FORCA_X = 9, FISICA_CORPO_FORCA_Y = 10, FISICA_CORPO_TORCAO = 11,
    FISICA_CORPO_IMPULSO_X = 12, FISICA_CORPO_IMPULSO_Y = 13, FISICA_CORPO_IMPULSO_ROT = 14,
    FISICA_CORPO_DIFICULDADE_MOV = 15, FISICA_CORPO_DIFICULDADE_ROT = 16,
    FISICA_CORPO_MASSA = 17, FISICA_CORPO_DINAMICO = 18, FISICA_CORPO_PODE_RODAR = 19
};
enum { FISICA_FIGURA_DENSIDADE = 1, FISICA_FIGURA_ATRITO = 2, FISICA_FIGURA_AMORTECIMENTO = 3 };

/* Body configs (model 1). */
uint32_t fisica_configurarCorpo();
uint32_t fisica_config_criarPonto(uint32_t config, uint32_t target, int32_t mode);
const char *fisica_config_passarTempo(uint32_t config, int32_t time);
uint32_t fisica_aplicarConfiguracao(uint32_t config, uint32_t body);
/* May return a new text ("Erro ao cancelar configuracao: ...") the caller owns. */
const char *fisica_cancelarConfiguracao(uint32_t applied);

/* ---- figures ------------------------------------------------------------- */
uint32_t fisica_criarRetangulo(int32_t w, int32_t h);
uint32_t fisica_criarCirculo(uint32_t r); /* 0xFFFFFFFF when r is 0 */
uint32_t fisica_criarLinha(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
uint32_t fisica_criarPoligono();
const char *fisica_poligono_adicionarPonto(uint32_t figure, int32_t x, int32_t y);
const char *fisica_anexarFigura(uint32_t body, uint32_t figure, int32_t x, int32_t y);
const char *fisica_removerFiguraAnexada(uint32_t body, uint32_t figure);
const char *fisica_destruirFigura(uint32_t figure);

/* Figure configs (model 2). */
uint32_t fisica_configurarFigura();
uint32_t fisica_configFigura_criarPonto(uint32_t config, uint32_t target, int32_t mode);
const char *fisica_configFigura_passarTempo(uint32_t config, int32_t time);
uint32_t fisica_aplicarConfigFigura(uint32_t config, uint32_t figure);
const char *fisica_cancelarConfigFigura(uint32_t applied);

/* ---- collisions ---------------------------------------------------------- */
/* `function` is not copied: pass a text that outlives the registration. */
const char *fisica_tratarColisoes(uint32_t entity, uint32_t body, const char *function);
const char *fisica_pararDeTratarColisoes(uint32_t entity, uint32_t body);

/* Event state, meaningful inside a collision handler. */
uint32_t fisica_colisaoDoEvento();
char fisica_iniciandoColisao();
char fisica_terminandoColisao();

/* Queries on collision n: 0 (or 'N') for an unknown n. */
uint32_t fisica_colisao_pegarPrimeiroCorpo(uint32_t n);
uint32_t fisica_colisao_pegarSegundoCorpo(uint32_t n);
uint32_t fisica_colisao_pegarOutroCorpo(uint32_t n, uint32_t body);
uint32_t fisica_colisao_pegarFigura(uint32_t n, uint32_t body);
int32_t fisica_colisao_pegarX(uint32_t n, uint32_t body);
int32_t fisica_colisao_pegarY(uint32_t n, uint32_t body);
int32_t fisica_colisao_pegarAngulo(uint32_t n, uint32_t body);
int32_t fisica_colisao_pegarImpactoX(uint32_t n, uint32_t body);
int32_t fisica_colisao_pegarImpactoY(uint32_t n, uint32_t body);
char fisica_colisao_pegarCancelada(uint32_t n);
const char *fisica_colisao_mudarCancelada(uint32_t n, char flag);
char fisica_colisao_comFigura(uint32_t n, uint32_t body, uint32_t figure);
/* Order-insensitive; 0 stands for any body, as in fisica_colisao_comFigura. */
char fisica_colisao_entreCorpos(uint32_t n, uint32_t a, uint32_t b);

#endif
