/*
 * nivel_leitor — reading a level file into the parsed level.
 *
 * The reader trusts nothing: lines, rows, columns, objects and numbers are
 * bounded before anything is kept, and each problem is told with its line
 * and what was expected there. It goes on after a problem to tell a few
 * more (up to CONTEUDO_NIVEL_ERROS_MAXIMOS), but a file with any problem is
 * refused whole.
 */
#include "content/nivel_interno.h"
#include "lingua/lingua.h"
#include "data/dados_linhas.h"
#include "data/dados_texto.h"

#include <cstring>
#include <map>
#include <sstream>

/* The pictures a level may name. Entry 0 is the look of a file naming none,
 * so the files of before build exactly as they did. A new picture is drawn
 * by the asset generator and added here. */
const char *const conteudoFundos[] = {"fundo.png", "fundo2.png", "fundo3.png"};
// The count follows from the array's size, so adding a picture to the list above is enough for the
// reader to accept it.
const int conteudoQuantosFundos = (int)(sizeof conteudoFundos / sizeof conteudoFundos[0]);
// Each palette lists eight pictures: seven for the terrain letters in "LTRMlmr" order, then the
// one for the scenery letter 'S'.
const _conteudo_ladrilhos conteudoLadrilhos[] = {
    {"grama", {"STL.png", "STM.png", "STR.png", "SMM.png", "SHBL.png", "SHBM.png", "SHBR.png", "SFMM.png"}},
    {"arenito", {"arenito-STL.png", "arenito-STM.png", "arenito-STR.png", "arenito-SMM.png", "arenito-SHBL.png",
                 "arenito-SHBM.png", "arenito-SHBR.png", "arenito-SFMM.png"}},
    {"gelo", {"gelo-STL.png", "gelo-STM.png", "gelo-STR.png", "gelo-SMM.png", "gelo-SHBL.png", "gelo-SHBM.png",
              "gelo-SHBR.png", "gelo-SFMM.png"}},
};
const int conteudoQuantosLadrilhos = (int)(sizeof conteudoLadrilhos / sizeof conteudoLadrilhos[0]);

namespace {

// Which grid's rows the reader is taking: NIVEL_FORA while no grid is open.
enum { NIVEL_FORA, NIVEL_TERRENO, NIVEL_CENARIO };

/* Origins and object positions stay far inside 32 bits once the grids turn
 * them into figure units (× 10, plus 256 cells of 7000). */
const int32_t NIVEL_POSICAO_MAXIMA = 1000000;
// Bounds on a grid's cell size in body units; at the most, 256 cells of 7000 make a row 1 792 000
// units wide.
const int32_t NIVEL_CELULA_MINIMA = 100, NIVEL_CELULA_MAXIMA = 7000;

// The reader's state across one file. Line numbers start at 1, so a recorded line of 0 means the
// thing was not seen yet.
struct _nivel_leitor {
    const char *nome;
    uint32_t linha;
    std::vector<std::string> *erros;
    _conteudo_nivel *nivel;
    int grade;                      /* the grid whose rows are being read */
    // The line where the terrain grid, the scenery grid and the hero were first given, for the
    // "repeated" and "missing" messages.
    uint32_t linhaTerreno, linhaCenario, linhaHeroi;
    uint32_t linhaNome, linhaFundo, linhaLadrilhos;
    std::vector<uint32_t> linhasObjetos; /* each object's line, for the checks at the end */
    uint32_t trechos, linhaTrechos; /* ground runs so far; the row that passed the bound */
    // Indexed by an object's tipo, which relies on _conteudo_tipo having five values.
    uint32_t porTipo[5];            /* objects of each _conteudo_tipo so far */
    std::vector<uint32_t> linhasNomes; /* the line of each nivel->nomes entry */
};

/* false once enough problems are told to stop reading. */
bool NIVEL_falhar(_nivel_leitor *l, uint32_t linha, const std::string &oQue)
{
    // Every problem gets the same "<name>:<line>: <text>" prefix, with the file's name made
    // printable.
    std::ostringstream s;
    s << dados_texto_mostrar(l->nome) << ":" << linha << ": " << oQue;
    l->erros->push_back(s.str());
    // The tenth problem makes this false: size is then 10, not less than
    // CONTEUDO_NIVEL_ERROS_MAXIMOS, and the callers stop reading.
    return l->erros->size() < CONTEUDO_NIVEL_ERROS_MAXIMOS;
}

/* A whole signed decimal word within [minimo, maximo]. */
bool NIVEL_numero(const std::string &palavra, int32_t minimo, int32_t maximo, int32_t *valor)
{
    int64_t v;
    // "-2147483648" has 11 characters, so longer words are refused before the number is parsed.
    if (palavra.size() > 11 || !dados_linhas_numero(palavra, minimo, maximo, &v))
        return false;
    *valor = (int32_t)v;
    return true;
}

/* A word of the file as it may be shown on a terminal: short, whole
 * characters, every control or invalid byte as \xNN. */
std::string NIVEL_mostrar(const std::string &palavra) { return dados_texto_mostrar(palavra, 40); }

_conteudo_grade *NIVEL_grade(_nivel_leitor *l)
{
    // Called only while a grid is open; any state other than NIVEL_TERRENO picks the scenery grid.
    return l->grade == NIVEL_TERRENO ? &l->nivel->terreno : &l->nivel->cenario;
}

const char *NIVEL_nomeGrade(int grade) { return grade == NIVEL_TERRENO ? "terreno" : "cenario"; }

// Takes one line while a grid is open: either "fim", which closes the grid, or one row of cells.
bool NIVEL_linhaDaGrade(_nivel_leitor *l, const std::vector<std::string> &p)
{
    _conteudo_grade *g = NIVEL_grade(l);
    const std::string nome = NIVEL_nomeGrade(l->grade);
    // "fim" closes the grid even when it has no rows, so the lines after it are read as outside a
    // grid and the empty grid is only told once.
    if (p.size() == 1 && p[0] == "fim") {
        l->grade = NIVEL_FORA;
        if (g->linhas.empty())
            return NIVEL_falhar(l, l->linha,
                                lingua_formatar(_("grid \"%s\" without lines: expected at least one line of cells "
                                                  "before \"fim\""),
                                                nome.c_str()));
        return true;
    }
    const char *letras = l->grade == NIVEL_TERRENO ? CONTEUDO_TERRENO_LETRAS : CONTEUDO_CENARIO_LETRAS;
    const std::string esperado = lingua_formatar(_("the cells %s or . without spaces, or \"fim\""), letras);
    if (p.size() != 1)
        return NIVEL_falhar(l, l->linha, lingua_formatar(_("expected a line of the grid (%s)"), esperado.c_str()));
    const std::string &linha = p[0];
    // Letters are checked before width and row count, so a row with both a bad letter and a bad
    // width reports only the letter.
    for (size_t i = 0; i < linha.size(); i++)
        if (linha[i] != '.' && !strchr(letras, linha[i])) {
            /* The whole character, not its first byte. */
            const std::string celula = linha.substr(i, (size_t)dados_texto_caractere(linha.c_str() + i));
            return NIVEL_falhar(l, l->linha,
                                lingua_formatar(_("cell '%s' unknown in the grid \"%s\": expected %s"),
                                                NIVEL_mostrar(celula).c_str(), nome.c_str(), esperado.c_str()));
        }
    if (linha.size() > CONTEUDO_NIVEL_COLUNAS_MAXIMAS)
        return NIVEL_falhar(l, l->linha, lingua_formatar(_("line of %zu cells: at most %d"), linha.size(),
                                                         (int)CONTEUDO_NIVEL_COLUNAS_MAXIMAS));
    // The first row fixes the grid's width, and every later row must match it. A row is never
    // empty, because it is a single word.
    if (g->linhas.empty())
        g->largura = (int)linha.size();
    else if ((int)linha.size() != g->largura)
        return NIVEL_falhar(l, l->linha,
                            lingua_formatar(_("line of %zu cells: the lines of this grid have %d (expected a line of %d "
                                              "cells, or \"fim\")"),
                                            linha.size(), g->largura, g->largura));
    // The count is taken before the push, so row 256 is kept and row 257 is refused.
    if (g->linhas.size() >= CONTEUDO_NIVEL_LINHAS_MAXIMAS)
        return NIVEL_falhar(l, l->linha, lingua_formatar(_("grid of more than %d lines (expected \"fim\")"),
                                                         (int)CONTEUDO_NIVEL_LINHAS_MAXIMAS));
    if (l->grade == NIVEL_TERRENO) {
        int w = 0;
        bool baixa = false;
        // Counts the ground runs of this row. For example, "LL..lm" gives two runs: "LL" at column
        // 0 and "lm" at column 4.
        for (int c = 0; CONTEUDO_nivel_trecho(linha, &c, &w, &baixa); c += w)
            l->trechos++;
        // Only the first row that passes 4000 runs is recorded, and reading goes on. The problem
        // is told by NIVEL_conferir at the end.
        if (l->trechos > CONTEUDO_NIVEL_TRECHOS_MAXIMOS && !l->linhaTrechos)
            l->linhaTrechos = l->linha;
    }
    g->linhas.push_back(linha);
    return true;
}

// Opens a grid from "<name> <x> <y> <cell>". A second opening of the same grid is refused by
// looking at its first line.
bool NIVEL_inicioDaGrade(_nivel_leitor *l, const std::vector<std::string> &p, int grade)
{
    uint32_t *onde = grade == NIVEL_TERRENO ? &l->linhaTerreno : &l->linhaCenario;
    const std::string nome = NIVEL_nomeGrade(grade);
    if (*onde)
        return NIVEL_falhar(l, l->linha, lingua_formatar(_("grid \"%s\" repeated (the first is on line %u)"),
                                                         nome.c_str(), (unsigned)*onde));
    // Built in a local grid and stored only once all three numbers are valid. After a bad opening
    // line, no grid is open, and its rows are then read as other lines.
    _conteudo_grade g = _conteudo_grade();
    if (p.size() != 4 || !NIVEL_numero(p[1], -NIVEL_POSICAO_MAXIMA, NIVEL_POSICAO_MAXIMA, &g.x) ||
        !NIVEL_numero(p[2], -NIVEL_POSICAO_MAXIMA, NIVEL_POSICAO_MAXIMA, &g.y) ||
        !NIVEL_numero(p[3], NIVEL_CELULA_MINIMA, NIVEL_CELULA_MAXIMA, &g.celula))
        return NIVEL_falhar(l, l->linha,
                            lingua_formatar(_("expected \"%s <x> <y> <cell>\": the origin from -1000000 to 1000000 and "
                                              "the cell's size from 100 to 7000; then the lines and \"fim\""),
                                            nome.c_str()));
    g.tem = true;
    *onde = l->linha;
    *(grade == NIVEL_TERRENO ? &l->nivel->terreno : &l->nivel->cenario) = g;
    // From here on, NIVEL_linha sends every line to NIVEL_linhaDaGrade until "fim".
    l->grade = grade;
    return true;
}

// One entry per object word. The table's order must match _conteudo_tipo, because NIVEL_conferir
// indexes it by o.tipo.
struct _nivel_tipo {
    const char *nome;
    int tipo;
    const char *uso;
    const char *demais; /* too many of them: the count and the bound */
    uint32_t maximo; /* per level; the hero's own check says why it is one */
};
// Order: ponte, dinheiro, heroi, chegada, pato, which is CONTEUDO_PONTE through CONTEUDO_PATO.
const _nivel_tipo nivelTipos[] = {
    {"ponte", CONTEUDO_PONTE, N_("ponte <x> <y> <size 1 or 2>"), N_("%u bridges; at most %u (the game would be too slow)"),
     CONTEUDO_NIVEL_PONTES_MAXIMAS},
    {"dinheiro", CONTEUDO_DINHEIRO, "dinheiro <x> <y>", N_("%u moneys; at most %u (the game would be too slow)"),
     CONTEUDO_NIVEL_DINHEIROS_MAXIMOS},
    {"heroi", CONTEUDO_HEROI, "heroi <x> <y>", N_("%u heroes; at most %u (the game would be too slow)"), 1},
    {"chegada", CONTEUDO_CHEGADA, "chegada <x> <y>", N_("%u end zones; at most %u (the game would be too slow)"),
     CONTEUDO_NIVEL_CHEGADAS_MAXIMAS},
    {"pato", CONTEUDO_PATO, "pato <x> <y>", N_("%u ducks; at most %u (the game would be too slow)"),
     CONTEUDO_NIVEL_PATOS_MAXIMOS},
};

// Reads an object line; p is never empty here because NIVEL_linha skips empty lines.
bool NIVEL_objeto(_nivel_leitor *l, const std::vector<std::string> &p)
{
    const _nivel_tipo *t = nullptr;
    for (const _nivel_tipo &k : nivelTipos)
        if (p[0] == k.nome)
            t = &k;
    if (!t)
        return NIVEL_falhar(l, l->linha,
                            lingua_formatar(_("\"%s\" unknown: expected terreno, cenario, ponte, dinheiro, heroi, chegada "
                                              "or pato"),
                                            NIVEL_mostrar(p[0]).c_str()));
    _conteudo_objeto o = {t->tipo, 0, 0, 0};
    // A bridge takes a fourth word, its size 1 or 2; every other object takes only x and y.
    const size_t palavras = t->tipo == CONTEUDO_PONTE ? 4 : 3;
    if (p.size() != palavras || !NIVEL_numero(p[1], -NIVEL_POSICAO_MAXIMA, NIVEL_POSICAO_MAXIMA, &o.x) ||
        !NIVEL_numero(p[2], -NIVEL_POSICAO_MAXIMA, NIVEL_POSICAO_MAXIMA, &o.y) ||
        (t->tipo == CONTEUDO_PONTE && !NIVEL_numero(p[3], 1, 2, &o.tamanho)))
        return NIVEL_falhar(l, l->linha, lingua_formatar(_("expected \"%s\", with x and y from %d to %d"), _(t->uso),
                                                         (int)-NIVEL_POSICAO_MAXIMA, (int)NIVEL_POSICAO_MAXIMA));
    // A second hero is refused here, before the count, so the count of heroes never passes 1.
    if (t->tipo == CONTEUDO_HEROI) {
        if (l->linhaHeroi)
            return NIVEL_falhar(l, l->linha,
                                lingua_formatar(_("hero repeated (the first is on line %u): the level has one hero only"),
                                                (unsigned)l->linhaHeroi));
        l->linhaHeroi = l->linha;
    }
    // The equality tells only the first object past a type's bound. Later ones of that type are
    // kept, because the file is refused anyway.
    if (++l->porTipo[t->tipo] == t->maximo + 1) /* told once; the file is refused anyway */
        return NIVEL_falhar(l, l->linha, lingua_formatar(_(t->demais), (unsigned)l->porTipo[t->tipo], (unsigned)t->maximo));
    // The bound over all types together, after the bounds for each type.
    if (l->nivel->objetos.size() >= CONTEUDO_NIVEL_OBJETOS_MAXIMOS)
        return NIVEL_falhar(l, l->linha, lingua_formatar(_("too many objects: at most %d"), (int)CONTEUDO_NIVEL_OBJETOS_MAXIMOS));
    l->nivel->objetos.push_back(o);
    // Parallel to nivel->objetos, with the same index, so that end checks can name each object's
    // line.
    l->linhasObjetos.push_back(l->linha);
    return true;
}

/* Well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF)
 * without control characters, C0, DEL or C1: a name is shown as it stands. */
bool NIVEL_textoMostravel(const std::string &s)
{
    // Decodes UTF-8 by hand, one character at a time, and rejects at the first bad byte.
    const unsigned char *b = (const unsigned char *)s.data();
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        uint32_t c = b[i];
        // The lead byte gives the length: 1 to 4 bytes. A continuation byte or a byte of 0xF8 and
        // above as a lead gives 0, which is refused.
        size_t k = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (k == 0 || i + k > n)
            return false;
        if (k > 1)
            c &= 0x3F >> (k - 1);
        for (size_t j = 1; j < k; j++) {
            if ((b[i + j] & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (b[i + j] & 0x3F);
        }
        // The least value of each length rejects overlong forms: C0 80 decodes to 0, below 0x80.
        // "é" (C3 A9) decodes to 0xE9 and passes.
        static const uint32_t menor[5] = {0, 0, 0x80, 0x800, 0x10000};
        // Also refuses values past U+10FFFF, surrogates, C0 controls below 0x20, and DEL and C1
        // (0x7F to 0x9F).
        if (c < menor[k] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c < 0x20 || (c >= 0x7F && c < 0xA0))
            return false;
        i += k;
    }
    return true;
}

/* A "nome.<word>" line's language: two or three lowercase letters. */
bool NIVEL_idiomaValido(const std::string &idioma)
{
    // Only lowercase ASCII letters, two or three of them, so "en" and "pt" pass while "EN" or
    // "en-us" fail.
    if (idioma.size() < 2 || idioma.size() > 3)
        return false;
    for (char c : idioma)
        if (c < 'a' || c > 'z')
            return false;
    return true;
}

/* The line of an earlier "nome.<language>" of the same language, or 0. */
uint32_t NIVEL_linhaDoNome(const _nivel_leitor *l, const std::string &idioma)
{
    // A linear search; linhasNomes is parallel to nomes, so the same index gives the earlier line.
    for (size_t i = 0; i < l->nivel->nomes.size(); i++)
        if (l->nivel->nomes[i].first == idioma)
            return l->linhasNomes[i];
    return 0;
}

/* The level's names and pictures: each said at most once (a name once per
   language). */
bool NIVEL_aparencia(_nivel_leitor *l, const std::vector<std::string> &p)
{
    // "nome." with nothing after it gives an empty language, which NIVEL_idiomaValido refuses.
    const bool emIdioma = p[0].compare(0, 5, "nome.") == 0;
    const std::string idioma = emIdioma ? p[0].substr(5) : std::string();
    if (emIdioma && !NIVEL_idiomaValido(idioma))
        return NIVEL_falhar(l, l->linha,
                            lingua_formatar(_("\"%s\": expected \"nome.<language> <text>\", the language in two or three "
                                              "lowercase letters (nome.en)"),
                                            NIVEL_mostrar(p[0]).c_str()));
    // Names in a language have no single line slot, so their repeats are found by language in
    // nomes.
    uint32_t *onde = emIdioma ? nullptr
                     : p[0] == "nome" ? &l->linhaNome
                     : p[0] == "fundo" ? &l->linhaFundo
                                       : &l->linhaLadrilhos;
    if (const uint32_t primeira = onde ? *onde : NIVEL_linhaDoNome(l, idioma))
        return NIVEL_falhar(l, l->linha, lingua_formatar(_("\"%s\" repeated (the first is on line %u)"), p[0].c_str(),
                                                         (unsigned)primeira));
    // The line is recorded before the value is checked, so after an invalid first "nome", a second
    // one is still told as repeated.
    if (onde)
        *onde = l->linha;
    if (p[0] == "nome" || emIdioma) {
        /* Words joined by one space: spacing does not matter here either. */
        std::string nome;
        // Rejoins the words with one space: "nome  Vale   Alto" becomes "Vale Alto". With no
        // words, the name is empty and refused.
        for (size_t i = 1; i < p.size(); i++)
            nome += (i > 1 ? " " : "") + p[i];
        if (nome.empty() || nome.size() > CONTEUDO_NIVEL_NOME_MAXIMO || !NIVEL_textoMostravel(nome))
            return NIVEL_falhar(l, l->linha,
                                lingua_formatar(_("expected \"%s <text>\": from 1 to %d bytes of UTF-8 without control "
                                                  "characters"),
                                                p[0].c_str(), (int)CONTEUDO_NIVEL_NOME_MAXIMO));
        if (!emIdioma) {
            l->nivel->nome = nome;
        } else {
            l->nivel->nomes.emplace_back(idioma, nome);
            l->linhasNomes.push_back(l->linha);
        }
        return true;
    }
    const bool fundo = p[0] == "fundo";
    const int quantos = fundo ? conteudoQuantosFundos : conteudoQuantosLadrilhos;
    std::string conhecidos;
    for (int i = 0; i < quantos; i++) {
        const char *nome = fundo ? conteudoFundos[i] : conteudoLadrilhos[i].nome;
        // Pictures are matched by exact name, and the index into the list is stored.
        if (p.size() == 2 && p[1] == nome) {
            *(fundo ? &l->nivel->fundo : &l->nivel->ladrilhos) = i;
            return true;
        }
        // Builds the list for the message. With three entries it reads "fundo.png, fundo2.png or
        // fundo3.png".
        conhecidos += std::string(i ? (i + 1 < quantos ? ", " : _(" or ")) : "") + nome;
    }
    // A wrong word count and an unknown name get different messages; with a wrong count the loop
    // above cannot match.
    if (p.size() != 2)
        return NIVEL_falhar(l, l->linha,
                            lingua_formatar(fundo ? _("expected \"%s <picture>\": %s") : _("expected \"%s <set>\": %s"),
                                            p[0].c_str(), conhecidos.c_str()));
    return NIVEL_falhar(l, l->linha,
                        lingua_formatar(fundo ? _("picture \"%s\" unknown: expected %s")
                                              : _("set of tiles \"%s\" unknown: expected %s"),
                                        NIVEL_mostrar(p[1]).c_str(), conhecidos.c_str()));
}

/* One line without its end; false to stop reading. */
bool NIVEL_linha(_nivel_leitor *l, std::string linha, bool *temCabecalho)
{
    // '#' starts a comment anywhere on the line, so no word or name can contain '#'.
    const size_t comentario = linha.find('#');
    if (comentario != std::string::npos)
        linha.erase(comentario);
    const std::vector<std::string> p = dados_linhas_palavras(linha);
    if (p.empty())
        return true;

    // The header must be the first line that is not blank or only a comment. A wrong header stops
    // reading at once.
    if (!*temCabecalho) {
        if (p.size() == 2 && p[0] == "olvo-nivel" && p[1] == "1") {
            *temCabecalho = true;
            return true;
        }
        if (p.size() == 2 && p[0] == "olvo-nivel")
            return NIVEL_falhar(l, l->linha,
                                lingua_formatar(_("unknown version \"%s\": this game reads \"%s\""),
                                                NIVEL_mostrar(p[1]).c_str(), "olvo-nivel 1")),
                   false;
        return NIVEL_falhar(l, l->linha, lingua_formatar(_("expected the header \"%s\" before anything"), "olvo-nivel 1")),
               false;
    }
    // A second header is told, but reading goes on.
    if (p[0] == "olvo-nivel")
        return NIVEL_falhar(l, l->linha, _("header repeated"));
    // Inside a grid, every line is a row or "fim"; keywords there are told as unknown cells.
    if (l->grade != NIVEL_FORA)
        return NIVEL_linhaDaGrade(l, p);
    if (p[0] == "terreno")
        return NIVEL_inicioDaGrade(l, p, NIVEL_TERRENO);
    if (p[0] == "cenario")
        return NIVEL_inicioDaGrade(l, p, NIVEL_CENARIO);
    if (p[0] == "nome" || p[0] == "fundo" || p[0] == "ladrilhos" || p[0].compare(0, 5, "nome.") == 0)
        return NIVEL_aparencia(l, p);
    if (p[0] == "fim")
        return NIVEL_falhar(l, l->linha,
                            _("\"fim\" outside a grid: \"fim\" ends the lines of \"terreno\" or \"cenario\""));
    // Whatever word is left is taken as an object, and NIVEL_objeto tells the unknown words.
    return NIVEL_objeto(l, p);
}

/* What is only known at the end: the grids closed, the hero and an end
 * zone present, every object inside the terrain. */
void NIVEL_conferir(_nivel_leitor *l, bool temCabecalho)
{
    // End-of-file problems are told on the line after the last one read.
    const uint32_t depois = l->linha + 1;
    if (!temCabecalho) {
        NIVEL_falhar(l, l->linha ? l->linha : 1, lingua_formatar(_("empty file: expected the header \"%s\""), "olvo-nivel 1"));
        return;
    }
    // A grid left open is told, but the checks go on unless the problem cap is reached.
    if (l->grade != NIVEL_FORA) {
        const uint32_t aberta = l->grade == NIVEL_TERRENO ? l->linhaTerreno : l->linhaCenario;
        if (!NIVEL_falhar(l, depois,
                          lingua_formatar(_("end of the file: expected \"fim\" of the grid \"%s\" (opened on line %u)"),
                                          NIVEL_nomeGrade(l->grade), (unsigned)aberta)))
            return;
    }
    const _conteudo_grade &t = l->nivel->terreno;
    // Without a terrain grid there are no bounds to check the objects against, so the checks stop
    // here.
    if (!t.tem) {
        NIVEL_falhar(l, depois, _("the grid \"terreno <x> <y> <cell>\" with the lines of the ground is missing"));
        return;
    }
    if (l->linhaTrechos &&
        !NIVEL_falhar(l, l->linhaTrechos,
                      lingua_formatar(_("%d stretches of ground; at most %d (the game would not start within 2 s)"),
                                      (int)l->trechos, (int)CONTEUDO_NIVEL_TRECHOS_MAXIMOS)))
        return;
    bool temChegada = false;
    std::map<std::pair<int64_t, int64_t>, uint32_t> porCelula; /* piled bodies cost by the pair */
    /* 64 bits: the far edge of a grid may pass 32 bits before it is refused. */
    const int64_t x1 = t.x + (int64_t)t.largura * t.celula, y1 = t.y + (int64_t)t.linhas.size() * t.celula;
    for (size_t i = 0; i < l->nivel->objetos.size(); i++) {
        const _conteudo_objeto &o = l->nivel->objetos[i];
        temChegada |= o.tipo == CONTEUDO_CHEGADA;
        if (o.x < t.x || o.x > x1 || o.y < t.y || o.y > y1) {
            if (!NIVEL_falhar(l, l->linhasObjetos[i],
                              lingua_formatar(_("%s at (%d, %d) outside the terrain's grid: expected x from %d to %lld "
                                                "and y from %d to %lld"),
                                              nivelTipos[o.tipo].nome, (int)o.x, (int)o.y, (int)t.x, (long long)x1,
                                              (int)t.y, (long long)y1)))
                return;
            continue;
        }
        // The offsets are non-negative here, so division gives the cell: x = 2500 with cells of
        // 1000 is column 2. An object on the far edge counts in a column one past the last.
        const int64_t cx = (o.x - t.x) / t.celula, cy = (o.y - t.y) / t.celula;
        const uint32_t n = ++porCelula[std::make_pair(cx, cy)];
        // Unlike the per-type bounds, every object past the third in a cell is told. Cells are
        // shown 1-based.
        if (n > CONTEUDO_NIVEL_OBJETOS_POR_CELULA) {
            if (!NIVEL_falhar(l, l->linhasObjetos[i],
                              lingua_formatar(_("%u objects in the terrain's cell (%lld, %lld); at most %d (piled up, they "
                                                "would make the game too slow)"),
                                              (unsigned)n, (long long)(cx + 1), (long long)(cy + 1),
                                              (int)CONTEUDO_NIVEL_OBJETOS_POR_CELULA)))
                return;
        }
    }
    // Checked after the objects, so a file missing both the hero and an end zone tells both.
    if (!l->linhaHeroi && !NIVEL_falhar(l, depois, _("the hero is missing: expected a line \"heroi <x> <y>\" (where he starts)")))
        return;
    if (!temChegada)
        NIVEL_falhar(l, depois, _("the end zone is missing: expected at least one line \"chegada <x> <y>\""));
}

} // namespace

// Parses a whole file: it reads line by line, then checks the end conditions, and keeps the level
// only when no problem was told.
bool CONTEUDO_nivel_ler(const char *dados, size_t n, const char *nome, _conteudo_nivel *nivel,
                        std::vector<std::string> *erros)
{
    *nivel = _conteudo_nivel();
    erros->clear();
    _nivel_leitor l = {nome, 0, erros, nivel, NIVEL_FORA, 0, 0, 0, 0, 0, 0, {}, 0, 0, {}, {}};
    // The size is checked before any line is read, which bounds the work for any input.
    if (n > CONTEUDO_NIVEL_BYTES_MAXIMOS) {
        NIVEL_falhar(&l, 1, lingua_formatar(_("file too large: %zu bytes (at most %d)"), n, (int)CONTEUDO_NIVEL_BYTES_MAXIMOS));
        return false;
    }
    size_t i = dados_linhas_inicio(dados, n);
    bool temCabecalho = false, seguir = true;
    std::string linha;
    while (seguir && dados_linhas_proxima(dados, n, &i, &linha)) {
        l.linha++;
        // A long line is told and skipped, and reading goes on.
        if (linha.size() > CONTEUDO_NIVEL_LINHA_MAXIMA)
            seguir = NIVEL_falhar(&l, l.linha, _("line too long (more than 1024 characters)"));
        else if (memchr(linha.data(), '\0', linha.size())) {
            NIVEL_falhar(&l, l.linha, _("null character: the file is not text"));
            // A null byte stops reading after one message.
            seguir = false; /* not text: the rest would only repeat it */
        } else
            seguir = NIVEL_linha(&l, linha, &temCabecalho);
    }
    // The end checks run only when reading was not stopped, either by the problem cap or by a bad
    // header.
    if (seguir)
        NIVEL_conferir(&l, temCabecalho);
    if (!erros->empty()) {
        *nivel = _conteudo_nivel();
        return false;
    }
    return true;
}

// Finds a run: it skips '.', then extends over non-'.' cells of the same kind, lower-edge or not.
// "LTlm.R" gives three runs: "LT" (width 2), "lm" (lower-edge, width 2) and "R" (width 1).
bool CONTEUDO_nivel_trecho(const std::string &linha, int *c, int *w, bool *baixa)
{
    const int largura = (int)linha.size();
    while (*c < largura && linha[*c] == '.')
        (*c)++;
    // With no cell left in the row, *w and *baixa are left unchanged. The caller's loop adds w to
    // c to reach the next run.
    if (*c >= largura)
        return false;
    *baixa = strchr(CONTEUDO_TERRENO_BAIXAS, linha[*c]) != nullptr;
    *w = 1;
    while (*c + *w < largura && linha[*c + *w] != '.' &&
           (strchr(CONTEUDO_TERRENO_BAIXAS, linha[*c + *w]) != nullptr) == *baixa)
        (*w)++;
    return true;
}
