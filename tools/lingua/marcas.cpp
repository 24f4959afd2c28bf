/*
 * olvo-marcas — finds the texts a player reads that are not marked for
 * translation: every string literal of the given source folders that reads
 * as words, outside _() and N_(), and outside the calls and texts that
 * po/fixos.txt says are not for players (log lines, keywords of our files).
 *
 *   olvo-marcas [--relatorio] [--chamadas] [--fixos FILE] ROOT FOLDER...
 *
 * One line per unmarked text ("file:line: "text"") and a count by folder;
 * exit 1 if there is any, unless --relatorio (the count is then the size of
 * the job left). Entries of the fixed-texts file that no longer match are
 * told too, so the list never keeps dead weight. --chamadas adds the call
 * each text sits in, to tell log-like calls from the rest when marking.
 *
 * What reads as words (a heuristic, precise on this codebase): two words of
 * two letters or more separated by a space once printf directives are left
 * out ("nao foi possivel", "Tempo: %s" does not count, "%s: %s" neither), or
 * a single capitalised word ("Pausa", "Recorde!"), as menu items are. Paths,
 * keywords, identifiers and formats never do. A lexer, not a grep: comments,
 * character literals, raw strings, continued lines and adjacent literals
 * ("M\xF3" "dulo") are taken as the compiler takes them.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

/* A literal as the compiler joins it: the pieces' source spelling (what
 * po/fixos.txt quotes), their decoded bytes, and the calls it sits in. */
struct Literal {
    int linha;
    std::string fonte, bytes;
    std::vector<std::string> chamadas; /* innermost last; "" for a parenthesis that is no call */
    bool diretiva;                      /* inside #include, #error, #pragma… */
};

struct Fixos {
    std::vector<std::string> funcoes;                   /* names, '*' at either end allowed */
    std::set<std::string> arquivos;                     /* files of keywords only: every literal fixed */
    std::map<std::pair<std::string, std::string>, int> textos; /* (file, text) → line in fixos.txt */
    std::set<std::pair<std::string, std::string>> usados;
};

bool MARCAS_casa(const std::string &padrao, const std::string &nome)
{
    if (padrao.size() > 1 && padrao.front() == '*')
        return nome.size() >= padrao.size() - 1 &&
               nome.compare(nome.size() - (padrao.size() - 1), padrao.size() - 1, padrao, 1) == 0;
    if (padrao.size() > 1 && padrao.back() == '*')
        return nome.compare(0, padrao.size() - 1, padrao, 0, padrao.size() - 1) == 0;
    return padrao == nome;
}

bool MARCAS_letra(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

bool MARCAS_id(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

/* The bytes of one piece's spelling, escapes decoded. */
std::string MARCAS_decodificar(const std::string &s)
{
    std::string r;
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i] != '\\' || i + 1 >= s.size()) {
            r += s[i];
            continue;
        }
        const char c = s[++i];
        if (c == 'x') {
            unsigned v = 0;
            while (i + 1 < s.size() && isxdigit((unsigned char)s[i + 1]))
                v = v * 16 + (unsigned)std::stoi(std::string(1, s[++i]), nullptr, 16);
            r += (char)v;
        } else if (c >= '0' && c <= '7') {
            unsigned v = (unsigned)(c - '0');
            for (int k = 0; k < 2 && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7'; k++)
                v = v * 8 + (unsigned)(s[++i] - '0');
            r += (char)v;
        } else if (c == 'n' || c == 't' || c == 'r')
            r += ' ';
        else
            r += c;
    }
    return r;
}

/* The text left once printf's directives are out. */
std::string MARCAS_semDiretivas(const std::string &s)
{
    std::string r;
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i] != '%') {
            r += s[i];
            continue;
        }
        size_t j = i + 1;
        while (j < s.size() && strchr("0123456789$-+ #'.*hlLqjzt", s[j]))
            j++;
        if (j < s.size() && strchr("diouxXeEfFgGaAcspn%", s[j])) {
            r += ' ';
            i = j;
        } else
            r += s[i];
    }
    return r;
}

/* A token of the text, its punctuation trimmed: a word when only letters are left. */
std::string MARCAS_aparar(std::string t)
{
    static const char pontuacao[] = ":,;!?.()\"'-";
    while (!t.empty() && strchr(pontuacao, t.back()))
        t.pop_back();
    while (!t.empty() && strchr(pontuacao, t.front()))
        t.erase(0, 1);
    return t;
}

bool MARCAS_soLetras(const std::string &t)
{
    for (char c : t)
        if (!MARCAS_letra((unsigned char)c))
            return false;
    return !t.empty();
}

bool MARCAS_lePalavras(const std::string &bytes)
{
    std::istringstream tokens(MARCAS_semDiretivas(bytes));
    std::vector<std::string> palavras;
    int outros = 0;
    for (std::string t; tokens >> t;) {
        t = MARCAS_aparar(t);
        if (t.size() >= 2 && MARCAS_soLetras(t))
            palavras.push_back(t);
        else if (!t.empty())
            outros++;
    }
    if (palavras.size() >= 2)
        return true;
    /* one capitalised word, as a menu item or a title: "Pausa", "Recorde!", "Tempo: " */
    if (palavras.size() != 1 || outros)
        return false;
    const std::string &w = palavras[0];
    if (!(w[0] >= 'A' && w[0] <= 'Z'))
        return false;
    for (size_t i = 1; i < w.size(); i++)
        if (w[i] >= 'A' && w[i] <= 'Z')
            return false; /* CamelCase or CAPS: an identifier, a prefix */
    return true;
}

/* Every string literal of a source, adjacent pieces joined. */
std::vector<Literal> MARCAS_literais(const std::string &s)
{
    std::vector<Literal> lista;
    std::vector<std::string> pilha; /* open (, [, { : the call name before '(' */
    std::string ultimoId;
    int linha = 1;
    bool inicioDeLinha = true, diretiva = false, diretivaIgnorada = false, juntavel = false;
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const char c = s[i];
        if (c == '\\' && i + 1 < n && s[i + 1] == '\n') { /* continued line */
            i += 2;
            linha++;
            continue;
        }
        if (c == '\n') {
            linha++;
            i++;
            inicioDeLinha = true;
            if (diretiva) {
                diretiva = diretivaIgnorada = false;
                juntavel = false;
            }
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f') {
            i++;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n')
                i++;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            i += 2;
            while (i + 1 < n && !(s[i] == '*' && s[i + 1] == '/'))
                linha += s[i++] == '\n';
            i += 2;
            continue;
        }
        if (c == '#' && inicioDeLinha) {
            size_t j = i + 1;
            while (j < n && (s[j] == ' ' || s[j] == '\t'))
                j++;
            size_t k = j;
            while (k < n && MARCAS_id(s[k]))
                k++;
            const std::string nome = s.substr(j, k - j);
            diretiva = true;
            diretivaIgnorada = nome != "define" && nome != "if" && nome != "elif";
            i = k;
            inicioDeLinha = false;
            juntavel = false;
            continue;
        }
        inicioDeLinha = false;
        /* a literal, with its prefix: u8"", L"", R"x(…)x" */
        size_t j = i;
        while (j < n && j - i < 3 && (s[j] == 'u' || s[j] == 'U' || s[j] == 'L' || s[j] == '8' || s[j] == 'R'))
            j++;
        const bool prefixoOk = j == i || (j < n && s[j] == '"' && (i == 0 || !MARCAS_id(s[i - 1])));
        if (j < n && s[j] == '"' && prefixoOk) {
            const bool cru = j > i && s[j - 1] == 'R';
            std::string pedaco;
            size_t k = j + 1;
            const int linhaInicio = linha;
            if (cru) {
                const size_t abre = s.find('(', k);
                const std::string fim = ")" + s.substr(k, abre - k) + "\"";
                const size_t fecha = s.find(fim, abre);
                pedaco = s.substr(abre + 1, fecha - abre - 1);
                for (char x : pedaco)
                    linha += x == '\n';
                k = fecha + fim.size();
            } else {
                while (k < n && s[k] != '"') {
                    if (s[k] == '\\' && k + 1 < n) {
                        pedaco += s[k++];
                        if (s[k] == '\n')
                            linha++;
                    }
                    pedaco += s[k++];
                }
                k++;
            }
            const std::string bytes = cru ? pedaco : MARCAS_decodificar(pedaco);
            if (juntavel && !lista.empty()) {
                lista.back().fonte += pedaco;
                lista.back().bytes += bytes;
            } else {
                lista.push_back({linhaInicio, pedaco, bytes, pilha, diretivaIgnorada});
                if (ultimoId == "extern")
                    lista.back().chamadas.push_back("extern");
            }
            juntavel = true;
            i = k;
            continue;
        }
        juntavel = false;
        if (c == '\'') { /* a character literal: '"' must not open a string */
            i++;
            while (i < n && s[i] != '\'')
                i += s[i] == '\\' ? 2 : 1;
            i++;
            ultimoId.clear();
            continue;
        }
        if (MARCAS_id(c)) {
            size_t k = i;
            while (k < n && MARCAS_id(s[k]))
                k++;
            ultimoId = s.substr(i, k - i);
            i = k;
            continue;
        }
        if (c == '(') {
            pilha.push_back(ultimoId);
        } else if (c == '[' || c == '{') {
            pilha.push_back("");
        } else if ((c == ')' || c == ']' || c == '}') && !pilha.empty()) {
            pilha.pop_back();
        }
        if (!(c == ':' && i + 1 < n && s[i + 1] == ':') && !(c == ':' && i > 0 && s[i - 1] == ':'))
            ultimoId.clear();
        i++;
    }
    return lista;
}

bool MARCAS_lerFixos(const std::string &caminho, Fixos *f)
{
    std::ifstream in(caminho);
    if (!in) {
        fprintf(stderr, "olvo-marcas: %s: cannot be read\n", caminho.c_str());
        return false;
    }
    std::string l;
    for (int n = 1; std::getline(in, l); n++) {
        if (l.empty() || l[0] == '#')
            continue;
        if (l.rfind("funcao ", 0) == 0) {
            f->funcoes.push_back(l.substr(7));
            continue;
        }
        if (l.rfind("arquivo ", 0) == 0) {
            f->arquivos.insert(l.substr(8));
            continue;
        }
        const size_t espaco = l.find(" \"");
        if (espaco == std::string::npos || l.size() < espaco + 3 || l.back() != '"') {
            fprintf(stderr, "olvo-marcas: %s:%d: expected 'funcao NAME', 'arquivo FILE' or 'FILE \"text\"'\n", caminho.c_str(), n);
            return false;
        }
        f->textos[{l.substr(0, espaco), l.substr(espaco + 2, l.size() - espaco - 3)}] = n;
    }
    return true;
}

/* Why a literal needs no mark, or NULL when it does. */
const char *MARCAS_dispensa(const Literal &l, const std::string &arquivo, Fixos *f)
{
    if (l.diretiva)
        return "directive";
    if (!l.chamadas.empty() && (l.chamadas.back() == "_" || l.chamadas.back() == "N_"))
        return "marked";
    for (const std::string &chamada : l.chamadas) {
        if (chamada == "static_assert" || chamada == "assert" || chamada == "extern" || chamada == "_Pragma" ||
            chamada == "__attribute__" || chamada == "asm")
            return "developer";
        for (const std::string &p : f->funcoes)
            if (!chamada.empty() && MARCAS_casa(p, chamada))
                return "log";
    }
    if (f->arquivos.count(arquivo))
        return "fixed";
    const auto chave = std::make_pair(arquivo, l.fonte);
    if (f->textos.count(chave)) {
        f->usados.insert(chave);
        return "fixed";
    }
    if (!MARCAS_lePalavras(l.bytes))
        return "not words";
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    bool relatorio = false, chamadas = false;
    std::string fixos;
    std::vector<std::string> args;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--relatorio") == 0)
            relatorio = true;
        else if (strcmp(argv[i], "--chamadas") == 0)
            chamadas = true;
        else if (strcmp(argv[i], "--fixos") == 0 && i + 1 < argc)
            fixos = argv[++i];
        else
            args.push_back(argv[i]);
    }
    if (args.size() < 2) {
        fputs("usage: olvo-marcas [--relatorio] [--chamadas] [--fixos FILE] ROOT FOLDER...\n", stderr);
        return 2;
    }
    Fixos f;
    if (!fixos.empty() && !MARCAS_lerFixos(fixos, &f))
        return 2;
    const fs::path raiz = args[0];
    std::map<std::string, int> porPasta;
    std::set<std::string> arquivosVistos;
    int total = 0;
    for (size_t a = 1; a < args.size(); a++) {
        porPasta[args[a]];
        if (!fs::is_directory(raiz / args[a]))
            continue;
        std::vector<fs::path> fontes;
        for (const auto &e : fs::recursive_directory_iterator(raiz / args[a]))
            if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h"))
                fontes.push_back(e.path());
        std::sort(fontes.begin(), fontes.end());
        for (const fs::path &p : fontes) {
            const std::string arquivo = p.lexically_relative(raiz).string();
            arquivosVistos.insert(arquivo);
            std::ifstream in(p, std::ios::binary);
            std::stringstream conteudo;
            conteudo << in.rdbuf();
            for (const Literal &l : MARCAS_literais(conteudo.str()))
                if (!MARCAS_dispensa(l, arquivo, &f)) {
                    printf("%s:%d: \"%s\"", arquivo.c_str(), l.linha, l.fonte.c_str());
                    if (chamadas)
                        printf(" in %s()", l.chamadas.empty() ? "" : l.chamadas.back().c_str());
                    printf("\n");
                    porPasta[args[a]]++;
                    total++;
                }
        }
    }
    int mortos = 0;
    for (const auto &t : f.textos)
        if (arquivosVistos.count(t.first.first) && !f.usados.count(t.first)) {
            printf("%s:%d: fixed text no longer in %s: \"%s\"\n", fixos.c_str(), t.second, t.first.first.c_str(),
                   t.first.second.c_str());
            mortos++;
        }
    printf("%d unmarked text%s:", total, total == 1 ? "" : "s");
    for (const auto &p : porPasta)
        printf(" %s %d", p.first.c_str(), p.second);
    printf("\n");
    return relatorio ? 0 : (total || mortos ? 1 : 0);
}
