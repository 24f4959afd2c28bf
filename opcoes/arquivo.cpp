/*
 * arquivo — the options file, read and written. The reader trusts nothing
 * (every bound named below); unlike the progress, one bad line costs only
 * that line: an option is a preference, and losing all of them for one typo
 * would punish the player more than the typo does. What is not an option
 * file at all (too large, binary, not UTF-8) gives the defaults whole.
 */
#include "opcoes/opcoes.h"
#include "lingua/lingua.h"

#include "data/dados_linhas.h"
#include "perfil/perfil.h"

// The reader's bounds: a file over OPCOES_BYTES_MAXIMOS (64 << 10 = 65536 bytes) is refused whole,
// a line over OPCOES_LINHA_MAXIMA bytes costs only that line, and a warning quotes at most
// OPCOES_MOSTRAR bytes of the bad line.
enum {
    /* Our own file is under 1 KiB; the rest is room for keys of newer versions and hand edits. */
    OPCOES_BYTES_MAXIMOS = 64 << 10,
    /* Every line we write is under 40 bytes. */
    OPCOES_LINHA_MAXIMA = 256,
    /* How much of a bad line a warning shows. */
    OPCOES_MOSTRAR = 60,
};

// Starts from whatever a default-built _opcoes holds and fills only the controls, which come from
// opcoes_controlesPadrao.
_opcoes opcoes_padrao(void)
{
    _opcoes o;
    o.controles = opcoes_controlesPadrao();
    return o;
}

std::string opcoes_caminho(void) { return perfil_pastaConfig() + "/opcoes.txt"; }

namespace {

/* A line's key and value, split at the first '=' and trimmed; false when it is not "key = value". */
bool OPCOES_chaveValor(const std::string &linha, std::string *chave, std::string *valor)
{
    // Only the first '=' splits, so the value may itself contain '='.
    const size_t igual = linha.find('=');
    if (igual == std::string::npos)
        return false;
    // The key must be a single word: "volume musica = 5" gives two words and is rejected.
    const std::vector<std::string> k = dados_linhas_palavras(linha.substr(0, igual));
    if (k.size() != 1)
        return false;
    *chave = k[0];
    // The value's words are joined with one space each; a value with no words makes the line fail,
    // so a later empty-value case never reaches the callers below.
    const std::vector<std::string> v = dados_linhas_palavras(linha.substr(igual + 1));
    valor->clear();
    for (const std::string &w : v)
        *valor += (valor->empty() ? "" : " ") + w;
    return !valor->empty();
}

// Only the exact words sim and nao are accepted; anything else leaves *b untouched.
bool OPCOES_simNao(const std::string &v, bool *b)
{
    if (v != "sim" && v != "nao")
        return false;
    *b = v == "sim";
    return true;
}

/* "" when the value was taken, else what was expected; *conhecida false for a key this version does not know. */
std::string OPCOES_aplicar(_opcoes *o, const std::string &chave, const std::string &valor, bool *conhecida)
{
    *conhecida = true;
    // Shared by the volume branch and the button branch.
    int64_t n;
    if (chave == "volume_musica" || chave == "volume_efeitos") {
        if (!dados_linhas_numero(valor, 0, 100, &n))
            return _("expected a number from 0 to 100");
        (chave == "volume_musica" ? o->volumeMusica : o->volumeEfeitos) = (int32_t)n;
        return "";
    }
    // Picks which of the four on/off fields the key names; nullptr lets the key fall through to
    // the ones below.
    bool *sn = chave == "tela_cheia" ? &o->telaCheia : chave == "vsync" ? &o->vsync
             : chave == "cronometro" ? &o->cronometro : chave == "fantasma" ? &o->fantasma : nullptr;
    if (sn)
        return OPCOES_simNao(valor, sn) ? "" : _("expected sim or nao");
    if (chave == "idioma") {
        if (valor != "auto" && valor != "pt" && valor != "en")
            return _("expected auto, pt or en");
        o->idioma = valor;
        return "";
    }
    // An action name opcoes_acaoPorNome does not know (negative) fails this test, so such a key
    // reaches *conhecida = false and is kept, not rejected.
    if (chave.compare(0, 6, "tecla_") == 0 && opcoes_acaoPorNome(chave.substr(6)) >= 0) {
        const int a = opcoes_acaoPorNome(chave.substr(6));
        const std::vector<std::string> nomes = dados_linhas_palavras(valor);
        // Both slots start empty, so one name leaves the second empty and "nenhuma" alone clears
        // both.
        int32_t t[OPCOES_TECLAS] = {OPCOES_NENHUMA, OPCOES_NENHUMA};
        if (!(nomes.size() == 1 && nomes[0] == "nenhuma")) {
            if (nomes.size() > OPCOES_TECLAS)
                return _("expected one or two key names, or nenhuma");
            // Every name is checked before the options are touched, so a rejected line leaves the
            // action's keys as they were.
            for (size_t i = 0; i < nomes.size(); i++) {
                t[i] = opcoes_teclaPorNome(nomes[i]);
                if (t[i] == OPCOES_NENHUMA)
                    return _("expected a key name (Left, A, Space, ...)");
                if (opcoes_teclaFixa(t[i]))
                    return _("Escape and F11 are fixed: no action takes them");
            }
            // "A A" keeps one A; a single name never matches here, since its second slot is still
            // OPCOES_NENHUMA.
            if (t[0] == t[1])
                t[1] = OPCOES_NENHUMA;
        }
        o->controles.teclas[a][0] = t[0];
        o->controles.teclas[a][1] = t[1];
        return "";
    }
    // A button is 0..OPCOES_BOTAO_MAXIMO; Start is refused as fixed.
    if (chave.compare(0, 6, "botao_") == 0 && opcoes_acaoPorNome(chave.substr(6)) >= 0) {
        const int a = opcoes_acaoPorNome(chave.substr(6));
        if (valor == "nenhum") {
            o->controles.botoes[a] = OPCOES_NENHUMA;
            return "";
        }
        if (!dados_linhas_numero(valor, 0, OPCOES_BOTAO_MAXIMO, &n))
            return _("expected a button from 0 to 31, or nenhum");
        if (opcoes_botaoFixo((int32_t)n))
            return _("the Start button (7) is fixed: no action takes it");
        o->controles.botoes[a] = (int32_t)n;
        return "";
    }
    *conhecida = false;
    return "";
}

/* Within a group no key or button serves two actions. */
bool OPCOES_controlesValidos(const _opcoes_controles &c)
{
    // Each unordered pair of actions once; pairs on opposite sides of OPCOES_CONFIRMAR are
    // different groups and may share a key or button.
    for (int a = 0; a < OPCOES_ACOES; a++)
        for (int b = a + 1; b < OPCOES_ACOES; b++) {
            if ((a < OPCOES_CONFIRMAR) != (b < OPCOES_CONFIRMAR))
                continue;
            if (c.botoes[a] != OPCOES_NENHUMA && c.botoes[a] == c.botoes[b])
                return false;
            // Each key slot of a against each of b; empty slots never count as a clash.
            for (int i = 0; i < OPCOES_TECLAS; i++)
                for (int j = 0; j < OPCOES_TECLAS; j++)
                    if (c.teclas[a][i] != OPCOES_NENHUMA && c.teclas[a][i] == c.teclas[b][j])
                        return false;
        }
    return true;
}

} // namespace

/* What is no options file at all: one line, else "". */
static std::string OPCOES_recusar(const char *dados, size_t n, const std::string &quem)
{
    // The caller reads one byte more than the bound, so a larger file arrives as 65537 bytes and
    // is caught here.
    if (n > OPCOES_BYTES_MAXIMOS)
        return lingua_formatar(_("%s: too large (more than %d bytes); the default options hold"), quem.c_str(),
                               (int)OPCOES_BYTES_MAXIMOS);
    // A zero byte is tested before UTF-8, so a binary file gets the more telling message.
    for (size_t i = 0; i < n; i++)
        if (dados[i] == '\0')
            return lingua_formatar(_("%s: binary file (a byte 0); the default options hold"), quem.c_str());
    if (!dados_linhas_utf8(dados, n))
        return lingua_formatar(_("%s: not UTF-8 text; the default options hold"), quem.c_str());
    return std::string();
}

// *o is reset first, so a refused file still leaves the defaults in place.
std::vector<std::string> opcoes_lerTexto(const char *dados, size_t n, const std::string &nome, _opcoes *o)
{
    *o = opcoes_padrao();
    const std::string quem = perfil_mostrar(nome, nome.size());
    const std::string recusa = OPCOES_recusar(dados, n, quem);
    if (!recusa.empty())
        return {recusa};

    std::vector<std::string> avisos;
    size_t i = dados_linhas_inicio(dados, n);
    std::string linha;
    // numero counts every line, blank and comment lines too, so warnings give the file's own line
    // numbers.
    for (uint32_t numero = 1; dados_linhas_proxima(dados, n, &i, &linha); numero++) {
        const std::vector<std::string> palavras = dados_linhas_palavras(linha);
        if (palavras.empty() || palavras[0][0] == '#')
            continue;
        std::string chave, valor, erro;
        bool conhecida = true;
        // Length is judged on the raw line before any parsing.
        if (linha.size() > OPCOES_LINHA_MAXIMA)
            erro = lingua_formatar(_("line too long (more than %d bytes)"), (int)OPCOES_LINHA_MAXIMA);
        else if (!OPCOES_chaveValor(linha, &chave, &valor))
            erro = _("expected \"key = value\"");
        else
            erro = OPCOES_aplicar(o, chave, valor, &conhecida);
        // Shape: name:line: "quoted start..." : reason; line ignored. Only lines with no error and
        // an unknown key are kept.
        if (!erro.empty())
            avisos.push_back(lingua_formatar(_("%s:%u: \"%s%s\": %s; line ignored"), quem.c_str(), (unsigned)numero,
                                             perfil_mostrar(linha, OPCOES_MOSTRAR).c_str(),
                                             linha.size() > OPCOES_MOSTRAR ? "..." : "", erro.c_str()));
        else if (!conhecida)
            o->desconhecidas.push_back({chave, valor});
    }
    // Checked once after all lines: a clash anywhere resets every binding to the defaults while
    // the other options read stay.
    if (!OPCOES_controlesValidos(o->controles)) {
        avisos.push_back(
            lingua_formatar(_("%s: a key or a button serves two actions; the default controls hold"), quem.c_str()));
        o->controles = opcoes_controlesPadrao();
    }
    return avisos;
}

// deLado: move an unreadable file aside; *travado set when that move failed.
std::vector<std::string> opcoes_carregar(_opcoes *o, bool deLado, bool *travado)
{
    *o = opcoes_padrao();
    if (travado)
        *travado = false;
    const std::string caminho = opcoes_caminho();
    std::string dados;
    bool existe = true;
    /* One byte past the bound is enough to tell "too large". */
    std::string erro = perfil_lerInteiro(caminho, OPCOES_BYTES_MAXIMOS + 1, &dados, &existe);
    // No file is no fault: defaults, no warning.
    if (!existe)
        return {};
    // A read error and a refused content both end in one line and the defaults.
    if (!erro.empty())
        erro = lingua_formatar(_("%s; the default options hold"), erro.c_str());
    else
        erro = OPCOES_recusar(dados.data(), dados.size(), perfil_mostrar(caminho, caminho.size()));
    // A file that passes is never set aside, whatever its line warnings.
    if (erro.empty())
        return opcoes_lerTexto(dados.data(), dados.size(), caminho, o);
    /* The next change would write the defaults over the player's file. */
    if (deLado) {
        std::string novo;
        // Moving the file aside keeps the player's text from being overwritten by the next save of
        // the defaults.
        const std::string porque = perfil_porDeLado(caminho, &novo);
        if (porque.empty())
            erro = lingua_formatar(_("%s; kept as %s"), erro.c_str(), perfil_mostrar(novo, novo.size()).c_str());
        else {
            erro = lingua_formatar(_("%s; could not set it aside (%s), this game's options will not be saved"),
                                   erro.c_str(), porque.c_str());
            // Tells the caller saving must stay off for this game.
            if (travado)
                *travado = true;
        }
    }
    return {erro};
}

// Known keys in a fixed order, each action's key and button lines, then unknown keys in the order
// read, so reading this text back yields the same options.
std::string opcoes_texto(const _opcoes &o)
{
    auto sn = [](bool b) { return b ? "sim" : "nao"; };
    std::string s = "# Olvo: the player's options, one \"key = value\" per line (README, \"Options\")\n";
    s += "volume_musica = " + std::to_string(o.volumeMusica) + "\n";
    s += "volume_efeitos = " + std::to_string(o.volumeEfeitos) + "\n";
    s += std::string("tela_cheia = ") + sn(o.telaCheia) + "\n";
    s += std::string("vsync = ") + sn(o.vsync) + "\n";
    s += std::string("cronometro = ") + sn(o.cronometro) + "\n";
    s += std::string("fantasma = ") + sn(o.fantasma) + "\n";
    s += "idioma = " + o.idioma + "\n";
    for (int a = 0; a < OPCOES_ACOES; a++) {
        std::string teclas;
        // A key with no name is skipped; an action left with none is written "nenhuma", which the
        // reader takes as both slots empty.
        for (int k = 0; k < OPCOES_TECLAS; k++)
            if (const char *t = opcoes_nomeDaTecla(o.controles.teclas[a][k]))
                teclas += (teclas.empty() ? "" : " ") + std::string(t);
        s += std::string("tecla_") + opcoes_nomeDaAcao(a) + " = " + (teclas.empty() ? "nenhuma" : teclas) + "\n";
        const int32_t b = o.controles.botoes[a];
        // A negative button is written "nenhum", the reader's word for no button.
        s += std::string("botao_") + opcoes_nomeDaAcao(a) + " = " + (b < 0 ? "nenhum" : std::to_string(b)) + "\n";
    }
    for (const auto &d : o.desconhecidas)
        s += d.first + " = " + d.second + "\n";
    return s;
}

// Returns what perfil_gravarInteiro returns for the path and the text.
std::string opcoes_gravar(const _opcoes &o) { return perfil_gravarInteiro(opcoes_caminho(), opcoes_texto(o)); }
