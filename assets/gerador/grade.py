"""
grade — the level's two grids as the text rows the game draws them from, so
the contact sheet shows the tiles exactly where the level puts them.
"""
LEGENDA = {'L': 'STL.png', 'T': 'STM.png', 'R': 'STR.png', 'M': 'SMM.png',
           'l': 'SHBL.png', 'm': 'SHBM.png', 'r': 'SHBR.png'}

TERRENO = [
    'LTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTR...',
    'MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM...',
    'MMMMMMMMMMMMMMMMmmmmmmmmmmmmmmMMMMMMM...',
    'MMMMMMMMMMMMMMMMTTTR..........MMMMMMM...',
    'M..............MMMMM.....LTR..MMMMMMM...',
    'M..............MMMMM.lmr......MMMMMMM...',
    'M..............MMMMMTTTTTTTR..MMMMMMM...',
    'M..............MMM............MMMMMMM...',
    'M..............MMM............MMMMMMM...',
    'M............LTMMM............MMMMMMM...',
    'M.......L....MMMMM............MMMMMMM...',
    'M..R..LTM....MMMMM............MMMMMMM...',
    'M..MR.lmr.....................MMMMMMM...',
    'M..MMTTTTTTTTTTTTTTTTTTT..LTTTMMMMMMM...',
    'M..MMMMMMMMMMMMMMMMMMMMM..MMMMMMMMMMM...',
    'M..MMMMMMMMMMMMMMMMMMMMM..MMMMMMMMMMM...',
    'M..MMMMMMMMMMMMMMMMMMMMM..lmMMMMMMMMM...',
    'M..MMMMMMMMMMMMMMMMMMMMM....MMMMMMMMM...',
    'M..MMMMMMMMMMMMMMMMMMMMMTR..MMMMMMMMM...',
    'M..MMMMMMMMMMMMMMMMMMMMMmr..MMMMMMMMMTTR',
    'M..MMMMMMMMMMMMMMMMMMMMM...LMM.........M',
    'M..MMMMMMMMMMMMMMMMMMMMM...lmr.........M',
    'M..MMMMMMMMMMMMMMMMMMMMMTR.....LTR..L..r',
    'M..MMMMMMMMMMMMMMMMMMMMMMM.LTTTMMM..M...',
    'M..MMMMMMMMMMMMMMMMMMMMMMM.lMMMMMM..M...',
    'M..MMMMMMMMMMMMMMMMMMMMMMM..MMMMMM..M...',
]
TERRENO_Y0 = 4900          # body units of the first row; rows step by 700

CENARIO = [
    '........................................',
    '................SSSSSSSSSSSSSS..........',
    '...................SSSSSSSSSSS..........',
    '.SSSSSSSSSSSSSS.....SSSSSS.SSS..........',
    '.SSSSSSSSSSSSSS.....SSSSSSSSSS..........',
    '.SSSSSSSSSSSSSS............SSS..........',
    '.SSSSSSSSSSSSSS...SSSSSSSSSSSS..........',
    '.SSSSSSSSSSSSSS...SSSSSSSSSSSS..........',
    '.SSSSSSSSSSSSS....SSSSSSSSSSSS..........',
    '.SSSSSSSSSSSS.....SSSSSSSSSSSS..........',
    '.SSSSSS..SSSS.....SSSSSSSSSSSS..........',
    '.SS.SSSSSSSSSSSSSSSSSSSSSSSSSS..........',
    '.SS.....................SSS.............',
    '.SS.....................SS..............',
    '.SS.....................SS..............',
    '.SS.....................SSSS............',
    '.SS.....................SSSS............',
    '.SS......................SSS............',
    '.SS.....................SSSS............',
    '.SS.....................SSSS..SSSSSSSSS.',
    '.SS.....................SSSSSSSSSSSSSSS.',
    '.SS......................SSSSSSS.SSSS...',
    '.SS.......................SS......SS....',
]
CENARIO_Y0 = 5600

# Bridges as the level places them: (x, y, picture), body units.
PONTES = [(24500, 9100, 'ponte.png'), (21700, 14000, 'ponte.png'), (12600, 11900, 'ponte.png'),
          (11200, 11900, 'ponte.png'), (28700, 20300, 'ponte2.png'), (30800, 20300, 'ponte.png'),
          (5600, 12600, 'ponte.png')]
DINHEIRO = [(19000, 6850), (24850, 7150), (7250, 12250), (14950, 10850), (28950, 19950)]
PATOS = [(5600, 16800), (23100, 25200), (28700, 23800)]
JOGADOR = (16150, 7000)
