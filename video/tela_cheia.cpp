/*
 * tela_cheia — switching between the window and full screen while playing.
 * The window is made again in the other style; textures, impressions and
 * cameras belong to the module, not to the window, so the game goes on as it
 * stood.
 */
#include "video/video.h"

int video_alternarTelaCheia(void) { return video_mudarTelaCheia(video_pegarTelaCheia() == 'S' ? 'N' : 'S'); }
