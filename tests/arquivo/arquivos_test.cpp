/*
 * Tests the archive layer, mostly on archives that empacotar writes to host files. The tests check
 * the exact byte layout, lookups that ignore case, separate positions for each open member, copies
 * made with criar, refused finalizations and the name-length limit. Two members with the same name
 * must leave the last one. The last test builds forged archives in memory and requires each to be
 * refused.
 */
#include "tests/arquivo/comum.h"

#include <cstring>

#include "arquivo/arquivo_interno.h"
#include "fuzz/arquivo/memoria.h"

namespace {

// Fixture on ComPasta: caminho(nome) names the host files that each test writes and reads back.
class Arquivos : public ComPasta {
protected:

    /* An archive straight on a host file, members given as (name, data). */
    std::string empacotar(const std::vector<std::pair<std::string, Bytes>> &membros, const char *nome = "a.arq") {
        // An archive is a uint32_t handle, and 0 means failure, as the checks further down show.
        uint32_t arq = arquivo_criarArquivos(plataforma_criarArquivo(caminho(nome).c_str()));
        EXPECT_NE(arq, 0u);
        for (auto &m : membros) {
            _arquivo *f = arquivo_criarArquivo(arq, m.first.c_str());
            EXPECT_NE(f, nullptr);
            // An empty member gets no write; opening and closing it is enough to add a zero-length
            // entry.
            if (!m.second.empty()) {
                EXPECT_EQ(f->escrever(f, m.second.data(), (uint32_t)m.second.size()), m.second.size());
            }
            f->fechar(f);
        }
        // Finalizing prints one "name, N bytes finalizados" line per member, and linhas keeps them
        // for the layout test.
        testing::internal::CaptureStdout();
        const char *msg = arquivo_finalizarArquivos(arq);
        linhas = testing::internal::GetCapturedStdout();
        EXPECT_EQ(msg, nullptr);
        return caminho(nome);
    }
    std::string linhas;
};

TEST_F(Arquivos, LayoutDoExemploByteAByte) {
    Bytes fim = {'F', 'I', 'M'}, ponte = {'p', 'o', 'n', 't', 'e'};
    std::string c = empacotar({{"fim.png", fim}, {"ponte.png", ponte}});
    // The member data comes first, concatenated, then one directory entry per member. Each entry
    // is the member's end offset as four little-endian bytes, the name length in one byte, and the
    // name. A last four bytes give where the directory starts. Here "FIM" ends at 3 and "ponte" at
    // 8, so the directory starts at 8.
    Bytes esperado = {'F', 'I', 'M', 'p', 'o', 'n', 't', 'e', 3, 0, 0, 0, 7};
    for (char ch : std::string("fim.png")) esperado.push_back((unsigned char)ch);
    esperado.insert(esperado.end(), {8, 0, 0, 0, 9});
    for (char ch : std::string("ponte.png")) esperado.push_back((unsigned char)ch);
    esperado.insert(esperado.end(), {8, 0, 0, 0});
    EXPECT_EQ(lerHost(c), esperado);
    EXPECT_EQ(linhas, "fim.png, 3 bytes finalizados\nponte.png, 5 bytes finalizados\n");
}

TEST_F(Arquivos, MembroPorNomeSemCaixaESemantica) {
    std::string c = empacotar({{"fim.png", {1, 2, 3}}, {"ponte.png", {4, 5, 6, 7, 8}}});
    uint32_t arq = arquivo_lerArquivos(plataforma_lerArquivo(c.c_str()));
    ASSERT_NE(arq, 0u);
    // Lookup ignores case: "PONTE.PNG" finds ponte.png.
    _arquivo *m = arquivo_lerArquivo(arq, "PONTE.PNG");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->tamanho(m), 5u);
    unsigned char b[10];
    // Asking for 10 bytes gives only the 5 the member has, and the next read gives 0.
    EXPECT_EQ(m->ler(m, b, 10), 5u);
    EXPECT_EQ(b[0], 4);
    EXPECT_EQ(m->ler(m, b, 10), 0u);
    m->irPara(m, 5); // the member's end: ignored
    EXPECT_EQ(m->posicao(m), 5u);
    // A seek to 4 leaves one byte, the last one (8).
    m->irPara(m, 4);
    EXPECT_EQ(m->ler(m, b, 10), 1u);
    EXPECT_EQ(b[0], 8);
    EXPECT_EQ(arquivo_lerArquivo(arq, "pato.png"), nullptr);
    // A member opened for reading refuses writes.
    EXPECT_EQ(m->escrever(m, b, 1), 0u);
    m->fechar(m);
}

TEST_F(Arquivos, DoisMembrosGuardamPosicoesSeparadas) {
    Bytes dados = aleatorios(1000, 2);
    std::string c = empacotar({{"x", dados}, {"vazio", {}}, {"y", {9}}});
    uint32_t arq = arquivo_lerArquivos(plataforma_lerArquivo(c.c_str()));
    _arquivo *a = arquivo_lerArquivo(arq, "x"), *b = arquivo_lerArquivo(arq, "X");
    Bytes la, lb;
    unsigned char t[100];
    // Ten interleaved reads of up to 100 bytes on the handles from "x" and "X" each gather all
    // 1000 bytes. This shows that the two handles keep separate positions.
    for (int i = 0; i < 10; i++) {
        la.insert(la.end(), t, t + a->ler(a, t, 100));
        lb.insert(lb.end(), t, t + b->ler(b, t, 100));
    }
    EXPECT_EQ(la, dados);
    EXPECT_EQ(lb, dados);
    _arquivo *v = arquivo_lerArquivo(arq, "vazio");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->tamanho(v), 0u);
    EXPECT_EQ(v->ler(v, t, 10), 0u);
    // The copy is taken while a sits at its end (1000), yet it starts at 0 and reads the whole
    // member.
    _arquivo *copia = a->criar(a);
    ASSERT_NE(copia, nullptr);
    EXPECT_EQ(copia->posicao(copia), 0u);
    EXPECT_EQ(lerTudo(copia), dados);
    for (_arquivo *f : {a, b, v, copia}) f->fechar(f);
}

TEST_F(Arquivos, FinalizacaoSemMembrosOuSemArquivo) {
    uint32_t arq = arquivo_criarArquivos(plataforma_criarArquivo(caminho("n.arq").c_str()));
    // With no members nothing is written, and the file stays empty.
    EXPECT_STREQ(arquivo_finalizarArquivos(arq), "Nenhum arquivo adicionado");
    EXPECT_EQ(lerHost(caminho("n.arq")).size(), 0u);
    // the refusal keeps the base: the archive still takes a member and completes
    _arquivo *m = arquivo_criarArquivo(arq, "x");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->escrever(m, "ab", 2), 2u);
    m->fechar(m);
    testing::internal::CaptureStdout();
    EXPECT_EQ(arquivo_finalizarArquivos(arq), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "x, 2 bytes finalizados\n");
    // The bytes are "ab", then the entry (end 2, name length 1, "x"), then the directory start 2.
    EXPECT_EQ(lerHost(caminho("n.arq")), (Bytes{'a', 'b', 2, 0, 0, 0, 1, 'x', 2, 0, 0, 0}));
    EXPECT_STREQ(arquivo_finalizarArquivos(0), "Arquivos invalidos");
    EXPECT_EQ(arquivo_criarArquivos(nullptr), 0u);
    EXPECT_EQ(arquivo_criarArquivo(0, "x"), nullptr);
    EXPECT_EQ(arquivo_lerArquivos(nullptr), 0u);
}

// A name longer than a directory entry can hold is refused; 255 bytes are stored whole.
TEST_F(Arquivos, NomeLongoDemaisERecusado) {
    uint32_t longo = arquivo_criarArquivos(plataforma_criarArquivo(caminho("l.arq").c_str()));
    // The name length is stored in one byte, so 256 bytes cannot fit.
    EXPECT_EQ(arquivo_criarArquivo(longo, std::string(256, 'n').c_str()), nullptr);
    _arquivo *m255 = arquivo_criarArquivo(longo, std::string(255, 'n').c_str());
    ASSERT_NE(m255, nullptr);
    m255->escrever(m255, "z", 1);
    m255->fechar(m255);
    testing::internal::CaptureStdout();
    EXPECT_EQ(arquivo_finalizarArquivos(longo), nullptr);
    testing::internal::GetCapturedStdout();
    uint32_t lido = arquivo_lerArquivos(plataforma_lerArquivo(caminho("l.arq").c_str()));
    // The 255-byte name is found again, and the search ignores case because it uses 'N' for 'n'.
    _arquivo *membro = arquivo_lerArquivo(lido, std::string(255, 'N').c_str());
    ASSERT_NE(membro, nullptr);
    EXPECT_EQ(membro->tamanho(membro), 1u);
    membro->fechar(membro);
}

TEST_F(Arquivos, NomeRepetidoFicaComOUltimo) {
    // The names differ only in case, so the second member, two bytes long, is the one found.
    std::string c = empacotar({{"a.png", {1}}, {"A.PNG", {2, 2}}});
    uint32_t arq = arquivo_lerArquivos(plataforma_lerArquivo(c.c_str()));
    _arquivo *m = arquivo_lerArquivo(arq, "a.png");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->tamanho(m), 2u);
    m->fechar(m);
}

// Crafted directories are refused whole: nothing may point outside the data.
TEST_F(Arquivos, DiretoriosForjadosSaoRecusados) {
    // Builds `dados` bytes of 'd', then the given entries. It then cuts `cortar` bytes off the end
    // of the directory and adds the directory start, which is the real start unless D overrides
    // it.
    auto arquivo = [](std::vector<std::pair<uint32_t, std::string>> entradas, uint32_t dados, int cortar = 0,
                      int64_t D = -1) {
        Bytes v(dados, 'd');
        uint32_t inicioDir = (uint32_t)v.size();
        for (auto &e : entradas) {
            unsigned char b[5];
            ARQUIVO_gravarU32(b, e.first);
            b[4] = (unsigned char)e.second.size();
            v.insert(v.end(), b, b + 5);
            v.insert(v.end(), e.second.begin(), e.second.end());
        }
        v.resize(v.size() - cortar);
        unsigned char t[4];
        ARQUIVO_gravarU32(t, D < 0 ? inicioDir : (uint32_t)D);
        v.insert(v.end(), t, t + 4);
        return v;
    };
    struct { const char *caso; Bytes conteudo; bool valido; } casos[] = {
        {"valido", arquivo({{3, "a"}, {10, "b"}}, 10), true},
        {"fim decrescente", arquivo({{5, "a"}, {3, "b"}}, 10), false},
        {"fim alem dos dados", arquivo({{3, "a"}, {11, "b"}}, 10), false},
        {"nome cortado", arquivo({{3, "a"}, {10, "bbbb"}}, 10, 2), false},
        {"entrada cortada", arquivo({{3, "a"}, {10, "b"}}, 10, 4), false},
        {"diretorio vazio", arquivo({}, 10), false},
        {"ponteiro no trailer", arquivo({{3, "a"}}, 10, 0, 16), false},
        {"ponteiro enorme", arquivo({{3, "a"}}, 10, 0, 0xFFFFFFF0u), false},
        {"curto demais", Bytes{1, 2, 3}, false},
    };
    for (auto &caso : casos) {
        // memoria_abrir presents the byte buffer as the base _arquivo.
        _arquivo *base = memoria_abrir(caso.conteudo.data(), (uint32_t)caso.conteudo.size());
        uint32_t arq = arquivo_lerArquivos(base);
        EXPECT_EQ(arq != 0, caso.valido) << caso.caso;
        // A refused base stays with the caller, so only then does the test close it.
        if (!arq) base->fechar(base);
    }
}

} // namespace
