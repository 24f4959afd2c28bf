/*
 * fantasma — which ghost a level races and which run is kept (fantasma.h).
 *
 * The kept ghost is the level's best run: a finish replaces it when faster
 * than the ghost's own time (or when there is none to keep), so a slower
 * run never costs the player their best, even where the progress file and
 * the ghosts disagree (one of them lost or replaced by hand).
 */
#include "jogo/fantasma.h"
#include "lingua/lingua.h"

#include "content/conteudo.h"
#include "content/fases.h"
#include "perfil/perfil.h"

#include <sys/stat.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <string>

namespace {
struct _jogo_fantasma {
    bool menus = false;
    bool lerProprios = false;      /* the player's own ghosts: a live game, or a replay under -perfil */
    _perfil_fantasma dado;         /* -fantasma FILE, once accepted; no frames: none */
    std::string dadoCaminho;
    bool propriaLida = false;      /* the level's own ghost was read whole at its start */
    uint32_t propriaMs = 0;        /* ... and its time */
    bool correu = false;           /* the run now finishing raced a ghost */
    uint32_t correuMs = 0;
    bool temDiferenca = false;
    int64_t diferenca = 0;
};
_jogo_fantasma jogoFantasma;
} // namespace

static std::string JOGO_fantasma_hex(uint64_t hash)
{
    char s[24];
    snprintf(s, sizeof s, "%016" PRIx64, hash);
    return s;
}

void jogo_fantasma_iniciar(const _jogo_argumentos *a, bool replay, bool menus, uint64_t hashDoComeco)
{
    jogoFantasma = _jogo_fantasma();
    jogoFantasma.menus = menus;
    jogoFantasma.lerProprios = menus && (!replay || a->perfil);
    conteudo_fantasma_correr(nullptr);
    if (!a->fantasma)
        return;
    if (!menus) {
        fprintf(stderr, "%s\n",
                lingua_formatar(_("%s: a ghost races only on a level with a timer (a game with menus): playing without it"),
                                a->fantasma).c_str());
        return;
    }
    _perfil_fantasma f;
    const std::string erro = perfil_fantasma_ler(a->fantasma, &f);
    if (!erro.empty()) {
        fprintf(stderr, "%s\n", erro.c_str());
        return;
    }
    /* Its own level: the one played under -fase N (or a replay's start), else any level of the list. */
    const bool dele = hashDoComeco ? f.hash == hashDoComeco : conteudo_fases_procurar(f.hash) != 0;
    if (!dele) {
        const std::string texto =
            hashDoComeco ? lingua_formatar(_("%s: ghost of level %s, which is not the level played (%s): playing without it"),
                                           a->fantasma, JOGO_fantasma_hex(f.hash).c_str(),
                                           JOGO_fantasma_hex(hashDoComeco).c_str())
                         : lingua_formatar(_("%s: ghost of level %s, which is no level of the list: playing without it"),
                                           a->fantasma, JOGO_fantasma_hex(f.hash).c_str());
        fprintf(stderr, "%s\n", texto.c_str());
        return;
    }
    jogoFantasma.dado = f;
    jogoFantasma.dadoCaminho = a->fantasma;
}

void jogo_fantasma_comecarFase(uint64_t hash)
{
    _jogo_fantasma &j = jogoFantasma;
    j.propriaLida = false;
    j.propriaMs = 0;
    if (!j.menus)
        return;
    _perfil_fantasma propria;
    const std::string caminho = j.lerProprios ? perfil_fantasma_caminho(hash) : std::string();
    struct stat st;
    /* No ghost yet is the usual case and says nothing. */
    const bool nenhuma = caminho.empty() || (stat(caminho.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR));
    if (!nenhuma) {
        const std::string erro = perfil_fantasma_ler(caminho, &propria);
        if (!erro.empty())
            fprintf(stderr, "%s\n", erro.c_str());
        else if (erro.empty() && propria.hash != hash)
            fprintf(stderr, "%s\n",
                    lingua_formatar(_("%s: ghost of level %s, not of this one (%s): playing without it"), caminho.c_str(),
                                    JOGO_fantasma_hex(propria.hash).c_str(), JOGO_fantasma_hex(hash).c_str())
                        .c_str());
        else if (erro.empty())
            j.propriaLida = true, j.propriaMs = propria.tempoMs;
        if (!j.propriaLida)
            propria = _perfil_fantasma();
    }
    if (!j.dado.quadros.empty() && j.dado.hash == hash)
        conteudo_fantasma_correr(&j.dado);
    else
        conteudo_fantasma_correr(j.propriaLida ? &propria : nullptr);
}

void jogo_fantasma_terminar(uint64_t hash, uint32_t ms)
{
    _jogo_fantasma &j = jogoFantasma;
    j.temDiferenca = conteudo_fantasma_correndo();
    /* As the two times read on the timer, in hundredths: a tie is a tie there too. */
    j.diferenca = j.temDiferenca ? ((int64_t)ms / 10 - (int64_t)conteudo_fantasma_tempo() / 10) * 10 : 0;
    if (!j.menus || !perfil_progresso_salvando())
        return;
    const _perfil_fantasma *g = conteudo_fantasma_gravado();
    const std::string caminho = perfil_fantasma_caminho(hash);
    /* A run longer than a ghost holds keeps none. */
    if (!g || g->quadros.empty() || caminho.empty())
        return;
    if (j.propriaLida && j.propriaMs <= ms)
        return;
    _perfil_fantasma novo = *g;
    novo.hash = hash;
    novo.tempoMs = ms;
    const std::string erro = perfil_fantasma_gravar(caminho, novo);
    if (!erro.empty()) {
        fprintf(stderr, "%s\n", erro.c_str());
        return;
    }
    /* Beaten again before the level starts anew: against this run. */
    j.propriaLida = true;
    j.propriaMs = ms;
}

bool jogo_fantasma_diferenca(int64_t *ms)
{
    *ms = jogoFantasma.diferenca;
    return jogoFantasma.temDiferenca;
}
