/*
 * esvaziar — a new game in the same process: every list but the one that
 * keeps playing across it (the music) goes, and every list config with its
 * applications. The kept list plays on untouched.
 */
#include "audio/audio.h"
#include "audio/audio_interno.h"

#include "core/engine.h"

void audio_esvaziar(uint32_t manter)
{
    for (uint32_t h = engine_vetorPersistente_pegarTamanho(AUDIO_MODULO, audioListas); h >= 1; h--)
        if (h != manter)
            audio_destruirLista(h);
    engine_modelo_esvaziarConfigs(AUDIO_MODULO, AUDIO_MODELO_LISTA);
}
