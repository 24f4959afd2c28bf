"""
folha — the contact sheet: every picture at a readable scale, the hero's
sheet with its frame grid, and the level's tile grid drawn as the game
places it (scenery, terrain, bridges, money, ducks and the hero at its
size-1 scale), over the backdrop.
"""
import math

import cairo

import grade
import heroi
from comum import (TILE, QUADRO_HEROI, COLUNAS_HEROI, LINHAS_HEROI, P, cor, superficie, preencher,
                   tracar, texto, salvar_png)

LARGURA = 2400
FUNDO_FOLHA = (0.93, 0.92, 0.95, 1)


def _xadrez(ctx, x, y, w, h, lado=12):
    """Checkerboard behind a picture, so transparency shows."""
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    ctx.set_source_rgb(0.85, 0.85, 0.88)
    ctx.paint()
    ctx.set_source_rgb(0.75, 0.75, 0.8)
    for j in range(int(h // lado) + 1):
        for i in range(int(w // lado) + 1):
            if (i + j) % 2:
                ctx.rectangle(x + i * lado, y + j * lado, lado, lado)
    ctx.fill()
    ctx.restore()


def _imagem(ctx, s, x, y, escala, rotulo, xadrez=True):
    w, h = s.get_width() * escala, s.get_height() * escala
    if xadrez:
        _xadrez(ctx, x, y, w, h)
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(escala, escala)
    ctx.set_source_surface(s, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint()
    ctx.restore()
    ctx.rectangle(x, y, w, h)
    tracar(ctx, (0.4, 0.4, 0.45, 1), 1)
    texto(ctx, f'{rotulo}  {s.get_width()}x{s.get_height()}', x, y + h + 22, 17, cor('contorno'),
          negrito=False, centro=False)
    return w, h


def _nivel(ctx, fig, x0, y0, escala, colunas=(0, 40), linhas=(-1, 28)):
    """The level from its grids, body units scaled by `escala`, over the given
    columns and terrain rows (-1: the sky row above); returns its size."""
    col0 = 4900
    w = (colunas[1] - colunas[0]) * TILE * escala
    h = (linhas[1] - linhas[0]) * TILE * escala
    fundo = fig['fundo.png']
    ctx.save()
    ctx.rectangle(x0, y0, w, h)
    ctx.clip()
    ctx.translate(x0, y0)
    # The backdrop is screen-fixed in the game; here it just fills the view.
    ctx.save()
    ctx.scale(w / fundo.get_width(), h / fundo.get_height())
    ctx.set_source_surface(fundo, 0, 0)
    ctx.paint()
    ctx.restore()
    ctx.scale(escala, escala)
    ctx.translate(-col0 - colunas[0] * TILE, -grade.TERRENO_Y0 - linhas[0] * TILE)

    def figura(nome, x, y, k=1.0):
        s = fig[nome]
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(k, k)
        ctx.set_source_surface(s, 0, 0)
        ctx.get_source().set_filter(cairo.FILTER_GOOD)
        ctx.paint()
        ctx.restore()

    for linha, y in ((grade.CENARIO, grade.CENARIO_Y0), (grade.TERRENO, grade.TERRENO_Y0)):
        for j, texto_linha in enumerate(linha):
            for i, c in enumerate(texto_linha):
                nome = 'SFMM.png' if c == 'S' else grade.LEGENDA.get(c)
                if nome:
                    figura(nome, col0 + i * TILE, y + j * TILE)
    for x, y, nome in grade.PONTES:
        figura(nome, x, y)
        figura(nome, x + 700, y)
    for x, y in grade.DINHEIRO:
        figura('dinheiro.png', x, y)
    for x, y in grade.PATOS:
        figura('pato1.png', x, y)
    # The hero: frame 0 of row 0, centred on its body, at its size-1 scale (0.12
    # of a frame pixel per internal pixel, tiles being 0.1).
    fw, fh = QUADRO_HEROI
    folha = fig['personagem.png']
    k = 1.2
    ctx.save()
    ctx.translate(grade.JOGADOR[0] - fw * k / 2, grade.JOGADOR[1] - fh * k / 2)
    ctx.scale(k, k)
    ctx.rectangle(0, 0, fw, fh)
    ctx.clip()
    ctx.set_source_surface(folha, 0, 0)
    ctx.paint()
    ctx.restore()
    ctx.restore()
    ctx.rectangle(x0, y0, w, h)
    tracar(ctx, (0.4, 0.4, 0.45, 1), 1)
    return w, h


def gerar(fig, caminho):
    blocos_altura = 7200
    s, ctx = superficie(LARGURA, blocos_altura)
    ctx.set_source_rgba(*FUNDO_FOLHA)
    ctx.paint()
    texto(ctx, 'Olvo: folha de contatos (gerada por assets/gerador)', 40, 44, 30, cor('contorno'), centro=False)
    y = 80
    # 1. The level as the game lays it out.
    texto(ctx, 'N\u00edvel: as duas grades, pontes, dinheiro, patos e o her\u00f3i no tamanho 1', 40, y + 20, 20,
          cor('contorno'), negrito=False, centro=False)
    _, h = _nivel(ctx, fig, 40, y + 36, 0.08)
    y += h + 80
    texto(ctx, 'Mais de perto, onde o her\u00f3i nasce (colunas 15 a 30, linhas 1 a 7)', 40, y, 20,
          cor('contorno'), negrito=False, centro=False)
    _, h = _nivel(ctx, fig, 40, y + 16, 0.2, colunas=(14, 30), linhas=(-1, 7))
    y += h + 70
    # 2. Tiles, 0.28 scale.
    texto(ctx, 'Tiles (700x700)', 40, y, 20, cor('contorno'), negrito=False, centro=False)
    x = 40
    for nome in ('STL.png', 'STM.png', 'STR.png', 'SMM.png', 'SHBL.png', 'SHBM.png', 'SHBR.png',
                 'GTM.png', 'SBHL.png', 'SFMM.png'):
        w, h = _imagem(ctx, fig[nome], x, y + 16, 0.3, nome)
        x += w + 22
    y += h + 80
    # 3. Screens and props.
    texto(ctx, 'Telas e objetos', 40, y, 20, cor('contorno'), negrito=False, centro=False)
    x = 40
    for nome, k in (('fundo.png', 0.75), ('logo.png', 0.25), ('fim.png', 0.25), ('game over.png', 0.25)):
        w, h = _imagem(ctx, fig[nome], x, y + 16, k, nome, xadrez=nome == 'logo.png')
        x += w + 24
    y += h + 70
    x = 40
    for nome, k in (('branco.png', 0.25), ('ponte.png', 0.5), ('ponte2.png', 0.5), ('bengala.png', 0.5),
                    ('dinheiro.png', 0.5), ('pato1.png', 1.0)):
        w, h = _imagem(ctx, fig[nome], x, y + 16, k, nome)
        # Small pictures: the label is wider than the picture.
        x += max(w, 17 * 0.62 * (len(nome) + 10)) + 30
    y += 230
    # 4. The hero's sheet with its frame grid.
    texto(ctx, f'personagem.png: {COLUNAS_HEROI}x{LINHAS_HEROI} quadros de {QUADRO_HEROI[0]}x{QUADRO_HEROI[1]}'
          ' (linhas: tamanho 1, 2, 3 x devagar, andando, correndo)', 40, y, 20, cor('contorno'),
          negrito=False, centro=False)
    k = (LARGURA - 80) / fig['personagem.png'].get_width()
    w, h = _imagem(ctx, fig['personagem.png'], 40, y + 16, k, 'personagem.png')
    fw, fh = QUADRO_HEROI[0] * k, QUADRO_HEROI[1] * k
    for i in range(1, COLUNAS_HEROI):
        ctx.move_to(40 + i * fw, y + 16)
        ctx.line_to(40 + i * fw, y + 16 + h)
    for j in range(1, LINHAS_HEROI):
        ctx.move_to(40, y + 16 + j * fh)
        ctx.line_to(40 + w, y + 16 + j * fh)
    tracar(ctx, (0.9, 0.2, 0.3, 0.6), 1)
    for i in range(COLUNAS_HEROI):
        texto(ctx, str(i), 40 + (i + 0.5) * fw, y + 16 + h + 40, 14, cor('contorno'), negrito=False)
    # The collision box and the feet line in the first frame of each row group.
    for j in (0, 3, 6):
        bx = 40 + fw / 3
        by = y + 16 + j * fh + fh * 0.375
        ctx.rectangle(bx, by, fw / 3, fh * 0.5)
        tracar(ctx, (0.1, 0.6, 0.9, 0.9), 1.5)
    y += h + 80
    final = cairo.ImageSurface(cairo.FORMAT_ARGB32, LARGURA, int(y))
    c2 = cairo.Context(final)
    c2.set_source_surface(s, 0, 0)
    c2.paint()
    salvar_png(final, caminho)
