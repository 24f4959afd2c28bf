/*
 * novo_jogo — a new game in the same process, between two frames: every
 * module lets go of what the finished game made (entities, bodies, figures,
 * collisions, impressions, cameras, configs, resources, variables, timed
 * events, input registrations, sound lists), keeping only the music list,
 * and the entities module starts the content again as at start-up. The
 * clocks and the random sequence go on, so a recording replays it.
 */
#include "jogo/jogo.h"

#include "audio/audio.h"
#include "content/conteudo.h"
#include "core/engine.h"
#include "data/dados.h"
#include "entities/entidades.h"
#include "input/entrada.h"
#include "physics/fisica.h"
#include "time/tempo.h"
#include "video/video.h"

static uint64_t jogoNovosJogos = 0;

uint64_t jogo_novosJogos(void) { return jogoNovosJogos; }

void jogo_novoJogo(void)
{
    const uint32_t musica = conteudo_musica();
    conteudo_prepararNovoJogo(musica);
    tempo_esvaziar();
    entrada_esvaziar();
    video_esvaziar();
    audio_esvaziar(musica);
    fisica_esvaziar();
    dados_esvaziar();
    engine_esvaziarRecursos();
    entidades_reiniciar();
    jogoNovosJogos++;
}
