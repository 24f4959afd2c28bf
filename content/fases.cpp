/*
 * fases — reading the level list (format in fases.h). The reader trusts
 * nothing, as the level reader does: the file's size, the number of levels
 * and the names are bounded, a name is a plain member of the pack (no
 * folder, nothing but letters, digits, '.', '_' and '-'), a level listed
 * twice is refused (its progress would count twice), and every listed level
 * must read.
 */
#include "content/fases.h"
#include "lingua/lingua.h"
#include "content/nivel.h"
#include "content/nivel_interno.h"

#include "platform/plataforma.h"
#include "video/video.h"

#include <memory>
#include <sstream>
#include <vector>

/* A list far longer than any game's, and names as long as a file's. */
enum { FASES_MAXIMO = 99, FASES_NOME_MAXIMO = 64, FASES_BYTES_MAXIMOS = 16384 };
static const char *const FASES_ARQUIVO = "fases.txt";

namespace {
struct _conteudo_fase {
    std::string membro, nome; /* nome: its level's "nome", "" when none */
    uint64_t hash;
    int fundo, ladrilhos; /* its look (content/nivel_interno.h) */
    std::vector<std::pair<std::string, std::string>> nomes; /* its level's "nome.<language>" */
};
} // namespace

static std::vector<_conteudo_fase> conteudoFases;

static std::string FASES_erro(int linha, const std::string &oQue)
{
    return std::string(FASES_ARQUIVO) + ":" + std::to_string(linha) + ": " + oQue;
}

static bool FASES_nomeValido(const std::string &n)
{
    if (n.empty() || n.size() > FASES_NOME_MAXIMO || n[0] == '.' || n == FASES_ARQUIVO)
        return false;
    for (char c : n)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
              c == '-'))
            return false;
    return true;
}

std::string conteudo_fases_lerTexto(const std::string &texto)
{
    conteudoFases.clear();
    std::vector<_conteudo_fase> fases;
    if (texto.size() > FASES_BYTES_MAXIMOS)
        return FASES_erro(1, lingua_formatar(_("file too large (at most %d bytes)"), (int)FASES_BYTES_MAXIMOS));
    std::istringstream s(texto);
    std::string linha;
    int numero = 0;
    bool cabecalho = false;
    while (std::getline(s, linha)) {
        numero++;
        const size_t comentario = linha.find('#');
        if (comentario != std::string::npos)
            linha.erase(comentario);
        std::istringstream l(linha);
        std::vector<std::string> p;
        for (std::string w; l >> w;)
            p.push_back(w);
        if (p.empty())
            continue;
        if (!cabecalho) {
            if (p.size() != 2 || p[0] != "olvo-fases" || p[1] != "1")
                return FASES_erro(numero, lingua_formatar(_("expected the header \"%s\" before anything"), "olvo-fases 1"));
            cabecalho = true;
            continue;
        }
        if (p.size() != 1 || !FASES_nomeValido(p[0]))
            return FASES_erro(numero, _("expected the name of a level file of the pack (letters, digits, '.', '_' or "
                                        "'-', up to 64), one per line"));
        for (const _conteudo_fase &f : fases)
            if (f.membro == p[0])
                return FASES_erro(numero, lingua_formatar(_("\"%s\" repeated: each level only once"), p[0].c_str()));
        if (fases.size() >= FASES_MAXIMO)
            return FASES_erro(numero, lingua_formatar(_("too many levels (at most %d)"), (int)FASES_MAXIMO));
        fases.push_back({p[0], std::string(), 0, 0, 0, {}});
    }
    if (!cabecalho)
        return FASES_erro(1, lingua_formatar(_("empty file: expected the header \"%s\""), "olvo-fases 1"));
    if (fases.empty())
        return FASES_erro(numero + 1, _("no level: expected at least the name of a level file"));
    conteudoFases = std::move(fases);
    return std::string();
}

std::string conteudo_fases_carregar(void)
{
    conteudoFases.clear();
    std::unique_ptr<Recurso> r(plataforma_pegarRecurso(FASES_ARQUIVO));
    const int64_t tamanho = r ? (int64_t)r->getSize() : 0;
    if (tamanho <= 0)
        return lingua_formatar(_("%s: the resource pack does not have the list of levels"), FASES_ARQUIVO);
    if (tamanho > FASES_BYTES_MAXIMOS)
        return FASES_erro(1, lingua_formatar(_("file too large (at most %d bytes)"), (int)FASES_BYTES_MAXIMOS));
    std::string texto((size_t)tamanho, '\0');
    if (r->read(&texto[0], tamanho) != tamanho)
        return lingua_formatar(_("%s: error reading the file"), FASES_ARQUIVO);
    std::string erro = conteudo_fases_lerTexto(texto);
    if (!erro.empty())
        return erro;
    for (size_t i = 0; i < conteudoFases.size(); i++) {
        _conteudo_fase &f = conteudoFases[i];
        erro = conteudo_nivel_carregarDoPacote(f.membro.c_str());
        if (!erro.empty()) {
            conteudoFases.clear();
            return erro;
        }
        f.hash = conteudo_nivel_hash();
        if (const _conteudo_nivel *n = CONTEUDO_nivel_atual()) {
            f.fundo = n->fundo;
            f.ladrilhos = n->ladrilhos;
            f.nome = n->nome;
            f.nomes = n->nomes;
        }
    }
    return std::string();
}

int conteudo_fases_quantas(void) { return (int)conteudoFases.size(); }

static const _conteudo_fase &FASES_fase(int n)
{
    static const _conteudo_fase nenhuma = {std::string(), std::string(), 0, 0, 0, {}};
    return n >= 1 && n <= (int)conteudoFases.size() ? conteudoFases[(size_t)n - 1] : nenhuma;
}

const std::string &conteudo_fases_membro(int n) { return FASES_fase(n).membro; }
/* Chosen when asked: the language may change while the game runs. */
std::string conteudo_fases_nome(int n)
{
    if (n < 1 || n > (int)conteudoFases.size())
        return std::string();
    const _conteudo_fase &f = conteudoFases[(size_t)n - 1];
    const std::string &nome = CONTEUDO_nivel_nomeNoIdioma(f.nome, f.nomes);
    return nome.empty() ? lingua_formatar(_("Level %d"), n) : nome;
}
uint64_t conteudo_fases_hash(int n) { return FASES_fase(n).hash; }

int conteudo_fases_procurar(uint64_t hash)
{
    for (size_t i = 0; i < conteudoFases.size(); i++)
        if (conteudoFases[i].hash == hash)
            return (int)i + 1;
    return 0;
}

std::string conteudo_fases_escolher(int n)
{
    if (n < 1 || n > (int)conteudoFases.size())
        return lingua_formatar(_("there is no level %d in the list (%zu levels)"), n, conteudoFases.size());
    return conteudo_nivel_carregarDoPacote(conteudoFases[(size_t)n - 1].membro.c_str());
}

void conteudo_fases_preabrir(void)
{
    /* Opened once, kept by the video module across new games: a level's
       first frame then finds its pictures decoded and uploaded. */
    for (const _conteudo_fase &f : conteudoFases) {
        video_abrirImagem(conteudoFundos[f.fundo], 1, 1);
        for (const char *peca : conteudoLadrilhos[f.ladrilhos].pecas)
            video_abrirImagem(peca, 1, 1);
    }
}
