/*
 * gravacao — reading and writing recorded games (format in gravacao.h).
 *
 * The reader trusts nothing in the file: every number is checked against its
 * range, lines and totals are bounded, and the first problem is reported
 * with its line number and what was expected there instead of being guessed
 * around. The only line it forgives is a last one without its newline: the
 * game was killed while writing it.
 *
 * The writer hands each finished frame to the kernel in one write(2) and
 * keeps nothing in a buffer of its own, so what a killed game leaves behind
 * is every frame it finished; a write per frame costs about a microsecond
 * (bench/gravacao/gravador_bench.cpp).
 */
#include "jogo/gravacao.h"
#include "lingua/lingua.h"

#include "data/dados_texto.h"
#include "data/dados_linhas.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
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
    s << dados_texto_mostrar(l->nome) << ":" << l->linha << ": " << oQue;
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

typedef std::vector<std::string> _jogo_palavras;

/* The line without its comment and a trailing '\r', and its words. */
_jogo_palavras JOGO_palavras(std::string *linha)
{
    const size_t comentario = linha->find('#');
    if (comentario != std::string::npos)
        linha->erase(comentario);
    if (!linha->empty() && linha->back() == '\r')
        linha->pop_back();
    _jogo_palavras p;
    std::istringstream s(*linha);
    for (std::string w; s >> w;)
        p.push_back(w);
    return p;
}

bool JOGO_lerCabecalhoRepetido(_jogo_leitor *l, const _jogo_palavras &, _jogo_gravacao *)
{
    return JOGO_falhar(l, _("header repeated"));
}

bool JOGO_lerSemente(_jogo_leitor *l, const _jogo_palavras &p, _jogo_gravacao *g)
{
    uint64_t a = 0;
    if (g->temSemente)
        return JOGO_falhar(l, _("seed repeated: only one \"semente\" line per file"));
    if (p.size() != 2 || !JOGO_numero(p[1], 0, UINT32_MAX, &a))
        return JOGO_falhar(l, _("expected \"semente <number from 0 to 4294967295>\""));
    g->semente = (uint32_t)a;
    g->temSemente = true;
    return true;
}

/* "quadro <ms>" and "quadros <n> <ms>". */
bool JOGO_lerQuadros(_jogo_leitor *l, const _jogo_palavras &p, _jogo_gravacao *g)
{
    const bool varios = p[0] == "quadros";
    uint64_t a = 1, b = 0;
    const bool ok = varios ? p.size() == 3 && JOGO_numero(p[1], 1, UINT32_MAX, &a) &&
                                 JOGO_numero(p[2], 1, JOGO_DECORRIDO_MAXIMO, &b)
                           : p.size() == 2 && JOGO_numero(p[1], 1, JOGO_DECORRIDO_MAXIMO, &b);
    if (!ok)
        return JOGO_falhar(l, varios ? _("expected \"quadros <how many, 1 or more> <ms from 1 to 2000>\"")
                                     : _("expected \"quadro <ms from 1 to 2000>\""));
    if (g->totalQuadros + a > JOGO_QUADROS_MAXIMO)
        return JOGO_falhar(l, _("recording too long: more than 100000000 frames"));
    g->trechos.push_back({(uint32_t)a, (uint32_t)b});
    g->totalQuadros += a;
    g->totalMs += a * b;
    return true;
}

/* "nivel <hash>": the level the game was played on. */
bool JOGO_lerNivel(_jogo_leitor *l, const _jogo_palavras &p, _jogo_gravacao *g)
{
    if (g->temNivel)
        return JOGO_falhar(l, _("level repeated: only one \"nivel\" line per file"));
    if (p.size() != 2 || p[1].size() != 16 || p[1].find_first_not_of("0123456789abcdef") != std::string::npos)
        return JOGO_falhar(l, _("expected \"nivel <hash of 16 hexadecimal digits>\""));
    g->nivel = strtoull(p[1].c_str(), nullptr, 16);
    g->temNivel = true;
    return true;
}

/* "comeco menu" or "comeco fase <n>" (second format only). */
bool JOGO_lerComeco(_jogo_leitor *l, const _jogo_palavras &p, _jogo_gravacao *g)
{
    uint64_t n = 0;
    if (g->versao < 2)
        return JOGO_falhar(l, _("\"comeco\" only works in format 2 (\"olvo-gravacao 2\")"));
    if (g->temComeco)
        return JOGO_falhar(l, _("start repeated: only one \"comeco\" line per file"));
    if (g->totalQuadros)
        return JOGO_falhar(l, _("\"comeco\" after the first frame: it comes before it"));
    if (p.size() == 2 && p[1] == "menu")
        n = 0;
    else if (!(p.size() == 3 && p[1] == "fase" && JOGO_numero(p[2], 1, JOGO_PROGRESSO_MAXIMO, &n)))
        return JOGO_falhar(l, _("expected \"comeco menu\" or \"comeco fase <number from 1 to 99>\""));
    g->comeco = (uint32_t)n;
    g->temComeco = true;
    return true;
}

/* "progresso <hash> <ms> <when>" (second format only). */
bool JOGO_lerProgresso(_jogo_leitor *l, const _jogo_palavras &p, _jogo_gravacao *g)
{
    uint64_t ms = 0, quando = 0;
    if (g->versao < 2)
        return JOGO_falhar(l, _("\"progresso\" only works in format 2 (\"olvo-gravacao 2\")"));
    if (g->totalQuadros)
        return JOGO_falhar(l, _("\"progresso\" after the first frame: it comes before it"));
    if (g->progresso.size() >= JOGO_PROGRESSO_MAXIMO)
        return JOGO_falhar(l, _("progress of too many levels (at most 99)"));
    if (p.size() != 4 || p[1].size() != 16 || p[1].find_first_not_of("0123456789abcdef") != std::string::npos ||
        !JOGO_numero(p[2], 0, UINT32_MAX, &ms) || !JOGO_numero(p[3], 0, INT64_MAX, &quando))
        return JOGO_falhar(l, _("expected \"progresso <hash of 16 hexadecimal digits> <ms> <Unix seconds>\""));
    g->progresso.push_back({strtoull(p[1].c_str(), nullptr, 16), (uint32_t)ms, (int64_t)quando});
    return true;
}

/* "controle <action> <key> <key> <button>": a binding in effect when the
   game started (either format; an action not named keeps its default). */
bool JOGO_lerControle(_jogo_leitor *l, const _jogo_palavras &p, _jogo_gravacao *g)
{
    if (g->totalQuadros)
        return JOGO_falhar(l, _("\"controle\" after the first frame: it comes before it"));
    const int acao = p.size() == 5 ? opcoes_acaoPorNome(p[1]) : -1;
    int64_t t1 = 0, t2 = 0, b = 0;
    if (acao < 0 || !dados_linhas_numero(p[2], -1, OPCOES_TECLA_MAXIMA, &t1) ||
        !dados_linhas_numero(p[3], -1, OPCOES_TECLA_MAXIMA, &t2) ||
        !dados_linhas_numero(p[4], -1, OPCOES_BOTAO_MAXIMO, &b))
        return JOGO_falhar(l, _("expected \"controle <esquerda|direita|pular|pausa|confirmar|voltar> <key> <key> <button>\" (keys from -1 to 100, button from -1 to 31; -1: none)"));
    if (g->acoesGravadas & (1u << acao))
        return JOGO_falhar(l, lingua_formatar(_("controle %s repeated: one line per action"), p[1].c_str()));
    if (!g->acoesGravadas)
        g->controles = opcoes_controlesPadrao();
    g->acoesGravadas |= 1u << acao;
    g->controles.teclas[acao][0] = (int32_t)t1;
    g->controles.teclas[acao][1] = (int32_t)t2;
    g->controles.botoes[acao] = (int32_t)b;
    return true;
}

/* The lines that are not input events, by their first word (a new kind of
   line is one more entry). */
typedef bool (*_jogo_lerLinha)(_jogo_leitor *, const _jogo_palavras &, _jogo_gravacao *);
const struct {
    const char *palavra;
    _jogo_lerLinha ler;
} jogoLinhas[] = {
    {"olvo-gravacao", JOGO_lerCabecalhoRepetido},
    {"semente", JOGO_lerSemente},
    {"nivel", JOGO_lerNivel},
    {"comeco", JOGO_lerComeco},
    {"progresso", JOGO_lerProgresso},
    {"controle", JOGO_lerControle},
    {"quadro", JOGO_lerQuadros},
    {"quadros", JOGO_lerQuadros},
};

bool JOGO_lerLinha(_jogo_leitor *l, std::string linha, bool *temCabecalho, _jogo_gravacao *g)
{
    const _jogo_palavras p = JOGO_palavras(&linha);
    if (p.empty())
        return true;

    if (!*temCabecalho) {
        if (p.size() == 2 && p[0] == "olvo-gravacao" && (p[1] == "1" || p[1] == "2")) {
            g->versao = p[1] == "1" ? 1 : 2;
            *temCabecalho = true;
            return true;
        }
        return JOGO_falhar(l, _("expected the header \"olvo-gravacao 1\" (or 2) before anything"));
    }
    for (const auto &tipo : jogoLinhas)
        if (p[0] == tipo.palavra)
            return tipo.ler(l, p, g);

    /* An event: the input module reads its own line, prefixed with the frame
       it belongs to (the last frame so far, or the first). */
    const uint64_t quadro = g->totalQuadros ? g->totalQuadros - 1 : 0;
    const std::string comQuadro = std::to_string(quadro) + " " + linha;
    entrada_evento e;
    if (entrada_evento_ler(comQuadro.c_str(), &e) != 1)
        return JOGO_falhar(l, lingua_formatar(_("expected \"quadro <ms>\", \"quadros <n> <ms>\", \"semente <n>\" or an event "
                                                "(pressionar|soltar <device> <element>, texto <code>, roda <n>, "
                                                "mover|ponteiro <x> <y>, fechar, foco S|N, eixo <device> <axis> <value>, "
                                                "conectar|desconectar <device>); found \"%s\""),
                                              dados_texto_mostrar(p[0], 40).c_str()));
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
        bool longa = false, terminada = false;
        while ((c = entrada.get()) != EOF) {
            if (c == '\n') {
                terminada = true;
                break;
            }
            if (linha.size() >= JOGO_LINHA_MAXIMA) {
                longa = true;
                break;
            }
            linha.push_back((char)c);
        }
        if (!terminada && !longa && linha.empty())
            break;
        l.linha++;
        if (longa)
            return JOGO_falhar(&l, _("line too long (more than 1024 characters)")), l.erro;
        if (!terminada && temCabecalho) {
            /* The cut end of a recording: what it was going to say is unknown
               ("quadro 1" may be the start of "quadro 16"), so none of it counts. */
            if (!JOGO_palavras(&linha).empty())
                g->linhaCortada = l.linha;
            break;
        }
        if (memchr(linha.data(), '\0', linha.size()))
            return JOGO_falhar(&l, _("null character: the file is not text")), l.erro;
        if (!JOGO_lerLinha(&l, linha, &temCabecalho, g))
            return l.erro;
    }
    if (!temCabecalho) {
        l.linha = l.linha ? l.linha : 1;
        return JOGO_falhar(&l, _("empty file: expected the header \"olvo-gravacao 1\"")), l.erro;
    }
    if (g->totalQuadros == 0) {
        l.linha++;
        return JOGO_falhar(&l, _("no frame: expected at least one \"quadro <ms>\" line")), l.erro;
    }
    return std::string();
}

} // namespace

std::string jogo_lerGravacao(const char *caminho, _jogo_gravacao *g)
{
    std::ifstream f(caminho, std::ios::binary);
    if (!f)
        return lingua_formatar(_("%s: the file could not be opened"), dados_texto_mostrar(caminho).c_str());
    return JOGO_ler(f, caminho, g);
}

std::string jogo_lerGravacaoTexto(const std::string &texto, _jogo_gravacao *g)
{
    std::istringstream s(texto);
    return JOGO_ler(s, "texto", g);
}

std::string jogo_avisoDeCorte(const char *nome, const _jogo_gravacao *g)
{
    if (!g->linhaCortada)
        return std::string();
    return lingua_formatar(_("%s:%u: last line cut (the recorded game stopped in the middle of it), left out; replaying "
                             "up to frame %llu (%llu ms)"),
                           dados_texto_mostrar(nome).c_str(), g->linhaCortada, (unsigned long long)g->totalQuadros,
                           (unsigned long long)g->totalMs);
}

/* ---- writing -------------------------------------------------------------- */

/* The whole text, or false with errno set. */
static bool JOGO_escrever(int arquivo, const std::string &texto)
{
    size_t feito = 0;
    while (feito < texto.size()) {
        const ssize_t n = write(arquivo, texto.data() + feito, texto.size() - feito);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        feito += (size_t)n;
    }
    return true;
}

/* The system's reason for a failure, in the game's language: the one place
   a translation of it goes. */
static const char *JOGO_motivo(int erro) { return lingua_erro(erro); }

static std::string JOGO_falhaGravador(const std::string &nome, const std::string &oQue, int erro)
{
    return dados_texto_mostrar(nome) + ": " + oQue + ": " + JOGO_motivo(erro);
}

/* The file's content, whole, into caminho~ (through a temporary file in the
   same folder, flushed, then renamed over an older caminho~): 0, or the
   errno of the failure, with the old caminho~ untouched. */
static int JOGO_guardarAnterior(int arquivo, const std::string &caminho, mode_t modo)
{
    std::string temporario = caminho + "~.XXXXXX";
    const int copia = mkstemp(&temporario[0]);
    if (copia < 0)
        return errno;
    int erro = fchmod(copia, modo & 0777) == 0 && lseek(arquivo, 0, SEEK_SET) == 0 ? 0 : errno;
    char bloco[65536];
    while (!erro) {
        const ssize_t n = read(arquivo, bloco, sizeof bloco);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            erro = n == 0 ? 0 : errno;
            break;
        }
        if (!JOGO_escrever(copia, std::string(bloco, (size_t)n)))
            erro = errno;
    }
    if (!erro && fsync(copia) != 0)
        erro = errno;
    if (close(copia) != 0 && !erro)
        erro = errno;
    if (!erro && rename(temporario.c_str(), (caminho + "~").c_str()) != 0)
        erro = errno;
    if (erro)
        unlink(temporario.c_str());
    return erro;
}

/* The file at caminho, open and locked by this game: it is the file the path
   names (not one renamed away while we waited), and no other game holds it. */
static bool JOGO_tomar(_jogo_gravador *w, const char *caminho)
{
    for (int tentativa = 0; tentativa < 8; tentativa++) {
        w->criado = true;
        w->arquivo = open(caminho, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (w->arquivo < 0 && errno == EEXIST) {
            w->criado = false;
            w->arquivo = open(caminho, O_RDWR | O_CLOEXEC);
            if (w->arquivo < 0 && errno == ENOENT)
                continue; /* removed between the two opens */
        }
        if (w->arquivo < 0) {
            w->erro = JOGO_falhaGravador(caminho, _("the file could not be created"), errno);
            return false;
        }
        if (flock(w->arquivo, LOCK_EX | LOCK_NB) != 0) {
            const int erro = errno;
            close(w->arquivo);
            w->arquivo = -1;
            w->erro = erro == EWOULDBLOCK ? lingua_formatar(_("%s: another game is recording into this file"),
                                                            dados_texto_mostrar(caminho).c_str())
                                          : JOGO_falhaGravador(caminho, _("the file could not be reserved"), erro);
            return false;
        }
        struct stat aberto, nome;
        if (fstat(w->arquivo, &aberto) == 0 && stat(caminho, &nome) == 0 && aberto.st_dev == nome.st_dev &&
            aberto.st_ino == nome.st_ino)
            return true;
        close(w->arquivo);
        w->arquivo = -1;
    }
    w->erro = lingua_formatar(_("%s: the file changes all the time; it could not be reserved"),
                              dados_texto_mostrar(caminho).c_str());
    return false;
}

bool jogo_gravador_abrir(_jogo_gravador *w, const char *caminho, uint32_t semente, uint32_t versao)
{
    w->nome = dados_texto_mostrar(caminho); /* only ever printed */
    w->quadro = 0;
    w->eventos.clear();
    w->erro.clear();
    w->aviso.clear();
    /* The lock comes first: a second game refused here has touched nothing
       of the first one's. */
    if (!JOGO_tomar(w, caminho))
        return false;
    struct stat st;
    if (fstat(w->arquivo, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        /* Copied rather than renamed: the path keeps naming the locked file,
           so no other game can slip in between. */
        if (const int erro = JOGO_guardarAnterior(w->arquivo, caminho, st.st_mode)) {
            w->erro = JOGO_falhaGravador(
                caminho, lingua_formatar(_("the previous recording could not be kept in %s~"), w->nome.c_str()), erro);
            close(w->arquivo);
            w->arquivo = -1;
            return false;
        }
        w->aviso = lingua_formatar(_("%s: already existed; the previous recording was kept in %s~"), w->nome.c_str(),
                                   w->nome.c_str());
        if (ftruncate(w->arquivo, 0) != 0 || lseek(w->arquivo, 0, SEEK_SET) != 0) {
            w->erro = JOGO_falhaGravador(caminho, _("the file could not be emptied"), errno);
            close(w->arquivo);
            w->arquivo = -1;
            return false;
        }
    }
    char cabecalho[160];
    snprintf(cabecalho, sizeof cabecalho,
             "olvo-gravacao %u\n# Olvo: jogo gravado. Reproduza com: olvo -reproduzir ARQUIVO\nsemente %u\n", versao,
             semente);
    if (!JOGO_escrever(w->arquivo, cabecalho)) {
        w->erro = JOGO_falhaGravador(caminho, _("the file could not be written"), errno);
        if (w->criado)
            unlink(caminho);
        close(w->arquivo);
        w->arquivo = -1;
        return false;
    }
    return true;
}

void jogo_gravador_nivel(_jogo_gravador *w, uint64_t hash)
{
    if (w->arquivo < 0)
        return;
    char linha[32];
    snprintf(linha, sizeof linha, "nivel %016llx\n", (unsigned long long)hash);
    if (!JOGO_escrever(w->arquivo, linha)) {
        fprintf(stderr, _("%s: the recording stopped before the first frame: %s\n"), w->nome.c_str(), JOGO_motivo(errno));
        close(w->arquivo);
        w->arquivo = -1;
    }
}

void jogo_gravador_comeco(_jogo_gravador *w, uint32_t comeco, const std::vector<_jogo_progresso> &progresso)
{
    if (w->arquivo < 0)
        return;
    std::string linhas = comeco ? "comeco fase " + std::to_string(comeco) + "\n" : "comeco menu\n";
    for (const _jogo_progresso &p : progresso) {
        char linha[96];
        snprintf(linha, sizeof linha, "progresso %016llx %u %lld\n", (unsigned long long)p.hash, p.ms,
                 (long long)p.quando);
        linhas += linha;
    }
    if (!JOGO_escrever(w->arquivo, linhas)) {
        fprintf(stderr, _("%s: the recording stopped before the first frame: %s\n"), w->nome.c_str(), JOGO_motivo(errno));
        close(w->arquivo);
        w->arquivo = -1;
    }
}

void jogo_gravador_controles(_jogo_gravador *w, const _opcoes_controles &c)
{
    if (w->arquivo < 0)
        return;
    std::string linhas;
    for (int a = 0; a < OPCOES_ACOES; a++)
        linhas += std::string("controle ") + opcoes_nomeDaAcao(a) + " " + std::to_string(c.teclas[a][0]) + " " +
                  std::to_string(c.teclas[a][1]) + " " + std::to_string(c.botoes[a]) + "\n";
    if (!JOGO_escrever(w->arquivo, linhas)) {
        fprintf(stderr, _("%s: the recording stopped before the first frame: %s\n"), w->nome.c_str(), JOGO_motivo(errno));
        close(w->arquivo);
        w->arquivo = -1;
    }
}

void jogo_gravador_evento(_jogo_gravador *w, const entrada_evento *e)
{
    char linha[128];
    entrada_evento_escrever(e, linha, sizeof linha);
    /* Drop the input module's frame number: the file's frame lines give it. */
    const char *resto = strchr(linha, ' ');
    w->eventos += resto ? resto + 1 : linha;
    w->eventos += '\n';
}

void jogo_gravador_quadro(_jogo_gravador *w, uint32_t decorrido)
{
    if (w->arquivo < 0)
        return;
    char linha[32];
    snprintf(linha, sizeof linha, "quadro %u\n", decorrido);
    w->saida.assign(linha);
    w->saida += w->eventos;
    w->eventos.clear();
    if (!JOGO_escrever(w->arquivo, w->saida)) {
        fprintf(stderr, _("%s: the recording stopped at frame %u: %s\n"), w->nome.c_str(), w->quadro, JOGO_motivo(errno));
        close(w->arquivo);
        w->arquivo = -1;
    }
    w->quadro++;
}

void jogo_gravador_fechar(_jogo_gravador *w)
{
    /* Events after the last frame would belong to a frame never played. */
    w->eventos.clear();
    if (w->arquivo < 0)
        return;
    close(w->arquivo);
    w->arquivo = -1;
}
