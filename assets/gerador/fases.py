"""
fases — the look of each later level: its tile palette (the terrain set and
the background wall, drawn by tiles.py in other colours, named
"<set>-<tile>.png") and its backdrop ("fundo2.png", "fundo3.png", drawn 1:1 on
the internal screen as "fundo.png" is).

A palette only recolours: the shapes, the seams and the seeds are the first
set's, so every new set tiles exactly as the first one does. The first set's
own files come from tiles.py alone and do not change.
"""
import contextlib
import math

import cairo
import numpy as np

import comum
import tiles
from comum import TELA, hexcor, misturar, superficie, preencher, tracar, elipse, salvar_png

SEMENTE = 4242

# ---- palettes ------------------------------------------------------------------
# The names of comum.P a tile set draws with, and their colours in each set.
ARENITO = {   # a red sandstone canyon at sunset; dry sand on the tops
    'grama': hexcor('e9b55e'), 'grama_clara': hexcor('f8d892'), 'grama_escura': hexcor('b97a35'),
    'terra': hexcor('c4623a'), 'terra_clara': hexcor('df8456'), 'terra_escura': hexcor('873822'),
    'pedra': hexcor('f0c08a'), 'pedra_clara': hexcor('fde3b8'), 'pedra_escura': hexcor('9a4a2c'),
    'muro': hexcor('7a3f45'), 'muro_claro': hexcor('96565a'), 'muro_escuro': hexcor('512630'),
}
GELO = {      # a frozen tower at night; snow on the tops, blue rock with ice in it
    'grama': hexcor('e8f3ff'), 'grama_clara': hexcor('ffffff'), 'grama_escura': hexcor('9fc0e4'),
    'terra': hexcor('4f6f9c'), 'terra_clara': hexcor('7194c0'), 'terra_escura': hexcor('2e4572'),
    'pedra': hexcor('a9e2f5'), 'pedra_clara': hexcor('e6fbff'), 'pedra_escura': hexcor('5e9cc4'),
    'muro': hexcor('2c3a63'), 'muro_claro': hexcor('3c4e80'), 'muro_escuro': hexcor('1a2344'),
}

# Backdrop colours.
POENTE_ALTO, POENTE_BAIXO = hexcor('4b2f6e'), hexcor('ffac5c')
MESA_LONGE, MESA_MEIO, MESA_PERTO = hexcor('b86a78'), hexcor('954a4c'), hexcor('6a2f34')
SOL_POENTE = hexcor('fff0b0')
NOITE_ALTO, NOITE_BAIXO = hexcor('070b26'), hexcor('23406e')
AURORA = (hexcor('5cf2b0', 0.0), hexcor('5cf2b0', 0.28), hexcor('8a7cf0', 0.2))
LUA = hexcor('f4f1dc')
PICO_LONGE, PICO_PERTO, NEVE = hexcor('3b557f'), hexcor('24365c'), hexcor('dfeeff')
PINHEIRO = hexcor('101a33')


@contextlib.contextmanager
def _paleta(cores):
    """comum.P with `cores` in place while a set is drawn."""
    antes = {k: comum.P[k] for k in cores}
    comum.P.update(cores)
    try:
        yield
    finally:
        comum.P.update(antes)


def _ladrilhos(pasta, conjunto, cores):
    feitos = {}
    with _paleta(cores):
        rng = np.random.default_rng(tiles.SEMENTE)
        terra = tiles._terra(rng)
        for i, (nome, args) in enumerate(tiles.PEDIDOS[:7]):
            s = tiles._tile_chao(terra, np.random.default_rng(tiles.SEMENTE + i), **args)
            salvar_png(s, f'{pasta}/{conjunto}-{nome}')
            feitos[f'{conjunto}-{nome}'] = s
        s = tiles._muro(np.random.default_rng(tiles.SEMENTE + 100))
        salvar_png(s, f'{pasta}/{conjunto}-SFMM.png')
        feitos[f'{conjunto}-SFMM.png'] = s
    return feitos


def _ceu(ctx, w, h, alto, baixo):
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgba(0, *alto)
    g.add_color_stop_rgba(1, *baixo)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(g)
    ctx.fill()


def _mesas(ctx, rng, w, h, base, altura, n, c):
    """A row of flat-topped buttes with sloped flanks, side by side."""
    ctx.move_to(0, h)
    ctx.line_to(0, base)
    x = -rng.random() * 60
    while x < w + 40:
        largura = 50 + rng.random() * 90
        topo = base - altura * (0.45 + rng.random() * 0.55)
        flanco = 10 + rng.random() * 18
        ctx.line_to(x, base)
        ctx.line_to(x + flanco, topo + 6)
        ctx.line_to(x + flanco + 6, topo)
        ctx.line_to(x + largura - flanco - 6, topo)
        ctx.line_to(x + largura - flanco, topo + 6)
        ctx.line_to(x + largura, base)
        x += largura + 10 + rng.random() * (w / n)
    ctx.line_to(w, base)
    ctx.line_to(w, h)
    ctx.close_path()
    preencher(ctx, c)


def _poente():
    """fundo2: a canyon at sunset, three rows of buttes under a low sun."""
    w, h = TELA
    s, ctx = superficie(w, h)
    _ceu(ctx, w, h, POENTE_ALTO, POENTE_BAIXO)
    rng = np.random.default_rng(SEMENTE)
    halo = cairo.RadialGradient(180, 250, 10, 180, 250, 190)
    halo.add_color_stop_rgba(0, *SOL_POENTE[:3], 0.85)
    halo.add_color_stop_rgba(1, *SOL_POENTE[:3], 0)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(halo)
    ctx.fill()
    elipse(ctx, 180, 250, 46, 46)
    preencher(ctx, SOL_POENTE)
    # Long thin clouds lit from below.
    for _ in range(7):
        x, y = rng.random() * w, 30 + rng.random() * 150
        comp = 60 + rng.random() * 120
        elipse(ctx, x, y, comp, 4 + rng.random() * 3)
        preencher(ctx, misturar(POENTE_BAIXO, hexcor('ffffff'), 0.4)[:3] + (0.55,))
    _mesas(ctx, rng, w, h, 268, 70, 5, misturar(MESA_LONGE, POENTE_BAIXO, 0.3))
    _mesas(ctx, rng, w, h, 300, 80, 4, MESA_MEIO)
    _mesas(ctx, rng, w, h, 338, 70, 3, MESA_PERTO)
    # Dust in the low light.
    g = cairo.LinearGradient(0, 250, 0, h)
    g.add_color_stop_rgba(0, *POENTE_BAIXO[:3], 0)
    g.add_color_stop_rgba(1, *POENTE_BAIXO[:3], 0.25)
    ctx.rectangle(0, 250, w, h - 250)
    ctx.set_source(g)
    ctx.fill()
    return s


def _picos(ctx, rng, w, h, base, altura, n, c, neve):
    """A row of sharp peaks, each with a snow cap."""
    x = -40
    while x < w + 40:
        largura = w / n * (0.7 + rng.random() * 0.6)
        topo = base - altura * (0.6 + rng.random() * 0.4)
        meio = x + largura / 2
        ctx.move_to(x, h)
        ctx.line_to(x, base)
        ctx.line_to(meio, topo)
        ctx.line_to(x + largura, base)
        ctx.line_to(x + largura, h)
        ctx.close_path()
        preencher(ctx, c)
        # The cap: the top fifth of the slope, with a ragged lower edge.
        k = 0.28
        ctx.move_to(meio - largura / 2 * k, topo + (base - topo) * k)
        ctx.line_to(meio, topo)
        ctx.line_to(meio + largura / 2 * k, topo + (base - topo) * k)
        for i in range(4, -1, -1):
            t = i / 4
            ctx.line_to(meio + largura / 2 * k * (2 * t - 1), topo + (base - topo) * k * (0.75 + 0.25 * (i % 2)))
        ctx.close_path()
        preencher(ctx, neve)
        x += largura * 0.8


def _noite():
    """fundo3: a winter night, stars, a moon and an aurora over icy peaks."""
    w, h = TELA
    s, ctx = superficie(w, h)
    _ceu(ctx, w, h, NOITE_ALTO, NOITE_BAIXO)
    rng = np.random.default_rng(SEMENTE + 1)
    for _ in range(140):
        x, y, r = rng.random() * w, rng.random() * h * 0.75, 0.5 + rng.random() ** 3 * 1.6
        elipse(ctx, x, y, r, r)
        preencher(ctx, (1, 1, 1, 0.45 + rng.random() * 0.5))
    # The aurora: soft bands that wave across the sky.
    for k in range(3):
        y0, fase = 70 + k * 28, rng.random() * 6
        ctx.move_to(-40, y0)
        for x in range(-40, w + 45, 5):
            ctx.line_to(x, y0 + 18 * math.sin(x / 70 + fase) + 8 * math.sin(x / 23 + 2 * fase))
        g = cairo.LinearGradient(0, y0 - 40, 0, y0 + 40)
        for t, c in zip((0, 0.55, 1), AURORA):
            g.add_color_stop_rgba(t, *c)
        ctx.set_source(g)
        ctx.set_line_width(34 - k * 8)
        ctx.stroke()
    # A crescent moon: a disc, the sky cut out of it.
    ctx.push_group()
    elipse(ctx, 520, 70, 26, 26)
    preencher(ctx, LUA)
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    elipse(ctx, 532, 62, 23, 23)
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_OVER)
    ctx.pop_group_to_source()
    ctx.paint()
    _picos(ctx, rng, w, h, 290, 130, 5, PICO_LONGE, misturar(NEVE, PICO_LONGE, 0.35))
    _picos(ctx, rng, w, h, 330, 90, 7, PICO_PERTO, NEVE)
    # Pines along the bottom edge.
    for i in range(30):
        x = i * 22 + rng.random() * 12
        alto = 22 + rng.random() * 22
        ctx.move_to(x - alto * 0.3, h)
        ctx.line_to(x, h - alto - 8)
        ctx.line_to(x + alto * 0.3, h)
        ctx.close_path()
        preencher(ctx, PINHEIRO)
    return s


def gerar(pasta):
    feitos = {}
    feitos.update(_ladrilhos(pasta, 'arenito', ARENITO))
    feitos.update(_ladrilhos(pasta, 'gelo', GELO))
    for nome, desenho in (('fundo2.png', _poente), ('fundo3.png', _noite)):
        s = desenho()
        salvar_png(s, f'{pasta}/{nome}', paleta=False)
        feitos[nome] = s
    return feitos
