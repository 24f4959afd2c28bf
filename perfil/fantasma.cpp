/*
 * fantasma — a level's ghost: the hero as drawn at every frame of the best
 * run, kept as fantasmas/<level hash>.txt in the data folder.
 *
 * Each frame line holds only what changed since the frame before: the time
 * and the position as differences, the size, facing and sheet frame only
 * when they change; a frame drawn exactly as the one before is not written
 * at all, since the one before stays in effect. A running hero costs about
 * 9 bytes a frame: ten minutes at 60 frames a second measured 0.32 MB.
 * The reader trusts nothing: size, line length, frame count and every
 * value are bounded, running sums are checked before they are kept, and the
 * first problem refuses the file whole.
 */
#include "perfil/perfil_interno.h"
#include "lingua/lingua.h"
#include "data/dados_linhas.h"

#include <algorithm>
#include <cstring>

// The first line must read "olvo-fantasma 1"; PERFIL_lerLinhas refuses any other version.
static const char *const FANTASMA_CABECALHO = "olvo-fantasma";
static const int FANTASMA_VERSAO = 1;
static const char *const FANTASMA_USO = "\"<ms> <x> <y> [t<tamanho>] [l<lado>] [q<quadro>]\"";

/* The state before the first frame: the first line's differences are its values. */
static const _perfil_fantasma_quadro FANTASMA_ANTES = {0, 0, 0, 1, 1, 0};

// Returns empty when no data folder can be found, so callers must test for "".
std::string perfil_fantasma_caminho(uint64_t hash)
{
    const std::string pasta = perfil_pastaDados();
    return pasta.empty() ? pasta : pasta + "/fantasmas/" + PERFIL_hex(hash) + ".txt";
}

// Compares every drawn field but not ms, so two frames at different times that look the same count
// as one.
static bool FANTASMA_mesmoDesenho(const _perfil_fantasma_quadro &a, const _perfil_fantasma_quadro &b)
{
    return a.x == b.x && a.y == b.y && a.tamanho == b.tamanho && a.lado == b.lado && a.quadro == b.quadro;
}

/* A frame's optional word: the letter, then a number in bounds. */
static bool FANTASMA_marca(const std::string &palavra, char letra, int64_t minimo, int64_t maximo, int32_t *valor)
{
    // The word must be the letter followed by a number within the bounds. With 't', 1 and 3, "t2"
    // gives 2, while "t" and "t4" fail.
    int64_t v;
    if (palavra.size() < 2 || palavra[0] != letra || !dados_linhas_numero(palavra.substr(1), minimo, maximo, &v))
        return false;
    *valor = (int32_t)v;
    return true;
}

// The lambda sees each line after the header. nivel and tempo must each come once, before any
// frame. Each frame then adds its differences to q, the frame before it, starting from
// FANTASMA_ANTES.
std::string PERFIL_fantasma_lerTexto(const char *dados, size_t n, const std::string &nome, _perfil_fantasma *f)
{
    *f = _perfil_fantasma();
    uint32_t linhaNivel = 0, linhaTempo = 0, linhas = 0;
    _perfil_fantasma_quadro q = FANTASMA_ANTES;
    std::string erro = PERFIL_lerLinhas(
        dados, n, nome, PERFIL_FANTASMA_BYTES_MAXIMOS, FANTASMA_CABECALHO, FANTASMA_VERSAO,
        [&](const std::vector<std::string> &p, uint32_t numero) -> std::string {
            if (p[0] == "nivel" || p[0] == "tempo") {
                const bool ehNivel = p[0] == "nivel";
                uint32_t *onde = ehNivel ? &linhaNivel : &linhaTempo;
                // Line numbers start at 1, so 0 in linhaNivel or linhaTempo means not yet seen.
                // The stored number names the first line in the repeat message.
                if (*onde)
                    return lingua_formatar(_("\"%s\" repeated (the first is on line %u)"), p[0].c_str(), (unsigned)*onde);
                if (!f->quadros.empty())
                    return lingua_formatar(_("\"%s\" after the frames: expected before the first"), p[0].c_str());
                int64_t tempo;
                if (ehNivel && (p.size() != 2 || !PERFIL_lerHex(p[1], &f->hash)))
                    return _("expected \"nivel <hash>\": the level's hash in 16 hexadecimal digits");
                if (!ehNivel && (p.size() != 2 || !dados_linhas_numero(p[1], 0, UINT32_MAX, &tempo)))
                    return _("expected \"tempo <ms>\": the run's time from 0 to 4294967295 ms");
                if (!ehNivel)
                    f->tempoMs = (uint32_t)tempo;
                *onde = numero;
                return std::string();
            }
            if (!linhaNivel || !linhaTempo)
                return _("frame before \"nivel <hash>\" and \"tempo <ms>\"");
            /* Differences: a step may cross the whole range, a sum may not leave it. */
            const int64_t passo = 2 * (int64_t)PERFIL_FANTASMA_POSICAO_MAXIMA;
            // Only the first frame may have a time difference of 0. Every later one needs at least
            // 1, which keeps ms strictly increasing for perfil_fantasma_em.
            const bool primeiro = f->quadros.empty();
            int64_t dms, dx, dy;
            size_t k = 3;
            bool ok = p.size() >= 3 && p.size() <= 6 && dados_linhas_numero(p[0], primeiro ? 0 : 1, UINT32_MAX, &dms) &&
                      dados_linhas_numero(p[1], -passo, passo, &dx) && dados_linhas_numero(p[2], -passo, passo, &dy);
            _perfil_fantasma_quadro novo = q;
            // Optional words are taken only in the order t, l, q, and any word left over fails the
            // k test below. In "5 1 0 q3 t2", q3 takes k to 4 and t2 is left, so the line is
            // refused.
            if (ok && k < p.size() && p[k][0] == 't')
                ok = FANTASMA_marca(p[k++], 't', 1, 3, &novo.tamanho);
            if (ok && k < p.size() && p[k][0] == 'l')
                ok = FANTASMA_marca(p[k++], 'l', -1, 1, &novo.lado) && novo.lado != 0;
            if (ok && k < p.size() && p[k][0] == 'q')
                ok = FANTASMA_marca(p[k++], 'q', 0, PERFIL_FANTASMA_QUADRO_MAXIMO, &novo.quadro);
            if (!ok || k != p.size())
                return lingua_formatar(_("expected a frame %s: the time from %d to 4294967295 ms after the previous one, "
                                                "x and y as differences, size 1 to 3, side 1 or -1, frame 0 to 65535, in this order"),
                                              FANTASMA_USO, primeiro ? 0 : 1);
            // Sums are made in 64 bits, and each is bounded before anything is kept. A step that
            // takes x one past PERFIL_FANTASMA_POSICAO_MAXIMA is refused even though the step
            // itself is within passo.
            const int64_t ms = (int64_t)q.ms + dms, x = (int64_t)q.x + dx, y = (int64_t)q.y + dy;
            if (ms > UINT32_MAX)
                return _("the frame's time goes past 4294967295 ms");
            if (x < -PERFIL_FANTASMA_POSICAO_MAXIMA || x > PERFIL_FANTASMA_POSICAO_MAXIMA ||
                y < -PERFIL_FANTASMA_POSICAO_MAXIMA || y > PERFIL_FANTASMA_POSICAO_MAXIMA)
                return lingua_formatar(_("position (%lld, %lld) outside -1000000000 to 1000000000"), (long long)x, (long long)y);
            // The count is checked before the push, so the vector never grows past the bound.
            if (f->quadros.size() >= PERFIL_FANTASMA_QUADROS_MAXIMOS)
                return lingua_formatar(_("too many frames: at most %d"), (int)PERFIL_FANTASMA_QUADROS_MAXIMOS);
            novo.ms = (uint32_t)ms;
            novo.x = (int32_t)x;
            novo.y = (int32_t)y;
            f->quadros.push_back(novo);
            // q carries size, side and sheet frame forward, so a line without t, l or q keeps the
            // previous values.
            q = novo;
            return std::string();
        },
        &linhas);
    // The message for a missing line points one past the last line read, since the file ended
    // without it.
    if (erro.empty() && !linhaNivel)
        erro = PERFIL_naLinha(nome, linhas + 1, _("end of the file: \"nivel <hash>\" is missing"));
    if (erro.empty() && !linhaTempo)
        erro = PERFIL_naLinha(nome, linhas + 1, _("end of the file: \"tempo <ms>\" is missing"));
    // On any failure *f goes back to empty, never half read.
    if (!erro.empty())
        *f = _perfil_fantasma();
    return erro;
}

// Every frame is checked against the bounds the reader applies, so a written ghost reads back. On
// a problem the function returns "" with the reason in *erro.
std::string PERFIL_fantasma_texto(const _perfil_fantasma &f, std::string *erro)
{
    erro->clear();
    std::string s = std::string(FANTASMA_CABECALHO) + " " + std::to_string(FANTASMA_VERSAO) + "\n" + "nivel " +
                    PERFIL_hex(f.hash) + "\n" + "tempo " + std::to_string(f.tempoMs) + "\n" + "# " + FANTASMA_USO +
                    ": cada quadro como mudanca do anterior\n";
    _perfil_fantasma_quadro a = FANTASMA_ANTES;
    size_t escritos = 0;
    for (size_t i = 0; i < f.quadros.size(); i++) {
        const _perfil_fantasma_quadro &q = f.quadros[i];
        // Times must strictly increase, which matches the reader's minimum step of 1 ms after the
        // first frame.
        if (i > 0 && q.ms <= a.ms)
            return *erro = lingua_formatar(_("frame %zu at %u ms: expected after %u ms"), i, q.ms, a.ms), std::string();
        if (q.x < -PERFIL_FANTASMA_POSICAO_MAXIMA || q.x > PERFIL_FANTASMA_POSICAO_MAXIMA ||
            q.y < -PERFIL_FANTASMA_POSICAO_MAXIMA || q.y > PERFIL_FANTASMA_POSICAO_MAXIMA || q.tamanho < 1 ||
            q.tamanho > 3 || (q.lado != 1 && q.lado != -1) || q.quadro < 0 || q.quadro > PERFIL_FANTASMA_QUADRO_MAXIMO)
            return *erro = lingua_formatar(_("frame %zu outside the file's bounds"), i), std::string();
        // A repeat is compared with a, the last frame written, not the one before it in the
        // vector. The first frame is always written, so the track starts at its time.
        if (i > 0 && FANTASMA_mesmoDesenho(q, a))
            continue;
        // Differences go through int64_t because a step may be as large as 2 *
        // PERFIL_FANTASMA_POSICAO_MAXIMA, the reader's passo. q.ms - a.ms is positive since times
        // increase, and for the first frame it equals q.ms.
        s += std::to_string(q.ms - a.ms) + " " + std::to_string((int64_t)q.x - a.x) + " " +
             std::to_string((int64_t)q.y - a.y);
        if (q.tamanho != a.tamanho)
            s += " t" + std::to_string(q.tamanho);
        if (q.lado != a.lado)
            s += " l" + std::to_string(q.lado);
        if (q.quadro != a.quadro)
            s += " q" + std::to_string(q.quadro);
        s += "\n";
        a = q;
        escritos++;
    }
    // Only written lines are counted, the same lines the reader will count, so unchanged frames do
    // not count against the bound.
    if (escritos > PERFIL_FANTASMA_QUADROS_MAXIMOS || s.size() > PERFIL_FANTASMA_BYTES_MAXIMOS)
        return *erro = lingua_formatar(_("run too long for a ghost (%zu frames, %zu bytes)"), escritos, s.size()),
               std::string();
    return s;
}

std::string perfil_fantasma_ler(const std::string &caminho, _perfil_fantasma *f)
{
    *f = _perfil_fantasma();
    std::string dados;
    bool existe;
    // The size is bounded already here, and PERFIL_lerLinhas checks it again for text handed in
    // directly. An open or read error is returned as it is, and existe is not looked at.
    const std::string erro = PERFIL_lerArquivo(caminho, PERFIL_FANTASMA_BYTES_MAXIMOS, &dados, &existe);
    if (!erro.empty())
        return erro;
    return PERFIL_fantasma_lerTexto(dados.data(), dados.size(), caminho, f);
}

std::string perfil_fantasma_gravar(const std::string &caminho, const _perfil_fantasma &f)
{
    std::string erro;
    const std::string texto = PERFIL_fantasma_texto(f, &erro);
    // Nothing is written when the text cannot be made, so an earlier ghost at caminho stays as it
    // was.
    if (!erro.empty())
        return lingua_formatar(_("%s: ghost not written: %s"), PERFIL_mostrar(caminho, caminho.size()).c_str(), erro.c_str());
    return perfil_gravarInteiro(caminho, texto);
}

const _perfil_fantasma_quadro *perfil_fantasma_em(const _perfil_fantasma &f, uint32_t ms)
{
    // upper_bound finds the first frame later than ms, and the one before it is in effect. With
    // frames at 0, 16 and 33 ms, ms 20 gives the frame at 16 and ms 33 the one at 33. This relies
    // on strictly increasing ms, which the reader enforces.
    const auto depois = std::upper_bound(f.quadros.begin(), f.quadros.end(), ms,
                                         [](uint32_t t, const _perfil_fantasma_quadro &q) { return t < q.ms; });
    // An empty track, or ms before the first frame, leaves depois at begin, hence NULL.
    return depois == f.quadros.begin() ? nullptr : &*(depois - 1);
}
