"""
telas — the backdrop and the full-screen pictures.

"fundo.png" is drawn one image pixel per internal pixel, fixed to the screen,
so it is exactly the internal screen (640 x 360); it is made of soft shapes
and gradients that stay clean when the window stretches it three times.
The full-screen pictures are drawn at a fixed 640 x 360 internal size
whatever their pixels, so they are made at 1920 x 1080: crisp on a full-HD
window, 16:9 like the screen. The end and game-over pictures leave room for
their word, which the game writes over them in the player's language
(menu/final.cpp holds its colour, size and place).
"""
import math

import cairo
import numpy as np

import heroi
from comum import (TELA, QUADRO_TELA, P, cor, misturar, superficie, preencher, tracar, elipse,
                   retangulo_redondo, texto, salvar_png)

SEMENTE = 9001


def _ceu(ctx, w, h, alto, baixo):
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgba(0, *alto)
    g.add_color_stop_rgba(1, *baixo)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(g)
    ctx.fill()


def _nuvem(ctx, x, y, r, c):
    for dx, dy, k in ((0, 0, 1.0), (-1.1, 0.25, 0.7), (1.1, 0.25, 0.75), (-0.5, -0.45, 0.75), (0.55, -0.35, 0.8)):
        elipse(ctx, x + dx * r, y + dy * r, r * k * 1.1, r * k)
    preencher(ctx, c)


def _serra(ctx, w, h, base, amp, periodo, fase, c):
    ctx.move_to(0, h)
    for x in range(0, w + 5, 4):
        y = base - amp * (0.6 * math.sin(x / periodo + fase) + 0.4 * math.sin(x / (periodo * 0.43) + 2 * fase))
        ctx.line_to(x, y)
    ctx.line_to(w, h)
    ctx.close_path()
    preencher(ctx, c)


def _fundo():
    w, h = TELA
    s, ctx = superficie(w, h)
    _ceu(ctx, w, h, cor('ceu_alto'), cor('ceu_baixo'))
    # A low sun with a soft halo.
    halo = cairo.RadialGradient(470, 230, 10, 470, 230, 150)
    halo.add_color_stop_rgba(0, 1, 0.95, 0.75, 0.8)
    halo.add_color_stop_rgba(1, 1, 0.95, 0.75, 0)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(halo)
    ctx.fill()
    elipse(ctx, 470, 230, 34, 34)
    preencher(ctx, (1, 0.96, 0.8, 1))
    rng = np.random.default_rng(SEMENTE)
    for _ in range(6):
        _nuvem(ctx, rng.random() * w, 40 + rng.random() * 110, 14 + rng.random() * 14, cor('nuvem', 0.75))
    _serra(ctx, w, h, 250, 46, 60, 0.7, misturar(cor('morro_longe'), cor('ceu_baixo'), 0.35))
    _serra(ctx, w, h, 280, 34, 45, 2.1, cor('morro_longe'))
    _serra(ctx, w, h, 318, 22, 38, 4.0, cor('morro_perto'))
    # Far trees on the nearest hills: small rounded crowns.
    for i in range(26):
        x = i * 25 + rng.random() * 10
        y = 318 - 22 * (0.6 * math.sin(x / 38 + 4.0) + 0.4 * math.sin(x / (38 * 0.43) + 8.0)) + 4
        elipse(ctx, x, y - 6, 7, 10)
        preencher(ctx, misturar(cor('morro_perto'), cor('grama_escura'), 0.5))
    return s


def _branco():
    s, ctx = superficie(*TELA)
    ctx.rectangle(0, 0, *TELA)
    preencher(ctx, cor('branco'))
    return s


def _olho(ctx, x, y, r, olhar):
    """A letter O drawn as an eye: the logo looks around."""
    elipse(ctx, x, y, r, r)
    preencher(ctx, cor('branco'), cor('contorno'), r * 0.2)
    elipse(ctx, x + olhar * r * 0.28, y + r * 0.08, r * 0.45, r * 0.5)
    preencher(ctx, cor('contorno'))
    elipse(ctx, x + olhar * r * 0.28 - r * 0.15, y - r * 0.12, r * 0.13, r * 0.13)
    preencher(ctx, cor('branco'))


def _logo():
    w, h = QUADRO_TELA
    s, ctx = superficie(w, h)
    cy = h * 0.47
    # Shadow, then letters: O (an eye), l, v, o (a smaller eye).
    for sombra in (True, False):
        dx = 14 if sombra else 0
        c = cor('contorno', 0.18) if sombra else None
        ctx.save()
        ctx.translate(dx, dx)
        if sombra:
            elipse(ctx, 610, cy, 170, 170)
            preencher(ctx, c)
            elipse(ctx, 1330, cy + 60, 112, 112)
            preencher(ctx, c)
            texto(ctx, 'lv', 985, cy - 10, 420, c)
        else:
            _olho(ctx, 610, cy, 170, 1)
            texto(ctx, 'l', 870, cy - 10, 420, cor('laranja'), contorno=cor('contorno'), largura=22)
            texto(ctx, 'v', 1080, cy + 55, 420, cor('grama'), contorno=cor('contorno'), largura=22)
            _olho(ctx, 1330, cy + 60, 112, -1)
        ctx.restore()
    # A strip of grass under the name, like the ground of the level.
    retangulo_redondo(ctx, 430, cy + 210, 1080, 44, 22)
    preencher(ctx, cor('grama'), cor('contorno'), 10)
    for i in range(18):
        x = 460 + i * 58
        ctx.move_to(x - 12, cy + 214)
        ctx.line_to(x, cy + 188)
        ctx.line_to(x + 12, cy + 214)
        ctx.close_path()
        preencher(ctx, cor('grama_clara'), cor('contorno'), 6)
    retangulo_redondo(ctx, 430, cy + 210, 1080, 44, 22)
    tracar(ctx, cor('contorno'), 10)
    return s


def _confete(ctx, rng, w, h, n, tamanho):
    cores = ['vermelho', 'ouro', 'grama', 'azul', 'roxo', 'laranja', 'bico']
    for _ in range(n):
        x, y = rng.random() * w, rng.random() * h
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(rng.random() * math.pi)
        c = cor(cores[rng.integers(0, len(cores))])
        if rng.random() < 0.5:
            ctx.rectangle(-tamanho, -tamanho * 0.4, tamanho * 2, tamanho * 0.8)
        else:
            elipse(ctx, 0, 0, tamanho * 0.6, tamanho * 0.6)
        preencher(ctx, c)
        ctx.restore()


def _bandeirolas(ctx, w, y, n):
    cores = ['vermelho', 'ouro', 'grama', 'azul', 'roxo']
    ctx.move_to(0, y)
    ctx.curve_to(w * 0.3, y + 90, w * 0.7, y + 90, w, y)
    tracar(ctx, cor('contorno'), 6)
    for i in range(n):
        t = (i + 0.5) / n
        # Point on the cubic above (x linear enough; y from the curve).
        x = w * t
        yy = y + 3 * t * (1 - t) * 90
        ctx.move_to(x - 34, yy)
        ctx.line_to(x + 34, yy)
        ctx.line_to(x, yy + 78)
        ctx.close_path()
        preencher(ctx, cor(cores[i % len(cores)]), cor('contorno'), 5)


def _heroi_grande(ctx, x, y, escala, pose, linha):
    ctx.save()
    ctx.translate(x - heroi.CX * escala, y - heroi.PES * escala)
    ctx.scale(escala, escala)
    heroi._desenhar_figura(ctx, pose, heroi.ROUPAS[linha])
    ctx.restore()


def _fim():
    w, h = QUADRO_TELA
    s, ctx = superficie(w, h)
    _ceu(ctx, w, h, cor('ceu_alto'), cor('ceu_baixo'))
    rng = np.random.default_rng(SEMENTE + 1)
    # Sunburst.
    ctx.save()
    ctx.translate(w / 2, h * 0.42)
    for k in range(24):
        a = k * 2 * math.pi / 24
        ctx.move_to(0, 0)
        ctx.arc(0, 0, 1500, a, a + math.pi / 24)
        ctx.close_path()
        preencher(ctx, cor('branco', 0.18))
    ctx.restore()
    _serra(ctx, w, h, 900, 50, 150, 1.0, cor('morro_perto'))
    ctx.rectangle(0, 960, w, 120)
    preencher(ctx, cor('grama'))
    ctx.move_to(0, 960)
    ctx.line_to(w, 960)
    tracar(ctx, cor('grama_escura'), 10)
    _bandeirolas(ctx, w, 40, 16)
    # The hero at its richest, jumping for joy, with a coin on each side.
    salto = heroi._pose_ar(0.5)
    salto.frente, salto.braco_a, salto.braco_b, salto.cotovelo = 1.0, 2.35, -2.35, 0.0
    _heroi_grande(ctx, w / 2, 960, 1.75, salto, 2)
    for x in (560, 1360):
        ctx.save()
        ctx.translate(x, 820)
        for r, c in ((64, cor('ouro_escuro')), (58, cor('ouro'))):
            elipse(ctx, 0, 8 if r == 64 else 0, r, r)
            preencher(ctx, c, cor('contorno'), 8)
        texto(ctx, '\u2605', 0, 0, 70, cor('ouro_claro'), contorno=cor('ouro_escuro'), largura=4)
        ctx.restore()
    _confete(ctx, rng, w, h, 170, 13)
    return s


def _game_over():
    w, h = QUADRO_TELA
    s, ctx = superficie(w, h)
    _ceu(ctx, w, h, misturar(cor('muro_escuro'), cor('contorno'), 0.5), cor('muro'))
    # Rain of canes in the dark and the duck that ended it all.
    rng = np.random.default_rng(SEMENTE + 2)
    for _ in range(14):
        x, y = rng.random() * w, rng.random() * h * 0.7
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(0.8 + rng.random() * 0.3)
        ctx.move_to(-50, 0)
        ctx.line_to(30, 0)
        ctx.arc_negative(30, -16, 16, math.pi / 2, -math.pi * 0.9)
        tracar(ctx, cor('muro_claro'), 8)
        ctx.restore()
    ctx.rectangle(0, 930, w, 150)
    preencher(ctx, cor('muro_escuro'))
    # The hero sitting dazed, stars over its head.
    tonto = heroi.Pose(perna_a=1.4, perna_b=1.2, joelho_a=0.4, joelho_b=0.3, braco_a=0.4, braco_b=0.6,
                       frente=0.8, no_ar=True, altura_ar=-40)
    _heroi_grande(ctx, w / 2 - 200, 1030, 2.1, tonto, 0)
    for k in range(3):
        a = k * 2 * math.pi / 3
        texto(ctx, '\u2605', w / 2 - 200 + 110 * math.cos(a), 600 + 26 * math.sin(a), 64, cor('ouro'),
              contorno=cor('contorno'), largura=3)
    ctx.save()
    ctx.translate(w / 2 + 160, 1030 - 2.1 * 136)
    ctx.scale(2.1, 2.1)
    import objetos
    ctx.set_source_surface(objetos._pato(), 0, 0)
    ctx.paint()
    ctx.restore()
    return s


def gerar(pasta):
    feitos = {}
    s = _fundo()
    salvar_png(s, f'{pasta}/fundo.png', paleta=False)
    feitos['fundo.png'] = s
    for nome, f in (('branco.png', _branco), ('logo.png', _logo), ('fim.png', _fim), ('game over.png', _game_over)):
        s = f()
        salvar_png(s, f'{pasta}/{nome}')
        feitos[nome] = s
    return feitos
