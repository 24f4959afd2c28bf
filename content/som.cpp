/*
 * som — how loud the music and the effects play: the game's own levels (the
 * music at 500, the jingle at 500) times the player's share of them, in
 * percent. At 100 % (the default, and every replay's) the game sounds and
 * behaves exactly as it always did.
 *
 * The music fades in through a config whose target is fixed when it is made,
 * so a change of share remakes the part of the plan still to come: a music
 * not yet started starts when it would have, at the new level; one already
 * playing takes the new level at once (a fade under way is cut short).
 */
#include "audio/audio.h"
#include "content/conteudo.h"
#include "content/conteudo_interno.h"
#include "core/engine.h"
#include "time/tempo.h"

/* The levels the game was made with, at a share of 100 %. */
static const int32_t SOM_MUSICA = 500, SOM_EFEITOS = 500;
static const int32_t SOM_FADE = 2000;

static int32_t somMusica = 100, somEfeitos = 100;
/* The music's plan: its list, the applied config raising it, and the game time it starts playing. */
static uint32_t somLista = 0, somConfig = 0;
static uint32_t somComeca = 0;

int32_t CONTEUDO_som_volumeEfeitos(void) { return SOM_EFEITOS * somEfeitos / 100; }
static int32_t SOM_volumeMusica(void) { return SOM_MUSICA * somMusica / 100; }

static uint32_t SOM_planejar(uint32_t lista, int32_t depois, bool reproduzir, int32_t fade)
{
    uint32_t c = audio_configurarLista();
    audio_config_passarTempo(c, depois);
    if (reproduzir)
        audio_config_reproduzir(c);
    audio_config_passarTempo(c, fade);
    audio_config_mudarVolume(c, SOM_volumeMusica());
    somLista = lista;
    somConfig = audio_aplicarConfigLista(c, lista);
    return somConfig;
}

uint32_t CONTEUDO_som_musica(uint32_t lista, int32_t depois)
{
    somComeca = tempo_tempoAtual() + (uint32_t)(depois > 0 ? depois : 0);
    return SOM_planejar(lista, depois, true, SOM_FADE);
}

void CONTEUDO_som_cancelarMusica(void)
{
    if (somConfig)
        audio_cancelarConfigLista(somConfig);
    somConfig = 0;
}

void CONTEUDO_som_esquecerPlano(void) { somConfig = 0; }

void conteudo_som_mudarVolumes(int32_t musica, int32_t efeitos)
{
    musica = musica < 0 ? 0 : musica > 100 ? 100 : musica;
    efeitos = efeitos < 0 ? 0 : efeitos > 100 ? 100 : efeitos;
    const bool mudouMusica = musica != somMusica, mudouEfeitos = efeitos != somEfeitos;
    somMusica = musica;
    somEfeitos = efeitos;
    const uint32_t lista = (uint32_t)CONTEUDO_var(0, "musica");
    if (mudouMusica && lista) {
        const uint32_t agora = tempo_tempoAtual();
        const bool aindaNao = lista == somLista && somConfig && agora < somComeca;
        CONTEUDO_som_cancelarMusica();
        if (aindaNao)
            SOM_planejar(lista, (int32_t)(somComeca - agora), true, SOM_FADE);
        else
            engine_propriedade_mudarValor(ENGINE_MODULO_AUDIO, AUDIO_MODELO_LISTA, AUDIO_LISTA_VOLUME, lista,
                                          SOM_volumeMusica());
    }
    const uint32_t jogador = (uint32_t)CONTEUDO_var(0, "jogador");
    const uint32_t vinheta = jogador ? (uint32_t)CONTEUDO_var(jogador, "vinheta") : 0;
    if (mudouEfeitos && vinheta)
        engine_propriedade_mudarValor(ENGINE_MODULO_AUDIO, AUDIO_MODELO_LISTA, AUDIO_LISTA_VOLUME, vinheta,
                                      CONTEUDO_som_volumeEfeitos());
}
