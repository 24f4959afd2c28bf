/*
 * animacao — the impression that shows one frame of a sprite sheet as a
 * textured polygon: sized, mirrored, rotated, tinted, and cut for the last
 * piece of a link. The GPU texture of a sheet is made once, at the first
 * drawing that needs it, and shared by every animation of that sheet.
 */
#include "video/video_interno.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Makes an animation impression over texture `textura` and returns its handle, or 0 when the
// texture is unknown or no impression could be registered. The starting size is one frame times
// ten, by integer division: a sheet 256 wide with quadrosX 4 gives Largura (256 / 4) × 10 = 640.
uint32_t video_criarAnimacao(uint32_t textura)
{
    _video_textura *t = VIDEO_textura(textura);
    if (!t)
        return 0;
    _video_animacao *a = (_video_animacao *)calloc(1, sizeof *a);
    a->textura = textura;
    // 'N' marks the record as not yet drawn with its texture; VIDEO_desenharAnimacao sets it to
    // 'S'.
    a->texturaEmDia = 'N';
    uint32_t h = VIDEO_novaImpressao(VIDEO_TIPO_ANIMACAO, a);
    if (!h)
        return 0;
    _video_impressao *i = VIDEO_impressao(h);
    i->Largura = (int32_t)(t->largura / t->quadrosX) * 10;
    i->Altura = (int32_t)(t->altura / t->quadrosY) * 10;
    return h;
}

void VIDEO_animacao_liberar(_video_animacao *a)
{
    free(a);
}

// The copy takes every field of `a` but starts with the flag at 'N', as a freshly made animation
// does.
void *VIDEO_animacao_copiar(const _video_animacao *a)
{
    _video_animacao *c = (_video_animacao *)malloc(sizeof *c);
    *c = *a;
    c->texturaEmDia = 'N';
    return c;
}

/* ---- properties 1..3 --------------------------------------------------------------- */
/* The setters refuse other kinds: their record is not an animation's. */
static _video_animacao *VIDEO_animacao(uint32_t h)
{
    _video_impressao *i = VIDEO_impressao(h);
    // Null for an unknown handle as well as for an impression of another type.
    return i && i->tipo == VIDEO_TIPO_ANIMACAO ? (_video_animacao *)i->registro : nullptr;
}

static int32_t VIDEO_animacao_pegarTextura(uint32_t h)
{
    _video_animacao *a = VIDEO_animacao(h);
    return a ? (int32_t)a->textura : 0;
}

// The texture is checked before the handle, so a bad texture is reported even on a non-animation
// handle. A new texture puts the drawn flag back to 'N'.
static const char *VIDEO_animacao_mudarTextura(uint32_t h, int32_t v)
{
    if (!VIDEO_textura((uint32_t)v))
        return "Textura invalida";
    _video_animacao *a = VIDEO_animacao(h);
    if (!a)
        return "Animacao invalida";
    a->textura = (uint32_t)v;
    a->texturaEmDia = 'N';
    return nullptr;
}

// Expands to a getter and setter pair for one frame field. The getter gives 0 on a non-animation
// handle; the setter stores any value, with no range check.
#define VIDEO_QUADRO(campo)                                                                                        \
    static int32_t VIDEO_animacao_pegar##campo(uint32_t h)                                                         \
    {                                                                                                              \
        _video_animacao *a = VIDEO_animacao(h);                                                                    \
        return a ? a->campo : 0;                                                                                   \
    }                                                                                                              \
    static const char *VIDEO_animacao_mudar##campo(uint32_t h, int32_t v)                                          \
    {                                                                                                              \
        _video_animacao *a = VIDEO_animacao(h);                                                                    \
        if (!a)                                                                                                    \
            return "Animacao invalida";                                                                            \
        a->campo = v;                                                                                              \
        return nullptr;                                                                                            \
    }
VIDEO_QUADRO(QuadroX)
VIDEO_QUADRO(QuadroY)

void VIDEO_tabelaAnimacao(engine_getter *g, engine_setter *s)
{
    // Fills slots 1 to 3 of the engine's getter and setter tables and leaves every other slot as
    // it was.
    g[1] = VIDEO_animacao_pegarTextura, s[1] = VIDEO_animacao_mudarTextura;
    g[2] = VIDEO_animacao_pegarQuadroX, s[2] = VIDEO_animacao_mudarQuadroX;
    g[3] = VIDEO_animacao_pegarQuadroY, s[3] = VIDEO_animacao_mudarQuadroY;
}

/* ---- drawing ---------------------------------------------------------------------- */
static sf::Vector2f VIDEO_girar(sf::Vector2f p, float seno, float cosseno)
{
    // Rotates p about the origin by the angle whose sine and cosine are given; passing −seno turns
    // it back by the same angle.
    return sf::Vector2f(p.x * cosseno - p.y * seno, p.y * cosseno + p.x * seno);
}

static sf::Vector2f VIDEO_nivel(sf::Vector2f a, sf::Vector2f b, float nivel)
{
    // Point on segment a–b at height nivel: a = (0, 0), b = (10, 20) and nivel 5 give t = 0.25 and
    // (2.5, 5). A level segment yields a.
    float t = b.y != a.y ? (nivel - a.y) / (b.y - a.y) : 0.f;
    return a + (b - a) * t;
}

/* The part of the picture above the level corte × 0.1 − halfH, in the
   picture's own rotated frame; returns the number of points. */
static int VIDEO_poligonoCortado(float ox, float oy, float halfW, float halfH, int32_t rotacao, float corte,
                                 sf::Vector2f *saida)
{
    // rotacao is in tenths of a degree, so 900 gives π/2.
    float theta = (float)rotacao * VIDEO_PIF / 1800.f;
    float s = std::sin(theta), c = std::cos(theta);
    sf::Vector2f p[4] = {VIDEO_girar({ox - halfW, oy - halfH}, s, c), VIDEO_girar({ox - halfW, oy + halfH}, s, c),
                         VIDEO_girar({ox + halfW, oy - halfH}, s, c), VIDEO_girar({ox + halfW, oy + halfH}, s, c)};
    // Sorts the rotated corners by y, top first. The walks below take p[0] and p[3] as opposite
    // corners, with edges p0–p1, p0–p2, p1–p3 and p2–p3.
    for (int i = 0; i < 3; i++)
        for (int j = i + 1; j < 4; j++)
            if (p[j].y < p[i].y)
                std::swap(p[i], p[j]);
    // Example: with halfH 10, corte 50 and oy 0, nivel is −5. Unrotated, the corners lie at y −10
    // and 10, so the second branch keeps a four-point strip from −10 to −5.
    float nivel = corte * 0.1f - halfH;
    int n;
    // A level above the second corner leaves only a triangle at the top corner.
    if (nivel <= p[1].y) {
        saida[0] = p[0], saida[1] = VIDEO_nivel(p[0], p[1], nivel), saida[2] = VIDEO_nivel(p[0], p[2], nivel);
        n = 3;
    } else if (nivel <= p[2].y) {
        saida[0] = p[0], saida[1] = p[1], saida[2] = VIDEO_nivel(p[1], p[3], nivel);
        saida[3] = VIDEO_nivel(p[0], p[2], nivel);
        n = 4;
    } else if (nivel <= p[3].y) {
        saida[0] = p[0], saida[1] = p[1], saida[2] = VIDEO_nivel(p[1], p[3], nivel);
        saida[3] = VIDEO_nivel(p[2], p[3], nivel), saida[4] = p[2];
        n = 5;
    } else {
        saida[0] = p[0], saida[1] = p[1], saida[2] = p[3], saida[3] = p[2];
        n = 4;
    }
    // Turns the points back by −theta, so they leave in the unrotated frame that the caller
    // rotates later.
    for (int k = 0; k < n; k++)
        saida[k] = VIDEO_girar(saida[k], -s, c);
    return n;
}

int VIDEO_animacao_vertices(const _video_impressao *i, const _video_textura *t, int32_t qx, int32_t qy, int32_t x,
                            int32_t y, int32_t rotacao, int32_t escalaX, int32_t escalaY, int32_t alturaPeca,
                            float corte, sf::Color cor, sf::Vertex *v)
{
    // One frame's size in texels, by integer division of the sheet.
    float fw = (float)(t->largura / t->quadrosX), fh = (float)(t->altura / t->quadrosY);

    // A negative scale mirrors the frame: its sign is kept in espelhoX and espelhoY and the half
    // sizes go on positive. Only halfW is truncated to a whole number. A nonzero alturaPeca takes
    // the place of the impression's height.
    float halfW = (float)(int32_t)((float)i->Largura * 5e-5f * (float)escalaX);
    float halfH = alturaPeca ? (float)alturaPeca * 5e-5f * (float)escalaY : (float)i->Altura * 5e-5f * (float)escalaY;
    bool espelhoX = halfW < 0, espelhoY = halfH < 0;
    halfW = std::fabs(halfW);
    halfH = std::fabs(halfH);
    float ox = (float)i->X * 1e-4f * (float)escalaX, oy = (float)i->Y * 1e-4f * (float)escalaY;

    sf::Vector2f pontos[5];
    int n;
    // corte 0 draws the whole rectangle. Any other value goes through the cut polygon, which has
    // at most five points; that is why these arrays hold five.
    if (corte == 0.f) {
        pontos[0] = {ox - halfW, oy - halfH}, pontos[1] = {ox - halfW, oy + halfH};
        pontos[2] = {ox + halfW, oy + halfH}, pontos[3] = {ox + halfW, oy - halfH};
        n = 4;
    } else {
        n = VIDEO_poligonoCortado(ox, oy, halfW, halfH, i->Rotacao, corte, pontos);
    }

    // giro adds the impression's rotation to the call's, both in tenths of a degree. The position
    // offset below turns with the call's rotation only.
    float giro = (float)(i->Rotacao + rotacao) * 0.1f * VIDEO_PIF / 180.f;
    // The origin goes to (x, y) × 0.1 moved by the half-diagonal. Unrotated, with halfW = halfH =
    // 10 and ox = oy = 0, r ≈ 14.14 at 45° gives an offset of (10, 10), so the corner at (−10,
    // −10) lands exactly on (x/10, y/10).
    float r = std::sqrt(halfW * halfW + halfH * halfH);
    float ang = std::atan2(halfH, halfW) + (float)rotacao * VIDEO_PIF / 1800.f;
    sf::Vector2f posicao((float)x * 0.1f + r * std::cos(ang), (float)y * 0.1f + r * std::sin(ang));

    // Texture rectangle of frame (qx, qy). A mirrored axis starts at the far edge with a negative
    // extent: fw 64 and qx 2 give fx 128; mirrored, rl is 192 and rw is −64, which the inset below
    // turns into 191.5 and −63.
    float fx = (float)qx * fw, fy = (float)qy * fh;
    float rl = (float)(int32_t)(espelhoX ? fx + fw : fx), rt = (float)(int32_t)(espelhoY ? fy + fh : fy);
    float rw = (float)(int32_t)(espelhoX ? -fw : fw), rh = (float)(int32_t)(espelhoY ? -fh : fh);
    /* A frame drawn larger than its texels would blend its neighbour's edge
       into its border: in a sheet of several frames the rectangle stops
       half a texel inside the frame, at its edge texels' centres. A whole
       picture keeps its full rectangle; the texture's edge is clamped. */
    if (t->quadrosX > 1 && std::fabs(rw) >= 1.f)
        rl += rw > 0 ? 0.5f : -0.5f, rw += rw > 0 ? -1.f : 1.f;
    if (t->quadrosY > 1 && std::fabs(rh) >= 1.f)
        rt += rh > 0 ? 0.5f : -0.5f, rh += rh > 0 ? -1.f : 1.f;

    // Each vertex's texture coordinate is its place inside the polygon's own bounding box, spread
    // over the frame rectangle. A box of zero width maps to the rectangle's start.
    float minX = pontos[0].x, maxX = pontos[0].x, minY = pontos[0].y, maxY = pontos[0].y;
    for (int k = 1; k < n; k++) {
        minX = std::min(minX, pontos[k].x), maxX = std::max(maxX, pontos[k].x);
        minY = std::min(minY, pontos[k].y), maxY = std::max(maxY, pontos[k].y);
    }
    float bw = maxX - minX, bh = maxY - minY;
    float sg = std::sin(giro), cg = std::cos(giro);
    for (int k = 0; k < n; k++) {
        sf::Vector2f p = pontos[k];
        float tx = bw > 0 ? (p.x - minX) / bw : 0.f, ty = bh > 0 ? (p.y - minY) / bh : 0.f;
        v[k].position = posicao + sf::Vector2f(p.x * cg - p.y * sg, p.x * sg + p.y * cg);
        v[k].texCoords = sf::Vector2f(rl + rw * tx, rt + rh * ty);
        v[k].color = cor;
    }
    return n;
}

// Finds the record again from impressao->proprio. A missing animation or texture is reported as an
// error string; nothing to show returns null without drawing.
const char *VIDEO_desenharAnimacao(_video_impressao *impressao, _video_animacao *, int32_t x, int32_t y,
                                   int32_t rotacao, int32_t escalaX, int32_t escalaY, int32_t alturaPeca,
                                   float corte)
{
    _video_impressao *i = VIDEO_impressao(impressao->proprio);
    _video_animacao *a = i && i->tipo == VIDEO_TIPO_ANIMACAO ? (_video_animacao *)i->registro : nullptr;
    _video_textura *t = a ? VIDEO_textura(a->textura) : nullptr;
    if (!t)
        return "Textura n\xE3o encontrada";
    /* An image that did not decode has nothing to show. */
    if (t->largura == 0 || t->altura == 0 || !videoJanela)
        return nullptr;
    sf::Color cor = VIDEO_cor(i);
    /* A fully transparent picture (the intro's faded screens, most of the
       game) would still cost a full-screen fill on a software renderer. */
    if (cor.a == 0)
        return nullptr;
    // Marks the record as drawn with its current texture.
    a->texturaEmDia = 'S';

    // The frame is read through the engine's property getter for this impression rather than from
    // the record's fields.
    int32_t qx = engine_propriedade_pegarValor(VIDEO_MODULO, VIDEO_MODELO_IMPRESSAO, VIDEO_ANIMACAO_QUADROX, i->proprio, nullptr);
    int32_t qy = engine_propriedade_pegarValor(VIDEO_MODULO, VIDEO_MODELO_IMPRESSAO, VIDEO_ANIMACAO_QUADROY, i->proprio, nullptr);
    sf::Vertex v[5];
    const int n = VIDEO_animacao_vertices(i, t, qx, qy, x, y, rotacao, escalaX, escalaY, alturaPeca, corte, cor, v);
    // The vertices are built once and added to the batch of each view that VIDEO_porRegiao yields
    // for this impression.
    VIDEO_porRegiao(i, [&](int vista) { VIDEO_lote_adicionar(t, vista, v, (size_t)n); });
    return nullptr;
}
