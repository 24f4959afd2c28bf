/*
 * fantasma — a ghost: one frame of a sheet drawn see-through in the world,
 * just under a layer, outside the module's tables (video.h says why).
 *
 * It is laid out exactly as an animation of that sheet centred on a body
 * (VIDEO_animacao_vertices, the same arithmetic to the pixel) and goes into
 * the draw batch with the sheet's own texture, so beside the picture it
 * copies it costs one more polygon in the same draw call: no texture, no
 * allocation of its own per frame.
 */
#include "video/video_interno.h"

#include <chrono>

static video_fantasma videoFantasmaPedir = nullptr;
static void *videoFantasmaCtx = nullptr;
/* The ghost of the frame being drawn, between asking and drawing. */
static _video_fantasma videoFantasma;
static std::chrono::steady_clock::duration videoFantasmaPedido;
static uint64_t videoFantasmaNs = 0, videoFantasmaQuadros = 0;

void video_mudarFantasma(video_fantasma pedir, void *ctx)
{
    videoFantasmaPedir = pedir;
    videoFantasmaCtx = ctx;
}

void video_fantasmaMedida(uint64_t *ns, uint64_t *quadros)
{
    *ns = videoFantasmaNs;
    *quadros = videoFantasmaQuadros;
}

int32_t video_quadroDaFolha(uint32_t textura, int32_t quadroX, int32_t quadroY)
{
    const _video_textura *t = VIDEO_textura(textura);
    return t ? quadroY * (int32_t)t->quadrosX + quadroX : 0;
}

bool VIDEO_fantasma_pedir(uint32_t *camada)
{
    if (!videoFantasmaPedir || !videoJanela)
        return false;
    const std::chrono::steady_clock::time_point desde = std::chrono::steady_clock::now();
    const bool ha = videoFantasmaPedir(&videoFantasma, videoFantasmaCtx);
    /* The layers under the ghost are drawn between the two steps: each is timed alone. */
    videoFantasmaPedido = ha ? std::chrono::steady_clock::now() - desde : std::chrono::steady_clock::duration();
    *camada = videoFantasma.camada;
    return ha;
}

void VIDEO_fantasma_desenhar(void)
{
    const std::chrono::steady_clock::time_point desde = std::chrono::steady_clock::now();
    const _video_fantasma &f = videoFantasma;
    _video_textura *t = VIDEO_textura(f.textura);
    /* Sizes come from the file's header; a picture without pixels has no GPU texture and the batch skips it. */
    if (t && t->quadrosX && t->quadrosY && t->largura && t->altura) {
        /* A centred animation of the sheet: the layout a fresh one gets, mirrored by a negative width. */
        _video_impressao i = {};
        const int32_t w = (int32_t)(t->largura / t->quadrosX) * 10, h = (int32_t)(t->altura / t->quadrosY) * 10;
        i.Largura = f.lado < 0 ? -w : w;
        i.Altura = h;
        i.X = -(w / 2);
        i.Y = -(h / 2);
        i.Vermelho = f.vermelho, i.Verde = f.verde, i.Azul = f.azul, i.Transparencia = f.transparencia;
        const sf::Color cor = VIDEO_cor(&i);
        const int32_t quadro = f.quadro < 0 ? 0 : f.quadro;
        const int32_t qx = quadro % (int32_t)t->quadrosX, qy = quadro / (int32_t)t->quadrosX;
        if (cor.a > 0 && qy < (int32_t)t->quadrosY) {
            sf::Vertex v[5];
            const int n = VIDEO_animacao_vertices(&i, t, qx, qy, f.x, f.y, 0, f.escala, f.escala, 0, 0.f, cor, v);
            /* A world picture: through every region, as a body's impressions are. */
            const uint32_t regioes = VIDEO_numeroRegioes();
            if (regioes == 0)
                VIDEO_lote_adicionar(t, -1, v, (size_t)n);
            for (uint32_t r = 1; r <= regioes; r++)
                VIDEO_lote_adicionar(t, (int)r, v, (size_t)n);
        }
    }
    videoFantasmaNs += (uint64_t)std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::steady_clock::now() - desde + videoFantasmaPedido)
                           .count();
    videoFantasmaQuadros++;
}
