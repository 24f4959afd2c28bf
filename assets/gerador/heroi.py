"""
heroi — "personagem.png", the hero's sheet: 31 columns x 9 rows of equal
frames (comum.QUADRO_HEROI each).

The figure is built from a pose (leg, arm, turn, crouch parameters) in a
150 x 300 reference frame and scaled to the real frame, so a new frame size
is one constant away. Where it stands is fixed by the physics: the collision
box is the middle third of the frame's width and the feet are at 7/8 of its
height. Every frame keeps a transparent border (MARGEM) so that neighbouring
frames never bleed into each other when the sheet is filtered or mipmapped.
"""
import math
from dataclasses import dataclass, replace

from comum import (QUADRO_HEROI, COLUNAS_HEROI, LINHAS_HEROI, P, cor, superficie, preencher,
                   tracar, elipse, retangulo_redondo, salvar_png)

REF_L, REF_A = 150.0, 300.0
PES = REF_A * 0.875            # the feet, where the physics puts the ground
CX = REF_L / 2
MARGEM = 8                     # transparent border inside every frame, in sheet pixels
COXA, CANELA = 27.0, 25.0
BRACO, ANTEBRACO = 20.0, 19.0
SOLA = 9.0                     # from the end of the shin to the bottom of the shoe
QUADRIL = PES - SOLA - COXA - CANELA  # hip height when standing straight

# Three outfits, one per size: the hero gets richer as it grows.
ROUPAS = [
    dict(corpo='laranja', corpo_escuro='laranja_escuro', calca='azul_escuro', sapato='vermelho_escuro',
         chapeu=None, cachecol=None),
    dict(corpo='azul', corpo_escuro='azul_escuro', calca='ferro_escuro', sapato='madeira_escura',
         chapeu='bone', cachecol='vermelho'),
    dict(corpo='roxo', corpo_escuro='roxo_escuro', calca='contorno', sapato='ouro_escuro',
         chapeu='coroa', cachecol='ouro'),
]
# Three speeds per size: slow, walking, running.
PASSOS = [dict(amp=0.32, joelho=0.5, braco=0.35, incl=0.0),
          dict(amp=0.52, joelho=0.8, braco=0.6, incl=0.06),
          dict(amp=0.78, joelho=1.25, braco=1.0, incl=0.16)]


@dataclass
class Pose:
    perna_a: float = 0.0       # thigh angles from vertical (+ = forward), near and far leg
    perna_b: float = 0.0
    joelho_a: float = 0.0      # knee bends (shin folds backward)
    joelho_b: float = 0.0
    braco_a: float = 0.0       # arm angles (+ = forward), near and far arm
    braco_b: float = 0.0
    cotovelo: float = 0.3
    frente: float = 0.0        # 0 profile facing right .. 1 facing the viewer
    agacho: float = 0.0        # 0 standing .. 1 deepest crouch
    incl: float = 0.0          # forward lean of the upper body (radians)
    no_ar: bool = False
    altura_ar: float = 0.0     # in the air: how high the feet are above the ground line


def _perna(x, y, ang, joelho):
    kx, ky = x + COXA * math.sin(ang), y + COXA * math.cos(ang)
    a2 = ang - joelho
    return (kx, ky), (kx + CANELA * math.sin(a2), ky + CANELA * math.cos(a2))


def _braco(x, y, ang, cotovelo):
    ex, ey = x + BRACO * math.sin(ang), y + BRACO * math.cos(ang)
    a2 = ang + cotovelo
    return (ex, ey), (ex + ANTEBRACO * math.sin(a2), ey + ANTEBRACO * math.cos(a2))


def _pes_mais_baixos(p, hx, hy):
    ys = []
    for ang, jo in ((p.perna_a, p.joelho_a), (p.perna_b, p.joelho_b)):
        ys.append(_perna(hx, hy, ang, jo)[1][1])
    return max(ys)


def _desenhar_perna(ctx, quadril, ang, joelho, roupa, frente, escuro):
    (kx, ky), (fx, fy) = _perna(quadril[0], quadril[1], ang, joelho)
    ctx.move_to(*quadril)
    ctx.line_to(kx, ky)
    ctx.line_to(fx, fy)
    tracar(ctx, cor('contorno'), 19)
    ctx.move_to(*quadril)
    ctx.line_to(kx, ky)
    ctx.line_to(fx, fy)
    c = cor(roupa['calca'])
    if escuro:
        c = tuple(v * 0.75 for v in c[:3]) + (1,)
    tracar(ctx, c, 12)
    # Shoe: points forward in profile, toward the viewer when facing front.
    frente_pe = 9 * (1 - frente)
    elipse(ctx, fx + frente_pe, fy - 1, 13 - 3 * frente, 7.5)
    sc = cor(roupa['sapato'])
    if escuro:
        sc = tuple(v * 0.75 for v in sc[:3]) + (1,)
    preencher(ctx, sc, cor('contorno'), 3.5)


def _desenhar_braco(ctx, ombro, ang, cotovelo, roupa, escuro):
    (ex, ey), (mx, my) = _braco(ombro[0], ombro[1], ang, cotovelo)
    ctx.move_to(*ombro)
    ctx.line_to(ex, ey)
    ctx.line_to(mx, my)
    tracar(ctx, cor('contorno'), 16)
    ctx.move_to(*ombro)
    ctx.line_to(ex, ey)
    ctx.line_to(mx, my)
    c = cor(roupa['corpo_escuro'] if escuro else roupa['corpo'])
    tracar(ctx, c, 9.5)
    elipse(ctx, mx, my, 6.5, 6.5)
    preencher(ctx, cor('pele_escura' if escuro else 'pele'), cor('contorno'), 3)


def _desenhar_cabeca(ctx, hx, hy, p, roupa, piscar=False):
    t = p.frente
    r = 33
    elipse(ctx, hx, hy, r, r * 0.97)
    preencher(ctx, cor('pele'), cor('contorno'), 4)
    # Hair: a tuft swept back, shorter as the face turns to the viewer.
    ctx.move_to(hx - r * 0.95, hy - 4)
    ctx.curve_to(hx - r * 1.05, hy - r * 1.1, hx + r * 0.3, hy - r * 1.35, hx + r * (0.85 - 0.1 * t), hy - r * 0.55)
    ctx.curve_to(hx + r * 0.3, hy - r * 0.75, hx - r * 0.3, hy - r * 0.55, hx - r * (0.75 - 0.4 * t), hy + 2)
    ctx.close_path()
    preencher(ctx, cor('madeira_escura'), cor('contorno'), 3.5)
    # Eyes: one big eye in profile; the second appears as the face turns.
    olhos = [hx + 15 - 3 * t]
    if t > 0.2:
        olhos.append(hx + 27 - 42 * t)
    for ox in olhos:
        oy = hy - 2
        if piscar:
            ctx.move_to(ox - 7, oy)
            ctx.line_to(ox + 7, oy)
            tracar(ctx, cor('contorno'), 3.5)
            continue
        elipse(ctx, ox, oy, 8.5, 11)
        preencher(ctx, cor('branco'), cor('contorno'), 3)
        elipse(ctx, ox + 3 * (1 - t), oy + 1, 4.5, 6)
        preencher(ctx, cor('contorno'))
        elipse(ctx, ox + 1.5 * (1 - t), oy - 2, 1.6, 1.8)
        preencher(ctx, cor('branco'))
    # Cheek and smile.
    bx = hx + 18 - 18 * t
    elipse(ctx, bx + 4, hy + 13, 6, 3.5)
    preencher(ctx, cor('vermelho', 0.35))
    ctx.arc(bx - 2 + 6 * t, hy + 12, 7, 0.2 * math.pi, 0.8 * math.pi)
    tracar(ctx, cor('contorno'), 3)
    # Headwear by size.
    if roupa['chapeu'] == 'bone':
        ctx.move_to(hx - r * 0.95, hy - r * 0.3)
        ctx.curve_to(hx - r * 0.9, hy - r * 1.3, hx + r * 0.9, hy - r * 1.3, hx + r * 0.95, hy - r * 0.3)
        ctx.close_path()
        preencher(ctx, cor('vermelho'), cor('contorno'), 3.5)
        aba = 1 - t
        elipse(ctx, hx + r * 0.7 * aba, hy - r * 0.32, r * (0.55 + 0.4 * t), 5)
        preencher(ctx, cor('vermelho_escuro'), cor('contorno'), 3)
    elif roupa['chapeu'] == 'coroa':
        base = hy - r * 0.72
        ctx.move_to(hx - 22, base + 6)
        ctx.line_to(hx - 24, base - 18)
        ctx.line_to(hx - 12, base - 6)
        ctx.line_to(hx, base - 24)
        ctx.line_to(hx + 12, base - 6)
        ctx.line_to(hx + 24, base - 18)
        ctx.line_to(hx + 22, base + 6)
        ctx.close_path()
        preencher(ctx, cor('ouro'), cor('contorno'), 3.5)
        elipse(ctx, hx, base - 2, 4, 4)
        preencher(ctx, cor('vermelho'), cor('contorno'), 2)


def _desenhar_figura(ctx, p, roupa):
    c = p.agacho
    hx = CX
    hy = QUADRIL + 16 * c
    if p.no_ar:
        hy = QUADRIL - p.altura_ar
    else:
        # Whatever the legs do, the lowest foot stands on the ground line.
        hy += PES - SOLA - _pes_mais_baixos(p, hx, hy)
    incl = p.incl + 0.25 * c
    t = p.frente
    # Upper body, tilted about the hip.
    tronco_h = 66 - 6 * c
    topo = (hx + math.sin(incl) * tronco_h, hy - math.cos(incl) * tronco_h)
    ombro = (hx + math.sin(incl) * (tronco_h - 12), hy - math.cos(incl) * (tronco_h - 12))
    cabeca = (topo[0] + math.sin(incl) * 28 + 3 * (1 - t), topo[1] - math.cos(incl) * 28)

    # Far limbs first, darker.
    afast = 9 * t          # legs and arms spread sideways as the hero faces the viewer
    _desenhar_braco(ctx, (ombro[0] - 14 * t, ombro[1]), p.braco_b - 0.25 * t * 0, p.cotovelo, roupa, True)
    _desenhar_perna(ctx, (hx - afast, hy), p.perna_b, p.joelho_b, roupa, t, True)
    _desenhar_perna(ctx, (hx + afast, hy), p.perna_a, p.joelho_a, roupa, t, False)
    # Torso: a rounded body, tilted.
    ctx.save()
    ctx.translate(hx, hy)
    ctx.rotate(incl)
    retangulo_redondo(ctx, -27, -tronco_h, 54, tronco_h + 10, 22)
    preencher(ctx, cor(roupa['corpo']), cor('contorno'), 4)
    # Pocket or belt line.
    ctx.move_to(-24, -4)
    ctx.line_to(24, -4)
    tracar(ctx, cor(roupa['corpo_escuro']), 5)
    if roupa['chapeu'] == 'coroa':
        # A gold chain across the chest.
        ctx.move_to(-20, -tronco_h + 14)
        ctx.curve_to(-8, -tronco_h + 36, 8, -tronco_h + 36, 20, -tronco_h + 14)
        tracar(ctx, cor('ouro'), 4.5)
        elipse(ctx, 0, -tronco_h + 32, 6, 6)
        preencher(ctx, cor('ouro'), cor('contorno'), 2)
    ctx.restore()
    if roupa['cachecol']:
        # Scarf: a band at the neck and a tail that trails behind.
        ctx.save()
        ctx.translate(*topo)
        ctx.rotate(incl)
        retangulo_redondo(ctx, -25, -6, 50, 13, 6)
        preencher(ctx, cor(roupa['cachecol']), cor('contorno'), 3)
        rabo = 1 - t
        ctx.move_to(-16, 2)
        ctx.curve_to(-30 * rabo - 6, 8, -38 * rabo - 4, 20, -40 * rabo - 2, 26)
        ctx.line_to(-30 * rabo + 8, 22)
        ctx.curve_to(-22 * rabo + 4, 14, -10, 8, -4, 4)
        ctx.close_path()
        preencher(ctx, cor(roupa['cachecol']), cor('contorno'), 3)
        ctx.restore()
    _desenhar_cabeca(ctx, cabeca[0], cabeca[1], p, roupa)
    _desenhar_braco(ctx, (ombro[0] + 14 * t, ombro[1]), p.braco_a, p.cotovelo, roupa, False)


def _pose_andar(i, passo):
    f = 2 * math.pi * i / 10
    a = passo['amp']
    k = passo['joelho']
    return Pose(perna_a=a * math.sin(f), perna_b=-a * math.sin(f),
                joelho_a=0.1 + k * max(0.0, math.cos(f)), joelho_b=0.1 + k * max(0.0, -math.cos(f)),
                braco_a=-passo['braco'] * math.sin(f), braco_b=passo['braco'] * math.sin(f),
                cotovelo=0.3 + 0.6 * passo['incl'] * 4, incl=passo['incl'] + 0.02 * abs(math.sin(f)))


def _pose_virar(t, agacho=0.0):
    base = _pose_agacho(agacho) if agacho else Pose(joelho_a=0.08, joelho_b=0.08, braco_a=0.08, braco_b=-0.08)
    return replace(base, frente=t, incl=base.incl * (1 - t))


def _pose_agacho(c):
    return Pose(perna_a=0.35 * c + 0.05, perna_b=0.15 * c - 0.05, joelho_a=0.1 + 1.3 * c, joelho_b=0.1 + 1.1 * c,
                braco_a=-0.7 * c, braco_b=-0.9 * c, cotovelo=0.3 + 0.5 * c, agacho=c)


def _pose_ar(t):
    """0 rising fast (legs tucked) .. 0.5 top (spread) .. 1 falling (legs down, arms
    flung up). The near arm reaches forward, never across the face."""
    if t <= 0.5:
        u = t / 0.5
        return Pose(perna_a=0.9 - 0.6 * u, perna_b=0.2 - 0.5 * u, joelho_a=1.6 - 0.9 * u, joelho_b=0.9 - 0.4 * u,
                    braco_a=1.5 + 0.4 * u, braco_b=-2.4 + 0.4 * u, cotovelo=0.3, incl=0.08 - 0.08 * u,
                    no_ar=True, altura_ar=14 - 6 * u)
    u = (t - 0.5) / 0.5
    return Pose(perna_a=0.3 - 0.25 * u, perna_b=-0.3 + 0.2 * u, joelho_a=0.7 - 0.55 * u, joelho_b=0.5 - 0.4 * u,
                braco_a=1.9 + 0.2 * u, braco_b=-2.0 - 0.6 * u, cotovelo=0.3, incl=-0.05 * u,
                no_ar=True, altura_ar=8 - 8 * u)


def pose_da_coluna(col, passo):
    """The pose of a column as the game uses it (empty columns: None)."""
    if col <= 9:
        return _pose_andar(col, passo)
    if col <= 13:
        return _pose_virar((col - 10) / 3)
    if col == 14:
        return _pose_virar(1.0)
    if col <= 18:
        return _pose_agacho((col - 15) / 3)
    if col <= 26:
        # 19, 22 and 25 are the ones the game shows; the ones between blend.
        return _pose_ar((col - 19) / 6)
    if col <= 30:
        return _pose_virar((col - 27) / 3, agacho=1.0)
    return None


def desenhar_quadro(ctx, x0, y0, w, h, col, linha):
    roupa = ROUPAS[linha // 3]
    passo = PASSOS[linha % 3]
    p = pose_da_coluna(col, passo)
    if p is None:
        return
    ctx.save()
    ctx.rectangle(x0 + MARGEM, y0 + MARGEM, w - 2 * MARGEM, h - 2 * MARGEM)
    ctx.clip()
    ctx.translate(x0, y0)
    ctx.scale(w / REF_L, h / REF_A)
    _desenhar_figura(ctx, p, roupa)
    ctx.restore()


def gerar(pasta):
    w, h = QUADRO_HEROI
    s, ctx = superficie(w * COLUNAS_HEROI, h * LINHAS_HEROI)
    for linha in range(LINHAS_HEROI):
        for col in range(COLUNAS_HEROI):
            desenhar_quadro(ctx, col * w, linha * h, w, h, col, linha)
    salvar_png(s, f'{pasta}/personagem.png')
    return {'personagem.png': s}
