/*
 * retrato — the held frame. Under a screen or the pause nothing advances, so
 * the scene is the same draw calls frame after frame; only a picture that
 * finishes loading or a change made from a menu alters them. The first
 * paused frame is drawn and copied into a texture of the window's size.
 * Each paused frame after it runs the layers dry: every draw call (its
 * texture, mipmap level, view, blending and vertices; a text's string,
 * font, style and placing) is noted instead of drawn, and while the notes
 * match the copy's, the copy is shown one texel per pixel: on a software
 * renderer well under the cost of the scene's layers, blended and filtered.
 *
 * Invariant: the copy is valid only within one run of paused frames. A frame
 * that advances, a new game's release, a texture or font let go and a window
 * made again all forget it, so an address reused by another picture is never
 * taken for the one the copy shows.
 */
#include "video/video.h"
#include "video/video_interno.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <memory>
#include <string>

bool videoEnsaio = false;

static struct {
    bool anotando;
    std::string notas;    /* this frame's draw calls so far */
    std::string guardadas; /* the draw calls the copy shows */
    std::unique_ptr<sf::Texture> copia;
    bool valida;
    bool usada; /* the last paused frame showed the copy */
} videoRetrato;

void VIDEO_retrato_anotar(const void *dados, size_t n)
{
    if (videoRetrato.anotando)
        videoRetrato.notas.append((const char *)dados, n);
}

void VIDEO_retrato_esquecer(void) { videoRetrato.valida = false; }

bool VIDEO_retrato_usado(void) { return videoRetrato.usada; }

/* Draws the layers while noting their calls; dry: nothing reaches the window. */
static int VIDEO_retrato_passar(bool seco)
{
    videoRetrato.notas.clear();
    videoRetrato.anotando = true;
    videoEnsaio = seco;
    const int desenhadas = VIDEO_desenharQuadro(0);
    videoEnsaio = false;
    videoRetrato.anotando = false;
    return desenhadas;
}

int VIDEO_retrato_desenharCena(void)
{
    const sf::Vector2u tamanho = videoJanela->getSize();
    videoRetrato.usada = false;
    /* The notes are in view units: the window's size is checked on its own. */
    if (videoRetrato.valida && videoRetrato.copia->getSize() == tamanho) {
        const int desenhadas = VIDEO_retrato_passar(true);
        if (videoRetrato.notas == videoRetrato.guardadas) {
            /* Texel for pixel, opaque: the copy is the whole window. */
            videoJanela->setView(sf::View(sf::FloatRect(0.f, 0.f, (float)tamanho.x, (float)tamanho.y)));
            videoJanela->draw(sf::Sprite(*videoRetrato.copia), sf::RenderStates(sf::BlendNone));
            videoJanela->setView(VIDEO_vistaBase());
            videoRetrato.usada = true;
            return desenhadas;
        }
    }
    const int desenhadas = VIDEO_retrato_passar(false);
    if (!videoRetrato.copia)
        videoRetrato.copia.reset(new sf::Texture);
    if (videoRetrato.copia->getSize() != tamanho && !videoRetrato.copia->create(tamanho.x, tamanho.y)) {
        videoRetrato.valida = false;
        return desenhadas;
    }
    videoRetrato.copia->update(*videoJanela);
    videoRetrato.guardadas.swap(videoRetrato.notas);
    videoRetrato.valida = true;
    return desenhadas;
}
