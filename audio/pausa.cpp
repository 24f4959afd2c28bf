/*
 * pausa — the game's pause for sound: every list playing now pauses, and
 * exactly those play on from where they stood when the pause ends. A list
 * that was paused or stopped before the pause stays as it was.
 */
#include "audio/audio.h"
#include "audio/audio_interno.h"
#include "audio/lista.h"
#include "core/engine.h"

#include <vector>

static std::vector<uint32_t> audioPausadas; /* lists this pause holds */

void audio_mudarPausa(char pausa)
{
    if (pausa == 'S') {
        const uint32_t n = engine_vetorPersistente_pegarTamanho(AUDIO_MODULO, audioListas);
        for (uint32_t h = 1; h <= n; h++) {
            Lista *l = AUDIO_lista(h);
            if (l && l->getStatus() == sf::SoundSource::Playing) {
                l->pause();
                audioPausadas.push_back(h);
            }
        }
        return;
    }
    for (uint32_t h : audioPausadas)
        audio_lista_reproduzir(h); /* a list destroyed meanwhile is refused */
    audioPausadas.clear();
}
