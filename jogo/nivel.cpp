/* nivel — choosing and checking the level the game plays (see nivel.h). */
#include "jogo/nivel.h"
#include "lingua/lingua.h"

#include "content/nivel.h"
#include "data/dados_texto.h"

#include <cstdio>

// The recording jogo_nivel_esperarGravacao set for the next start-up. While it is null, as in a
// live game, jogo_nivel_carregar compares no hash.
static const _jogo_gravacao *jogoNivelGravacao;
// Cleared at the start of each jogo_nivel_carregar, so it only tells about the last start-up.
static bool jogoNivelRecusado;

void jogo_nivel_esperarGravacao(const _jogo_gravacao *g) { jogoNivelGravacao = g; }

bool jogo_nivel_recusado(void) { return jogoNivelRecusado; }

// Returns false so that a caller can return its result as its own refusal.
static bool JOGO_nivel_recusar(const std::string &porque)
{
    fprintf(stderr, "%s\n", porque.c_str());
    jogoNivelRecusado = true;
    return false;
}

// Always 16 hex digits, zero-padded: 0x1f prints as 000000000000001f. The 17th byte holds the
// terminator.
static std::string JOGO_nivel_hex(uint64_t h)
{
    char s[17];
    snprintf(s, sizeof s, "%016llx", (unsigned long long)h);
    return s;
}

bool jogo_nivel_carregar(const _jogo_argumentos *a)
{
    jogoNivelRecusado = false;
    const _jogo_gravacao *g = jogoNivelGravacao;
    const std::string qual = a->nivel ? dados_texto_mostrar(a->nivel) : _("the pack's nivel.txt");
    /* A recording without a level line was made on the pack's level: its
       hash is what the level played must have. */
    uint64_t esperado = 0;
    // There is no level line, but -nivel names a file. The pack's level is loaded first, only to
    // learn its hash, and the named file replaces it at the next load.
    if (g && !g->temNivel && a->nivel) {
        const std::string erro = conteudo_nivel_carregar(nullptr);
        if (!erro.empty())
            return JOGO_nivel_recusar(erro);
        esperado = conteudo_nivel_hash();
    } else if (g) {
        esperado = g->nivel;
    }
    const std::string erro = conteudo_nivel_carregar(a->nivel);
    if (!erro.empty())
        return JOGO_nivel_recusar(erro);
    const uint64_t h = conteudo_nivel_hash();
    // Checked only when there is something to match: a recorded level line, or a -nivel file that
    // must equal the pack's level.
    if (g && (g->temNivel || a->nivel) && h != esperado) {
        const std::string nome = a->reproduzir ? dados_texto_mostrar(a->reproduzir) : _("recording");
        return JOGO_nivel_recusar(
            g->temNivel ? lingua_formatar(_("%s: recorded on level %s, but the level loaded (%s) is %s: replay it with -nivel and "
                                            "the file of the level recorded"),
                                          nome.c_str(), JOGO_nivel_hex(esperado).c_str(), qual.c_str(), JOGO_nivel_hex(h).c_str())
                        : lingua_formatar(_("%s: recorded on the pack's level (%s), but the level loaded (%s) is %s: replay "
                                            "it with -nivel and the file of the level recorded"),
                                          nome.c_str(), JOGO_nivel_hex(esperado).c_str(), qual.c_str(), JOGO_nivel_hex(h).c_str()));
    }
    return true;
}

int jogo_nivel_verificar(const char *arquivo)
{
    std::string saida;
    const bool ok = conteudo_nivel_verificar(arquivo, &saida);
    // Whether the report goes to standard output or standard error follows the same result as the
    // exit code.
    fputs(saida.c_str(), ok ? stdout : stderr);
    return ok ? 0 : 1;
}
