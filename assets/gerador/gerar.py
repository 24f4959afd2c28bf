"""
gerar — makes every picture and both music files the game loads into
assets/, the contact sheet into assets/gerador/ and the desktop icons into
dist/icones/. Run through scripts/assets (--icones: the icons alone). Fixed
seeds: two runs give the same files.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cairo      # noqa: E402

import fases      # noqa: E402
import folha      # noqa: E402
import heroi      # noqa: E402
import icone      # noqa: E402
import musica     # noqa: E402
import objetos    # noqa: E402
import telas      # noqa: E402
import tiles      # noqa: E402


def main():
    aqui = os.path.dirname(os.path.abspath(__file__))
    args = [a for a in sys.argv[1:] if not a.startswith('--')]
    pasta = os.path.abspath(args[0]) if args else os.path.dirname(aqui)
    so_imagens = '--sem-musica' in sys.argv
    icone.gerar(os.path.join(os.path.dirname(os.path.dirname(aqui)), 'dist', 'icones'))
    print('icone: ok', flush=True)
    if '--icones' in sys.argv:
        return
    nomes = []
    for familia in (tiles, heroi, objetos, telas, fases):
        nomes += list(familia.gerar(pasta))
        print(f'{familia.__name__}: ok', flush=True)
    if not so_imagens:
        musica.gerar(pasta)
        print('musica: ok', flush=True)
    # The sheet shows the files as written (after palette reduction), not the drawings.
    fig = {n: cairo.ImageSurface.create_from_png(os.path.join(pasta, n)) for n in nomes}
    folha.gerar(fig, os.path.join(aqui, 'folha-de-contatos.png'))
    print('folha de contatos: ok')


if __name__ == '__main__':
    main()
