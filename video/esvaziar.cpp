/*
 * esvaziar — a new game in the same process: every link, impression, camera
 * and reference of the finished game goes, with their configs and stored
 * property values; the layers empty and go with them. Textures and fonts
 * stay: the next game opens the same pictures by name and finds them.
 */
#include "video/video.h"
#include "video/video_interno.h"

#include "core/engine.h"

static void VIDEO_esvaziarVetor(uint32_t vetor, const char *(*destruir)(uint32_t))
{
    for (uint32_t h = engine_vetorPersistente_pegarTamanho(VIDEO_MODULO, vetor); h >= 1; h--)
        destruir(h);
}

void video_esvaziar(void)
{
    VIDEO_retrato_esquecer();
    /* Links first: an impression a link or a particle system uses refuses to go. */
    VIDEO_esvaziarVetor(videoLigacoes, video_destruirLigacao);
    VIDEO_esvaziarVetor(videoImpressoes, video_destruirImpressao);
    VIDEO_esvaziarVetor(videoImpressoes, video_destruirImpressao);
    VIDEO_esvaziarVetor(videoCameras, video_destruirCamera);
    VIDEO_esvaziarVetor(videoReferencias, video_destruirReferencia);
    const uint32_t modelos[] = {VIDEO_MODELO_IMPRESSAO, VIDEO_MODELO_REFERENCIA, VIDEO_MODELO_CAMERA};
    for (uint32_t m : modelos)
        engine_modelo_esvaziar(VIDEO_MODULO, m);
}
