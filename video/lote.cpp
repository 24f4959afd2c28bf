/*
 * lote — the draw batch: consecutive animation polygons that share a texture
 * and a view go to the GPU as one triangle list. Anything else that draws
 * flushes it first, so the drawing order is exactly the order of the calls.
 */
#include "video/video_interno.h"

#include <vector>

static std::vector<sf::Vertex> videoLote;
static const sf::Texture *videoLoteTextura = nullptr;
static int videoLoteVista = 0;

/* -1 is the base view, k >= 1 the k-th region's. */
static void VIDEO_aplicarVista(int vista)
{
    _video_regiao *r = vista > 0 ? VIDEO_regiao((uint32_t)vista) : nullptr;
    videoJanela->setView(r ? *r->vista : VIDEO_vistaBase());
}

void VIDEO_lote_descarregar()
{
    if (videoLote.empty() || !videoJanela) {
        videoLote.clear();
        return;
    }
    VIDEO_aplicarVista(videoLoteVista);
    sf::RenderStates estados;
    estados.texture = videoLoteTextura;
    videoJanela->draw(videoLote.data(), videoLote.size(), sf::Triangles, estados);
    videoLote.clear();
}

void VIDEO_lote_adicionar(const sf::Texture *textura, int vista, const sf::Vertex *v, size_t n)
{
    if (!videoLote.empty() && (textura != videoLoteTextura || vista != videoLoteVista))
        VIDEO_lote_descarregar();
    videoLoteTextura = textura;
    videoLoteVista = vista;
    /* The polygon is convex: a fan from its first point. */
    for (size_t k = 1; k + 1 < n; k++) {
        videoLote.push_back(v[0]);
        videoLote.push_back(v[k]);
        videoLote.push_back(v[k + 1]);
    }
}

void VIDEO_usarVista(int vista)
{
    VIDEO_lote_descarregar();
    if (videoJanela)
        VIDEO_aplicarVista(vista);
}
