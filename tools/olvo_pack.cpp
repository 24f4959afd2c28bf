/*
 * olvo-pack — builds, lists, verifies and extracts the resource pack
 * (archive inside XZ inside AES, with the build's pack key), through the
 * engine's own file layers so the game reads exactly what this writes.
 *
 * The pack has no checksum, so the only proof that a pack holds what it
 * should is a comparison with its sources: `verify <pack> <folder>`, which
 * the build runs on every pack it makes.
 *
 * Extraction never opens a destination for writing: each member goes to a
 * fresh temporary file in the target folder and is renamed into place only
 * once it has decoded whole, so a damaged member or a link at the destination
 * cannot cost the file that was there.
 */
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "arquivo/arquivo.h"
#include "core/engine.h"
#include "lingua/lingua.h"
#include "platform/plataforma.h"

namespace {

const char *const USO = N_(
    "usage: olvo-pack <command> ...\n"
    "  build <folder> <pack>\n"
    "      packs the folder's regular files, each under its own name. Names that\n"
    "      start with a dot and what is not a regular file (subfolders...) are left\n"
    "      out, and each of them is told on stderr.\n"
    "  list <pack>\n"
    "      lists the members and their sizes.\n"
    "  verify <pack>\n"
    "      checks that the directory is valid and that every member decodes up to\n"
    "      the size the directory says. The pack has no checksum: a changed byte\n"
    "      that still decodes to the right size is NOT detected.\n"
    "  verify <pack> <folder>\n"
    "      compares each member, byte by byte, with the file of the same name in\n"
    "      the folder and tells which are missing from the folder, which are extra\n"
    "      in it and which differ; it detects any change. Files that build would\n"
    "      leave out do not count as extra.\n"
    "  extract [--force] <pack> <folder>\n"
    "      extracts the members into the folder (created if it does not exist).\n"
    "      Each member is written to a temporary file in the folder, has its size\n"
    "      checked and only then is renamed into place; if anything fails, the\n"
    "      temporary file is removed and what was in the folder stays intact.\n"
    "      Without --force nothing is replaced: if any destination already exists\n"
    "      (file, folder or link), the extraction refuses before writing and says\n"
    "      which. With --force the destinations are replaced by an atomic swap\n"
    "      (rename); a link at the destination is swapped for the member, never\n"
    "      followed: the file it points to is not touched.\n"
    "Memory: no slice of the pack decodes to more than 64 MiB (build does not make\n"
    "them larger and reading stops there), so an open member takes at most about\n"
    "130 MiB: the decoded slice plus the decoder's dictionary.\n"
    "Exit: 0 all fine, 1 error (one line per problem on stderr), 2 wrong usage.\n");

const size_t PACK_PEDACO = 1u << 18; /* big enough that a read costs nothing next to decoding */

int falhar(const std::string &msg) {
    fprintf(stderr, "olvo-pack: %s\n", msg.c_str());
    return 1;
}

void avisar(const std::string &msg) { fprintf(stderr, "olvo-pack: %s\n", msg.c_str()); }

std::string minusculo(std::string s) {
    for (char &c : s) c = (char)tolower((unsigned char)c);
    return s;
}

struct Entrada {
    std::string nome;
    uint32_t tamanhoNome, inicio, fim;
};

void PACK_coletar(void *contexto, const char *nome, uint32_t tamanhoNome, uint32_t inicio, uint32_t fim) {
    ((std::vector<Entrada> *)contexto)->push_back({nome, tamanhoNome, inicio, fim});
}

/* The pack's archive layer (XZ over AES over the host file), or null. */
_arquivo *PACK_abrir(const char *caminho, std::string *erro) {
    _arquivo *host = plataforma_lerArquivo(caminho);
    if (!host) {
        const int e = errno;
        *erro = lingua_formatar(_("could not open %s: %s"), caminho, lingua_erro(e));
        return nullptr;
    }
    _arquivo *aes = arquivo_lerAES(host, plataforma_chaveRecursos());
    if (!aes) {
        host->fechar(host);
        *erro = lingua_formatar(_("%s: wrong key or damaged file"), caminho);
        return nullptr;
    }
    _arquivo *xz = arquivo_lerXZ(aes);
    if (!xz) {
        aes->fechar(aes);
        *erro = lingua_formatar(_("%s: damaged compressed layer"), caminho);
    }
    return xz;
}

int PACK_listar(const char *pacote, std::vector<Entrada> *entradas) {
    std::string erro;
    _arquivo *xz = PACK_abrir(pacote, &erro);
    if (!xz) return falhar(erro);
    int32_t n = arquivo_percorrerArquivos(xz, PACK_coletar, entradas);
    xz->fechar(xz);
    if (n <= 0) return falhar(lingua_formatar(_("%s: invalid pack directory"), pacote));
    return 0;
}

/* A member name may only ever name a file directly inside the target folder. */
const char *PACK_nomeInseguro(const Entrada &e) {
    if (e.tamanhoNome == 0) return N_("empty name");
    if (e.nome.size() != e.tamanhoNome) return N_("name with a NUL byte");
    if (e.nome == "." || e.nome == "..") return N_("reserved name");
    if (e.nome.find('/') != std::string::npos || e.nome.find('\\') != std::string::npos)
        return N_("name with a folder separator");
    return nullptr;
}

/* What `build` takes from a folder: its regular files (links to them count)
 * whose names do not start with a dot, sorted. Everything else is named in
 * `ignorados`, so build and verify agree on what belongs in the pack. */
int PACK_lerPasta(const char *pasta, std::vector<std::string> *nomes, std::vector<std::string> *ignorados) {
    DIR *d = opendir(pasta);
    if (!d) {
        const int e = errno;
        return falhar(lingua_formatar(_("could not open the folder %s: %s"), pasta, lingua_erro(e)));
    }
    while (dirent *ent = readdir(d)) {
        std::string nome = ent->d_name;
        if (nome == "." || nome == "..") continue;
        struct stat st;
        std::string caminho = std::string(pasta) + "/" + nome;
        if (nome[0] == '.') ignorados->push_back(lingua_formatar(_("%s (name starts with a dot)"), nome.c_str()));
        else if (stat(caminho.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            ignorados->push_back(lingua_formatar(_("%s (not a regular file)"), nome.c_str()));
        else nomes->push_back(nome);
    }
    closedir(d);
    std::sort(nomes->begin(), nomes->end());
    std::sort(ignorados->begin(), ignorados->end());
    return 0;
}

int construir(const char *pasta, const char *pacote) {
    std::vector<std::string> nomes, ignorados;
    if (int r = PACK_lerPasta(pasta, &nomes, &ignorados)) return r;
    for (const std::string &i : ignorados) avisar(lingua_formatar(_("left out in %s: %s"), pasta, i.c_str()));
    if (nomes.empty()) return falhar(lingua_formatar(_("no file in %s"), pasta));
    for (size_t i = 0; i < nomes.size(); i++) {
        if (nomes[i].size() > 255) return falhar(lingua_formatar(_("name too long (at most 255 bytes): %s"), nomes[i].c_str()));
        /* our decision: lookups ignore letter case, so names equal but for case are refused */
        for (size_t j = 0; j < i; j++)
            if (minusculo(nomes[i]) == minusculo(nomes[j]))
                return falhar(lingua_formatar(_("names repeated (ignoring case): %s and %s"), nomes[j].c_str(),
                                             nomes[i].c_str()));
    }

    _arquivo *host = plataforma_criarArquivo(pacote);
    if (!host) {
        const int e = errno;
        return falhar(lingua_formatar(_("could not create %s: %s"), pacote, lingua_erro(e)));
    }
    uint32_t arq = arquivo_criarArquivos(arquivo_criarXZ(arquivo_criarAES(host, plataforma_chaveRecursos())));
    std::vector<unsigned char> buffer(1 << 20);
    for (const std::string &nome : nomes) {
        std::string caminho = std::string(pasta) + "/" + nome;
        FILE *f = fopen(caminho.c_str(), "rb");
        if (!f) {
            const int e = errno;
            remove(pacote);
            return falhar(lingua_formatar(_("could not read %s: %s"), caminho.c_str(), lingua_erro(e)));
        }
        _arquivo *m = arquivo_criarArquivo(arq, nome.c_str());
        size_t n;
        while ((n = fread(buffer.data(), 1, buffer.size(), f)) > 0) {
            if (m->escrever(m, buffer.data(), (uint32_t)n) != n) {
                fclose(f);
                remove(pacote);
                return falhar(lingua_formatar(_("failed to write %s into the pack"), nome.c_str()));
            }
        }
        int erroLeitura = ferror(f);
        fclose(f);
        m->fechar(m);
        if (erroLeitura) {
            remove(pacote);
            return falhar(lingua_formatar(_("failed to read %s"), caminho.c_str()));
        }
    }
    const char *msg = arquivo_finalizarArquivos(arq);
    if (msg) {
        remove(pacote);
        return falhar(msg);
    }
    return 0;
}

int listar(const char *pacote) {
    std::vector<Entrada> entradas;
    if (int r = PACK_listar(pacote, &entradas)) return r;
    for (const Entrada &e : entradas) printf("%10u  %s\n", e.fim - e.inicio, e.nome.c_str());
    return 0;
}

/* ---- reading members ---------------------------------------------------- */

/* An opened pack: its checked directory and the archive to open members from. */
struct Pacote {
    std::vector<Entrada> entradas;
    _arquivo *xz = nullptr;
    uint32_t arq = 0;
};

int PACK_abrirMembros(const char *pacote, bool paraPasta, Pacote *p) {
    if (int r = PACK_listar(pacote, &p->entradas)) return r;
    const std::vector<Entrada> &es = p->entradas;
    for (size_t i = 0; i < es.size(); i++)
        for (size_t j = 0; j < i; j++)
            if (minusculo(es[i].nome) == minusculo(es[j].nome)) return falhar(lingua_formatar(_("member repeated in the pack: %s"), es[i].nome.c_str()));
    if (paraPasta)
        for (const Entrada &e : es)
            if (const char *porque = PACK_nomeInseguro(e))
                return falhar(lingua_formatar(_("member refused (%s): \"%s\""), _(porque), e.nome.c_str()));
    std::string erro;
    p->xz = PACK_abrir(pacote, &erro);
    if (!p->xz) return falhar(erro);
    p->arq = arquivo_lerArquivos(p->xz);
    if (!p->arq) {
        p->xz->fechar(p->xz);
        return falhar(lingua_formatar(_("%s: invalid pack directory"), pacote));
    }
    return 0;
}

/* A failed step on `destino` with the system's reason (erro is errno, taken before anything else runs). */
std::string PACK_falha(const char *formato, const std::string &destino, int erro) {
    return lingua_formatar(formato, destino.c_str(), lingua_erro(erro));
}

std::string PACK_danificado(const Entrada &e, uint64_t lidos) {
    return lingua_formatar(_("damaged member: %s (%llu of %u bytes)"), e.nome.c_str(), (unsigned long long)lidos,
                           e.fim - e.inicio);
}

/* Reads member `e` whole, handing every piece to `usar` (which may stop the
 * walk by returning false). Returns the bytes read, or -1 when it won't open. */
template <typename F> int64_t PACK_lerMembro(const Pacote &p, const Entrada &e, std::vector<unsigned char> &buffer, F usar) {
    _arquivo *m = arquivo_lerArquivo(p.arq, e.nome.c_str());
    if (!m) return -1;
    int64_t total = 0;
    uint32_t n;
    while ((n = m->ler(m, buffer.data(), (uint32_t)buffer.size())) > 0) {
        total += n;
        if (!usar(buffer.data(), n)) break;
    }
    m->fechar(m);
    return total;
}

int conferir(const char *pacote) {
    Pacote p;
    if (int r = PACK_abrirMembros(pacote, false, &p)) return r;
    std::vector<unsigned char> buffer(PACK_PEDACO);
    for (const Entrada &e : p.entradas) {
        int64_t total = PACK_lerMembro(p, e, buffer, [](const unsigned char *, uint32_t) { return true; });
        if (total < 0) return falhar(lingua_formatar(_("member does not open: %s"), e.nome.c_str()));
        if (total != e.fim - e.inicio) return falhar(PACK_danificado(e, total));
        printf("ok  %s\n", e.nome.c_str());
    }
    return 0;
}

/* Every problem gets its own line; the exit code says whether there was any. */
int compararComPasta(const char *pacote, const char *pasta) {
    std::vector<std::string> nomes, ignorados;
    if (int r = PACK_lerPasta(pasta, &nomes, &ignorados)) return r;
    Pacote p;
    if (int r = PACK_abrirMembros(pacote, false, &p)) return r;
    std::vector<unsigned char> buffer(PACK_PEDACO), doArquivo(PACK_PEDACO);
    int problemas = 0;
    for (const Entrada &e : p.entradas) {
        std::string caminho = std::string(pasta) + "/" + e.nome;
        FILE *f = std::find(nomes.begin(), nomes.end(), e.nome) != nomes.end() ? fopen(caminho.c_str(), "rb") : nullptr;
        if (!f) {
            avisar(lingua_formatar(_("missing from the folder: %s"), e.nome.c_str()));
            problemas++;
            continue;
        }
        int64_t diferenca = -1, posicao = 0;
        int64_t total = PACK_lerMembro(p, e, buffer, [&](const unsigned char *dados, uint32_t n) {
            size_t veio = fread(doArquivo.data(), 1, n, f);
            for (size_t i = 0; i < veio; i++)
                if (dados[i] != doArquivo[i]) {
                    diferenca = posicao + (int64_t)i;
                    return false;
                }
            posicao += (int64_t)veio;
            if (veio < n) diferenca = posicao; /* the file ended first */
            return veio == n;
        });
        bool sobraNoArquivo = diferenca < 0 && fgetc(f) != EOF;
        int erroLeitura = ferror(f);
        fclose(f);
        std::string problema;
        if (total < 0) problema = lingua_formatar(_("member does not open: %s"), e.nome.c_str());
        else if (erroLeitura) problema = lingua_formatar(_("failed to read %s"), caminho.c_str());
        else if (diferenca < 0 && total != e.fim - e.inicio) problema = PACK_danificado(e, total);
        else if (diferenca >= 0 || sobraNoArquivo)
            problema = lingua_formatar(_("differs: %s (first differing byte: %lld)"), e.nome.c_str(),
                                       (long long)(diferenca >= 0 ? diferenca : total));
        if (problema.empty()) printf("ok  %s\n", e.nome.c_str());
        else {
            avisar(problema);
            problemas++;
        }
    }
    for (const std::string &nome : nomes) {
        bool noPacote = false;
        for (const Entrada &e : p.entradas) noPacote |= e.nome == nome;
        if (!noPacote) {
            avisar(lingua_formatar(_("extra in the folder (not in the pack): %s"), nome.c_str()));
            problemas++;
        }
    }
    fflush(stdout);
    if (problemas) return falhar(lingua_formatar(_("%d difference(s) between %s and %s"), problemas, pacote, pasta));
    return 0;
}

/* ---- extraction --------------------------------------------------------- */

mode_t PACK_modoNovo() {
    mode_t m = umask(0);
    umask(m);
    return 0666 & ~m;
}

bool PACK_escreverTudo(int fd, const unsigned char *dados, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, dados, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        dados += w;
        n -= (size_t)w;
    }
    return true;
}

/* Moves `temporario` to `destino` without ever following a link there: with
 * `substituir`, rename swaps whatever is at `destino` (a link included) in one
 * step; without, it fails if anything is there, even if it appeared late. */
int PACK_colocar(const std::string &temporario, const std::string &destino, bool substituir) {
    if (substituir) return rename(temporario.c_str(), destino.c_str());
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, temporario.c_str(), AT_FDCWD, destino.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
#endif
    /* file systems without the no-replace rename: a hard link is refused just the same */
    if (link(temporario.c_str(), destino.c_str()) != 0) return -1;
    unlink(temporario.c_str());
    return 0;
}

int extrair(const char *pacote, const char *pasta, bool forcar) {
    struct stat st;
    if (stat(pasta, &st) != 0) {
        if (mkdir(pasta, 0777) != 0) {
            const int e = errno;
            return falhar(lingua_formatar(_("could not create the folder %s: %s"), pasta, lingua_erro(e)));
        }
    } else if (!S_ISDIR(st.st_mode)) {
        return falhar(lingua_formatar(_("%s is not a folder"), pasta));
    }
    Pacote p;
    if (int r = PACK_abrirMembros(pacote, true, &p)) return r;
    if (!forcar) {
        std::string existentes;
        for (const Entrada &e : p.entradas)
            if (lstat((std::string(pasta) + "/" + e.nome).c_str(), &st) == 0) existentes += (existentes.empty() ? "" : ", ") + e.nome;
        if (!existentes.empty())
            return falhar(lingua_formatar(_("already exist in %s (nothing was extracted; use --force to replace): %s"),
                                          pasta, existentes.c_str()));
    }
    const mode_t modo = PACK_modoNovo();
    std::vector<unsigned char> buffer(PACK_PEDACO);
    for (const Entrada &e : p.entradas) {
        std::string destino = std::string(pasta) + "/" + e.nome;
        /* mkstemp creates with O_EXCL, so the temporary itself cannot be a planted link */
        std::string temporario = std::string(pasta) + "/.olvo-pack-XXXXXX";
        int fd = mkstemp(&temporario[0]);
        if (fd < 0) {
            const int erro = errno;
            return falhar(lingua_formatar(_("could not create a temporary file in %s: %s"), pasta, lingua_erro(erro)));
        }
        bool escrito = true;
        int64_t total = PACK_lerMembro(p, e, buffer, [&](const unsigned char *dados, uint32_t n) {
            return escrito = PACK_escreverTudo(fd, dados, n);
        });
        std::string problema;
        if (total < 0) problema = lingua_formatar(_("member does not open: %s"), e.nome.c_str());
        else if (!escrito) problema = PACK_falha(_("failed to write %s: %s"), destino, errno);
        else if (total != e.fim - e.inicio) problema = PACK_danificado(e, total);
        else if (fchmod(fd, modo) != 0) problema = PACK_falha(_("failed to set the mode of %s: %s"), destino, errno);
        /* a file being replaced must not be swapped for data still in flight */
        else if (forcar && lstat(destino.c_str(), &st) == 0 && fsync(fd) != 0)
            problema = PACK_falha(_("failed to save %s: %s"), destino, errno);
        if (close(fd) != 0 && problema.empty()) problema = PACK_falha(_("failed to save %s: %s"), destino, errno);
        if (problema.empty() && PACK_colocar(temporario, destino, forcar) != 0)
            problema = errno == EEXIST ? lingua_formatar(_("already exists (use --force to replace): %s"), destino.c_str())
                                       : PACK_falha(_("could not put %s in place: %s"), destino, errno);
        if (!problema.empty()) {
            unlink(temporario.c_str());
            return falhar(problema);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    lingua_iniciar(nullptr);
    if (argc < 2 || !strcmp(argv[1], "--help") || !strcmp(argv[1], "-h")) {
        fputs(_(USO), argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    std::string cmd = argv[1];
    std::vector<const char *> args;
    bool forcar = false;
    for (int i = 2; i < argc; i++) {
        if (cmd == "extract" && !strcmp(argv[i], "--force")) forcar = true;
        else args.push_back(argv[i]);
    }
    engine_iniciar(false);
    arquivo_iniciar('N');
    if (cmd == "build" && args.size() == 2) return construir(args[0], args[1]);
    if (cmd == "list" && args.size() == 1) return listar(args[0]);
    if (cmd == "verify" && args.size() == 1) return conferir(args[0]);
    if (cmd == "verify" && args.size() == 2) return compararComPasta(args[0], args[1]);
    if (cmd == "extract" && args.size() == 2) return extrair(args[0], args[1], forcar);
    fputs(_(USO), stderr);
    return 2;
}
