/*
 * pausa — the paused frame: the scene exactly as it stands (nothing advances:
 * no config, no camera, no particle), dimmed, with the word "Pausa" in the
 * middle. The word is drawn as blocks from a tiny bitmap of its own, so the
 * overlay needs no font file in the pack.
 */
#include "video/video.h"
#include "video/video_interno.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

/* 5 × 7 cells per letter, '#' lit; one cell is PAUSA_CELULA internal pixels. */
static const char *const videoPausaLetras[5][7] = {
    {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}, /* P */
    {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}, /* a */
    {".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"}, /* u */
    {".....", ".....", ".####", "#....", ".###.", "....#", "####."}, /* s */
    {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}, /* a */
};
static const float PAUSA_CELULA = 4.f;
static const sf::Uint8 PAUSA_ESCURO = 150; /* alpha of the dimming: the scene still shows through */

static void VIDEO_pausa_sobrepor(void)
{
    const float w = (float)videoLarguraInterna, h = (float)videoAlturaInterna;
    sf::RectangleShape fundo(sf::Vector2f(w, h));
    fundo.setFillColor(sf::Color(0, 0, 0, PAUSA_ESCURO));
    videoJanela->draw(fundo);

    const float larguraLetra = 6 * PAUSA_CELULA; /* five cells and a gap */
    const float x0 = (w - 5 * larguraLetra + PAUSA_CELULA) / 2, y0 = (h - 7 * PAUSA_CELULA) / 2;
    sf::RectangleShape bloco(sf::Vector2f(PAUSA_CELULA, PAUSA_CELULA));
    bloco.setFillColor(sf::Color::White);
    for (int l = 0; l < 5; l++)
        for (int y = 0; y < 7; y++)
            for (int x = 0; x < 5; x++)
                if (videoPausaLetras[l][y][x] == '#') {
                    bloco.setPosition(x0 + l * larguraLetra + x * PAUSA_CELULA, y0 + y * PAUSA_CELULA);
                    videoJanela->draw(bloco);
                }
}

int video_desenharPausa(void)
{
    if (!videoJanela)
        return 0;
    const int desenhadas = VIDEO_retrato_desenharCena();
    VIDEO_sobrepor();
    VIDEO_pausa_sobrepor();
    videoJanela->display();
    return desenhadas;
}
