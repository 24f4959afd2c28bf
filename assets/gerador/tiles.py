"""
tiles — the terrain set (700 x 700, seamless in the level's grid) and the
background wall behind it.

Every earth surface is one periodic texture (period = the tile), so any tile
placed next to or under another continues it; the grass, the rounded ends and
the undersides are drawn over that texture. Edge waves use whole periods per
tile for the same reason.
"""
import math

import cairo
import numpy as np

from comum import (TILE, P, cor, misturar, superficie, preencher, tracar, elipse,
                   salvar_png, ruido_periodico)

SEMENTE = 1207
# The ground's collision top is the tile's top edge: the grass surface sits just
# under it so feet sink a little into the tufts instead of floating over them.
GRAMA_TOPO = 14
GRAMA_FUNDO = 118      # lower edge of the grass band (mean)
BASE_INFERIOR = 400    # lower-edge tiles: their ground is the top 400 of 700
CANTO = 90             # radius of the rounded ends


def _terra(rng):
    """The earth texture as a cairo surface, periodic on both axes."""
    s, ctx = superficie(TILE, TILE)
    n = ruido_periodico(rng, TILE, TILE, 5) * 0.6 + ruido_periodico(rng, TILE, TILE, 11) * 0.4
    base = np.array(P['terra'][:3]); clara = np.array(P['terra_clara'][:3]); escura = np.array(P['terra_escura'][:3])
    # Three flat shades (posterised noise) keep the flat look and a small palette.
    nivel = np.digitize(n, [0.38, 0.62])
    cores = np.stack([escura * 0.35 + base * 0.65, base, base * 0.7 + clara * 0.3])
    px = (cores[nivel] * 255).astype(np.uint8)
    dados = np.ndarray((TILE, s.get_stride() // 4, 4), np.uint8, s.get_data())
    dados[:, :TILE, 0] = px[..., 2]; dados[:, :TILE, 1] = px[..., 1]; dados[:, :TILE, 2] = px[..., 0]
    dados[:, :TILE, 3] = 255
    s.mark_dirty()
    # Wavy strata, whole periods across the tile.
    for k in range(3):
        y0 = 120 + k * 230 + rng.integers(-20, 20)
        fase = rng.random() * 2 * math.pi
        for dy in (-TILE, 0, TILE):
            ctx.move_to(0, y0 + dy)
            for x in range(0, TILE + 1, 10):
                ctx.line_to(x, y0 + dy + 14 * math.sin(2 * math.pi * x / TILE * 2 + fase)
                            + 6 * math.sin(2 * math.pi * x / TILE * 5 + fase * 2))
            tracar(ctx, cor('terra_escura', 0.55), 9)
    # Pebbles and specks, drawn again across each edge so they wrap.
    pedras = []
    for _ in range(16):
        pedras.append((rng.random() * TILE, rng.random() * TILE, 14 + rng.random() * 22,
                       0.6 + rng.random() * 0.4, rng.random() * math.pi))
    for _ in range(60):
        pedras.append((rng.random() * TILE, rng.random() * TILE, 3 + rng.random() * 4, 1.0, 0.0))
    for x, y, r, ach, giro in pedras:
        for dx in (-TILE, 0, TILE):
            for dy in (-TILE, 0, TILE):
                ctx.save()
                ctx.translate(x + dx, y + dy)
                ctx.rotate(giro)
                if r > 10:
                    elipse(ctx, 0, 0, r, r * ach)
                    preencher(ctx, cor('pedra'), cor('contorno', 0.85), 5)
                    elipse(ctx, -r * 0.25, -r * ach * 0.3, r * 0.45, r * ach * 0.3)
                    preencher(ctx, cor('pedra_clara'))
                else:
                    elipse(ctx, 0, 0, r, r)
                    preencher(ctx, cor('terra_escura'))
                ctx.restore()
    return s


def _borda_grama(x):
    """Lower edge of the grass band: whole periods per tile, so ends meet."""
    return GRAMA_FUNDO + 14 * math.sin(2 * math.pi * x / TILE * 3) + 8 * math.sin(2 * math.pi * x / TILE * 7 + 1)


def _borda_inferior(x, base=BASE_INFERIOR):
    return base - 22 + 14 * math.sin(2 * math.pi * x / TILE * 4) + 9 * math.sin(2 * math.pi * x / TILE * 9 + 2)


def _contorno_chao(ctx, esquerda, direita, inferior, topo=0):
    """Path of a ground piece: flat top at `topo`, optional rounded ends, and an
    underside (wavy, at BASE_INFERIOR) or none (full tile, open at the bottom)."""
    x0, x1 = 0, TILE
    # Only a grass surface has rounded top corners: an underside piece hangs
    # from the earth above it.
    redondo = topo > 0
    ctx.new_path()
    if esquerda and redondo:
        ctx.move_to(x0, topo + CANTO)
        ctx.arc(x0 + CANTO, topo + CANTO, CANTO, math.pi, 1.5 * math.pi)
    else:
        ctx.move_to(x0, topo)
    if direita and redondo:
        ctx.line_to(x1 - CANTO, topo)
        ctx.arc(x1 - CANTO, topo + CANTO, CANTO, 1.5 * math.pi, 2 * math.pi)
    else:
        ctx.line_to(x1, topo)
    if inferior:
        yb = _borda_inferior(x1)
        if direita:
            ctx.line_to(x1, yb - CANTO)
            ctx.curve_to(x1, yb - 20, x1 - 30, yb, x1 - CANTO, yb)
        else:
            ctx.line_to(x1, yb)
        for x in range(x1 - (CANTO if direita else 0), x0 + (CANTO if esquerda else 0) - 1, -10):
            ctx.line_to(x, _borda_inferior(x))
        yb = _borda_inferior(x0)
        if esquerda:
            ctx.curve_to(x0 + 30, yb, x0, yb - 20, x0, yb - CANTO)
        else:
            ctx.line_to(x0, yb)
    else:
        ctx.line_to(x1, TILE)
        ctx.line_to(x0, TILE)
    ctx.close_path()


def _borda_aberta(ctx, esquerda, direita, inferior, topo):
    """The open edges of a ground piece as strokes: a rounded end runs down the
    tile's side, an underside along the wavy bottom."""
    ctx.new_path()
    baixo_esq = _borda_inferior(0) if inferior else TILE + 20
    baixo_dir = _borda_inferior(TILE) if inferior else TILE + 20
    redondo = topo > 0
    if esquerda:
        if redondo:
            ctx.move_to(CANTO, topo)
            ctx.arc_negative(CANTO, topo + CANTO, CANTO, 1.5 * math.pi, math.pi)
        else:
            ctx.move_to(0, -20)
        ctx.line_to(0, baixo_esq - (CANTO if inferior else 0))
    if direita:
        if redondo:
            ctx.move_to(TILE - CANTO, topo)
            ctx.arc(TILE - CANTO, topo + CANTO, CANTO, 1.5 * math.pi, 2 * math.pi)
        else:
            ctx.move_to(TILE, -20)
        ctx.line_to(TILE, baixo_dir - (CANTO if inferior else 0))
    if inferior:
        if esquerda:
            ctx.move_to(0, baixo_esq - CANTO)
            ctx.curve_to(0, baixo_esq - 20, 30, baixo_esq, CANTO, baixo_esq)
        else:
            ctx.move_to(-20, _borda_inferior(0))
        for x in range(CANTO if esquerda else 0, TILE - (CANTO if direita else 0) + 1, 10):
            ctx.line_to(x, _borda_inferior(x))
        if direita:
            ctx.curve_to(TILE - 30, baixo_dir, TILE, baixo_dir - 20, TILE, baixo_dir - CANTO)
        else:
            ctx.line_to(TILE + 20, _borda_inferior(TILE))


def _grama(ctx, rng, esquerda, direita):
    """Grass band with tufts on its top edge; draped round the rounded ends."""
    ctx.save()
    ctx.new_path()
    ctx.move_to(0, _borda_grama(0))
    for x in range(0, TILE + 1, 10):
        ctx.line_to(x, _borda_grama(x))
    ctx.line_to(TILE, GRAMA_TOPO)
    ctx.line_to(0, GRAMA_TOPO)
    ctx.close_path()
    preencher(ctx, cor('grama'))
    # Darker fringe along the lower edge, then a highlight along the surface.
    ctx.move_to(0, _borda_grama(0))
    for x in range(0, TILE + 1, 10):
        ctx.line_to(x, _borda_grama(x))
    tracar(ctx, cor('grama_escura'), 14)
    ctx.rectangle(0, GRAMA_TOPO + 6, TILE, 12)
    preencher(ctx, cor('grama_clara'))
    # Tufts: fixed spacing so neighbours continue the rhythm.
    for i in range(14):
        x = i * TILE / 14 + 12
        h = 8 + (i * 7) % 7
        ctx.move_to(x - 14, GRAMA_TOPO + 4)
        ctx.line_to(x - 4, GRAMA_TOPO - h)
        ctx.line_to(x + 2, GRAMA_TOPO + 2)
        ctx.line_to(x + 10, GRAMA_TOPO - h * 0.7)
        ctx.line_to(x + 16, GRAMA_TOPO + 4)
        ctx.close_path()
        preencher(ctx, cor('grama_clara'))
    ctx.restore()
    # Drapes at the ends: grass hanging down the side of a rounded end.
    for lado, x in ((esquerda, 0), (direita, TILE)):
        if not lado:
            continue
        ctx.new_path()
        sx = 1 if x == 0 else -1
        ctx.move_to(x, GRAMA_TOPO + CANTO * 0.6)
        ctx.curve_to(x + sx * 5, GRAMA_TOPO + 170, x + sx * 40, GRAMA_TOPO + 230, x + sx * 70, GRAMA_TOPO + 190)
        ctx.curve_to(x + sx * 95, GRAMA_TOPO + 160, x + sx * 120, GRAMA_TOPO + 120, x + sx * 150, _borda_grama(x + sx * 150))
        ctx.line_to(x + sx * 150, GRAMA_TOPO)
        ctx.close_path()
        preencher(ctx, cor('grama'))
        ctx.move_to(x + sx * 4, GRAMA_TOPO + 150)
        ctx.curve_to(x + sx * 20, GRAMA_TOPO + 210, x + sx * 50, GRAMA_TOPO + 215, x + sx * 70, GRAMA_TOPO + 190)
        tracar(ctx, cor('grama_escura'), 12)


def _raizes(ctx, rng, esquerda, direita):
    """Roots and drips under a lower-edge tile's underside."""
    x_ini = CANTO + 20 if esquerda else 30
    x_fim = TILE - (CANTO + 20 if direita else 30)
    for i in range(6):
        x = x_ini + (x_fim - x_ini) * (i + 0.5) / 6 + rng.integers(-20, 20)
        y = _borda_inferior(x) - 4
        comp = 30 + rng.random() * 60
        ctx.move_to(x, y)
        ctx.curve_to(x + 8, y + comp * 0.4, x - 10, y + comp * 0.7, x + 4, y + comp)
        tracar(ctx, cor('terra_escura'), 7)


def _tile_chao(terra, rng, esquerda=False, direita=False, inferior=False, grama=True, topo_grama=GRAMA_TOPO):
    s, ctx = superficie(TILE, TILE)
    topo = topo_grama if grama else 0
    _contorno_chao(ctx, esquerda, direita, inferior, topo)
    ctx.save()
    ctx.clip_preserve()
    ctx.set_source_surface(terra, 0, 0)
    ctx.fill()
    if inferior:
        # Shade toward the underside so the overhang reads as one.
        g = cairo.LinearGradient(0, BASE_INFERIOR - 120, 0, BASE_INFERIOR)
        g.add_color_stop_rgba(0, 0, 0, 0, 0)
        g.add_color_stop_rgba(1, *P['terra_escura'][:3], 0.75)
        ctx.rectangle(0, 0, TILE, TILE)
        ctx.set_source(g)
        ctx.fill()
    ctx.restore()
    # Outline where the ground meets open space: ends and underside only;
    # the sides a neighbour continues stay clean.
    if esquerda or direita or inferior:
        ctx.save()
        _contorno_chao(ctx, esquerda, direita, inferior, topo)
        ctx.clip()
        _borda_aberta(ctx, esquerda, direita, inferior, topo)
        tracar(ctx, cor('contorno'), 16)
        ctx.restore()
    if inferior:
        _raizes(ctx, rng, esquerda, direita)
    if grama:
        ctx.save()
        _contorno_chao(ctx, esquerda, direita, False, 0)
        ctx.clip()
        _grama(ctx, rng, esquerda, direita)
        ctx.restore()
    return s


def _muro(rng):
    """The background wall: dark, irregular stone courses, periodic on both axes."""
    s, ctx = superficie(TILE, TILE)
    ctx.rectangle(0, 0, TILE, TILE)
    preencher(ctx, cor('muro_escuro'))
    fileiras = 7
    h = TILE / fileiras
    for f in range(fileiras):
        n = 4 + (f % 2)
        desloc = rng.random() * TILE
        larguras = rng.random(n) + 0.6
        larguras = larguras / larguras.sum() * TILE
        x = desloc
        for w in larguras:
            tom = misturar(cor('muro'), cor('muro_claro'), rng.random() * 0.8)
            for dx in (-TILE, 0, TILE):
                retangulo(ctx, x + dx + 5, f * h + 5, w - 10, h - 10, 18)
                preencher(ctx, tom)
                # A lit top edge so the stones read as relief from afar.
                ctx.move_to(x + dx + 20, f * h + 12)
                ctx.line_to(x + dx + w - 20, f * h + 12)
                tracar(ctx, cor('muro_claro', 0.9), 6)
            x += w
    # Moss patches and cracks.
    for _ in range(10):
        mx, my, r = rng.random() * TILE, rng.random() * TILE, 10 + rng.random() * 18
        for dx in (-TILE, 0, TILE):
            for dy in (-TILE, 0, TILE):
                elipse(ctx, mx + dx, my + dy, r * 1.6, r)
                preencher(ctx, misturar(cor('muro'), cor('grama_escura'), 0.45))
    return s


def retangulo(ctx, x, y, w, h, r):
    from comum import retangulo_redondo
    retangulo_redondo(ctx, x, y, w, h, r)


PEDIDOS = [
    ('SMM.png', dict(grama=False)),
    ('STM.png', dict()),
    ('STL.png', dict(esquerda=True)),
    ('STR.png', dict(direita=True)),
    ('SHBM.png', dict(grama=False, inferior=True)),
    ('SHBL.png', dict(grama=False, inferior=True, esquerda=True)),
    ('SHBR.png', dict(grama=False, inferior=True, direita=True)),
    # Opened by the level but not in its grid: a floating grass ledge and
    # the left end of a lower-edge run with grass on top.
    ('GTM.png', dict(inferior=True)),
    ('SBHL.png', dict(inferior=True, esquerda=True)),
]


def gerar(pasta):
    rng = np.random.default_rng(SEMENTE)
    terra = _terra(rng)
    feitos = {}
    for nome, args in PEDIDOS:
        s = _tile_chao(terra, np.random.default_rng(SEMENTE + len(feitos)), **args)
        salvar_png(s, f'{pasta}/{nome}')
        feitos[nome] = s
    s = _muro(np.random.default_rng(SEMENTE + 100))
    salvar_png(s, f'{pasta}/SFMM.png')
    feitos['SFMM.png'] = s
    return feitos
