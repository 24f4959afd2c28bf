/*
 * lote — the draw batch: animation polygons wait here until something else
 * draws (or the frame ends); then what later opaque pictures hide is taken
 * out (video/oclusao.cpp) and consecutive polygons that share a texture and
 * a view go to the GPU as one triangle list. Anything else that draws
 * flushes the batch first, so the drawing order is exactly the order of the
 * calls.
 *
 * A texture reaches the GPU only when a polygon of it is drawn, and gets
 * mipmaps only when one is drawn well below its texels; each call then
 * reads the one level nearest its scale, unfiltered when its texels land
 * one per pixel. Each call is also noted for the held frame
 * (video/retrato.cpp), and in its dry runs only noted.
 */
#include "video/video_interno.h"

#include <algorithm>
#include <cmath>
#include <vector>

static std::vector<sf::Vertex> videoLoteVertices;
static std::vector<_video_poligono> videoLotePoligonos;
/* Working lists of one flush, kept to spare allocations. */
static std::vector<sf::Vertex> videoLoteTriangulos;
static std::vector<_video_decisao> videoLoteDecisoes;
static std::vector<_video_pixels> videoLotePecas;
static std::vector<_video_tela> videoLoteTelas;

/* -1 is the base view, k >= 1 the k-th region's. */
static void VIDEO_aplicarVista(int vista)
{
    _video_regiao *r = vista > 0 ? VIDEO_regiao((uint32_t)vista) : nullptr;
    videoJanela->setView(r ? *r->vista : VIDEO_vistaBase());
}

static void VIDEO_enviar(_video_textura *textura, const sf::Texture *gpu, int vista, bool opaco, int nivel, bool exato)
{
    if (videoLoteTriangulos.empty())
        return;
    VIDEO_retrato_anotarValor(gpu);
    VIDEO_retrato_anotarValor(vista);
    VIDEO_retrato_anotarValor(nivel);
    VIDEO_retrato_anotarValor(opaco);
    VIDEO_retrato_anotarValor(exato);
    VIDEO_retrato_anotarValor(videoLoteTriangulos.size());
    VIDEO_retrato_anotar(videoLoteTriangulos.data(), videoLoteTriangulos.size() * sizeof(sf::Vertex));
    if (videoEnsaio) {
        videoLoteTriangulos.clear();
        return;
    }
    if (gpu) {
        VIDEO_textura_nivel(textura, nivel);
        VIDEO_textura_exato(textura, exato);
    }
    VIDEO_aplicarVista(vista);
    sf::RenderStates estados;
    estados.texture = gpu;
    if (opaco)
        estados.blendMode = sf::BlendNone;
    videoJanela->draw(videoLoteTriangulos.data(), videoLoteTriangulos.size(), sf::Triangles, estados);
    videoLoteTriangulos.clear();
}

/* A texel's colour times the vertex's, as the GPU combines them. */
static sf::Color VIDEO_modular(sf::Color a, sf::Color b)
{
    auto m = [](sf::Uint8 x, sf::Uint8 y) { return (sf::Uint8)(((unsigned)x * y + 127) / 255); };
    return sf::Color(m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a));
}

/* Texels per window pixel along the polygon's wider axis of its box. */
static float VIDEO_reducao(const sf::Vertex *v, uint32_t n, const _video_tela &tela)
{
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    float u0 = v[0].texCoords.x, u1 = u0, t0 = v[0].texCoords.y, t1 = t0;
    for (uint32_t k = 1; k < n; k++) {
        x0 = std::min(x0, v[k].position.x), x1 = std::max(x1, v[k].position.x);
        y0 = std::min(y0, v[k].position.y), y1 = std::max(y1, v[k].position.y);
        u0 = std::min(u0, v[k].texCoords.x), u1 = std::max(u1, v[k].texCoords.x);
        t0 = std::min(t0, v[k].texCoords.y), t1 = std::max(t1, v[k].texCoords.y);
    }
    const float w = (x1 - x0) * std::fabs(tela.ax), h = (y1 - y0) * std::fabs(tela.ay);
    return std::max(w > 0 ? (u1 - u0) / w : 0.f, h > 0 ? (t1 - t0) / h : 0.f);
}

void VIDEO_lote_descarregar()
{
    const size_t n = videoLotePoligonos.size();
    if (n == 0 || !videoJanela) {
        videoLotePoligonos.clear();
        videoLoteVertices.clear();
        return;
    }
    int maiorVista = 0;
    for (const _video_poligono &p : videoLotePoligonos)
        maiorVista = std::max(maiorVista, p.vista);
    videoLoteTelas.resize((size_t)maiorVista + 2);
    for (int vista = -1; vista <= maiorVista; vista++)
        videoLoteTelas[(size_t)(vista + 1)] = VIDEO_tela(vista);
    VIDEO_oclusao_decidir(videoLotePoligonos.data(), n, videoLoteVertices.data(), videoLoteTelas.data(),
                          &videoLoteDecisoes, &videoLotePecas);

    _video_textura *texturaAtual = nullptr;
    const sf::Texture *gpuAtual = nullptr;
    int vistaAtual = 0, nivelAtual = 0;
    bool opacoAtual = false, exatoAtual = false;
    for (size_t i = 0; i < n; i++) {
        const _video_poligono &p = videoLotePoligonos[i];
        const _video_decisao &d = videoLoteDecisoes[i];
        if (d.modo == VIDEO_OCULTO)
            continue;
        const sf::Texture *gpu = VIDEO_textura_gpu(p.textura);
        if (!gpu)
            continue;
        sf::Vertex *v = videoLoteVertices.data() + p.primeiro;
        const _video_tela &tela = videoLoteTelas[(size_t)(p.vista + 1)];
        /* A picture of one colour (the white fades) is that colour's flat
           polygon: on a software renderer a full-screen textured layer costs
           about four times a flat one, and the pixels are the same. */
        int nivel = 0;
        bool exato = false;
        if (p.textura->liso) {
            gpu = nullptr;
            for (uint32_t k = 0; k < p.n; k++)
                v[k].color = VIDEO_modular(v[k].color, p.textura->cor);
        } else {
            const float reducao = VIDEO_reducao(v, p.n, tela);
            if ((nivel = VIDEO_textura_nivelPara(p.textura, reducao)) > 0)
                VIDEO_textura_mipmap(p.textura);
            /* Texels land one per pixel only at a power-of-two scale: the
               full check runs for those few polygons alone. */
            const float escala = (float)(1 << nivel);
            exato = std::fabs(reducao - escala) <= 0.01f * escala &&
                    VIDEO_oclusao_exato(v, (int)p.n, tela, p.textura, nivel);
        }
        if (gpu != gpuAtual || p.vista != vistaAtual || d.opaco != opacoAtual || nivel != nivelAtual ||
            exato != exatoAtual)
            VIDEO_enviar(texturaAtual, gpuAtual, vistaAtual, opacoAtual, nivelAtual, exatoAtual);
        texturaAtual = p.textura;
        gpuAtual = gpu;
        vistaAtual = p.vista;
        opacoAtual = d.opaco;
        nivelAtual = nivel;
        exatoAtual = exato;
        if (d.modo == VIDEO_EM_PECAS) {
            sf::Vertex seis[6];
            for (uint32_t k = 0; k < d.quantas; k++) {
                size_t m = VIDEO_oclusao_peca(v, (int)p.n, tela, videoLotePecas[d.primeira + k], seis);
                videoLoteTriangulos.insert(videoLoteTriangulos.end(), seis, seis + m);
            }
            continue;
        }
        /* The polygon is convex: a fan from its first point. */
        for (uint32_t k = 1; k + 1 < p.n; k++) {
            videoLoteTriangulos.push_back(v[0]);
            videoLoteTriangulos.push_back(v[k]);
            videoLoteTriangulos.push_back(v[k + 1]);
        }
    }
    VIDEO_enviar(texturaAtual, gpuAtual, vistaAtual, opacoAtual, nivelAtual, exatoAtual);
    videoLotePoligonos.clear();
    videoLoteVertices.clear();
}

void VIDEO_lote_adicionar(_video_textura *textura, int vista, const sf::Vertex *v, size_t n)
{
    videoLotePoligonos.push_back({textura, vista, (uint32_t)videoLoteVertices.size(), (uint32_t)n});
    videoLoteVertices.insert(videoLoteVertices.end(), v, v + n);
}

void VIDEO_usarVista(int vista)
{
    VIDEO_lote_descarregar();
    if (videoJanela)
        VIDEO_aplicarVista(vista);
}
