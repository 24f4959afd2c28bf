/*
 * sincronia — vertical sync turned on or off while playing (the options);
 * kept for every window made later (full screen and back).
 */
#include "video/video.h"
#include "video/video_interno.h"

#include <SFML/Graphics/RenderWindow.hpp>

void video_mudarVsync(char vsync)
{
    videoVSync = vsync == 'S' ? 'S' : 'N';
    if (videoJanela && videoJanela->isOpen())
        videoJanela->setVerticalSyncEnabled(videoVSync == 'S');
}

char video_pegarVsync(void) { return videoVSync; }
