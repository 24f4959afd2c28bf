/*
 * Tests the platform layer's host files, the search for the resource pack at start, and the
 * streams that read pack members. Plataforma makes one temporary folder per suite and returns to
 * the original working folder after every test. empacotar builds a pack by stacking an archive
 * directory over XZ over AES over a host file. PlataformaComPacote builds one such pack, starts
 * the platform inside its folder, and moves into that folder before each test, because streams
 * reopen the pack by its relative name. Log text is captured by switching plataformaLog on around
 * the call under test.
 */
#include "tests/arquivo/comum.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <string>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/log.h"
#include "lingua/lingua.h"
#include "platform/plataforma_interno.h"

namespace {

// The generator is deterministic per seed. Where i % 7 is 0 the byte is a letter from a 13-step
// cycle, so i = 0 gives 'a' and i = 7 gives 'h'. All other bytes come from the xorshift state.
Bytes padrao(size_t n, unsigned semente) {
    Bytes v(n);
    uint32_t x = semente * 2654435761u + 1;
    for (size_t i = 0; i < n; i++) {
        x ^= x << 13; x ^= x >> 17; x ^= x << 5;
        v[i] = (unsigned char)(i % 7 ? x : 'a' + i % 13); // hardly compressible: many slots, quick to pack
    }
    return v;
}

// The count includes ".", ".." and the descriptor of the open DIR. Tests only compare two counts,
// so these extra entries cancel out.
int descritoresAbertos() {
    int n = 0;
    if (DIR *d = opendir("/proc/self/fd")) {
        while (readdir(d)) n++;
        closedir(d);
    }
    return n;
}

class Plataforma : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        iniciarModulos();
        lingua_iniciar("en"); /* the messages below are the English ones */
        char modelo[] = "/tmp/olvo-plataforma-XXXXXX";
        // Runs once per suite, so every test shares the same pasta.
        pasta = mkdtemp(modelo);
        getcwd(original, sizeof original);
    }
    void TearDown() override { chdir(original); }

    /* Builds a pack the way the pack tool does. */
    static void empacotar(const std::string &caminho, const std::vector<std::pair<std::string, Bytes>> &membros,
                          const unsigned char *chave) {
        // The layers are built from the host file outward, so member bytes pass through the
        // archive, then XZ, then AES before reaching the file.
        uint32_t arq = arquivo_criarArquivos(arquivo_criarXZ(arquivo_criarAES(plataforma_criarArquivo(caminho.c_str()), chave)));
        for (auto &m : membros) {
            _arquivo *f = arquivo_criarArquivo(arq, m.first.c_str());
            f->escrever(f, m.second.data(), (uint32_t)m.second.size());
            f->fechar(f);
        }
        // Finishing prints to stdout. The output is captured and dropped, and a null result means
        // the pack was written.
        testing::internal::CaptureStdout();
        EXPECT_EQ(arquivo_finalizarArquivos(arq), nullptr);
        testing::internal::GetCapturedStdout();
    }
    static std::string pasta;
    static char original[4096];
};
std::string Plataforma::pasta;
char Plataforma::original[4096];

TEST_F(Plataforma, ArquivoHostTamanhoNaoMoveEModos) {
    std::string c = pasta + "/h.bin";
    _arquivo *w = plataforma_criarArquivo(c.c_str());
    Bytes dados = padrao(100, 1);
    unsigned char b[10];
    EXPECT_EQ(w->ler(w, b, 10), 0u);
    EXPECT_EQ(w->escrever(w, dados.data(), 100), 100u);
    w->irPara(w, 0); // ignored in write mode
    EXPECT_EQ(w->posicao(w), 100u);
    w->fechar(w);

    _arquivo *r = plataforma_lerArquivo(c.c_str());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->escrever(r, dados.data(), 10), 0u);
    ASSERT_EQ(r->ler(r, b, 10), 10u);
    // tamanho does not move the position: the next read returns bytes 10 to 19.
    EXPECT_EQ(r->tamanho(r), 100u);
    ASSERT_EQ(r->ler(r, b, 10), 10u);
    EXPECT_EQ(0, memcmp(b, dados.data() + 10, 10));
    // criar on a reader gives a second handle starting at 0, while the first handle stays at 20.
    _arquivo *c2 = r->criar(r);
    EXPECT_EQ(c2->posicao(c2), 0u);
    EXPECT_EQ(r->posicao(r), 20u);
    c2->fechar(c2);
    r->fechar(r);

    // reopening for writing truncates again: most of a large write has reached
    // the disk before criar, and is gone after it
    w = plataforma_criarArquivo(c.c_str());
    Bytes grande = padrao(100000, 9);
    w->escrever(w, grande.data(), (uint32_t)grande.size());
    // At least 90000 of the 100000 bytes must already be on disk before criar is called on the
    // writer.
    EXPECT_GE(lerHost(c).size(), 90000u);
    // criar on a writer reopens the path and truncates it, leaving less than 8192 bytes on disk.
    _arquivo *w2 = w->criar(w);
    ASSERT_NE(w2, nullptr);
    EXPECT_LT(lerHost(c).size(), 8192u);
    w2->fechar(w2);
    w->fechar(w);
}

TEST_F(Plataforma, CaminhoAusenteDaNuloELogaDuasLinhas) {
    std::string log = capturarLog([] {
        plataformaLog = 'S';
        EXPECT_EQ(plataforma_lerArquivo((pasta + "/nao-existe").c_str()), nullptr);
        plataformaLog = 'N';
    });
    // A missing path logs two pairs of lines, the attempted path and the system error, and returns
    // null.
    EXPECT_EQ(log, "PLATAFORMA - Tentando ler arquivo:\nPLATAFORMA - " + pasta +
                       "/nao-existe\nPLATAFORMA - Erro ao abrir arquivo:\nPLATAFORMA - No such file or directory\n");
}

/* What start says when the pack is nowhere: the message, then every place
 * tried (the test program's folder holds no pack). */
std::string semPacoteMensagem() {
    std::string m = "Could not open the resource file (looked in: ";
    const std::vector<std::string> lugares = plataforma_lugaresDoPacote();
    for (size_t i = 0; i < lugares.size(); i++)
        m += (i ? ", " : "") + lugares[i];
    // The message ends this way only because the tests unset OLVO_RECURSOS before starting.
    return m + "; OLVO_RECURSOS not set)";
}

TEST_F(Plataforma, SemPacoteIniciarDevolveAMensagem) {
    std::string vazio = pasta + "/vazio";
    mkdir(vazio.c_str(), 0700);
    ASSERT_EQ(chdir(vazio.c_str()), 0);
    unsetenv("OLVO_RECURSOS");
    EXPECT_EQ(std::string(plataforma_iniciar('N')), semPacoteMensagem());
}

// The start's own lines around the host file's, with and without the pack.
TEST_F(Plataforma, IniciarLogaCadaPasso) {
    std::string comPacote = pasta + "/log-com", semPacote = pasta + "/log-sem";
    mkdir(comPacote.c_str(), 0700);
    mkdir(semPacote.c_str(), 0700);
    empacotar(comPacote + "/recursos.dad", {{"fim.png", padrao(100, 5)}}, plataforma_chaveRecursos());
    const std::string inicio = "PLATAFORMA - Iniciando m\xC3\xB3" "dulo de plataforma\n"
                               "PLATAFORMA - Tentando ler arquivo:\nPLATAFORMA - recursos.dad\n";
    unsetenv("OLVO_RECURSOS");
    ASSERT_EQ(chdir(semPacote.c_str()), 0);
    // every place after the current folder is tried, each with the host file's lines
    std::string outros;
    // The current folder's failure lines are part of the first case's text. The other places each
    // add four lines, in the order plataforma_lugaresDoPacote gives.
    for (const std::string &l : plataforma_lugaresDoPacote())
        if (l != "recursos.dad")
            outros += "PLATAFORMA - Tentando ler arquivo:\nPLATAFORMA - " + l +
                      "\nPLATAFORMA - Erro ao abrir arquivo:\nPLATAFORMA - No such file or directory\n";
    const std::string semMensagem = semPacoteMensagem();
    struct { const std::string &pasta; const char *mensagem; std::string linhas; } casos[] = {
        {semPacote, semMensagem.c_str(),
         inicio + "PLATAFORMA - Erro ao abrir arquivo:\nPLATAFORMA - No such file or directory\n" + outros +
             "PLATAFORMA - Erro ao abrir arquivo de recursos\n"},
        {comPacote, nullptr,
         inicio + "PLATAFORMA - Arquivo aberto com sucesso\n"
                  "PLATAFORMA - M\xC3\xB3" "dulo de plataforma iniciado com sucesso\n"},
    };
    for (auto &caso : casos) {
        ASSERT_EQ(chdir(caso.pasta.c_str()), 0);
        const char *mensagem = "?";
        std::string log = capturarLog([&] { mensagem = plataforma_iniciar('S'); });
        plataformaLog = 'N';
        // Null is mapped to the text "null" so the two results are compared as strings, not as
        // pointers.
        EXPECT_EQ(mensagem == nullptr ? std::string("null") : std::string(mensagem),
                  caso.mensagem == nullptr ? std::string("null") : std::string(caso.mensagem));
        EXPECT_EQ(log, caso.linhas) << caso.pasta;
    }
}

TEST_F(Plataforma, PacoteDeOutraChaveIniciaSemRecursos) {
    std::string d = pasta + "/outra";
    mkdir(d.c_str(), 0700);
    unsigned char outra[16];
    memcpy(outra, plataforma_chaveRecursos(), 16);
    // One bit of the key is changed, so the pack is written with a key that differs from the
    // platform's.
    outra[7] ^= 0x40;
    empacotar(d + "/recursos.dad", {{"fim.png", padrao(3000, 2)}}, outra);
    ASSERT_EQ(chdir(d.c_str()), 0);
    int abertos = descritoresAbertos();
    // A pack under another key does not make start fail. Start returns null, but no member can be
    // read.
    EXPECT_EQ(plataforma_iniciar('N'), nullptr);
    // the refused pack's layers are closed, its host file included
    EXPECT_EQ(descritoresAbertos(), abertos);
    Recurso *r = plataforma_pegarRecurso("fim.png");
    ASSERT_NE(r, nullptr);
    // A missing member still gives a stream: size 0, position 0, reads of 0 bytes, and a seek that
    // returns the position asked for.
    EXPECT_EQ(r->getSize(), 0);
    EXPECT_EQ(r->tell(), 0);
    char b[4];
    EXPECT_EQ(r->read(b, 4), 0);
    EXPECT_EQ(r->seek(3), 3);
    delete r;
}

// Whichever layer refuses the pack, the ones already open below it are closed.
TEST_F(Plataforma, PacoteRecusadoFechaSuasCamadas) {
    const unsigned char *chave = plataforma_chaveRecursos();
    struct { const char *caso; std::function<_arquivo *(_arquivo *)> camadas; std::string conteudo; } casos[] = {
        {"so AES, curto demais: o XZ recusa", [chave](_arquivo *h) { return arquivo_criarAES(h, chave); }, "abc"},
        {"AES e XZ sem arquivo: o diretorio recusa",
         [chave](_arquivo *h) { return arquivo_criarXZ(arquivo_criarAES(h, chave)); }, "nao e um arquivo"},
    };
    for (auto &caso : casos) {
        // The case index comes from pointer difference, so each case writes to its own folder.
        std::string d = pasta + "/recusado-" + std::to_string(&caso - casos);
        mkdir(d.c_str(), 0700);
        _arquivo *w = caso.camadas(plataforma_criarArquivo((d + "/recursos.dad").c_str()));
        w->escrever(w, caso.conteudo.data(), (uint32_t)caso.conteudo.size());
        w->fechar(w);
        ASSERT_EQ(chdir(d.c_str()), 0);
        int abertos = descritoresAbertos();
        EXPECT_EQ(plataforma_iniciar('N'), nullptr) << caso.caso;
        // After a refused pack, plataformaRecursos stays 0.
        EXPECT_EQ(plataformaRecursos, 0u) << caso.caso;
        EXPECT_EQ(descritoresAbertos(), abertos) << caso.caso;
    }
}

class PlataformaComPacote : public Plataforma {
protected:
    static void SetUpTestSuite() {
        Plataforma::SetUpTestSuite();
        dir = pasta + "/pacote";
        mkdir(dir.c_str(), 0700);
        grande = padrao(200000, 3);
        empacotar(dir + "/recursos.dad", {{"personagem.png", grande}, {"fim.png", padrao(1234, 4)}},
                  plataforma_chaveRecursos());
        char aqui[4096];
        getcwd(aqui, sizeof aqui);
        chdir(dir.c_str());
        // Start runs inside the pack folder, and the previous working folder is restored
        // afterwards.
        EXPECT_EQ(plataforma_iniciar('N'), nullptr);
        chdir(aqui);
    }
    /* streams reopen the pack by its relative name, as the game does */
    void SetUp() override { ASSERT_EQ(chdir(dir.c_str()), 0); }
    static std::string dir;
    static Bytes grande;
};
std::string PlataformaComPacote::dir;
Bytes PlataformaComPacote::grande;

TEST_F(PlataformaComPacote, StreamLeBuscaEIgnoraOFim) {
    // The lookup ignores letter case.
    Recurso *r = plataforma_pegarRecurso("Personagem.PNG"); // letter case does not matter
    ASSERT_EQ(r->getSize(), (sf::Int64)grande.size());
    Bytes lido(grande.size() + 10);
    // Asking for ten bytes more than the member holds returns exactly the member's size.
    EXPECT_EQ(r->read(lido.data(), (sf::Int64)lido.size()), (sf::Int64)grande.size());
    lido.resize(grande.size());
    EXPECT_EQ(lido, grande);
    sf::Int64 aqui = r->tell();
    EXPECT_EQ(r->seek(r->getSize()), r->getSize());
    EXPECT_EQ(r->tell(), aqui);
    EXPECT_EQ(r->seek(0), 0);
    unsigned char b[16];
    EXPECT_EQ(r->read(b, 16), 16);
    EXPECT_EQ(0, memcmp(b, grande.data(), 16));
    // seek(-5) returns -5 but leaves the position at 16.
    EXPECT_EQ(r->seek(-5), -5);
    EXPECT_EQ(r->tell(), 16);
    // A negative read length returns 0 bytes.
    EXPECT_EQ(r->read(b, -1), 0);
    delete r;

    Recurso *falta = plataforma_pegarRecurso("pato.png");
    EXPECT_EQ(falta->getSize(), 0);
    delete falta;
}

// The Ogg reader measures a stream by seek(getSize()) + tell(): standing at
// the end must work from anywhere, and the next seek must leave it.
TEST_F(PlataformaComPacote, StreamParaNoFimEVoltaDele) {
    Recurso *r = plataforma_pegarRecurso("personagem.png");
    unsigned char b[16];
    ASSERT_EQ(r->read(b, 16), 16);
    // Seeking to the end from position 16 must put tell at the size, and then a read returns 0.
    EXPECT_EQ(r->seek(r->getSize()), r->getSize());
    EXPECT_EQ(r->tell(), r->getSize());
    EXPECT_EQ(r->read(b, 16), 0);
    // Seeking back from the end must work again, and the bytes read must be the ones at offset 16.
    EXPECT_EQ(r->seek(16), 16);
    EXPECT_EQ(r->tell(), 16);
    ASSERT_EQ(r->read(b, 16), 16);
    EXPECT_EQ(0, memcmp(b, grande.data() + 16, 16));
    delete r;
}

TEST_F(PlataformaComPacote, DuasStreamsAlternadas) {
    Recurso *a = plataforma_pegarRecurso("personagem.png"), *b = plataforma_pegarRecurso("personagem.png");
    Bytes la, lb;
    unsigned char t[7000];
    // Forty rounds ask stream a for 280000 bytes, more than the 200000 in the member, and stream b
    // for exactly 200000. Alternating reads must not disturb either stream's position.
    for (int i = 0; i < 40; i++) {
        sf::Int64 n = a->read(t, sizeof t);
        la.insert(la.end(), t, t + n);
        n = b->read(t, 5000);
        lb.insert(lb.end(), t, t + n);
    }
    ASSERT_EQ(la.size(), grande.size());
    ASSERT_EQ(lb.size(), 200000u);
    EXPECT_EQ(la, grande);
    EXPECT_TRUE(std::equal(lb.begin(), lb.end(), grande.begin()));
    delete a;
    delete b;
}

// Four threads opening and reading the same member at once see the same bytes.
TEST_F(PlataformaComPacote, QuatroThreadsLeemOsMesmosBytes) {
    std::vector<Bytes> lidos(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++)
        threads.emplace_back([t, &lidos] {
            for (int volta = 0; volta < 3; volta++) {
                Recurso *r = plataforma_pegarRecurso("personagem.png");
                Bytes v;
                unsigned char b[4096 + 17 * 4];
                sf::Int64 n;
                while ((n = r->read(b, 4096 + 17 * t)) > 0) v.insert(v.end(), b, b + n);
                delete r;
                // lidos[t] keeps round 0's bytes and is replaced whenever a later round reads
                // something different.
                if (volta == 0 || v != lidos[t]) lidos[t] = v;
                // A read of the wrong size ends the thread's rounds, so that read is the one
                // checked.
                if (v.size() != grande.size()) break;
            }
        });
    for (auto &th : threads) th.join();
    for (int t = 0; t < 4; t++) EXPECT_EQ(lidos[t], grande) << t;
}

} // namespace
