/*
 * audio — engine module 4: playlists streamed from the resource pack.
 *
 * A list is a sequence of items (segments of sound files) with jump rules,
 * played as one streamed sound source; every frame its loudness and
 * direction come from the cameras (video_calcularAudio). Lists are numbered
 * by handles (1-based, 0 = none) and published to the engine core as
 * module 4: model 1 the global volume (property 1), model 2 the lists
 * (properties 1..8 below). Volumes are in thousandths (1000 = full).
 *
 * Fallible operations return NULL on success or a constant message;
 * creators return a number or 0. Main thread only; each playing list is fed
 * by the audio library's streaming thread and the list's loader threads.
 */
#ifndef OLVO_AUDIO_H
#define OLVO_AUDIO_H

#include <cstdint>

namespace sf {
class InputStream;
}

/* Models of module 4 and property numbers of model 2 (lists). */
enum { AUDIO_MODELO_GLOBAL = 1, AUDIO_MODELO_LISTA = 2 };
enum { AUDIO_GLOBAL_VOLUME = 1 };
enum {
    AUDIO_LISTA_VOLUME = 1, AUDIO_LISTA_VELOCIDADE = 2, AUDIO_LISTA_LOCAL = 3,
    AUDIO_LISTA_X = 4, AUDIO_LISTA_Y = 5, AUDIO_LISTA_PROFUNDIDADE = 6,
    AUDIO_LISTA_DISTANCIA = 7, AUDIO_LISTA_ACAO = 8
};
/* Values of the action property: a command, read back as 0. */
enum { AUDIO_ACAO_REPRODUZIR = 1, AUDIO_ACAO_PAUSAR = 2, AUDIO_ACAO_PARAR = 3 };

/* ---- module ------------------------------------------------------------ */
int audio_iniciar(char log);
int audio_atualizar(int32_t decorrido);
int audio_finalizar();

/* Where sound files are read from: plataforma_pegarRecurso unless a test
 * serves its own streams (a new stream per call, any thread; size <= 0 =
 * missing; the list deletes it). NULL restores the pack. Lists keep the
 * opener they were created with. */
typedef sf::InputStream *(*audio_abridorRecurso)(const char *nome);
void audio_mudarAbridorRecurso(audio_abridorRecurso abridor);

/* ---- lists ------------------------------------------------------------- */
uint32_t audio_criarLista();
/* Returns the new item's index (the first item is 0, the same as a
 * failure); `nome` is copied. end <= start plays to the end of the file. */
uint32_t audio_lista_adicionarItem(uint32_t lista, const char *nome, int32_t inicio, int32_t fim);
/* Sets the jump of the most recently added item: at its end go to `alvo`
 * -1: for ever; -2: to the next item, or to `alvo` after the last;
 * n >= 0: n times, then on to the next item. */
const char *audio_lista_pularPara(uint32_t lista, uint32_t alvo, int32_t pulos);
const char *audio_lista_reproduzir(uint32_t lista);
const char *audio_lista_pausar(uint32_t lista);
const char *audio_lista_parar(uint32_t lista);
/* Cancels the list's configs, stops it and releases it; NULL for an unknown list. */
const char *audio_destruirLista(uint32_t lista);

/* A new game: every list but `manter` (0: all) goes, and every list config. */
void audio_esvaziar(uint32_t manter);
/* 'S': pauses every playing list; 'N': plays exactly those on again. */
void audio_mudarPausa(char pausa);

/* ---- global volume (clamped to 0..1000) --------------------------------- */
const char *audio_mudarVolumeGlobal(int32_t valor);
int32_t audio_pegarVolumeGlobal();

/* ---- configs of lists (model 2) ----------------------------------------- */
uint32_t audio_configurarLista();
uint32_t audio_config_criarPonto(uint32_t config, uint32_t alvo, int32_t modo);
const char *audio_config_passarTempo(uint32_t config, int32_t tempo);
const char *audio_config_mudarVolume(uint32_t config, int32_t valor);
const char *audio_config_mudarVelocidade(uint32_t config, int32_t valor);
const char *audio_config_mudarLocal(uint32_t config, int32_t entidade);
const char *audio_config_mudarX(uint32_t config, int32_t valor);
const char *audio_config_mudarY(uint32_t config, int32_t valor);
const char *audio_config_mudarProfundidade(uint32_t config, int32_t valor);
const char *audio_config_mudarDistancia(uint32_t config, int32_t valor);
const char *audio_config_reproduzir(uint32_t config);
const char *audio_config_pausar(uint32_t config);
const char *audio_config_parar(uint32_t config);
/* The applied-config handle, recorded in the list; 0 for an unknown list. */
uint32_t audio_aplicarConfigLista(uint32_t config, uint32_t lista);
const char *audio_cancelarConfigLista(uint32_t aplicada);

#endif
