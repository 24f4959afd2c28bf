/*
 * fases — reading the level list (format in fases.h). The reader trusts
 * nothing, as the level reader does: the file's size, the number of levels
 * and the names are bounded, a name is a plain member of the pack (no
 * folder, nothing but letters, digits, '.', '_' and '-'), a level listed
 * twice is refused (its progress would count twice), and every listed level
 * must read.
 */
#include "content/fases.h"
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
    std::string membro, nome;
    uint64_t hash;
    int fundo, ladrilhos; /* its look (content/nivel_interno.h) */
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
        return FASES_erro(1, "arquivo grande demais (o maximo e " + std::to_string((int)FASES_BYTES_MAXIMOS) +
                                 " bytes)");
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
                return FASES_erro(numero, "esperado o cabecalho \"olvo-fases 1\" antes de tudo");
            cabecalho = true;
            continue;
        }
        if (p.size() != 1 || !FASES_nomeValido(p[0]))
            return FASES_erro(numero, "esperado o nome de um arquivo de nivel do pacote (letras, digitos, '.', "
                                      "'_' ou '-', ate 64), um por linha");
        for (const _conteudo_fase &f : fases)
            if (f.membro == p[0])
                return FASES_erro(numero, "\"" + p[0] + "\" repetido: cada nivel uma vez so");
        if (fases.size() >= FASES_MAXIMO)
            return FASES_erro(numero, "niveis demais (o maximo e " + std::to_string((int)FASES_MAXIMO) + ")");
        fases.push_back({p[0], std::string(), 0, 0, 0});
    }
    if (!cabecalho)
        return FASES_erro(1, "arquivo vazio: esperado o cabecalho \"olvo-fases 1\"");
    if (fases.empty())
        return FASES_erro(numero + 1, "nenhum nivel: esperado ao menos o nome de um arquivo de nivel");
    conteudoFases = std::move(fases);
    return std::string();
}

std::string conteudo_fases_carregar(void)
{
    conteudoFases.clear();
    std::unique_ptr<Recurso> r(plataforma_pegarRecurso(FASES_ARQUIVO));
    const int64_t tamanho = r ? (int64_t)r->getSize() : 0;
    if (tamanho <= 0)
        return std::string(FASES_ARQUIVO) + ": o pacote de recursos nao tem a lista de niveis";
    if (tamanho > FASES_BYTES_MAXIMOS)
        return FASES_erro(1, "arquivo grande demais (o maximo e " + std::to_string((int)FASES_BYTES_MAXIMOS) +
                                 " bytes)");
    std::string texto((size_t)tamanho, '\0');
    if (r->read(&texto[0], tamanho) != tamanho)
        return std::string(FASES_ARQUIVO) + ": erro ao ler o arquivo";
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
        }
        f.nome = conteudo_nivel_nome().empty() ? "Fase " + std::to_string(i + 1) : conteudo_nivel_nome();
    }
    return std::string();
}

int conteudo_fases_quantas(void) { return (int)conteudoFases.size(); }

static const _conteudo_fase &FASES_fase(int n)
{
    static const _conteudo_fase nenhuma = {std::string(), std::string(), 0, 0, 0};
    return n >= 1 && n <= (int)conteudoFases.size() ? conteudoFases[(size_t)n - 1] : nenhuma;
}

const std::string &conteudo_fases_membro(int n) { return FASES_fase(n).membro; }
const std::string &conteudo_fases_nome(int n) { return FASES_fase(n).nome; }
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
        return "nao ha nivel " + std::to_string(n) + " na lista (" + std::to_string(conteudoFases.size()) +
               " niveis)";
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
