/*
 * olvo-pack — builds, lists, verifies and extracts the resource pack
 * (archive inside XZ inside AES, with the build's pack key), through the
 * engine's own file layers so the game reads exactly what this writes.
 */
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "arquivo/arquivo.h"
#include "core/engine.h"
#include "platform/plataforma.h"

namespace {

const char *USO =
    "uso: olvo-pack <comando> ...\n"
    "  build <pasta> <pacote>    empacota os arquivos da pasta (nomeados pelo nome do arquivo)\n"
    "  list <pacote>             lista os membros e seus tamanhos\n"
    "  verify <pacote>           confere que todo membro decodifica por inteiro\n"
    "  extract <pacote> <pasta>  extrai os membros para a pasta\n";

int falhar(const std::string &msg) {
    fprintf(stderr, "olvo-pack: %s\n", msg.c_str());
    return 1;
}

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
        *erro = std::string("nao foi possivel abrir ") + caminho + ": " + strerror(errno);
        return nullptr;
    }
    _arquivo *aes = arquivo_lerAES(host, plataforma_chaveRecursos());
    if (!aes) {
        host->fechar(host);
        *erro = std::string(caminho) + ": chave errada ou arquivo danificado";
        return nullptr;
    }
    _arquivo *xz = arquivo_lerXZ(aes);
    if (!xz) {
        aes->fechar(aes);
        *erro = std::string(caminho) + ": camada compactada danificada";
    }
    return xz;
}

int PACK_listar(const char *pacote, std::vector<Entrada> *entradas) {
    std::string erro;
    _arquivo *xz = PACK_abrir(pacote, &erro);
    if (!xz) return falhar(erro);
    int32_t n = arquivo_percorrerArquivos(xz, PACK_coletar, entradas);
    xz->fechar(xz);
    if (n <= 0) return falhar(std::string(pacote) + ": diretorio do pacote invalido");
    return 0;
}

/* A member name may only ever name a file directly inside the target folder. */
const char *PACK_nomeInseguro(const Entrada &e) {
    if (e.tamanhoNome == 0) return "nome vazio";
    if (e.nome.size() != e.tamanhoNome) return "nome com byte NUL";
    if (e.nome == "." || e.nome == "..") return "nome reservado";
    if (e.nome.find('/') != std::string::npos || e.nome.find('\\') != std::string::npos)
        return "nome com separador de pasta";
    return nullptr;
}

int construir(const char *pasta, const char *pacote) {
    DIR *d = opendir(pasta);
    if (!d) return falhar(std::string("nao foi possivel abrir a pasta ") + pasta + ": " + strerror(errno));
    std::vector<std::string> nomes;
    while (dirent *ent = readdir(d)) {
        std::string nome = ent->d_name, caminho = std::string(pasta) + "/" + nome;
        struct stat st;
        if (nome[0] == '.' || stat(caminho.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        nomes.push_back(nome);
    }
    closedir(d);
    std::sort(nomes.begin(), nomes.end());
    if (nomes.empty()) return falhar(std::string("nenhum arquivo em ") + pasta);
    for (size_t i = 0; i < nomes.size(); i++) {
        if (nomes[i].size() > 255) return falhar("nome longo demais (max. 255 bytes): " + nomes[i]);
        /* our decision: lookups ignore letter case, so names equal but for case are refused */
        for (size_t j = 0; j < i; j++)
            if (minusculo(nomes[i]) == minusculo(nomes[j]))
                return falhar("nomes repetidos (sem distinguir maiusculas): " + nomes[j] + " e " + nomes[i]);
    }

    _arquivo *host = plataforma_criarArquivo(pacote);
    if (!host) return falhar(std::string("nao foi possivel criar ") + pacote + ": " + strerror(errno));
    uint32_t arq = arquivo_criarArquivos(arquivo_criarXZ(arquivo_criarAES(host, plataforma_chaveRecursos())));
    std::vector<unsigned char> buffer(1 << 20);
    for (const std::string &nome : nomes) {
        std::string caminho = std::string(pasta) + "/" + nome;
        FILE *f = fopen(caminho.c_str(), "rb");
        if (!f) {
            remove(pacote);
            return falhar("nao foi possivel ler " + caminho + ": " + strerror(errno));
        }
        _arquivo *m = arquivo_criarArquivo(arq, nome.c_str());
        size_t n;
        while ((n = fread(buffer.data(), 1, buffer.size(), f)) > 0) {
            if (m->escrever(m, buffer.data(), (uint32_t)n) != n) {
                fclose(f);
                remove(pacote);
                return falhar("falha ao escrever " + nome + " no pacote");
            }
        }
        int erroLeitura = ferror(f);
        fclose(f);
        m->fechar(m);
        if (erroLeitura) {
            remove(pacote);
            return falhar("falha ao ler " + caminho);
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

/* Opens each member by name and reads it whole; the count must match the directory. */
int PACK_percorrerMembros(const char *pacote, const char *destino) {
    std::vector<Entrada> entradas;
    if (int r = PACK_listar(pacote, &entradas)) return r;
    for (size_t i = 0; i < entradas.size(); i++)
        for (size_t j = 0; j < i; j++)
            if (minusculo(entradas[i].nome) == minusculo(entradas[j].nome))
                return falhar("membro repetido no pacote: " + entradas[i].nome);
    if (destino)
        for (const Entrada &e : entradas)
            if (const char *porque = PACK_nomeInseguro(e))
                return falhar("membro recusado (" + std::string(porque) + "): \"" + e.nome + "\"");
    std::string erro;
    _arquivo *xz = PACK_abrir(pacote, &erro);
    if (!xz) return falhar(erro);
    uint32_t arq = arquivo_lerArquivos(xz);
    if (!arq) {
        xz->fechar(xz);
        return falhar(std::string(pacote) + ": diretorio do pacote invalido");
    }
    std::vector<unsigned char> buffer(1 << 16);
    for (const Entrada &e : entradas) {
        _arquivo *m = arquivo_lerArquivo(arq, e.nome.c_str());
        if (!m) return falhar("membro nao abre: " + e.nome);
        _arquivo *saida = nullptr;
        std::string caminho;
        if (destino) {
            caminho = std::string(destino) + "/" + e.nome;
            saida = plataforma_criarArquivo(caminho.c_str());
            if (!saida) {
                m->fechar(m);
                return falhar("nao foi possivel criar " + caminho + ": " + strerror(errno));
            }
        }
        uint64_t total = 0;
        uint32_t n;
        int ok = 1;
        while ((n = m->ler(m, buffer.data(), (uint32_t)buffer.size())) > 0) {
            total += n;
            if (saida && saida->escrever(saida, buffer.data(), n) != n) ok = 0;
        }
        m->fechar(m);
        if (saida) saida->fechar(saida);
        if (!ok) return falhar("falha ao escrever " + caminho);
        if (total != e.fim - e.inicio)
            return falhar("membro danificado: " + e.nome + " (" + std::to_string(total) + " de " +
                          std::to_string(e.fim - e.inicio) + " bytes)");
        if (!destino) printf("ok  %s\n", e.nome.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2 || !strcmp(argv[1], "--help") || !strcmp(argv[1], "-h")) {
        fputs(USO, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    engine_iniciar(false);
    arquivo_iniciar('N');
    std::string cmd = argv[1];
    if (cmd == "build" && argc == 4) return construir(argv[2], argv[3]);
    if (cmd == "list" && argc == 3) return listar(argv[2]);
    if (cmd == "verify" && argc == 3) return PACK_percorrerMembros(argv[2], nullptr);
    if (cmd == "extract" && argc == 4) {
        struct stat st;
        if (stat(argv[3], &st) != 0 && mkdir(argv[3], 0755) != 0)
            return falhar(std::string("nao foi possivel criar a pasta ") + argv[3] + ": " + strerror(errno));
        return PACK_percorrerMembros(argv[2], argv[3]);
    }
    fputs(USO, stderr);
    return 2;
}
