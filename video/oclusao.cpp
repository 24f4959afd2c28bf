/*
 * oclusao — each screen pixel filled about once. Layers paint over one
 * another (the backdrop, the scenery grid, the tile grid, the intro's white
 * page over all of it), and a software renderer pays for every pixel of
 * every layer even where a later opaque picture covers it. Before a batch
 * goes out, its polygons are walked from the last drawn to the first, and
 * the window pixels that opaque pictures already cover are taken away from
 * the ones below: a polygon with nothing left is not drawn, an upright
 * rectangle with a covered part is drawn as the rectangles that remain. What
 * is drawn and in which order stays the same for every pixel that shows.
 *
 * Opaque means: an upright rectangle of a whole picture with full alpha in
 * its colour, and only over the largest fully opaque rectangle of the
 * picture's pixels (measured when decoded), shrunk inside the picture by
 * the reach of the texture filter. Pixel sets follow the rasteriser's rule
 * (a pixel belongs to a polygon when its centre does); a covering picture's
 * set is taken a little small and a covered one's a little large, so float
 * noise can only leave a pixel drawn twice, never undrawn.
 *
 * Cost: per polygon, a subtraction of rectangles against the opaque ones
 * above it in the same batch; rectangles left in more than VIDEO_PECAS_MAX
 * pieces are drawn whole.
 */
#include "video/video_interno.h"

#include <algorithm>
#include <cmath>

/* Pixel-centre tolerance for float noise between two views of one edge. */
static const float VIDEO_FOLGA = 0.01f;
static const size_t VIDEO_PECAS_MAX = 48;
/* Pieces pay only when they leave out a good part of the rectangle. */
static const float VIDEO_PECAS_VALEM = 0.85f;

_video_tela VIDEO_tela(int vista)
{
    _video_tela t = {1, 0, 1, 0, {0, 0, 0, 0}, false};
    if (!videoJanela)
        return t;
    _video_regiao *r = vista > 0 ? VIDEO_regiao((uint32_t)vista) : nullptr;
    const sf::View v = r ? *r->vista : VIDEO_vistaBase();
    const sf::IntRect vp = videoJanela->getViewport(v);
    const sf::Vector2f c = v.getCenter(), s = v.getSize();
    if (v.getRotation() != 0.f || s.x <= 0.f || s.y <= 0.f)
        return t;
    t.ax = (float)vp.width / s.x;
    t.bx = (float)vp.left - (c.x - s.x / 2.f) * t.ax;
    t.ay = (float)vp.height / s.y;
    t.by = (float)vp.top - (c.y - s.y / 2.f) * t.ay;
    const sf::Vector2u w = videoJanela->getSize();
    t.viewport.x0 = std::max(vp.left, 0), t.viewport.y0 = std::max(vp.top, 0);
    t.viewport.x1 = std::min(vp.left + vp.width, (int)w.x), t.viewport.y1 = std::min(vp.top + vp.height, (int)w.y);
    t.reta = true;
    return t;
}

namespace {

typedef _video_pixels P;

bool VIDEO_vazio(const P &p) { return p.x0 >= p.x1 || p.y0 >= p.y1; }

P VIDEO_cortar(const P &a, const P &b)
{
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

P VIDEO_janela(const _video_tela &t) { return {t.viewport.x0, t.viewport.y0, t.viewport.x1, t.viewport.y1}; }

/* Pixels whose centre may lie in [f0, f1) (largo) or surely does (estreito). */
int32_t VIDEO_primeiro(float f0, float folga) { return (int32_t)std::ceil(f0 - 0.5f - folga); }
int32_t VIDEO_fim(float f1, float folga) { return (int32_t)std::floor(f1 - 0.5f + folga) + 1; }

/* The window rectangle of a polygon; reto when it is an upright rectangle,
   with the texture coordinates at its left/top and right/bottom edges. */
struct _video_forma {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
    bool reto;
};

_video_forma VIDEO_forma(const sf::Vertex *v, int n, const _video_tela &t)
{
    _video_forma f;
    float xs[5], ys[5];
    for (int k = 0; k < n; k++) {
        xs[k] = t.ax * v[k].position.x + t.bx;
        ys[k] = t.ay * v[k].position.y + t.by;
    }
    f.x0 = *std::min_element(xs, xs + n), f.x1 = *std::max_element(xs, xs + n);
    f.y0 = *std::min_element(ys, ys + n), f.y1 = *std::max_element(ys, ys + n);
    f.reto = n == 4 && t.reta;
    f.u0 = f.u1 = f.v0 = f.v1 = 0;
    for (int k = 0; k < n && f.reto; k++) {
        const bool esq = xs[k] == f.x0, dir = xs[k] == f.x1, cim = ys[k] == f.y0, bai = ys[k] == f.y1;
        if ((esq == dir) || (cim == bai))
            f.reto = false;
        (esq ? f.u0 : f.u1) = v[k].texCoords.x;
        (cim ? f.v0 : f.v1) = v[k].texCoords.y;
    }
    /* Each corner once, and the texture upright on it. */
    for (int k = 0; k < n && f.reto; k++) {
        const bool esq = xs[k] == f.x0, cim = ys[k] == f.y0;
        if (v[k].texCoords.x != (esq ? f.u0 : f.u1) || v[k].texCoords.y != (cim ? f.v0 : f.v1))
            f.reto = false;
    }
    return f;
}

/* The window pixels surely covered by the opaque part of a rectangle. */
P VIDEO_cobertos(const _video_forma &f, const sf::Vertex *v, const _video_textura *t, const _video_tela &tela)
{
    const P nada = {0, 0, 0, 0};
    if (!f.reto || VIDEO_vazio({(int32_t)t->opaco.x0, t->opaco.y0, t->opaco.x1, t->opaco.y1}))
        return nada;
    for (int k = 0; k < 4; k++)
        if (v[k].color.a != 255)
            return nada;
    const float w = f.x1 - f.x0, h = f.y1 - f.y0;
    if (w <= 0 || h <= 0 || f.u0 == f.u1 || f.v0 == f.v1)
        return nada;
    /* How far the filter reaches, in texels: a bilinear sample of the
       mipmap level read for r texels per pixel (at most 1.5r texels of the
       picture to one of the level) blends its neighbours, each an average
       of texels further out; 4r covers both. Image edges are clamped, so
       they need no margin. */
    const float r = std::max(std::fabs(f.u1 - f.u0) / w, std::fabs(f.v1 - f.v0) / h);
    const float m = 2.f + 4.f * std::max(r, 1.f);
    const float ox0 = t->opaco.x0 > 0 ? t->opaco.x0 + m : -1e9f, ox1 = (uint32_t)t->opaco.x1 < t->largura ? t->opaco.x1 - m : 1e9f;
    const float oy0 = t->opaco.y0 > 0 ? t->opaco.y0 + m : -1e9f, oy1 = (uint32_t)t->opaco.y1 < t->altura ? t->opaco.y1 - m : 1e9f;
    /* Texture coordinate to window position, along each axis. */
    auto emX = [&](float u) { return f.x0 + (u - f.u0) / (f.u1 - f.u0) * w; };
    auto emY = [&](float u) { return f.y0 + (u - f.v0) / (f.v1 - f.v0) * h; };
    const float ua = std::max(std::min(f.u0, f.u1), ox0), ub = std::min(std::max(f.u0, f.u1), ox1);
    const float va = std::max(std::min(f.v0, f.v1), oy0), vb = std::min(std::max(f.v0, f.v1), oy1);
    if (ua >= ub || va >= vb)
        return nada;
    const float a = std::min(emX(ua), emX(ub)), b = std::max(emX(ua), emX(ub));
    const float c = std::min(emY(va), emY(vb)), d = std::max(emY(va), emY(vb));
    const P p = {VIDEO_primeiro(a, -VIDEO_FOLGA), VIDEO_primeiro(c, -VIDEO_FOLGA), VIDEO_fim(b, -VIDEO_FOLGA),
                 VIDEO_fim(d, -VIDEO_FOLGA)};
    return VIDEO_cortar(p, VIDEO_janela(tela));
}

/* resto minus o, in place; false when it splits into too many pieces. */
bool VIDEO_subtrair(std::vector<P> *resto, const P &o)
{
    const size_t n = resto->size();
    for (size_t i = 0; i < n; i++) {
        P r = (*resto)[i];
        const P c = VIDEO_cortar(r, o);
        if (VIDEO_vazio(c))
            continue;
        (*resto)[i] = {0, 0, 0, 0};
        if (r.y0 < c.y0)
            resto->push_back({r.x0, r.y0, r.x1, c.y0});
        if (c.y1 < r.y1)
            resto->push_back({r.x0, c.y1, r.x1, r.y1});
        if (r.x0 < c.x0)
            resto->push_back({r.x0, c.y0, c.x0, c.y1});
        if (c.x1 < r.x1)
            resto->push_back({c.x1, c.y0, r.x1, c.y1});
    }
    resto->erase(std::remove_if(resto->begin(), resto->end(), VIDEO_vazio), resto->end());
    return resto->size() <= VIDEO_PECAS_MAX;
}

} // namespace

void VIDEO_oclusao_decidir(const _video_poligono *pol, size_t n, const sf::Vertex *vertices,
                           const _video_tela *telas, std::vector<_video_decisao> *decisoes,
                           std::vector<_video_pixels> *pecas)
{
    decisoes->assign(n, {VIDEO_INTEIRO, 0, 0, false});
    pecas->clear();
    std::vector<P> cobertos, resto;
    for (size_t i = n; i-- > 0;) {
        const _video_poligono &p = pol[i];
        const _video_tela &tela = telas[p.vista + 1];
        const sf::Vertex *v = vertices + p.primeiro;
        if (!tela.reta)
            continue;
        const _video_forma f = VIDEO_forma(v, p.n, tela);
        const P todo = VIDEO_cortar({VIDEO_primeiro(f.x0, VIDEO_FOLGA), VIDEO_primeiro(f.y0, VIDEO_FOLGA),
                                     VIDEO_fim(f.x1, VIDEO_FOLGA), VIDEO_fim(f.y1, VIDEO_FOLGA)},
                                    VIDEO_janela(tela));
        resto.assign(1, todo);
        bool poucas = true;
        for (size_t k = 0; k < cobertos.size() && !resto.empty() && poucas; k++)
            poucas = VIDEO_subtrair(&resto, cobertos[k]);
        if (VIDEO_vazio(todo) || (poucas && resto.empty())) {
            (*decisoes)[i].modo = VIDEO_OCULTO;
            continue;
        }
        if (!VIDEO_textura_decodificada(p.textura)) {
            (*decisoes)[i].modo = VIDEO_OCULTO;
            continue;
        }
        if (f.reto && poucas) {
            int64_t area = 0;
            for (const P &r : resto)
                area += (int64_t)(r.x1 - r.x0) * (r.y1 - r.y0);
            if ((float)area < VIDEO_PECAS_VALEM * (float)((int64_t)(todo.x1 - todo.x0) * (todo.y1 - todo.y0))) {
                (*decisoes)[i] = {VIDEO_EM_PECAS, (uint32_t)pecas->size(), (uint32_t)resto.size(), false};
                pecas->insert(pecas->end(), resto.begin(), resto.end());
            }
        }
        const P c = VIDEO_cobertos(f, v, p.textura, tela);
        if (!VIDEO_vazio(c))
            cobertos.push_back(c);
        /* A wholly opaque picture replaces what is under it: without
           blending the renderer neither reads the old pixels nor keeps
           earlier work on the screen tiles it covers. */
        const _video_opaco &o = p.textura->opaco;
        (*decisoes)[i].opaco = !VIDEO_vazio(c) && o.x0 == 0 && o.y0 == 0 && (uint32_t)o.x1 == p.textura->largura &&
                               (uint32_t)o.y1 == p.textura->altura;
    }
}

bool VIDEO_oclusao_exato(const sf::Vertex *v, int n, const _video_tela &tela, const _video_textura *t, int nivel)
{
    const _video_forma f = VIDEO_forma(v, n, tela);
    if (!f.reto || t->largura == 0 || t->altura == 0 || nivel < 0 || nivel > 30)
        return false;
    /* Texture coordinates count the picture's texels; a level's are fewer,
       as GL sizes it (halved, rounded down, at least 1). */
    const float kx = (float)std::max(1u, t->largura >> nivel) / (float)t->largura;
    const float ky = (float)std::max(1u, t->altura >> nivel) / (float)t->altura;
    const float u0 = f.u0 * kx, u1 = f.u1 * kx, v0 = f.v0 * ky, v1 = f.v1 * ky;
    /* A thousandth of a pixel moves a bilinear sample by less than a colour step. */
    auto inteiro = [](float a) { return std::fabs(a - std::round(a)) <= 1e-3f; };
    auto igual = [](float a, float b) { return std::fabs(a - b) <= 1e-3f; };
    return inteiro(f.x0) && inteiro(f.x1) && inteiro(f.y0) && inteiro(f.y1) && inteiro(u0) && inteiro(u1) &&
           inteiro(v0) && inteiro(v1) && igual(std::fabs(u1 - u0), f.x1 - f.x0) && igual(std::fabs(v1 - v0), f.y1 - f.y0);
}

size_t VIDEO_oclusao_peca(const sf::Vertex *v, int n, const _video_tela &tela, const _video_pixels &peca,
                          sf::Vertex *saida)
{
    const _video_forma f = VIDEO_forma(v, n, tela);
    /* Cut edges lie on pixel borders; the rectangle's own edges stay as
       they were, so each piece holds exactly its pixels. */
    const float x0 = std::max(f.x0, (float)peca.x0), x1 = std::min(f.x1, (float)peca.x1);
    const float y0 = std::max(f.y0, (float)peca.y0), y1 = std::min(f.y1, (float)peca.y1);
    if (x0 >= x1 || y0 >= y1)
        return 0;
    auto u = [&](float x) { return f.u0 + (x - f.x0) / (f.x1 - f.x0) * (f.u1 - f.u0); };
    auto t = [&](float y) { return f.v0 + (y - f.y0) / (f.y1 - f.y0) * (f.v1 - f.v0); };
    float vx0 = v[0].position.x, vx1 = vx0, vy0 = v[0].position.y, vy1 = vy0;
    for (int k = 1; k < n; k++) {
        vx0 = std::min(vx0, v[k].position.x), vx1 = std::max(vx1, v[k].position.x);
        vy0 = std::min(vy0, v[k].position.y), vy1 = std::max(vy1, v[k].position.y);
    }
    auto emVistaX = [&](float x) { return x == f.x0 ? vx0 : x == f.x1 ? vx1 : (x - tela.bx) / tela.ax; };
    auto emVistaY = [&](float y) { return y == f.y0 ? vy0 : y == f.y1 ? vy1 : (y - tela.by) / tela.ay; };
    auto ponto = [&](float x, float y) {
        return sf::Vertex(sf::Vector2f(emVistaX(x), emVistaY(y)), v[0].color, sf::Vector2f(u(x), t(y)));
    };
    const sf::Vertex a = ponto(x0, y0), b = ponto(x0, y1), c = ponto(x1, y1), d = ponto(x1, y0);
    saida[0] = a, saida[1] = b, saida[2] = c;
    saida[3] = a, saida[4] = c, saida[5] = d;
    return 6;
}
