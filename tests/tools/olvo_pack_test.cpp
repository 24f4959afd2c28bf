#include "tests/arquivo/comum.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace {

struct Saida {
    int codigo;
    std::string texto;
};

Saida rodar(const std::string &args) {
    std::string cmd = std::string(OLVO_PACK_BIN) + " " + args + " 2>&1";
    FILE *p = popen(cmd.c_str(), "r");
    Saida s{-1, ""};
    char b[4096];
    size_t n;
    while ((n = fread(b, 1, sizeof b, p)) > 0) s.texto.append(b, n);
    int st = pclose(p);
    s.codigo = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return s;
}

bool existe(const std::string &c) {
    struct stat st;
    return stat(c.c_str(), &st) == 0;
}

class OlvoPack : public ComPasta {};

TEST_F(OlvoPack, ConstroiListaConfereEExtrai) {
    mkdir((pasta + "/in").c_str(), 0700);
    Bytes a(150000), b = {'o', 'l', 'v', 'o'};
    for (size_t i = 0; i < a.size(); i++) a[i] = (unsigned char)(i * 7 + i / 1000);
    gravarHost(pasta + "/in/personagem.png", a);
    gravarHost(pasta + "/in/fim.png", b);
    gravarHost(pasta + "/in/vazio.txt", {});
    Saida s = rodar("build " + pasta + "/in " + pasta + "/r.dad");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    EXPECT_NE(s.texto.find("personagem.png, 150000 bytes finalizados"), std::string::npos) << s.texto;

    s = rodar("list " + pasta + "/r.dad");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    EXPECT_NE(s.texto.find("150000  personagem.png"), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find("4  fim.png"), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find("0  vazio.txt"), std::string::npos) << s.texto;

    s = rodar("verify " + pasta + "/r.dad");
    EXPECT_EQ(s.codigo, 0) << s.texto;

    s = rodar("extract " + pasta + "/r.dad " + pasta + "/out");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    EXPECT_EQ(lerHost(pasta + "/out/personagem.png"), a);
    EXPECT_EQ(lerHost(pasta + "/out/fim.png"), b);
    EXPECT_TRUE(existe(pasta + "/out/vazio.txt"));
}

TEST_F(OlvoPack, UsoEErros) {
    Saida s = rodar("");
    EXPECT_EQ(s.codigo, 2);
    EXPECT_NE(s.texto.find("uso:"), std::string::npos);
    s = rodar("--help");
    EXPECT_EQ(s.codigo, 0);
    EXPECT_NE(s.texto.find("extract"), std::string::npos);
    s = rodar("list " + pasta + "/nao-existe.dad");
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(std::count(s.texto.begin(), s.texto.end(), '\n'), 1) << s.texto;

    // names equal but for letter case would shadow each other in the game
    mkdir((pasta + "/dup").c_str(), 0700);
    gravarHost(pasta + "/dup/Pato.png", {1});
    gravarHost(pasta + "/dup/pato.png", {2});
    s = rodar("build " + pasta + "/dup " + pasta + "/d.dad");
    EXPECT_EQ(s.codigo, 1) << s.texto;
    EXPECT_FALSE(existe(pasta + "/d.dad"));
}

TEST_F(OlvoPack, PacoteDanificadoNaoPassaNaConferencia) {
    mkdir((pasta + "/in").c_str(), 0700);
    Bytes a(40000);
    for (size_t i = 0; i < a.size(); i++) a[i] = (unsigned char)("olvo pomar ponte "[i % 17] + (i % 301 == 0));
    gravarHost(pasta + "/in/a.txt", a);
    ASSERT_EQ(rodar("build " + pasta + "/in " + pasta + "/r.dad").codigo, 0);
    Bytes pacote = lerHost(pasta + "/r.dad");
    ASSERT_GT(pacote.size(), 96u);
    for (size_t i = 48; i < 80; i++) pacote[i] ^= 0xA5; // inside the compressed data, not the final block
    gravarHost(pasta + "/r.dad", pacote);
    Saida s = rodar("verify " + pasta + "/r.dad");
    EXPECT_NE(s.codigo, 0) << s.texto;
}

/* Writes an archive with arbitrary raw names through the pack's real layers. */
void pacoteComNome(const std::string &caminho, const std::string &nome) {
    _arquivo *xz = arquivo_criarXZ(arquivo_criarAES(plataforma_criarArquivo(caminho.c_str()), plataforma_chaveRecursos()));
    Bytes v = {'x', 'y'};
    v.insert(v.end(), {2, 0, 0, 0, (unsigned char)nome.size()});
    v.insert(v.end(), nome.begin(), nome.end());
    v.insert(v.end(), {2, 0, 0, 0});
    xz->escrever(xz, v.data(), (uint32_t)v.size());
    xz->fechar(xz);
}

TEST_F(OlvoPack, ExtracaoRecusaNomesQueSaemDaPasta) {
    const std::string nomes[] = {"../fora.txt", "/tmp/olvo-absoluto.txt", "sub/x.txt", "..", ".",
                                 "a\\b",        std::string("a\0b", 3),   ""};
    for (const std::string &nome : nomes) {
        SCOPED_TRACE(nome);
        std::string pacote = pasta + "/mal.dad", destino = pasta + "/alvo";
        pacoteComNome(pacote, nome);
        Saida s = rodar("extract " + pacote + " " + destino);
        EXPECT_EQ(s.codigo, 1) << s.texto;
        EXPECT_NE(s.texto.find("membro recusado"), std::string::npos) << s.texto;
        EXPECT_EQ(std::count(s.texto.begin(), s.texto.end(), '\n'), 1) << s.texto;
    }
    EXPECT_FALSE(existe(pasta + "/fora.txt"));
    EXPECT_FALSE(existe("/tmp/olvo-absoluto.txt"));
}

} // namespace
