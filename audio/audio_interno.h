/*
 * audio_interno — the audio module's state and internals shared by its files.
 */
#ifndef OLVO_AUDIO_INTERNO_H
#define OLVO_AUDIO_INTERNO_H

#include "audio/audio.h"
#include "audio/lista.h"

#include <cstdint>

#define AUDIO_MODULO 4u

extern char audioLog;
extern uint32_t audioTempo;
/* 'S' once the library has found no sound device: lists then neither play
 * nor are placed, since every call into the library would only print an
 * error (and a started stream spun printing them without end). */
extern char audioMudo;
/* The persistent vector frees its entries with free() on removal, so each
   holds a malloc'ed record pointing at the Lista object. */
typedef struct {
    Lista *lista;
} _audio_lista;
extern uint32_t audioListas; /* persistent vector of _audio_lista; the handle is the list number */
extern audio_abridorRecurso audioAbridor;

int AUDIO_logar(const char *mensagem, int32_t valor);
Lista *AUDIO_lista(uint32_t lista); /* NULL for an unknown list */

/* Property callbacks: model 1 (global volume) and model 2 (lists). */
int32_t AUDIO_pegarVolumeGlobal(uint32_t);
const char *AUDIO_mudarVolumeGlobal(uint32_t, int32_t valor);
int32_t AUDIO_lista_pegarVolume(uint32_t lista);
const char *AUDIO_lista_mudarVolume(uint32_t lista, int32_t valor);
int32_t AUDIO_lista_pegarVelocidade(uint32_t lista);
const char *AUDIO_lista_mudarVelocidade(uint32_t lista, int32_t valor);
int32_t AUDIO_lista_pegarLocal(uint32_t lista);
const char *AUDIO_lista_mudarLocal(uint32_t lista, int32_t valor);
int32_t AUDIO_lista_pegarX(uint32_t lista);
const char *AUDIO_lista_mudarX(uint32_t lista, int32_t valor);
int32_t AUDIO_lista_pegarY(uint32_t lista);
const char *AUDIO_lista_mudarY(uint32_t lista, int32_t valor);
int32_t AUDIO_lista_pegarProfundidade(uint32_t lista);
const char *AUDIO_lista_mudarProfundidade(uint32_t lista, int32_t valor);
int32_t AUDIO_lista_pegarDistancia(uint32_t lista);
const char *AUDIO_lista_mudarDistancia(uint32_t lista, int32_t valor);
int32_t AUDIO_lista_pegarAcao(uint32_t lista);
const char *AUDIO_lista_mudarAcao(uint32_t lista, int32_t valor);

/* Registers model 1 and model 2 with their properties; NULL or the message. */
const char *AUDIO_registrarPropriedades();

#endif
