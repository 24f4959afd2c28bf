/*
 * sobreposicao — what the game shell draws over the scene (a timer, a menu):
 * one function, called after the layers of every frame and before it is
 * displayed, in the internal screen's coordinates. Nothing of it lives in
 * the module's tables, so a new game's release leaves it alone.
 */
#include "video/video.h"
#include "video/video_interno.h"

#include <SFML/Graphics/RenderWindow.hpp>

static video_sobreposicao videoSobreposicao = nullptr;
static void *videoSobreposicaoCtx = nullptr;

void video_mudarSobreposicao(video_sobreposicao desenhar, void *ctx)
{
    videoSobreposicao = desenhar;
    videoSobreposicaoCtx = ctx;
}

void VIDEO_sobrepor(void)
{
    if (!videoJanela || !videoSobreposicao)
        return;
    videoJanela->setView(VIDEO_vistaBase());
    videoSobreposicao(videoJanela, videoSobreposicaoCtx);
}

int video_desenharParado(void)
{
    if (!videoJanela)
        return 0;
    const int desenhadas = VIDEO_retrato_desenharCena();
    VIDEO_sobrepor();
    videoJanela->display();
    return desenhadas;
}
