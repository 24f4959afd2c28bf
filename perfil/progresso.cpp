/*
 * progresso — which levels the player finished, the best time of each and
 * when it was made: progresso.txt in the data folder.
 *
 * The file is read once at start and written whole after each new best.
 * Before writing, the file on disk is read again and merged (the better of
 * each level kept), so two games played at once keep each other's bests
 * unless they finish within the same instant. A file that cannot be read
 * is never written over: it is kept aside for the player, or, when that
 * fails too, this game's progress is not saved.
 */
#include "perfil/perfil_interno.h"
#include "lingua/lingua.h"
#include "data/dados_linhas.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>

static std::map<uint64_t, _perfil_fase> perfilFases;
static bool perfilSalvar = true;
static bool perfilBloqueado = false; /* a bad file is still in place: writing would lose it */

static const char *const PERFIL_CABECALHO = "olvo-progresso";
static const int PERFIL_VERSAO = 1;

static std::string PERFIL_caminho(void)
{
    const std::string pasta = perfil_pastaDados();
    return pasta.empty() ? pasta : pasta + "/progresso.txt";
}

std::string PERFIL_progresso_ler(const char *dados, size_t n, const std::string &nome,
                                 std::map<uint64_t, _perfil_fase> *fases)
{
    fases->clear();
    std::map<uint64_t, uint32_t> linhaDe;
    uint32_t linhas = 0;
    const std::string erro = PERFIL_lerLinhas(
        dados, n, nome, PERFIL_PROGRESSO_BYTES_MAXIMOS, PERFIL_CABECALHO, PERFIL_VERSAO,
        [&](const std::vector<std::string> &p, uint32_t numero) -> std::string {
            _perfil_fase f = _perfil_fase();
            int64_t terminada = 0, ms = 0;
            if (p[0] != "fase")
                return lingua_formatar(_("\"%s\" unknown: expected \"fase <hash> <finished 0 or 1> <best ms> <when>\""),
                                       PERFIL_mostrar(p[0], 40).c_str());
            if (p.size() != 5 || !PERFIL_lerHex(p[1], &f.hash) || !dados_linhas_numero(p[2], 0, 1, &terminada) ||
                !dados_linhas_numero(p[3], 0, UINT32_MAX, &ms) ||
                !dados_linhas_numero(p[4], 0, PERFIL_QUANDO_MAXIMO, &f.quando))
                return _("expected \"fase <hash> <finished 0 or 1> <best ms> <when>\": the hash in 16 hexadecimal "
                         "digits, the time from 0 to 4294967295 ms, when in Unix seconds from 0 to 253402300799");
            f.terminada = terminada == 1;
            f.melhorMs = (uint32_t)ms;
            if (!f.terminada && f.melhorMs != 0)
                return lingua_formatar(_("level not finished with a best time %u: expected 0"), f.melhorMs);
            const auto antes = linhaDe.find(f.hash);
            if (antes != linhaDe.end())
                return lingua_formatar(_("level %s repeated (the first is on line %u)"), PERFIL_hex(f.hash).c_str(),
                                       (unsigned)antes->second);
            if (fases->size() >= PERFIL_PROGRESSO_FASES_MAXIMAS)
                return lingua_formatar(_("too many levels: at most %d"), (int)PERFIL_PROGRESSO_FASES_MAXIMAS);
            linhaDe[f.hash] = numero;
            (*fases)[f.hash] = f;
            return std::string();
        },
        &linhas);
    if (!erro.empty())
        fases->clear();
    return erro;
}

std::string PERFIL_progresso_texto(const std::map<uint64_t, _perfil_fase> &fases)
{
    std::string s = std::string(PERFIL_CABECALHO) + " " + std::to_string(PERFIL_VERSAO) + "\n" +
                    "# fase <hash do nivel> <terminada 0/1> <melhor tempo, ms> <quando, segundos Unix>\n";
    for (const auto &k : fases) {
        const _perfil_fase &f = k.second;
        s += "fase " + PERFIL_hex(f.hash) + " " + (f.terminada ? "1" : "0") + " " + std::to_string(f.melhorMs) + " " +
             std::to_string(f.quando) + "\n";
    }
    return s;
}

/* a is better than b: finished beats not, then the shorter time. */
static bool PERFIL_melhor(const _perfil_fase &a, const _perfil_fase &b)
{
    if (a.terminada != b.terminada)
        return a.terminada;
    return a.terminada && a.melhorMs < b.melhorMs;
}

static void PERFIL_salvar(void)
{
    const std::string caminho = PERFIL_caminho();
    if (caminho.empty()) {
        fprintf(stderr, "%s\n", _("progress not saved: no data folder (HOME and XDG_DATA_HOME empty; use -perfil DIR)"));
        return;
    }
    if (perfilBloqueado) {
        fprintf(stderr, _("%s: progress not saved: the bad file is still in place\n"),
                PERFIL_mostrar(caminho, caminho.size()).c_str());
        return;
    }
    std::string dados;
    bool existe;
    std::map<uint64_t, _perfil_fase> noDisco;
    if (PERFIL_lerArquivo(caminho, PERFIL_PROGRESSO_BYTES_MAXIMOS, &dados, &existe).empty() &&
        PERFIL_progresso_ler(dados.data(), dados.size(), caminho, &noDisco).empty())
        for (const auto &k : noDisco) {
            const auto aqui = perfilFases.find(k.first);
            if (aqui == perfilFases.end() || PERFIL_melhor(k.second, aqui->second))
                perfilFases[k.first] = k.second;
        }
    const std::string erro = perfil_gravarInteiro(caminho, PERFIL_progresso_texto(perfilFases));
    if (!erro.empty())
        fprintf(stderr, _("%s; progress not saved\n"), erro.c_str());
}

void perfil_progresso_carregar(void)
{
    perfilFases.clear();
    perfilBloqueado = false;
    const std::string caminho = PERFIL_caminho();
    if (caminho.empty())
        return;
    std::string dados;
    bool existe;
    std::string erro = PERFIL_lerArquivo(caminho, PERFIL_PROGRESSO_BYTES_MAXIMOS, &dados, &existe);
    if (!existe)
        return;
    if (erro.empty())
        erro = PERFIL_progresso_ler(dados.data(), dados.size(), caminho, &perfilFases);
    if (erro.empty())
        return;
    if (perfilSalvar) {
        std::string novo;
        const std::string porque = perfil_porDeLado(caminho, &novo);
        if (porque.empty())
            erro = lingua_formatar(_("%s; kept as %s"), erro.c_str(), PERFIL_mostrar(novo, novo.size()).c_str());
        else {
            erro = lingua_formatar(_("%s; could not set it aside (%s), this game's progress will not be saved"),
                                   erro.c_str(), porque.c_str());
            perfilBloqueado = true;
        }
    }
    fprintf(stderr, _("%s; the game goes on without progress\n"), erro.c_str());
}

const _perfil_fase *perfil_progresso_fase(uint64_t hash)
{
    const auto f = perfilFases.find(hash);
    return f != perfilFases.end() && f->second.terminada ? &f->second : nullptr;
}

bool perfil_progresso_terminar(uint64_t hash, uint32_t ms, int64_t quando)
{
    /* A clock outside what the file holds is kept at its edge rather than writing a file no game reads. */
    quando = quando < 0 ? 0 : quando > PERFIL_QUANDO_MAXIMO ? PERFIL_QUANDO_MAXIMO : quando;
    const _perfil_fase nova = {hash, true, ms, quando};
    const auto f = perfilFases.find(hash);
    if (f != perfilFases.end() && !PERFIL_melhor(nova, f->second))
        return false;
    perfilFases[hash] = nova;
    if (perfilSalvar)
        PERFIL_salvar();
    return true;
}

void perfil_progresso_salvarLigado(bool sim) { perfilSalvar = sim; }
bool perfil_progresso_salvando(void) { return perfilSalvar; }

void perfil_progresso_esvaziar(void)
{
    perfilFases.clear();
    perfilBloqueado = false;
}
