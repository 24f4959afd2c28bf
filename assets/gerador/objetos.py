"""
objetos — the props: the bridge halves, the cane, the money and the duck.

Sizes follow from how the level uses them (comum.PONTE etc.): a bridge half's
collision rectangle is its whole picture, hinged 100 px in from its outer end
and 100 px down; both halves use the same picture, so it is symmetric.
"""
import math

import numpy as np

from comum import (PONTE, PATO, DINHEIRO, BENGALA, P, cor, misturar, superficie, preencher,
                   tracar, elipse, retangulo_redondo, salvar_png, texto)

SEMENTE = 4411


def _ponte(reforcada):
    w, h = PONTE
    s, ctx = superficie(w, h)
    rng = np.random.default_rng(SEMENTE + reforcada)
    madeira = cor('madeira_escura') if reforcada else cor('madeira')
    clara = cor('madeira') if reforcada else cor('madeira_clara')
    # The deck: vertical boards with a little unevenness along the bottom edge.
    tabuas = 9
    lw = (w - 8) / tabuas
    for i in range(tabuas):
        x = 4 + i * lw
        fundo = h - 10 - (rng.integers(0, 14) if not reforcada else 4)
        retangulo_redondo(ctx, x + 2, 6, lw - 4, fundo - 6, 10)
        tom = misturar(madeira, clara, 0.15 + 0.5 * rng.random())
        preencher(ctx, tom, cor('contorno'), 6)
        # Grain lines.
        for k in range(2):
            gx = x + lw * (0.3 + 0.4 * k) + rng.integers(-6, 6)
            ctx.move_to(gx, 30 + rng.integers(0, 20))
            ctx.curve_to(gx + 6, 70, gx - 6, 110, gx + 2, fundo - 30)
            tracar(ctx, misturar(madeira, cor('contorno'), 0.35), 3.5)
    # The walking surface: a lighter top beam.
    retangulo_redondo(ctx, 2, 4, w - 4, 34, 10)
    preencher(ctx, clara if not reforcada else cor('ferro'), cor('contorno'), 6)
    if reforcada:
        # Iron plates and rivets along both beams.
        retangulo_redondo(ctx, 2, h - 52, w - 4, 38, 8)
        preencher(ctx, cor('ferro'), cor('contorno'), 6)
        for y in (21, h - 33):
            for i in range(14):
                elipse(ctx, 26 + i * (w - 52) / 13, y, 6.5, 6.5)
                preencher(ctx, cor('ferro_claro'), cor('contorno'), 2.5)
        # Diagonal braces.
        for i in range(4):
            x0 = 30 + i * (w - 60) / 4
            ctx.move_to(x0, 44)
            ctx.line_to(x0 + (w - 60) / 4, h - 56)
            tracar(ctx, cor('contorno'), 16)
            ctx.move_to(x0, 44)
            ctx.line_to(x0 + (w - 60) / 4, h - 56)
            tracar(ctx, cor('ferro'), 9)
    else:
        # Rope lashings.
        for i in range(1, 6):
            x = i * w / 6
            ctx.move_to(x - 10, 8)
            ctx.line_to(x + 10, 36)
            ctx.move_to(x + 10, 8)
            ctx.line_to(x - 10, 36)
            tracar(ctx, cor('creme'), 5)
    # Hinges 100 px in from each end, 100 px down: the half turns about one.
    for x in (100, w - 100):
        elipse(ctx, x, 100, 24, 24)
        preencher(ctx, cor('ferro'), cor('contorno'), 5)
        elipse(ctx, x, 100, 9, 9)
        preencher(ctx, cor('ferro_escuro'))
    return s


def _dinheiro():
    w, h = DINHEIRO
    s, ctx = superficie(w, h)
    cx, cy, r = w / 2, h / 2, w / 2 - 14
    # Rim seen slightly from below: a darker ellipse under the face.
    elipse(ctx, cx, cy + 8, r, r)
    preencher(ctx, cor('ouro_escuro'), cor('contorno'), 7)
    elipse(ctx, cx, cy, r, r)
    preencher(ctx, cor('ouro'), cor('contorno'), 7)
    elipse(ctx, cx, cy, r * 0.74, r * 0.74)
    tracar(ctx, cor('ouro_escuro'), 7)
    # A star stamped on the face.
    ctx.new_path()
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r * (0.5 if k % 2 == 0 else 0.22)
        ctx.line_to(cx + rr * math.cos(a), cy + rr * math.sin(a))
    ctx.close_path()
    preencher(ctx, cor('ouro_claro'), cor('ouro_escuro'), 5)
    # Shine.
    ctx.arc(cx, cy, r * 0.86, math.pi * 1.1, math.pi * 1.45)
    tracar(ctx, cor('branco', 0.8), 9)
    return s


def _bengala():
    w, h = BENGALA
    s, ctx = superficie(w, h)
    # A cane flying flat, hook first, with a little tilt.
    ctx.translate(w / 2, h / 2 + 8)
    ctx.rotate(-0.06)
    comp = w - 90
    x0 = -comp / 2 + 10
    for larg, c in ((30, cor('contorno')), (18, cor('madeira_escura'))):
        ctx.move_to(x0, 0)
        ctx.line_to(comp / 2 - 40, 0)
        ctx.arc_negative(comp / 2 - 40, -34, 34, math.pi / 2, -math.pi * 0.05)
        ctx.arc_negative(comp / 2 - 40, -34, 34, -math.pi * 0.05, -math.pi * 0.95)
        tracar(ctx, c, larg)
    ctx.move_to(x0 + 20, -4)
    ctx.line_to(comp / 2 - 60, -4)
    tracar(ctx, cor('madeira_clara'), 5)
    # Rubber tip and a gold collar.
    retangulo_redondo(ctx, x0 - 16, -12, 24, 24, 6)
    preencher(ctx, cor('contorno'))
    retangulo_redondo(ctx, comp / 2 - 110, -13, 22, 26, 5)
    preencher(ctx, cor('ouro'), cor('contorno'), 4)
    return s


def _pato():
    w, h = PATO
    s, ctx = superficie(w, h)
    k = w / 140.0
    ctx.scale(k, h / 140.0)
    # Body in the lower half (where the duck is felt), head above, facing left.
    elipse(ctx, 78, 98, 50, 30)
    preencher(ctx, cor('pato'), cor('contorno'), 5)
    ctx.move_to(118, 92)
    ctx.line_to(134, 76)
    ctx.line_to(126, 100)
    ctx.close_path()
    preencher(ctx, cor('pato'), cor('contorno'), 4)
    # Wing.
    ctx.move_to(60, 92)
    ctx.curve_to(76, 78, 110, 84, 112, 100)
    ctx.curve_to(96, 112, 70, 110, 60, 92)
    ctx.close_path()
    preencher(ctx, cor('pato_escuro'), cor('contorno'), 4)
    # Head and beak.
    elipse(ctx, 46, 52, 27, 26)
    preencher(ctx, cor('pato'), cor('contorno'), 5)
    ctx.move_to(24, 56)
    ctx.curve_to(8, 54, 4, 64, 12, 68)
    ctx.curve_to(18, 70, 26, 66, 30, 64)
    ctx.close_path()
    preencher(ctx, cor('bico'), cor('contorno'), 4)
    # Eye with an angry brow: it ends the game at a touch.
    elipse(ctx, 40, 46, 6, 7)
    preencher(ctx, cor('branco'), cor('contorno'), 2.5)
    elipse(ctx, 38, 47, 3, 4)
    preencher(ctx, cor('contorno'))
    ctx.move_to(30, 34)
    ctx.line_to(50, 40)
    tracar(ctx, cor('contorno'), 4.5)
    # Feet.
    for x in (64, 88):
        ctx.move_to(x, 126)
        ctx.line_to(x - 10, 134)
        ctx.line_to(x + 8, 134)
        ctx.close_path()
        preencher(ctx, cor('bico'), cor('contorno'), 3)
    return s


def gerar(pasta):
    feitos = {'ponte.png': _ponte(False), 'ponte2.png': _ponte(True), 'dinheiro.png': _dinheiro(),
              'bengala.png': _bengala(), 'pato1.png': _pato()}
    for nome, s in feitos.items():
        salvar_png(s, f'{pasta}/{nome}')
    return feitos
