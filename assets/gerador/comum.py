"""
comum — what every family of pictures shares: the palette, the sizes the game
implies, cairo helpers and the PNG writer.

The writer is ours (zlib + numpy) so that the output depends only on the
pixels: cairo's own PNG export is fine too, but a palette PNG of a flat
picture is three to five times smaller, and every megabyte in assets/ costs
seconds at each build when the pack is written.
"""
import math
import struct
import zlib

import cairo
import numpy as np

# ---- sizes -----------------------------------------------------------------
TILE = 700                      # the level steps its tiles by 700 image pixels
TELA = (640, 360)               # the internal screen; "fundo.png" is drawn 1:1 on it
QUADRO_TELA = (1920, 1080)      # full-screen pictures: drawn at 640x360, crisp when stretched
# The hero's frame. The physics reads it from the sheet (collision box = middle
# third of the width, feet at 7/8 of the height) and the level was checked with
# 150x300: change it here and run scripts/assets to regenerate.
QUADRO_HEROI = (150, 300)
COLUNAS_HEROI, LINHAS_HEROI = 31, 9
PONTE = (700, 200)              # one half: its collision rectangle is the whole picture
PATO = (140, 140)               # the duck's detection box is its picture's lower half
DINHEIRO = (260, 260)
BENGALA = (520, 150)

# ---- palette -----------------------------------------------------------------
def hexcor(h, a=1.0):
    h = h.lstrip('#')
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, a)

P = {
    'contorno': hexcor('2b1d2e'),
    'grama': hexcor('5fbf3f'), 'grama_clara': hexcor('9be15a'), 'grama_escura': hexcor('3a8a35'),
    'terra': hexcor('a0643a'), 'terra_clara': hexcor('c08050'), 'terra_escura': hexcor('7a4526'),
    'pedra': hexcor('8e8a9a'), 'pedra_clara': hexcor('b8b4c2'), 'pedra_escura': hexcor('5e5a6e'),
    'muro': hexcor('4a3d5c'), 'muro_claro': hexcor('5a4c6e'), 'muro_escuro': hexcor('32283f'),
    'ceu_alto': hexcor('6fb6ea'), 'ceu_baixo': hexcor('ffe3b0'),
    'morro_longe': hexcor('9cc3d8'), 'morro_perto': hexcor('7fb08f'),
    'nuvem': hexcor('ffffff'),
    'madeira': hexcor('c58a4a'), 'madeira_clara': hexcor('e0aa66'), 'madeira_escura': hexcor('8a5a2e'),
    'ferro': hexcor('6c7384'), 'ferro_claro': hexcor('a2a9b8'), 'ferro_escuro': hexcor('3e4352'),
    'ouro': hexcor('f7c531'), 'ouro_claro': hexcor('fff08a'), 'ouro_escuro': hexcor('c98a12'),
    'pele': hexcor('f2c6a0'), 'pele_escura': hexcor('d89c78'),
    'laranja': hexcor('f2823a'), 'laranja_escuro': hexcor('c25a22'),
    'azul': hexcor('3a6fd8'), 'azul_escuro': hexcor('26489a'),
    'vermelho': hexcor('e0463c'), 'vermelho_escuro': hexcor('a02a28'),
    'roxo': hexcor('7a4ab8'), 'roxo_escuro': hexcor('4e2c80'),
    'branco': hexcor('ffffff'), 'creme': hexcor('fff6e0'),
    'pato': hexcor('ffd23a'), 'pato_escuro': hexcor('e0a020'), 'bico': hexcor('ff8a2a'),
}

def cor(nome, a=None):
    c = P[nome]
    return c if a is None else (c[0], c[1], c[2], a)

def misturar(c1, c2, t):
    return tuple(c1[i] * (1 - t) + c2[i] * t for i in range(4))

# ---- cairo helpers -----------------------------------------------------------
def superficie(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    return s, cairo.Context(s)

def preencher(ctx, c, contorno=None, largura=0.0):
    ctx.set_source_rgba(*c)
    if contorno is None:
        ctx.fill()
        return
    ctx.fill_preserve()
    ctx.set_source_rgba(*contorno)
    ctx.set_line_width(largura)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()

def tracar(ctx, c, largura):
    ctx.set_source_rgba(*c)
    ctx.set_line_width(largura)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()

def elipse(ctx, x, y, rx, ry):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()

def retangulo_redondo(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()

def texto(ctx, s, x, y, tamanho, c, negrito=True, contorno=None, largura=0.0, centro=True):
    """Text in DejaVu Sans (Debian's fonts-dejavu-core), centred on (x, y) by default."""
    ctx.select_font_face('DejaVu Sans', cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if negrito else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(tamanho)
    ext = ctx.text_extents(s)
    if centro:
        x -= ext.x_bearing + ext.width / 2
        y -= ext.y_bearing + ext.height / 2
    ctx.move_to(x, y)
    ctx.text_path(s)
    preencher(ctx, c, contorno, largura)

# ---- pixels and PNG ------------------------------------------------------------
def rgba(s):
    """Straight (not premultiplied) RGBA uint8 array of a cairo ARGB32 surface."""
    s.flush()
    w, h = s.get_width(), s.get_height()
    a = np.ndarray((h, s.get_stride() // 4, 4), np.uint8, s.get_data())[:, :w, :]
    b, g, r, al = (a[..., k].astype(np.uint32) for k in range(4))
    div = np.maximum(al, 1)
    out = np.empty((h, w, 4), np.uint8)
    for k, c in enumerate((r, g, b)):
        out[..., k] = np.where(al > 0, np.minimum((c * 255 + div // 2) // div, 255), 0)
    out[..., 3] = al
    return out

def _bloco(tipo, dados):
    return struct.pack('>I', len(dados)) + tipo + dados + struct.pack('>I', zlib.crc32(tipo + dados) & 0xffffffff)

def _png(w, h, tipo_cor, linhas, extra=b''):
    cab = struct.pack('>IIBBBBB', w, h, 8, tipo_cor, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + _bloco(b'IHDR', cab) + extra +
            _bloco(b'IDAT', zlib.compress(linhas, 9)) + _bloco(b'IEND', b''))

def _filtrar_sub(px, bpp):
    """Every row with PNG filter 1 (difference to the pixel on the left)."""
    h = px.shape[0]
    flat = px.reshape(h, -1)
    d = flat.copy()
    d[:, bpp:] = flat[:, bpp:] - flat[:, :-bpp]
    return np.concatenate([np.ones((h, 1), np.uint8), d], axis=1).tobytes()

def _paleta(px, cores):
    """Up to `cores` colours: the most frequent ones; every other colour goes to
    the nearest of them (alpha-weighted, so faint edge pixels stay faint)."""
    h, w, _ = px.shape
    chave = px.reshape(-1, 4).copy().view(np.uint32).ravel()
    unicas, inversa, contagem = np.unique(chave, return_inverse=True, return_counts=True)
    uc = unicas.view(np.uint8).reshape(-1, 4).astype(np.float32)
    if len(unicas) > cores:
        ordem = np.argsort(-contagem, kind='stable')[:cores]
        pal = uc[ordem]
        def pond(c):
            # Colour counts less where the pixel is faint, but never nothing:
            # transparent pixels keep the colour their neighbours gave them.
            return np.concatenate([c[:, :3] * (0.3 + 0.7 * c[:, 3:4] / 255.0), c[:, 3:4]], axis=1)
        if not (pal[:, 3] == 0).any() and (uc[:, 3] == 0).any():
            pal[-1] = [0, 0, 0, 0]
        pp = pond(pal)
        # A transparent pixel stays fully transparent: a faint alpha there
        # would show a neighbouring frame's colour through the filtering.
        transparente = pal[:, 3] == 0
        mapa = np.empty(len(unicas), np.int64)
        for i in range(0, len(unicas), 4096):
            q = pond(uc[i:i + 4096])
            d = ((q[:, None, :] - pp[None, :, :]) ** 2).sum(axis=2)
            zero = uc[i:i + 4096, 3] == 0
            d[zero[:, None] & ~transparente[None, :]] = np.inf
            d[~zero[:, None] & transparente[None, :]] = np.inf
            mapa[i:i + 4096] = np.argmin(d, axis=1)
        indices = mapa[inversa]
        pal = pal.astype(np.uint8)
    else:
        indices = inversa
        pal = uc.astype(np.uint8)
    return pal, indices.reshape(h, w).astype(np.uint8)

def _sangrar_cor(px, passos=6):
    """Gives fully transparent pixels the colour of their nearest drawn
    neighbour (alpha stays 0). Smooth filtering and mipmaps average colour
    with alpha: with black there, every edge would grow a dark fringe."""
    a = px[..., 3]
    conhecido = a > 0
    if conhecido.all() or not conhecido.any():
        return px
    rgb = px[..., :3].copy()
    for _ in range(passos):
        novos = np.zeros_like(conhecido)
        for d, eixo in ((1, 0), (-1, 0), (1, 1), (-1, 1)):
            vizinho = np.roll(conhecido, d, axis=eixo)
            encher = ~conhecido & ~novos & vizinho
            rgb[encher] = np.roll(rgb, d, axis=eixo)[encher]
            novos |= encher
        conhecido = conhecido | novos
    out = px.copy()
    out[..., :3] = rgb
    return out


def salvar_png(s, caminho, paleta=True, cores=256):
    """Writes the surface as PNG: a palette PNG (flat art), or true colour RGBA
    when paleta is False (gradients that must not band)."""
    px = _sangrar_cor(rgba(s))
    h, w, _ = px.shape
    if paleta:
        pal, idx = _paleta(px, cores)
        extra = _bloco(b'PLTE', pal[:, :3].tobytes())
        if (pal[:, 3] < 255).any():
            extra += _bloco(b'tRNS', pal[:, 3].tobytes())
        linhas = np.concatenate([np.zeros((h, 1), np.uint8), idx], axis=1).tobytes()
        dados = _png(w, h, 3, linhas, extra)
    elif (px[..., 3] == 255).all():
        dados = _png(w, h, 2, _filtrar_sub(np.ascontiguousarray(px[..., :3]), 3))
    else:
        dados = _png(w, h, 6, _filtrar_sub(px, 4))
    with open(caminho, 'wb') as f:
        f.write(dados)
    return px

def ruido_periodico(rng, w, h, celulas):
    """Smooth value noise that wraps on both axes (for seamless tiles)."""
    g = rng.random((celulas, celulas))
    ys = np.arange(h) * celulas / h
    xs = np.arange(w) * celulas / w
    y0 = np.floor(ys).astype(int); x0 = np.floor(xs).astype(int)
    ty = ys - y0; tx = xs - x0
    ty = ty * ty * (3 - 2 * ty); tx = tx * tx * (3 - 2 * tx)
    y1 = (y0 + 1) % celulas; x1 = (x0 + 1) % celulas
    a = g[y0][:, x0]; b = g[y0][:, x1]; c = g[y1][:, x0]; d = g[y1][:, x1]
    top = a + (b - a) * tx[None, :]
    bot = c + (d - c) * tx[None, :]
    return top + (bot - top) * ty[:, None]
