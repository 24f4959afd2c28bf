/*
 * nivel — the kept level: loading it from the pack or from disk, its hash,
 * and the checker's report.
 *
 * The level is read through an input stream (a resource stream of the pack,
 * or a file on disk), whose size is checked before a byte is read, and parsed
 * whole before it replaces the kept one: a bad file changes nothing.
 */
#include "content/nivel.h"
#include "lingua/lingua.h"
#include "content/nivel_interno.h"
#include "data/dados_texto.h"
#include "platform/plataforma.h"

#include <SFML/System/FileInputStream.hpp>

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <sstream>

// The level in use. It is replaced only by a whole successful parse in CONTEUDO_nivel_manter, so a
// failed load leaves the previous level in place.
static _conteudo_nivel conteudoNivel;
// Stays false until a load succeeds. While it is false, CONTEUDO_nivel_atual tries to load the
// pack's level and conteudo_nivel_hash answers 0.
static bool conteudoNivelCarregado = false;

// Pack member used when no path is given: the fallback for conteudo_nivel_carregar and the member
// conteudo_nivel_verificar reads.
static const char *const CONTEUDO_NIVEL_PACOTE = "nivel.txt";

/* The level file's bytes into *dados; "" or the problem. */
static std::string CONTEUDO_nivel_lerFluxo(sf::InputStream *f, const char *nome, std::string *dados)
{
    const sf::Int64 tamanho = f->getSize();
    // The size is checked before any allocation or read, so an oversized file costs only the
    // message.
    if (tamanho > CONTEUDO_NIVEL_BYTES_MAXIMOS)
        return lingua_formatar(_("%s:1: file too large: %lld bytes (at most %d)"), nome, (long long)tamanho,
                               (int)CONTEUDO_NIVEL_BYTES_MAXIMOS);
    // A size of zero or below gives an empty buffer and skips the read. Otherwise the read must
    // return exactly the reported byte count, or it is an error.
    dados->assign(tamanho > 0 ? (size_t)tamanho : 0, '\0');
    if (!dados->empty() && f->read(&(*dados)[0], tamanho) != tamanho)
        return lingua_formatar(_("%s: error reading the file"), nome);
    return std::string();
}

/* Reads and parses the file at `caminho` on disk, or else the pack's member
 * `membro`. */
static bool CONTEUDO_nivel_abrir(const char *caminho, const char *membro, _conteudo_nivel *nivel,
                                 std::vector<std::string> *erros)
{
    std::string dados, erro;
    /* A name from the command line is printed: shown safe, never raw. */
    const std::string mostrado = dados_texto_mostrar(caminho ? caminho : membro);
    const char *nome = mostrado.c_str();
    struct stat st;
    // A folder is reported by stat before any attempt to open it as a stream.
    if (caminho && stat(caminho, &st) == 0 && S_ISDIR(st.st_mode)) {
        erro = lingua_formatar(_("%s: is a folder, not a level file"), nome);
    } else if (caminho) {
        sf::FileInputStream f;
        erro = f.open(caminho) ? CONTEUDO_nivel_lerFluxo(&f, nome, &dados)
                               : lingua_formatar(_("%s: the file could not be opened"), nome);
    } else {
        // In the pack branch, a resource of size zero or less counts as the pack lacking the
        // level, and nothing is read from it.
        std::unique_ptr<Recurso> r(plataforma_pegarRecurso(membro));
        erro = r->getSize() > 0 ? CONTEUDO_nivel_lerFluxo(r.get(), nome, &dados)
                                : lingua_formatar(_("%s: the resource pack does not have the level"), nome);
    }
    if (!erro.empty()) {
        // A read problem replaces whatever *erros held with that single message.
        erros->assign(1, erro);
        return false;
    }
    // Only bytes read in full reach the parser, which fills the caller's *nivel and its own
    // messages.
    return CONTEUDO_nivel_ler(dados.data(), dados.size(), nome, nivel, erros);
}

static std::string CONTEUDO_nivel_manter(const char *caminho, const char *membro)
{
    // The parse goes into a local level, so the kept level and the flag change only after success.
    // On failure the first message is returned.
    _conteudo_nivel nivel;
    std::vector<std::string> erros;
    if (!CONTEUDO_nivel_abrir(caminho, membro, &nivel, &erros))
        return erros[0];
    conteudoNivel = std::move(nivel);
    conteudoNivelCarregado = true;
    return std::string();
}

std::string conteudo_nivel_carregar(const char *caminho) { return CONTEUDO_nivel_manter(caminho, CONTEUDO_NIVEL_PACOTE); }

std::string conteudo_nivel_carregarDoPacote(const char *membro) { return CONTEUDO_nivel_manter(nullptr, membro); }

// The result refers into `nomes` (the first pair whose language equals lingua_idioma()) or to
// `nome`, so it lives only as long as those arguments.
const std::string &CONTEUDO_nivel_nomeNoIdioma(const std::string &nome,
                                               const std::vector<std::pair<std::string, std::string>> &nomes)
{
    for (const auto &n : nomes)
        if (n.first == lingua_idioma())
            return n.second;
    return nome;
}

const std::string &conteudo_nivel_nome(void) { return CONTEUDO_nivel_nomeNoIdioma(conteudoNivel.nome, conteudoNivel.nomes); }

const _conteudo_nivel *CONTEUDO_nivel_atual(void)
{
    // A failed load prints to stderr and returns null, leaving the flag false, so the next call
    // tries the pack again.
    if (!conteudoNivelCarregado) {
        const std::string erro = conteudo_nivel_carregar(nullptr);
        if (!erro.empty()) {
            fprintf(stderr, "%s\n", erro.c_str());
            return nullptr;
        }
    }
    return &conteudoNivel;
}

uint64_t conteudo_nivel_hash(void) { return conteudoNivelCarregado ? CONTEUDO_nivel_hash(&conteudoNivel) : 0; }

/* ---- hash ------------------------------------------------------------------ */

static const char *const conteudoNomesTipos[] = {"ponte", "dinheiro", "heroi", "chegada", "pato"};

static void CONTEUDO_nivel_escreverObjeto(std::ostream &s, const _conteudo_objeto &o)
{
    // o.tipo indexes the five type names, so it must be 0 to 4. Only bridges add their size: a
    // bridge of size 2 at (300, -100) writes "ponte 300 -100 2".
    s << conteudoNomesTipos[o.tipo] << " " << o.x << " " << o.y;
    if (o.tipo == CONTEUDO_PONTE)
        s << " " << o.tamanho;
    s << "\n";
}

/* The level as the file would say it with nothing but what it builds. */
static std::string CONTEUDO_nivel_canonico(const _conteudo_nivel *n)
{
    std::ostringstream s;
    // The fixed header starts the text, so the hash also covers the format's version line.
    s << "olvo-nivel 1\n";
    const _conteudo_grade *grades[] = {&n->terreno, &n->cenario};
    const char *nomes[] = {"terreno", "cenario"};
    for (int i = 0; i < 2; i++) {
        // A grid that is absent writes nothing, not even its coordinates.
        if (!grades[i]->tem)
            continue;
        s << nomes[i] << " " << grades[i]->x << " " << grades[i]->y << " " << grades[i]->celula << "\n";
        for (const std::string &linha : grades[i]->linhas)
            s << linha << "\n";
        s << "fim\n";
    }
    for (const _conteudo_objeto &o : n->objetos)
        CONTEUDO_nivel_escreverObjeto(s, o);
    /* The pictures count only when they are not the default ones, so a file
       naming none keeps its hash; the name builds nothing and does not count. */
    if (n->fundo)
        s << "fundo " << conteudoFundos[n->fundo] << "\n";
    if (n->ladrilhos)
        s << "ladrilhos " << conteudoLadrilhos[n->ladrilhos].nome << "\n";
    return s.str();
}

uint64_t CONTEUDO_nivel_hash(const _conteudo_nivel *n)
{
    // FNV-1a over 64 bits: each byte, taken as unsigned char so bytes above 127 keep their value,
    // is XORed in and then multiplied by the FNV prime. Any change to the canonical text changes
    // the hash.
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : CONTEUDO_nivel_canonico(n)) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

/* ---- checker ------------------------------------------------------------------ */

static std::string CONTEUDO_nivel_descreverGrade(const char *nome, const _conteudo_grade &g)
{
    std::ostringstream s;
    if (!g.tem)
        return lingua_formatar(_("%s: none"), nome);
    int celulas = 0;
    // Tiles are counted as every cell that is not '.', across all rows. The width comes from
    // g.largura and the height from the row count.
    for (const std::string &linha : g.linhas)
        for (char c : linha)
            celulas += c != '.';
    s << lingua_formatar(_("%s: %d x %zu cells of %d from (%d, %d), %d tiles"), nome, (int)g.largura, g.linhas.size(),
                         (int)g.celula, (int)g.x, (int)g.y, celulas);
    return s.str();
}

bool conteudo_nivel_verificar(const char *caminho, std::string *saida)
{
    _conteudo_nivel n;
    std::vector<std::string> erros;
    std::ostringstream s;
    if (!CONTEUDO_nivel_abrir(caminho, CONTEUDO_NIVEL_PACOTE, &n, &erros)) {
        // Every message is listed one per line, though a read failure in CONTEUDO_nivel_abrir
        // yields just one.
        for (const std::string &e : erros)
            s << e << "\n";
        *saida = s.str();
        return false;
    }
    int trechos = 0;
    for (const std::string &linha : n.terreno.linhas) {
        int w = 0;
        bool baixa;
        // CONTEUDO_nivel_trecho moves c to the next stretch of the row and sets its width w;
        // adding w skips past it, and the loop ends when no stretch is left.
        for (int c = 0; CONTEUDO_nivel_trecho(linha, &c, &w, &baixa); c += w)
            trechos++;
    }
    char hash[17];
    // Sixteen hex digits plus the terminator fill the 17 bytes exactly.
    snprintf(hash, sizeof hash, "%016llx", (unsigned long long)CONTEUDO_nivel_hash(&n));
    s << lingua_formatar(_("%s: valid level, hash %s"), dados_texto_mostrar(caminho).c_str(), hash) << "\n";
    if (!n.nome.empty())
        s << lingua_formatar(_("name: %s"), n.nome.c_str()) << "\n";
    for (const auto &outro : n.nomes)
        s << lingua_formatar(_("name in %s: %s"), outro.first.c_str(), outro.second.c_str()) << "\n";
    s << lingua_formatar(_("pictures: background %s, tiles %s"), conteudoFundos[n.fundo],
                         conteudoLadrilhos[n.ladrilhos].nome)
      << "\n";
    s << CONTEUDO_nivel_descreverGrade("terreno", n.terreno) << ", "
      << lingua_formatar(_("%d stretches of ground (%d rectangles)"), trechos, trechos * 4) << "\n";
    s << CONTEUDO_nivel_descreverGrade("cenario", n.cenario) << "\n";
    // The tallies are indexed by type (0 to 4) and by bridge size (1 or 2), so pontes[0] is never
    // printed.
    int quantos[5] = {0, 0, 0, 0, 0}, pontes[3] = {0, 0, 0};
    for (const _conteudo_objeto &o : n.objetos) {
        quantos[o.tipo]++;
        if (o.tipo == CONTEUDO_PONTE)
            pontes[o.tamanho]++;
    }
    s << lingua_formatar(_("objects: %zu (%d bridges: %d of size 1, %d of size 2; %d moneys, %d ducks, %d end zones)"),
                         n.objetos.size(), quantos[CONTEUDO_PONTE], pontes[1], pontes[2], quantos[CONTEUDO_DINHEIRO],
                         quantos[CONTEUDO_PATO], quantos[CONTEUDO_CHEGADA])
      << "\n";
    // Each object is then listed indented, in file order, in the same form the hash uses.
    for (const _conteudo_objeto &o : n.objetos) {
        s << "  ";
        CONTEUDO_nivel_escreverObjeto(s, o);
    }
    *saida = s.str();
    return true;
}
