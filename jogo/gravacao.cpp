/*
 * gravacao — reading and writing recorded games (format in gravacao.h).
 *
 * The reader trusts nothing in the file: every number is checked against its
 * range, lines and totals are bounded, and the first problem is reported
 * with its line number and what was expected there instead of being guessed
 * around.
 */
#include "jogo/gravacao.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

/* ---- reading ------------------------------------------------------------- */

namespace {

struct _jogo_leitor {
    const char *nome;
    uint32_t linha;
    std::string erro;
};

bool JOGO_falhar(_jogo_leitor *l, const std::string &oQue)
{
    std::ostringstream s;
    s << l->nome << ":" << l->linha << ": " << oQue;
    l->erro = s.str();
    return false;
}

/* A whole unsigned decimal word within [minimo, maximo]. */
bool JOGO_numero(const std::string &palavra, uint64_t minimo, uint64_t maximo, uint64_t *valor)
{
    if (palavra.empty() || palavra.size() > 20)
        return false;
    for (char c : palavra)
        if (c < '0' || c > '9')
            return false;
    errno = 0;
    unsigned long long v = strtoull(palavra.c_str(), nullptr, 10);
    if (errno || v < minimo || v > maximo)
        return false;
    *valor = v;
    return true;
}

std::vector<std::string> JOGO_palavras(const std::string &linha)
{
    std::vector<std::string> p;
    std::istringstream s(linha);
    for (std::string w; s >> w;)
        p.push_back(w);
    return p;
}

bool JOGO_lerLinha(_jogo_leitor *l, std::string linha, bool *temCabecalho, _jogo_gravacao *g)
{
    const size_t comentario = linha.find('#');
    if (comentario != std::string::npos)
        linha.erase(comentario);
    if (!linha.empty() && linha.back() == '\r')
        linha.pop_back();
    const std::vector<std::string> p = JOGO_palavras(linha);
    if (p.empty())
        return true;

    if (!*temCabecalho) {
        if (p.size() == 2 && p[0] == "olvo-gravacao" && p[1] == "1") {
            *temCabecalho = true;
            return true;
        }
        return JOGO_falhar(l, "esperado o cabecalho \"olvo-gravacao 1\" antes de tudo");
    }

    uint64_t a = 0, b = 0;
    if (p[0] == "olvo-gravacao")
        return JOGO_falhar(l, "cabecalho repetido");
    if (p[0] == "semente") {
        if (g->temSemente)
            return JOGO_falhar(l, "semente repetida: so uma linha \"semente\" por arquivo");
        if (p.size() != 2 || !JOGO_numero(p[1], 0, UINT32_MAX, &a))
            return JOGO_falhar(l, "esperado \"semente <numero de 0 a 4294967295>\"");
        g->semente = (uint32_t)a;
        g->temSemente = true;
        return true;
    }
    if (p[0] == "nivel") {
        if (g->temNivel)
            return JOGO_falhar(l, "nivel repetido: so uma linha \"nivel\" por arquivo");
        if (p.size() != 2 || p[1].size() != 16 || p[1].find_first_not_of("0123456789abcdef") != std::string::npos)
            return JOGO_falhar(l, "esperado \"nivel <hash de 16 digitos hexadecimais>\"");
        g->nivel = strtoull(p[1].c_str(), nullptr, 16);
        g->temNivel = true;
        return true;
    }
    if (p[0] == "quadro" || p[0] == "quadros") {
        const bool varios = p[0] == "quadros";
        bool ok;
        if (varios) {
            ok = p.size() == 3 && JOGO_numero(p[1], 1, UINT32_MAX, &a) && JOGO_numero(p[2], 1, JOGO_DECORRIDO_MAXIMO, &b);
        } else {
            a = 1;
            ok = p.size() == 2 && JOGO_numero(p[1], 1, JOGO_DECORRIDO_MAXIMO, &b);
        }
        if (!ok)
            return JOGO_falhar(l, varios ? "esperado \"quadros <quantos, 1 ou mais> <ms de 1 a 2000>\""
                                         : "esperado \"quadro <ms de 1 a 2000>\"");
        if (g->totalQuadros + a > JOGO_QUADROS_MAXIMO)
            return JOGO_falhar(l, "gravacao longa demais: mais de 100000000 quadros");
        g->trechos.push_back({(uint32_t)a, (uint32_t)b});
        g->totalQuadros += a;
        g->totalMs += a * b;
        return true;
    }

    /* An event: the input module reads its own line, prefixed with the frame
       it belongs to (the last frame so far, or the first). */
    const uint64_t quadro = g->totalQuadros ? g->totalQuadros - 1 : 0;
    const std::string comQuadro = std::to_string(quadro) + " " + linha;
    entrada_evento e;
    if (entrada_evento_ler(comQuadro.c_str(), &e) != 1)
        return JOGO_falhar(l, "esperado \"quadro <ms>\", \"quadros <n> <ms>\", \"semente <n>\" ou um evento "
                              "(pressionar|soltar <dispositivo> <elemento>, texto <codigo>, roda <n>, "
                              "mover|ponteiro <x> <y>, fechar, foco S|N, eixo <dispositivo> <eixo> <valor>, "
                              "conectar|desconectar <dispositivo>); encontrado \"" + p[0] + "\"");
    g->eventos.push_back(e);
    return true;
}

std::string JOGO_ler(std::istream &entrada, const char *nome, _jogo_gravacao *g)
{
    *g = _jogo_gravacao();
    _jogo_leitor l = {nome, 0, std::string()};
    bool temCabecalho = false;
    std::string linha;
    while (true) {
        linha.clear();
        /* Bounded line reading: a file of one endless line is refused, not read. */
        int c;
        bool longa = false, fim = true;
        while ((c = entrada.get()) != EOF) {
            fim = false;
            if (c == '\n')
                break;
            if (linha.size() >= JOGO_LINHA_MAXIMA) {
                longa = true;
                break;
            }
            linha.push_back((char)c);
        }
        if (fim && linha.empty())
            break;
        l.linha++;
        if (longa)
            return JOGO_falhar(&l, "linha longa demais (mais de 1024 caracteres)"), l.erro;
        if (memchr(linha.data(), '\0', linha.size()))
            return JOGO_falhar(&l, "caractere nulo: o arquivo nao e texto"), l.erro;
        if (!JOGO_lerLinha(&l, linha, &temCabecalho, g))
            return l.erro;
    }
    if (!temCabecalho) {
        l.linha = l.linha ? l.linha : 1;
        return JOGO_falhar(&l, "arquivo vazio: esperado o cabecalho \"olvo-gravacao 1\""), l.erro;
    }
    if (g->totalQuadros == 0) {
        l.linha++;
        return JOGO_falhar(&l, "nenhum quadro: esperado ao menos uma linha \"quadro <ms>\""), l.erro;
    }
    return std::string();
}

} // namespace

#include <fstream>

std::string jogo_lerGravacao(const char *caminho, _jogo_gravacao *g)
{
    std::ifstream f(caminho, std::ios::binary);
    if (!f)
        return std::string(caminho) + ": nao foi possivel abrir o arquivo";
    return JOGO_ler(f, caminho, g);
}

std::string jogo_lerGravacaoTexto(const char *texto, _jogo_gravacao *g)
{
    std::istringstream s(texto);
    return JOGO_ler(s, "texto", g);
}

/* ---- writing -------------------------------------------------------------- */

bool jogo_gravador_abrir(_jogo_gravador *w, const char *caminho, uint32_t semente)
{
    w->arquivo = fopen(caminho, "w");
    w->quadro = 0;
    w->pendentes = 0;
    w->decorridoPendente = 0;
    w->eventos.clear();
    if (!w->arquivo)
        return false;
    fprintf(w->arquivo, "olvo-gravacao 1\n# Olvo: jogo gravado. Reproduza com: olvo -reproduzir ARQUIVO\nsemente %u\n",
            semente);
    fflush(w->arquivo);
    return true;
}

void jogo_gravador_nivel(_jogo_gravador *w, uint64_t hash)
{
    if (!w->arquivo)
        return;
    fprintf(w->arquivo, "nivel %016llx\n", (unsigned long long)hash);
    fflush(w->arquivo);
}

void jogo_gravador_evento(_jogo_gravador *w, const entrada_evento *e)
{
    char linha[128];
    entrada_evento_escrever(e, linha, sizeof linha);
    /* Drop the input module's frame number: the file's frame lines give it. */
    const char *resto = strchr(linha, ' ');
    w->eventos.push_back(resto ? resto + 1 : linha);
}

static void JOGO_gravarPendentes(_jogo_gravador *w)
{
    if (w->pendentes == 1)
        fprintf(w->arquivo, "quadro %u\n", w->decorridoPendente);
    else if (w->pendentes > 1)
        fprintf(w->arquivo, "quadros %u %u\n", w->pendentes, w->decorridoPendente);
    w->pendentes = 0;
}

void jogo_gravador_quadro(_jogo_gravador *w, uint32_t decorrido)
{
    if (!w->arquivo)
        return;
    if (w->pendentes && (decorrido != w->decorridoPendente || w->pendentes == UINT32_MAX))
        JOGO_gravarPendentes(w);
    w->decorridoPendente = decorrido;
    w->pendentes++;
    if (!w->eventos.empty()) {
        JOGO_gravarPendentes(w);
        for (const std::string &e : w->eventos)
            fprintf(w->arquivo, "%s\n", e.c_str());
        w->eventos.clear();
        fflush(w->arquivo);
    }
    w->quadro++;
}

void jogo_gravador_fechar(_jogo_gravador *w)
{
    if (!w->arquivo)
        return;
    JOGO_gravarPendentes(w);
    fclose(w->arquivo);
    w->arquivo = nullptr;
}
