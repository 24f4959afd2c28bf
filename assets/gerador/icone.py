"""
icone — the game's icon, in the sizes the desktop asks for, into dist/icones/
(installed under share/icons/hicolor). Not part of the pack.

Made from the game's own art: the size-1 hero facing the viewer (the same
drawing as the sheet) in front of the level's sky and grass, with a coin.
Drawn as vectors at each size, not scaled from one bitmap, so the small
icons stay sharp.
"""
import math

import heroi
from comum import cor, superficie, preencher, tracar, elipse, retangulo_redondo, salvar_png

import cairo

TAMANHOS = (48, 64, 128, 256)
REF = 256.0                    # the icon is drawn in a 256 x 256 reference
CANTO = 52                     # corner radius of the rounded square
MOLDURA = 8                    # margin around the square, as the desktop themes leave


def _desenhar(ctx):
    m = MOLDURA
    lado = REF - 2 * m
    retangulo_redondo(ctx, m, m, lado, lado, CANTO)
    ctx.save()
    ctx.clip_preserve()
    g = cairo.LinearGradient(0, m, 0, REF - m)
    g.add_color_stop_rgba(0, *cor('ceu_alto'))
    g.add_color_stop_rgba(1, *cor('ceu_baixo'))
    ctx.set_source(g)
    ctx.fill()
    # The sun and a far hill, as on the level's backdrop.
    elipse(ctx, 200, 62, 26, 26)
    preencher(ctx, cor('ouro_claro', 0.9))
    elipse(ctx, 70, 250, 150, 70)
    preencher(ctx, cor('morro_longe'))
    # Grass along the bottom.
    ctx.rectangle(0, 214, REF, REF)
    preencher(ctx, cor('grama'))
    ctx.move_to(0, 214)
    ctx.line_to(REF, 214)
    tracar(ctx, cor('grama_escura'), 6)
    # The hero from the knees up, facing the viewer, a little left of centre,
    # the top of its hair (y = 65 in the sheet's frame) just under the edge.
    ctx.save()
    escala = 1.3
    ctx.translate(104 - heroi.CX * escala, 30 - 65 * escala)
    ctx.scale(escala, escala)
    heroi._desenhar_figura(ctx, heroi.pose_da_coluna(14, heroi.PASSOS[0]), heroi.ROUPAS[0])
    ctx.restore()
    # A coin at the hero's side.
    for dy, c in ((5, cor('ouro_escuro')), (0, cor('ouro'))):
        elipse(ctx, 198, 168 + dy, 30, 30)
        preencher(ctx, c, cor('contorno'), 5)
    ctx.new_path()
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        r = 15 if k % 2 == 0 else 6.5
        ctx.line_to(198 + r * math.cos(a), 168 + r * math.sin(a))
    ctx.close_path()
    preencher(ctx, cor('ouro_claro'), cor('ouro_escuro'), 3)
    ctx.restore()
    retangulo_redondo(ctx, m, m, lado, lado, CANTO)
    tracar(ctx, cor('contorno'), 6)


def gerar(pasta):
    feitos = {}
    for n in TAMANHOS:
        s, ctx = superficie(n, n)
        ctx.scale(n / REF, n / REF)
        _desenhar(ctx)
        salvar_png(s, f'{pasta}/olvo-{n}.png', paleta=False)
        feitos[f'olvo-{n}.png'] = s
    return feitos
