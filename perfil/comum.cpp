/*
 * comum — what the module's readers and writers share: reading a bounded
 * file, hashes as 16 hex digits, file bytes made safe to print, and a bad
 * file put aside.
 */
#include "perfil/perfil_interno.h"
#include "lingua/lingua.h"
#include "data/dados_linhas.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

/* Bytes of a well-formed UTF-8 character at t[i] that a terminal shows as
 * text (no C1 control, no surrogate, no overlong form); 0 when it is not one. */
static size_t PERFIL_caractere(const std::string &t, size_t i)
{
    const unsigned char c = (unsigned char)t[i];
    size_t n;
    uint32_t v;
    // Printable ASCII 0x20..0x7e passes as one byte; DEL and the other control bytes fall through
    // to return 0. A lead byte from 0xc2 to 0xf4 sets the length and keeps its payload bits. Bytes
    // 0x80..0xc1 and 0xf5..0xff are never a lead.
    if (c >= 0x20 && c < 0x7f)
        return 1;
    if (c >= 0xc2 && c <= 0xdf)
        n = 2, v = c & 0x1f;
    else if (c >= 0xe0 && c <= 0xef)
        n = 3, v = c & 0x0f;
    else if (c >= 0xf0 && c <= 0xf4)
        n = 4, v = c & 0x07;
    else
        return 0;
    // A sequence cut off by the end of the string is refused rather than read past.
    if (i + n > t.size())
        return 0;
    for (size_t k = 1; k < n; k++) {
        const unsigned char d = (unsigned char)t[i + k];
        if ((d & 0xc0) != 0x80)
            return 0;
        v = v << 6 | (d & 0x3f);
    }
    // The smallest value each length may carry, indexed by n. E0 80 80 decodes to 0, which is
    // below 0x800, so that overlong form is refused. C3 A9 gives v = 0x03 << 6 | 0x29 = 0xe9 and
    // counts as 2 bytes. The v < 0xa0 test drops the C1 controls 0x80..0x9f, which only a two-byte
    // form can reach.
    const uint32_t menor[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (v < menor[n] || v > 0x10ffff || (v >= 0xd800 && v <= 0xdfff) || v < 0xa0)
        return 0;
    return n;
}

// maximo bounds the input bytes looked at, not the output. Each refused byte grows to four
// characters, and a character that starts just before maximo is still copied whole.
std::string PERFIL_mostrar(const std::string &texto, size_t maximo)
{
    std::string s;
    for (size_t i = 0; i < texto.size() && i < maximo;) {
        // A backslash is escaped too, so a literal backslash in a name cannot pass for an escape:
        // "a\b" shows as "a\x5cb".
        const size_t n = texto[i] == '\\' ? 0 : PERFIL_caractere(texto, i);
        if (n) {
            s.append(texto, i, n);
            i += n;
            continue;
        }
        char x[5];
        // Backslash, x, two hex digits and the NUL fill the five bytes exactly.
        snprintf(x, sizeof x, "\\x%02x", (unsigned char)texto[i]);
        s += x;
        i++;
    }
    return s;
}

// On any failure *dados is left empty, and the line names the file through PERFIL_mostrar. *existe
// turns false only when open reports that the file, or a folder on its path, is absent.
std::string PERFIL_lerArquivo(const std::string &caminho, size_t maximo, std::string *dados, bool *existe)
{
    const std::string nome = PERFIL_mostrar(caminho, caminho.size());
    dados->clear();
    *existe = true;
    const int fd = open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *existe = errno != ENOENT && errno != ENOTDIR; /* a folder on the way that is a file: no such file either */
        const int e = errno;
        return lingua_formatar(_("%s: could not be opened: %s"), nome.c_str(), lingua_erro(e));
    }
    struct stat st;
    std::string erro;
    // fstat on the open descriptor checks the very file being read, so a folder or a device is
    // refused before any read.
    if (fstat(fd, &st) != 0) {
        const int e = errno;
        erro = lingua_formatar(_("%s: could not be read: %s"), nome.c_str(), lingua_erro(e));
    } else if (!S_ISREG(st.st_mode))
        erro = lingua_formatar(_("%s: not a regular file"), nome.c_str());
    /* Read to one byte past the bound, whatever the size said: the file may grow while read. */
    char bloco[65536];
    while (erro.empty()) {
        // The bound is checked against the bytes actually read. With maximo 100, a 101-byte file
        // fails as soon as the chunk that pushes the total past 100 arrives.
        const ssize_t n = read(fd, bloco, sizeof bloco);
        // An interrupted read is simply retried; any other read error ends the loop through erro.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int e = errno;
            erro = lingua_formatar(_("%s: could not be read: %s"), nome.c_str(), lingua_erro(e));
        }
        else if (n == 0)
            break;
        else if (dados->size() + (size_t)n > maximo)
            erro = lingua_formatar(_("%s:1: file too large: more than %zu bytes"), nome.c_str(), maximo);
        else
            dados->append(bloco, (size_t)n);
    }
    // The descriptor is closed on every path after a successful open, and whatever was read before
    // an error is then thrown away.
    close(fd);
    if (!erro.empty())
        dados->clear();
    return erro;
}

std::string perfil_lerInteiro(const std::string &caminho, size_t maximo, std::string *dados, bool *existe)
{
    return PERFIL_lerArquivo(caminho, maximo, dados, existe);
}

std::string perfil_mostrar(const std::string &texto, size_t maximo) { return PERFIL_mostrar(texto, maximo); }

// Zero-padded lowercase, always 16 digits: 255 becomes 00000000000000ff, which PERFIL_lerHex reads
// back.
std::string PERFIL_hex(uint64_t hash)
{
    char s[17];
    snprintf(s, sizeof s, "%016llx", (unsigned long long)hash);
    return s;
}

// Exactly 16 digits of either case are accepted, so the 64-bit value cannot overflow. *hash is
// written only on success.
bool PERFIL_lerHex(const std::string &palavra, uint64_t *hash)
{
    if (palavra.size() != 16)
        return false;
    uint64_t v = 0;
    for (char c : palavra) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        v = v << 4 | (uint64_t)d;
    }
    *hash = v;
    return true;
}

// The name is built from the current Unix time, then -1 to -99 when a name is taken, 100 names in
// all. Any error other than EEXIST stops at once with the system's reason.
std::string perfil_porDeLado(const std::string &caminho, std::string *novo)
{
    const std::string base = caminho + ".ruim-" + std::to_string((long long)time(nullptr));
    for (int i = 0; i < 100; i++) {
        *novo = i ? base + "-" + std::to_string(i) : base;
        /* Never over an older bad file: it may be the one the player wants back. */
        if (renameat2(AT_FDCWD, caminho.c_str(), AT_FDCWD, novo->c_str(), RENAME_NOREPLACE) == 0)
            return std::string();
        if (errno == EINVAL && rename(caminho.c_str(), novo->c_str()) == 0) /* no such flag on this file system */
            return std::string();
        if (errno != EEXIST)
            return lingua_erro(errno);
    }
    return _("the names to set it aside under are all taken");
}

// Builds the "file:line: reason" form that every warning takes, with the name made printable.
std::string PERFIL_naLinha(const std::string &nome, uint32_t numero, const std::string &porque)
{
    return PERFIL_mostrar(nome, nome.size()) + ":" + std::to_string(numero) + ": " + porque;
}

// Checks the size, line length and NUL bytes, strips '#' comments and splits each line into words.
// The first non-blank line must be the header "<cabecalho> <versao>". Each later line goes to
// cadaLinha, and the first non-empty reason it returns stops the read at that line. *linhas keeps
// the count of lines seen, so a caller can point past the end.
std::string PERFIL_lerLinhas(const char *dados, size_t n, const std::string &nome, size_t bytesMaximos,
                             const char *cabecalho, int versao,
                             const std::function<std::string(const std::vector<std::string> &p, uint32_t numero)> &cadaLinha,
                             uint32_t *linhas)
{
    uint32_t &numero = *linhas;
    numero = 0;
    const std::string esperado = std::string(cabecalho) + " " + std::to_string(versao);
    if (n > bytesMaximos)
        return PERFIL_naLinha(nome, 1, lingua_formatar(_("file too large: %zu bytes (at most %d)"), n, (int)bytesMaximos));
    bool temCabecalho = false;
    size_t i = dados_linhas_inicio(dados, n);
    std::string linha;
    while (dados_linhas_proxima(dados, n, &i, &linha)) {
        numero++;
        if (linha.size() > PERFIL_LINHA_MAXIMA)
            return PERFIL_naLinha(nome, numero,
                                  lingua_formatar(_("line too long (more than %d characters)"), (int)PERFIL_LINHA_MAXIMA));
        if (memchr(linha.data(), '\0', linha.size()))
            return PERFIL_naLinha(nome, numero, _("null character: the file is not text"));
        const size_t comentario = linha.find('#');
        if (comentario != std::string::npos)
            linha.erase(comentario);
        const std::vector<std::string> p = dados_linhas_palavras(linha);
        if (p.empty())
            continue;
        if (!temCabecalho) {
            if (p.size() == 2 && p[0] == cabecalho && p[1] == std::to_string(versao)) {
                temCabecalho = true;
                continue;
            }
            // The right header word with another version gets its own message, showing at most 40
            // bytes of that version.
            if (p.size() == 2 && p[0] == cabecalho)
                return PERFIL_naLinha(nome, numero,
                                      lingua_formatar(_("unknown version \"%s\": this game reads \"%s\""),
                                                      PERFIL_mostrar(p[1], 40).c_str(), esperado.c_str()));
            return PERFIL_naLinha(nome, numero,
                                  lingua_formatar(_("expected the header \"%s\" before anything"), esperado.c_str()));
        }
        const std::string porque = cadaLinha(p, numero);
        if (!porque.empty())
            return PERFIL_naLinha(nome, numero, porque);
    }
    if (!temCabecalho)
        return PERFIL_naLinha(nome, numero ? numero : 1,
                              lingua_formatar(_("empty file: expected the header \"%s\""), esperado.c_str()));
    return std::string();
}
