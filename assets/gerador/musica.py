"""
musica — the two music files, synthesised with numpy and encoded by oggenc.

"hiphip-traditionaljapanese.ogg": an 8 s jingle in the yo scale (D E G A B),
koto-like plucks (Karplus-Strong), a breathy flute, taiko and a small bell.
"ufo Slowing.ogg": a calm, spacey loop. Everything in it is rendered on a
circle of the loop's length: a note or an echo that runs past the end goes on
at the start, so the last sample leads into the first without a click.

Both are brought to the same RMS level (what `sox stat` reports) and kept
below PICO so the encoder's ringing cannot reach full scale.
"""
import math
import os
import subprocess
import tempfile
import wave

import numpy as np

TAXA = 44100
RMS_ALVO = 10 ** (-18.0 / 20)    # both pieces play at this level
PICO = 10 ** (-1.5 / 20)
QUALIDADE_OGG = '1'               # oggenc -q: ~80 kbit/s, ample for soft synth timbres
SEMENTE = 3301


def hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def envelope(n, ataque, soltura, total=None):
    """Attack / exponential decay envelope, in samples."""
    t = np.arange(n) / TAXA
    e = np.minimum(1.0, t / max(ataque, 1e-4))
    return e * np.exp(-t / soltura)


def corda(freq, dur, rng, brilho=0.5):
    """Karplus-Strong plucked string (koto-like)."""
    n = int(dur * TAXA)
    p = max(2, int(round(TAXA / freq)))
    buf = rng.uniform(-1, 1, p)
    # A brighter or darker pluck: pre-filter the excitation.
    for _ in range(int((1 - brilho) * 3)):
        buf = 0.5 * (buf + np.roll(buf, 1))
    out = np.empty(n)
    perda = 0.996
    for i in range(0, n, p):
        k = min(p, n - i)
        out[i:i + k] = buf[:k]
        buf = perda * 0.5 * (buf + np.roll(buf, -1))
    return out * envelope(n, 0.002, dur)


def flauta(freq, dur, rng):
    n = int(dur * TAXA)
    t = np.arange(n) / TAXA
    vib = 1 + 0.006 * np.sin(2 * math.pi * 5.2 * t) * np.minimum(1, t / 0.3)
    fase = 2 * math.pi * np.cumsum(freq * vib) / TAXA
    tom = np.sin(fase) + 0.25 * np.sin(2 * fase) + 0.08 * np.sin(3 * fase)
    sopro = np.convolve(rng.normal(0, 1, n), np.ones(24) / 24, mode='same') * 0.05
    env = np.minimum(1, t / 0.06) * np.minimum(1, (dur - t) / 0.12).clip(0, 1)
    return (tom + sopro) * env


def taiko(dur, rng, forte=1.0):
    n = int(dur * TAXA)
    t = np.arange(n) / TAXA
    f = 95 * np.exp(-t * 6) + 55
    corpo = np.sin(2 * math.pi * np.cumsum(f) / TAXA) * np.exp(-t * 7)
    pele = rng.normal(0, 1, n) * np.exp(-t * 60) * 0.12
    return (corpo + pele) * forte


def sino(freq, dur, indice=1.2):
    """Small FM bell; a low index keeps its partials soft."""
    n = int(dur * TAXA)
    t = np.arange(n) / TAXA
    mod = indice * np.exp(-t * 4) * np.sin(2 * math.pi * freq * 3.5 * t)
    return np.sin(2 * math.pi * freq * t + mod) * np.exp(-t * 2.5) * np.minimum(1, t / 0.003)


def passa_baixa(x, corte):
    """One-pole low-pass along the first axis, run twice (12 dB per octave):
    takes the hiss of plucked noise and drum skins off the top."""
    a = math.exp(-2 * math.pi * corte / TAXA)
    for _ in range(2):
        y = np.empty_like(x)
        acc = np.zeros(x.shape[1:])
        # Blocks of the recursion in numpy would need a filter routine; the
        # loop over 350 000 frames is fast enough for an 8 s jingle.
        for i in range(x.shape[0]):
            acc = (1 - a) * x[i] + a * acc
            y[i] = acc
        x = y
    return x


def somar(buf, x, inicio, pan, circular=False):
    """Adds a mono sound to the stereo buffer at `inicio` (samples), panned
    -1..1; on a circle it wraps past the end."""
    g = (math.cos((pan + 1) * math.pi / 4), math.sin((pan + 1) * math.pi / 4))
    n = buf.shape[0]
    if circular:
        idx = (inicio + np.arange(len(x))) % n
        for c in range(2):
            np.add.at(buf[:, c], idx, x * g[c])
        return
    fim = min(n, inicio + len(x))
    for c in range(2):
        buf[inicio:fim, c] += x[:fim - inicio] * g[c]


def reverb(buf, rng, tempo, mistura, circular):
    """Convolution with decaying noise, each channel its own; on a circle the
    tail wraps (FFT convolution is circular by nature)."""
    n = buf.shape[0]
    m = int(tempo * TAXA)
    out = np.empty_like(buf)
    for c in range(2):
        ir = rng.normal(0, 1, m) * np.exp(-np.arange(m) / TAXA * 6.9 / tempo)
        ir /= np.sqrt((ir ** 2).sum())
        if circular:
            h = np.zeros(n)
            h[:m] = ir
            molhado = np.fft.irfft(np.fft.rfft(buf[:, c]) * np.fft.rfft(h), n)
        else:
            tam = 1 << (n + m).bit_length()
            molhado = np.fft.irfft(np.fft.rfft(buf[:, c], tam) * np.fft.rfft(ir, tam), tam)[:n]
        out[:, c] = buf[:, c] + mistura * molhado
    return out


def comprimir(buf, limiar_db, razao, janela=0.004, soltura=0.08):
    """Peak compressor with look-ahead: the plucks' first milliseconds and the
    drum hits are tamed so the jingle can be as loud as the pad piece without
    its peaks reaching full scale."""
    nivel = np.abs(buf).max(axis=1)
    k = int(janela * TAXA)
    pad = np.concatenate([np.zeros(k), nivel, np.zeros(k)])
    env = nivel.copy()
    for d in range(2 * k + 1):
        np.maximum(env, pad[d:d + len(nivel)], out=env)
    limiar = nivel.max() * 10 ** (limiar_db / 20)
    ganho = np.minimum(1.0, (limiar / np.maximum(env, 1e-9)) ** (1 - 1 / razao))
    # Release: the gain recovers smoothly, never faster than it fell.
    r = math.exp(-1 / (soltura * TAXA))
    g = 1.0
    for i in range(len(ganho)):
        g = ganho[i] if ganho[i] < g else r * g + (1 - r) * ganho[i]
        ganho[i] = g
    return buf * ganho[:, None]


def nivelar(buf):
    """To the common RMS, then a soft limit for the few peaks above PICO."""
    buf = buf - buf.mean(axis=0)
    buf *= RMS_ALVO / np.sqrt((buf ** 2).mean())
    limite = PICO * 0.9
    acima = np.abs(buf) > limite
    excesso = np.abs(buf[acima]) - limite
    buf[acima] = np.sign(buf[acima]) * (limite + (PICO - limite) * np.tanh(excesso / (PICO - limite)))
    return buf


def _jingle():
    rng = np.random.default_rng(SEMENTE)
    dur = 8.0
    buf = np.zeros((int(dur * TAXA), 2))
    colcheia = 0.25                     # 120 beats per minute, eighth notes
    D4, E4, G4, A4, B4, D5, E5, G5, A5, B5 = 62, 64, 67, 69, 71, 74, 76, 79, 81, 83
    D3, A3 = 50, 57
    # (eighth, length in eighths, note)
    melodia = [(0, 1, D5), (1, 1, E5), (2, 1, G5), (3, 1, E5), (4, 1, D5), (5, 1, B4), (6, 1, A4), (7, 1, B4),
               (8, 1, D5), (9, 1, E5), (10, 1, G5), (11, 1, A5), (12, 2, B5), (14, 1, A5), (15, 1, G5),
               (16, 1, E5), (17, 1, G5), (18, 1, E5), (19, 1, D5), (20, 1, B4), (21, 1, D5), (22, 1, E5), (23, 1, G5),
               (24, 2, A5), (26, 2, B5), (28, 4, D5)]
    for e, l, m in melodia:
        x = corda(hz(m), 1.6 if e < 28 else 3.6, rng, 0.4)
        somar(buf, 0.5 * x, int(e * colcheia * TAXA), 0.2)
        if l >= 2:
            somar(buf, 0.22 * flauta(hz(m + 12), l * colcheia * 0.95, rng), int(e * colcheia * TAXA), -0.25)
    # Bass and fifths on the beats.
    for b in range(14):
        m = D3 if b % 4 in (0, 3) else A3
        somar(buf, 0.35 * corda(hz(m), 1.0, rng, 0.3), int(b * 2 * colcheia * TAXA), -0.3)
    somar(buf, 0.45 * corda(hz(D3), 3.6, rng, 0.3), int(28 * colcheia * TAXA), -0.3)
    somar(buf, 0.35 * corda(hz(A3), 3.6, rng, 0.3), int(28 * colcheia * TAXA + 0.03 * TAXA), 0.3)
    # Taiko: "don" on the downbeats, "ka" offbeats, a roll into the last note.
    for b in range(14):
        somar(buf, 0.4 * taiko(0.6, rng, 1.0 if b % 2 == 0 else 0.6), int(b * 2 * colcheia * TAXA), 0.0)
    for k in range(4):
        somar(buf, 0.3 * taiko(0.3, rng, 0.5 + 0.15 * k), int((26 + k * 0.5) * colcheia * TAXA), 0.0)
    somar(buf, 0.45 * taiko(1.2, rng, 1.3), int(28 * colcheia * TAXA), 0.0)
    for e in (0, 8, 16, 24, 28):
        somar(buf, 0.18 * sino(hz(D5 + 24), 2.0), int(e * colcheia * TAXA), 0.5)
    buf = passa_baixa(buf, 5000)
    buf = reverb(buf, rng, 1.2, 0.25, circular=False)
    # A short fade so the file ends in silence.
    n = buf.shape[0]
    buf[-int(0.4 * TAXA):] *= np.linspace(1, 0, int(0.4 * TAXA))[:, None]
    return nivelar(comprimir(buf, -12, 4))


def _ufo():
    rng = np.random.default_rng(SEMENTE + 1)
    acorde_s = 8.0
    # Lydian-tinged, unresolved: C maj7#11, A m9, F maj7, G6/9, repeated with a lift.
    acordes = [[48, 55, 59, 64, 66], [45, 52, 55, 59, 64], [41, 48, 52, 57, 60], [43, 50, 55, 57, 64],
               [48, 55, 59, 62, 66], [45, 52, 57, 60, 64], [41, 48, 55, 57, 64], [43, 50, 57, 59, 62],
               [40, 47, 55, 59, 62], [41, 48, 52, 55, 60]]
    dur = acorde_s * len(acordes)
    n = int(dur * TAXA)
    buf = np.zeros((n, 2))
    t_total = np.arange(n) / TAXA
    # Pads: a few soft harmonics per note, each ear slightly detuned, a slow
    # swell across each chord and a crossfade into the next.
    for i, ac in enumerate(acordes):
        m = int(acorde_s * 1.5 * TAXA)
        t = np.arange(m) / TAXA
        env = np.sin(np.pi * np.clip(t / (acorde_s * 1.5), 0, 1)) ** 1.5
        for nota in ac:
            f = hz(nota + 12 if nota < 50 else nota)
            for c, det in ((0, 0.998), (1, 1.002)):
                x = np.zeros(m)
                for h, a in ((1, 1.0), (2, 0.3), (3, 0.12), (4, 0.05)):
                    x += a * np.sin(2 * math.pi * f * h * det * t + rng.random() * 6.28)
                lado = np.zeros((m, 2))
                lado[:, c] = x * env * 0.06
                idx = (int((i * acorde_s - acorde_s * 0.25) * TAXA) + np.arange(m)) % n
                np.add.at(buf[:, c], idx, lado[:, c])
        # Sub bass on the root.
        graves = 0.22 * np.sin(2 * math.pi * hz(ac[0] - 12) * t) * env
        somar(buf, graves, int((i * acorde_s - acorde_s * 0.25) * TAXA), 0.0, circular=True)
    # Sparse bells from the chord, with echoes that wrap round the loop.
    sinos = np.zeros((n, 2))
    for i, ac in enumerate(acordes):
        for k in range(6):
            if rng.random() < 0.35:
                continue
            oitava = 24 if rng.random() < 0.4 else 12
            nota = ac[rng.integers(1, len(ac))] + oitava
            inicio = int((i * acorde_s + k * acorde_s / 6 + rng.random() * 0.2) * TAXA)
            somar(sinos, 0.12 * sino(hz(nota), 3.0), inicio, rng.uniform(-0.7, 0.7), circular=True)
    eco = sinos.copy()
    for k in range(1, 6):
        eco[:, 0] += (0.45 ** k) * np.roll(sinos[:, 1 if k % 2 else 0], int(k * 0.375 * TAXA))
        eco[:, 1] += (0.45 ** k) * np.roll(sinos[:, 0 if k % 2 else 1], int(k * 0.375 * TAXA))
    buf += eco
    # The saucer: a slow sine glide, high, wobbling, slowing down each time.
    for k in range(5):
        inicio = int((k * 16 + 4) * TAXA)
        m = int(6 * TAXA)
        t = np.arange(m) / TAXA
        f = hz(88 - k % 2 * 5) * (1 - 0.35 * (t / 6) ** 1.5) * (1 + 0.01 * np.sin(2 * math.pi * (6 - t * 0.8) * t))
        x = 0.05 * np.sin(2 * math.pi * np.cumsum(f) / TAXA) * np.sin(np.pi * t / 6) ** 2
        somar(buf, x, inicio, math.sin(k * 1.3) * 0.6, circular=True)
    buf = reverb(buf, rng, 3.0, 0.5, circular=True)
    return nivelar(buf)


def _gravar_ogg(buf, caminho, serial):
    pcm = np.round(buf * 32767).clip(-32768, 32767).astype('<i2')
    with tempfile.TemporaryDirectory() as d:
        wav = os.path.join(d, 'x.wav')
        with wave.open(wav, 'wb') as w:
            w.setnchannels(2)
            w.setsampwidth(2)
            w.setframerate(TAXA)
            w.writeframes(pcm.tobytes())
        # A fixed stream serial: oggenc picks a random one otherwise.
        subprocess.run(['oggenc', '-Q', '-q', QUALIDADE_OGG, '--serial', str(serial), '-o', caminho, wav],
                       check=True)


def gerar(pasta):
    _gravar_ogg(_jingle(), f'{pasta}/hiphip-traditionaljapanese.ogg', 1)
    _gravar_ogg(_ufo(), f'{pasta}/ufo Slowing.ogg', 2)
