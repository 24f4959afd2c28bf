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
#include "data/dados_linhas.h"
#include "data/dados_texto.h"

#include <cstring>
#include <map>
#include <sstream>

/* The pictures a level may name. Entry 0 is the look of a file naming none,
 * so the files of before build exactly as they did. A new picture is drawn
 * by the asset generator and added here. */
const char *const conteudoFundos[] = {"fundo.png", "fundo2.png", "fundo3.png"};
const int conteudoQuantosFundos = (int)(sizeof conteudoFundos / sizeof conteudoFundos[0]);
const _conteudo_ladrilhos conteudoLadrilhos[] = {
    {"grama", {"STL.png", "STM.png", "STR.png", "SMM.png", "SHBL.png", "SHBM.png", "SHBR.png", "SFMM.png"}},
    {"arenito", {"arenito-STL.png", "arenito-STM.png", "arenito-STR.png", "arenito-SMM.png", "arenito-SHBL.png",
                 "arenito-SHBM.png", "arenito-SHBR.png", "arenito-SFMM.png"}},
    {"gelo", {"gelo-STL.png", "gelo-STM.png", "gelo-STR.png", "gelo-SMM.png", "gelo-SHBL.png", "gelo-SHBM.png",
              "gelo-SHBR.png", "gelo-SFMM.png"}},
};
const int conteudoQuantosLadrilhos = (int)(sizeof conteudoLadrilhos / sizeof conteudoLadrilhos[0]);

namespace {

enum { NIVEL_FORA, NIVEL_TERRENO, NIVEL_CENARIO };

/* Origins and object positions stay far inside 32 bits once the grids turn
 * them into figure units (× 10, plus 256 cells of 7000). */
const int32_t NIVEL_POSICAO_MAXIMA = 1000000;
const int32_t NIVEL_CELULA_MINIMA = 100, NIVEL_CELULA_MAXIMA = 7000;

struct _nivel_leitor {
    const char *nome;
    uint32_t linha;
    std::vector<std::string> *erros;
    _conteudo_nivel *nivel;
    int grade;                      /* the grid whose rows are being read */
    uint32_t linhaTerreno, linhaCenario, linhaHeroi;
    uint32_t linhaNome, linhaFundo, linhaLadrilhos;
    std::vector<uint32_t> linhasObjetos; /* each object's line, for the checks at the end */
    uint32_t trechos, linhaTrechos; /* ground runs so far; the row that passed the bound */
    uint32_t porTipo[5];            /* objects of each _conteudo_tipo so far */
};

/* false once enough problems are told to stop reading. */
bool NIVEL_falhar(_nivel_leitor *l, uint32_t linha, const std::string &oQue)
{
    std::ostringstream s;
    s << dados_texto_mostrar(l->nome) << ":" << linha << ": " << oQue;
    l->erros->push_back(s.str());
    return l->erros->size() < CONTEUDO_NIVEL_ERROS_MAXIMOS;
}

/* A whole signed decimal word within [minimo, maximo]. */
bool NIVEL_numero(const std::string &palavra, int32_t minimo, int32_t maximo, int32_t *valor)
{
    int64_t v;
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
    return l->grade == NIVEL_TERRENO ? &l->nivel->terreno : &l->nivel->cenario;
}

const char *NIVEL_nomeGrade(int grade) { return grade == NIVEL_TERRENO ? "terreno" : "cenario"; }

bool NIVEL_linhaDaGrade(_nivel_leitor *l, const std::vector<std::string> &p)
{
    _conteudo_grade *g = NIVEL_grade(l);
    const std::string nome = NIVEL_nomeGrade(l->grade);
    if (p.size() == 1 && p[0] == "fim") {
        l->grade = NIVEL_FORA;
        if (g->linhas.empty())
            return NIVEL_falhar(l, l->linha, "grade \"" + nome + "\" sem linhas: esperado ao menos uma linha de "
                                                                  "celulas antes de \"fim\"");
        return true;
    }
    const char *letras = l->grade == NIVEL_TERRENO ? CONTEUDO_TERRENO_LETRAS : CONTEUDO_CENARIO_LETRAS;
    const std::string esperado = std::string("as celulas ") + letras + " ou . sem espacos, ou \"fim\"";
    if (p.size() != 1)
        return NIVEL_falhar(l, l->linha, "esperado uma linha da grade (" + esperado + ")");
    const std::string &linha = p[0];
    for (size_t i = 0; i < linha.size(); i++)
        if (linha[i] != '.' && !strchr(letras, linha[i])) {
            /* The whole character, not its first byte. */
            const std::string celula = linha.substr(i, (size_t)dados_texto_caractere(linha.c_str() + i));
            return NIVEL_falhar(l, l->linha, "celula '" + NIVEL_mostrar(celula) + "' desconhecida na grade \"" + nome +
                                                 "\": esperado " + esperado);
        }
    if (linha.size() > CONTEUDO_NIVEL_COLUNAS_MAXIMAS)
        return NIVEL_falhar(l, l->linha, "linha de " + std::to_string(linha.size()) + " celulas: o maximo e " +
                                             std::to_string((int)CONTEUDO_NIVEL_COLUNAS_MAXIMAS));
    if (g->linhas.empty())
        g->largura = (int)linha.size();
    else if ((int)linha.size() != g->largura)
        return NIVEL_falhar(l, l->linha, "linha de " + std::to_string(linha.size()) + " celulas: as linhas desta grade tem " +
                                             std::to_string(g->largura) + " (esperado uma linha de " +
                                             std::to_string(g->largura) + " celulas, ou \"fim\")");
    if (g->linhas.size() >= CONTEUDO_NIVEL_LINHAS_MAXIMAS)
        return NIVEL_falhar(l, l->linha, "grade com mais de " + std::to_string((int)CONTEUDO_NIVEL_LINHAS_MAXIMAS) +
                                             " linhas (esperado \"fim\")");
    if (l->grade == NIVEL_TERRENO) {
        int w = 0;
        bool baixa = false;
        for (int c = 0; CONTEUDO_nivel_trecho(linha, &c, &w, &baixa); c += w)
            l->trechos++;
        if (l->trechos > CONTEUDO_NIVEL_TRECHOS_MAXIMOS && !l->linhaTrechos)
            l->linhaTrechos = l->linha;
    }
    g->linhas.push_back(linha);
    return true;
}

bool NIVEL_inicioDaGrade(_nivel_leitor *l, const std::vector<std::string> &p, int grade)
{
    uint32_t *onde = grade == NIVEL_TERRENO ? &l->linhaTerreno : &l->linhaCenario;
    const std::string nome = NIVEL_nomeGrade(grade);
    if (*onde)
        return NIVEL_falhar(l, l->linha, "grade \"" + nome + "\" repetida (a primeira esta na linha " +
                                             std::to_string(*onde) + ")");
    _conteudo_grade g = _conteudo_grade();
    if (p.size() != 4 || !NIVEL_numero(p[1], -NIVEL_POSICAO_MAXIMA, NIVEL_POSICAO_MAXIMA, &g.x) ||
        !NIVEL_numero(p[2], -NIVEL_POSICAO_MAXIMA, NIVEL_POSICAO_MAXIMA, &g.y) ||
        !NIVEL_numero(p[3], NIVEL_CELULA_MINIMA, NIVEL_CELULA_MAXIMA, &g.celula))
        return NIVEL_falhar(l, l->linha, "esperado \"" + nome + " <x> <y> <celula>\": a origem de -1000000 a 1000000 "
                                         "e o tamanho da celula de 100 a 7000; depois as linhas e \"fim\"");
    g.tem = true;
    *onde = l->linha;
    *(grade == NIVEL_TERRENO ? &l->nivel->terreno : &l->nivel->cenario) = g;
    l->grade = grade;
    return true;
}

struct _nivel_tipo {
    const char *nome;
    int tipo;
    const char *uso;
    const char *plural;
    uint32_t maximo; /* per level; the hero's own check says why it is one */
};
const _nivel_tipo nivelTipos[] = {
    {"ponte", CONTEUDO_PONTE, "ponte <x> <y> <tamanho 1 ou 2>", "pontes", CONTEUDO_NIVEL_PONTES_MAXIMAS},
    {"dinheiro", CONTEUDO_DINHEIRO, "dinheiro <x> <y>", "dinheiros", CONTEUDO_NIVEL_DINHEIROS_MAXIMOS},
    {"heroi", CONTEUDO_HEROI, "heroi <x> <y>", "herois", 1},
    {"chegada", CONTEUDO_CHEGADA, "chegada <x> <y>", "chegadas", CONTEUDO_NIVEL_CHEGADAS_MAXIMAS},
    {"pato", CONTEUDO_PATO, "pato <x> <y>", "patos", CONTEUDO_NIVEL_PATOS_MAXIMOS},
};

bool NIVEL_objeto(_nivel_leitor *l, const std::vector<std::string> &p)
{
    const _nivel_tipo *t = nullptr;
    for (const _nivel_tipo &k : nivelTipos)
        if (p[0] == k.nome)
            t = &k;
    if (!t)
        return NIVEL_falhar(l, l->linha, "\"" + NIVEL_mostrar(p[0]) + "\" desconhecido: esperado terreno, cenario, ponte, "
                                         "dinheiro, heroi, chegada ou pato");
    _conteudo_objeto o = {t->tipo, 0, 0, 0};
    const size_t palavras = t->tipo == CONTEUDO_PONTE ? 4 : 3;
    if (p.size() != palavras || !NIVEL_numero(p[1], -NIVEL_POSICAO_MAXIMA, NIVEL_POSICAO_MAXIMA, &o.x) ||
        !NIVEL_numero(p[2], -NIVEL_POSICAO_MAXIMA, NIVEL_POSICAO_MAXIMA, &o.y) ||
        (t->tipo == CONTEUDO_PONTE && !NIVEL_numero(p[3], 1, 2, &o.tamanho)))
        return NIVEL_falhar(l, l->linha, std::string("esperado \"") + t->uso + "\", com x e y de " +
                                             std::to_string(-NIVEL_POSICAO_MAXIMA) + " a " +
                                             std::to_string(NIVEL_POSICAO_MAXIMA));
    if (t->tipo == CONTEUDO_HEROI) {
        if (l->linhaHeroi)
            return NIVEL_falhar(l, l->linha, "heroi repetido (o primeiro esta na linha " + std::to_string(l->linhaHeroi) +
                                                 "): o nivel tem um so heroi");
        l->linhaHeroi = l->linha;
    }
    if (++l->porTipo[t->tipo] == t->maximo + 1) /* told once; the file is refused anyway */
        return NIVEL_falhar(l, l->linha, std::to_string(l->porTipo[t->tipo]) + " " + t->plural + "; o maximo e " +
                                             std::to_string(t->maximo) + " (o jogo ficaria lento demais)");
    if (l->nivel->objetos.size() >= CONTEUDO_NIVEL_OBJETOS_MAXIMOS)
        return NIVEL_falhar(l, l->linha, "objetos demais: o maximo e " + std::to_string((int)CONTEUDO_NIVEL_OBJETOS_MAXIMOS));
    l->nivel->objetos.push_back(o);
    l->linhasObjetos.push_back(l->linha);
    return true;
}

/* Well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF)
 * without control characters, C0, DEL or C1: a name is shown as it stands. */
bool NIVEL_textoMostravel(const std::string &s)
{
    const unsigned char *b = (const unsigned char *)s.data();
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        uint32_t c = b[i];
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
        static const uint32_t menor[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < menor[k] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c < 0x20 || (c >= 0x7F && c < 0xA0))
            return false;
        i += k;
    }
    return true;
}

/* The level's name and pictures: each said at most once. */
bool NIVEL_aparencia(_nivel_leitor *l, const std::vector<std::string> &p)
{
    uint32_t *onde = p[0] == "nome" ? &l->linhaNome : p[0] == "fundo" ? &l->linhaFundo : &l->linhaLadrilhos;
    if (*onde)
        return NIVEL_falhar(l, l->linha, "\"" + p[0] + "\" repetido (o primeiro esta na linha " +
                                             std::to_string(*onde) + ")");
    *onde = l->linha;
    if (p[0] == "nome") {
        /* Words joined by one space: spacing does not matter here either. */
        std::string nome;
        for (size_t i = 1; i < p.size(); i++)
            nome += (i > 1 ? " " : "") + p[i];
        if (nome.empty() || nome.size() > CONTEUDO_NIVEL_NOME_MAXIMO || !NIVEL_textoMostravel(nome))
            return NIVEL_falhar(l, l->linha, "esperado \"nome <texto>\": de 1 a " +
                                                 std::to_string((int)CONTEUDO_NIVEL_NOME_MAXIMO) +
                                                 " bytes de UTF-8 sem caracteres de controle");
        l->nivel->nome = nome;
        return true;
    }
    const bool fundo = p[0] == "fundo";
    const int quantos = fundo ? conteudoQuantosFundos : conteudoQuantosLadrilhos;
    std::string conhecidos;
    for (int i = 0; i < quantos; i++) {
        const char *nome = fundo ? conteudoFundos[i] : conteudoLadrilhos[i].nome;
        if (p.size() == 2 && p[1] == nome) {
            *(fundo ? &l->nivel->fundo : &l->nivel->ladrilhos) = i;
            return true;
        }
        conhecidos += std::string(i ? (i + 1 < quantos ? ", " : " ou ") : "") + nome;
    }
    if (p.size() != 2)
        return NIVEL_falhar(l, l->linha, "esperado \"" + p[0] + (fundo ? " <imagem>" : " <conjunto>") + "\": " +
                                             conhecidos);
    return NIVEL_falhar(l, l->linha, std::string(fundo ? "imagem" : "conjunto de ladrilhos") + " \"" +
                                         NIVEL_mostrar(p[1]) + (fundo ? "\" desconhecida" : "\" desconhecido") +
                                         ": esperado " + conhecidos);
}

/* One line without its end; false to stop reading. */
bool NIVEL_linha(_nivel_leitor *l, std::string linha, bool *temCabecalho)
{
    const size_t comentario = linha.find('#');
    if (comentario != std::string::npos)
        linha.erase(comentario);
    const std::vector<std::string> p = dados_linhas_palavras(linha);
    if (p.empty())
        return true;

    if (!*temCabecalho) {
        if (p.size() == 2 && p[0] == "olvo-nivel" && p[1] == "1") {
            *temCabecalho = true;
            return true;
        }
        if (p.size() == 2 && p[0] == "olvo-nivel")
            return NIVEL_falhar(l, l->linha, "versao \"" + NIVEL_mostrar(p[1]) + "\" desconhecida: este jogo le \"olvo-nivel 1\""), false;
        return NIVEL_falhar(l, l->linha, "esperado o cabecalho \"olvo-nivel 1\" antes de tudo"), false;
    }
    if (p[0] == "olvo-nivel")
        return NIVEL_falhar(l, l->linha, "cabecalho repetido");
    if (l->grade != NIVEL_FORA)
        return NIVEL_linhaDaGrade(l, p);
    if (p[0] == "terreno")
        return NIVEL_inicioDaGrade(l, p, NIVEL_TERRENO);
    if (p[0] == "cenario")
        return NIVEL_inicioDaGrade(l, p, NIVEL_CENARIO);
    if (p[0] == "nome" || p[0] == "fundo" || p[0] == "ladrilhos")
        return NIVEL_aparencia(l, p);
    if (p[0] == "fim")
        return NIVEL_falhar(l, l->linha, "\"fim\" fora de uma grade: \"fim\" termina as linhas de \"terreno\" ou \"cenario\"");
    return NIVEL_objeto(l, p);
}

/* What is only known at the end: the grids closed, the hero and an end
 * zone present, every object inside the terrain. */
void NIVEL_conferir(_nivel_leitor *l, bool temCabecalho)
{
    const uint32_t depois = l->linha + 1;
    if (!temCabecalho) {
        NIVEL_falhar(l, l->linha ? l->linha : 1, "arquivo vazio: esperado o cabecalho \"olvo-nivel 1\"");
        return;
    }
    if (l->grade != NIVEL_FORA) {
        const uint32_t aberta = l->grade == NIVEL_TERRENO ? l->linhaTerreno : l->linhaCenario;
        if (!NIVEL_falhar(l, depois, std::string("fim do arquivo: esperado \"fim\" da grade \"") + NIVEL_nomeGrade(l->grade) +
                                         "\" (aberta na linha " + std::to_string(aberta) + ")"))
            return;
    }
    const _conteudo_grade &t = l->nivel->terreno;
    if (!t.tem) {
        NIVEL_falhar(l, depois, "falta a grade \"terreno <x> <y> <celula>\" com as linhas do chao");
        return;
    }
    if (l->linhaTrechos &&
        !NIVEL_falhar(l, l->linhaTrechos, std::to_string(l->trechos) + " trechos de chao; o maximo e " +
                                              std::to_string((int)CONTEUDO_NIVEL_TRECHOS_MAXIMOS) +
                                              " (o jogo nao comecaria em 2 s)"))
        return;
    bool temChegada = false;
    std::map<std::pair<int64_t, int64_t>, uint32_t> porCelula; /* piled bodies cost by the pair */
    /* 64 bits: the far edge of a grid may pass 32 bits before it is refused. */
    const int64_t x1 = t.x + (int64_t)t.largura * t.celula, y1 = t.y + (int64_t)t.linhas.size() * t.celula;
    for (size_t i = 0; i < l->nivel->objetos.size(); i++) {
        const _conteudo_objeto &o = l->nivel->objetos[i];
        temChegada |= o.tipo == CONTEUDO_CHEGADA;
        if (o.x < t.x || o.x > x1 || o.y < t.y || o.y > y1) {
            std::ostringstream s;
            s << nivelTipos[o.tipo].nome << " em (" << o.x << ", " << o.y << ") fora da grade do terreno: esperado x de "
              << t.x << " a " << x1 << " e y de " << t.y << " a " << y1;
            if (!NIVEL_falhar(l, l->linhasObjetos[i], s.str()))
                return;
            continue;
        }
        const int64_t cx = (o.x - t.x) / t.celula, cy = (o.y - t.y) / t.celula;
        const uint32_t n = ++porCelula[std::make_pair(cx, cy)];
        if (n > CONTEUDO_NIVEL_OBJETOS_POR_CELULA) {
            std::ostringstream s;
            s << n << " objetos na celula (" << cx + 1 << ", " << cy + 1 << ") do terreno; o maximo e "
              << (int)CONTEUDO_NIVEL_OBJETOS_POR_CELULA << " (empilhados, deixariam o jogo lento demais)";
            if (!NIVEL_falhar(l, l->linhasObjetos[i], s.str()))
                return;
        }
    }
    if (!l->linhaHeroi && !NIVEL_falhar(l, depois, "falta o heroi: esperado uma linha \"heroi <x> <y>\" (onde ele comeca)"))
        return;
    if (!temChegada)
        NIVEL_falhar(l, depois, "falta a chegada: esperado ao menos uma linha \"chegada <x> <y>\"");
}

} // namespace

bool CONTEUDO_nivel_ler(const char *dados, size_t n, const char *nome, _conteudo_nivel *nivel,
                        std::vector<std::string> *erros)
{
    *nivel = _conteudo_nivel();
    erros->clear();
    _nivel_leitor l = {nome, 0, erros, nivel, NIVEL_FORA, 0, 0, 0, 0, 0, 0, {}, 0, 0, {}};
    if (n > CONTEUDO_NIVEL_BYTES_MAXIMOS) {
        NIVEL_falhar(&l, 1, "arquivo grande demais: " + std::to_string(n) + " bytes (o maximo e " +
                                std::to_string((int)CONTEUDO_NIVEL_BYTES_MAXIMOS) + ")");
        return false;
    }
    size_t i = dados_linhas_inicio(dados, n);
    bool temCabecalho = false, seguir = true;
    std::string linha;
    while (seguir && dados_linhas_proxima(dados, n, &i, &linha)) {
        l.linha++;
        if (linha.size() > CONTEUDO_NIVEL_LINHA_MAXIMA)
            seguir = NIVEL_falhar(&l, l.linha, "linha longa demais (mais de 1024 caracteres)");
        else if (memchr(linha.data(), '\0', linha.size())) {
            NIVEL_falhar(&l, l.linha, "caractere nulo: o arquivo nao e texto");
            seguir = false; /* not text: the rest would only repeat it */
        } else
            seguir = NIVEL_linha(&l, linha, &temCabecalho);
    }
    if (seguir)
        NIVEL_conferir(&l, temCabecalho);
    if (!erros->empty()) {
        *nivel = _conteudo_nivel();
        return false;
    }
    return true;
}

bool CONTEUDO_nivel_trecho(const std::string &linha, int *c, int *w, bool *baixa)
{
    const int largura = (int)linha.size();
    while (*c < largura && linha[*c] == '.')
        (*c)++;
    if (*c >= largura)
        return false;
    *baixa = strchr(CONTEUDO_TERRENO_BAIXAS, linha[*c]) != nullptr;
    *w = 1;
    while (*c + *w < largura && linha[*c + *w] != '.' &&
           (strchr(CONTEUDO_TERRENO_BAIXAS, linha[*c + *w]) != nullptr) == *baixa)
        (*w)++;
    return true;
}
