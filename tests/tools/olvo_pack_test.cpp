#include "tests/arquivo/comum.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <lzma.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "arquivo/arquivo_interno.h"

namespace {

struct Saida {
    int codigo;
    std::string texto; /* stdout and stderr together */
    long picoKiB;      /* the tool's peak resident memory */
};

/* Runs the tool through the shell in a child of our own, so its own peak
 * memory can be read from wait4. */
Saida rodar(const std::string &args, const std::string &antes = "") {
    /* the tool's messages in Portuguese, whatever the machine's language */
    std::string cmd = antes + "unset LC_ALL LC_MESSAGES; LANG=pt_BR.UTF-8 exec " + std::string(OLVO_PACK_BIN) + " " + args +
                      " 2>&1";
    int canos[2];
    if (pipe(canos) != 0) return {-1, "pipe", 0};
    pid_t filho = fork();
    if (filho == 0) {
        dup2(canos[1], 1);
        close(canos[0]);
        close(canos[1]);
        execl("/bin/sh", "sh", "-c", cmd.c_str(), (char *)nullptr);
        _exit(127);
    }
    close(canos[1]);
    Saida s{-1, "", 0};
    char b[4096];
    ssize_t n;
    while ((n = read(canos[0], b, sizeof b)) > 0) s.texto.append(b, (size_t)n);
    close(canos[0]);
    int st = 0;
    struct rusage uso;
    if (wait4(filho, &st, 0, &uso) == filho) {
        s.codigo = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        s.picoKiB = uso.ru_maxrss;
    }
    return s;
}

bool existe(const std::string &c) {
    struct stat st;
    return stat(c.c_str(), &st) == 0;
}

bool contem(const std::string &texto, const std::string &parte) { return texto.find(parte) != std::string::npos; }

/* Names in a folder that extraction's temporaries would have. */
std::vector<std::string> temporariosEm(const std::string &pasta) {
    std::vector<std::string> v;
    if (DIR *d = opendir(pasta.c_str())) {
        while (dirent *e = readdir(d))
            if (contem(e->d_name, "olvo-pack")) v.push_back(e->d_name);
        closedir(d);
    }
    return v;
}

class OlvoPack : public ComPasta {};

TEST_F(OlvoPack, ConstroiListaConfereEExtrai) {
    mkdir((pasta + "/in").c_str(), 0700);
    Bytes a(150000), b = {'o', 'l', 'v', 'o'};
    for (size_t i = 0; i < a.size(); i++) a[i] = (unsigned char)(i * 7 + i / 1000);
    gravarHost(pasta + "/in/personagem.png", a);
    gravarHost(pasta + "/in/fim.png", b);
    gravarHost(pasta + "/in/vazio.txt", {});
    gravarHost(pasta + "/in/.gitkeep", {});
    mkdir((pasta + "/in/sub").c_str(), 0700);
    Saida s = rodar("build " + pasta + "/in " + pasta + "/r.dad");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    EXPECT_NE(s.texto.find("personagem.png, 150000 bytes finalizados"), std::string::npos) << s.texto;
    // what the build leaves out is said, not silently dropped
    EXPECT_TRUE(contem(s.texto, "ignorado em " + pasta + "/in: .gitkeep (nome começa com ponto)")) << s.texto;
    EXPECT_TRUE(contem(s.texto, "ignorado em " + pasta + "/in: sub (não é arquivo comum)")) << s.texto;

    s = rodar("list " + pasta + "/r.dad");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    EXPECT_NE(s.texto.find("150000  personagem.png"), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find("4  fim.png"), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find("0  vazio.txt"), std::string::npos) << s.texto;
    EXPECT_FALSE(contem(s.texto, ".gitkeep")) << s.texto;

    s = rodar("verify " + pasta + "/r.dad");
    EXPECT_EQ(s.codigo, 0) << s.texto;
    s = rodar("verify " + pasta + "/r.dad " + pasta + "/in");
    EXPECT_EQ(s.codigo, 0) << s.texto;
    EXPECT_EQ(std::count(s.texto.begin(), s.texto.end(), '\n'), 3) << s.texto; // one "ok" per member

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
    // the limits of a verify without sources are stated, as is the way to avoid them
    EXPECT_TRUE(contem(s.texto, "NÃO é detectado")) << s.texto;
    EXPECT_TRUE(contem(s.texto, "verify <pacote> <pasta>")) << s.texto;
    EXPECT_TRUE(contem(s.texto, "--force")) << s.texto;
    EXPECT_TRUE(contem(s.texto, "64 MiB")) << s.texto;
    EXPECT_EQ(rodar("extract --force").codigo, 2);
    EXPECT_EQ(rodar("list --force x.dad").codigo, 2); // the option belongs to extract only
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

/* ---- extraction never costs a file that was there ---------------------- */

class Extracao : public OlvoPack {
protected:
    void SetUp() override {
        OlvoPack::SetUp();
        mkdir((pasta + "/in").c_str(), 0700);
        a = aleatorios(70000, 11);
        gravarHost(pasta + "/in/a.txt", a);
        gravarHost(pasta + "/in/b.txt", {'b'});
        ASSERT_EQ(rodar("build " + pasta + "/in " + pasta + "/r.dad").codigo, 0);
        gravarHost(pasta + "/alvo.txt", segredo);
        mkdir((pasta + "/out").c_str(), 0700);
    }
    Bytes a, segredo = {'s', 'e', 'g', 'r', 'e', 'd', 'o'};
};

bool ehLink(const std::string &c) {
    struct stat st;
    return lstat(c.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TEST_F(Extracao, DestinoExistenteSoETrocadoComForceENuncaAtravesDeLink) {
    enum Antes { NADA, ARQUIVO, LINK, LINK_QUEBRADO, PASTA };
    struct Caso {
        Antes antes;
        bool forcar;
        int codigo;
        bool extraido; // out/a.txt ends up a plain file with the member
    } casos[] = {
        {NADA, false, 0, true},          {NADA, true, 0, true},
        {ARQUIVO, false, 1, false},      {ARQUIVO, true, 0, true},
        {LINK, false, 1, false},         {LINK, true, 0, true},
        {LINK_QUEBRADO, false, 1, false}, {LINK_QUEBRADO, true, 0, true},
        {PASTA, false, 1, false},        {PASTA, true, 1, false},
    };
    const std::string out = pasta + "/out", destino = out + "/a.txt";
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "antes " << c.antes << (c.forcar ? " --force" : ""));
        EXPECT_EQ(0, system(("rm -rf " + out + " && mkdir " + out).c_str()));
        gravarHost(pasta + "/alvo.txt", segredo);
        Bytes velho = {'v', 'e', 'l', 'h', 'o'};
        if (c.antes == ARQUIVO) gravarHost(destino, velho);
        if (c.antes == LINK) { ASSERT_EQ(symlink("../alvo.txt", destino.c_str()), 0); }
        if (c.antes == LINK_QUEBRADO) { ASSERT_EQ(symlink("../nao-existe.txt", destino.c_str()), 0); }
        if (c.antes == PASTA) mkdir(destino.c_str(), 0700);

        Saida s = rodar(std::string("extract ") + (c.forcar ? "--force " : "") + pasta + "/r.dad " + out);
        EXPECT_EQ(s.codigo, c.codigo) << s.texto;
        EXPECT_EQ(lerHost(pasta + "/alvo.txt"), segredo) << "the link's target was written";
        EXPECT_FALSE(existe(pasta + "/nao-existe.txt")) << "a dangling link was followed";
        EXPECT_TRUE(temporariosEm(out).empty());
        if (c.extraido) {
            EXPECT_FALSE(ehLink(destino));
            EXPECT_EQ(lerHost(destino), a);
            EXPECT_EQ(lerHost(out + "/b.txt"), Bytes{'b'});
            continue;
        }
        EXPECT_TRUE(contem(s.texto, "a.txt")) << s.texto; // the refusal names the file
        if (c.antes == ARQUIVO) { EXPECT_EQ(lerHost(destino), velho); }
        if (c.antes == LINK || c.antes == LINK_QUEBRADO) { EXPECT_TRUE(ehLink(destino)); }
        if (c.antes == PASTA) { EXPECT_TRUE(existe(destino + "/.")); }
        // without --force a refusal comes before anything is written
        if (!c.forcar) { EXPECT_FALSE(existe(out + "/b.txt")); }
    }
}

TEST_F(Extracao, MembroDanificadoNaoDestroiOArquivoBom) {
    Bytes texto = compressiveis(600000, 9); // several slots, so the directory survives the damage
    gravarHost(pasta + "/in/a.txt", texto);
    ASSERT_EQ(rodar("build " + pasta + "/in " + pasta + "/r.dad").codigo, 0);
    Bytes pacote = lerHost(pasta + "/r.dad");
    for (size_t i = 48; i < 80; i++) pacote[i] ^= 0xA5; // inside a.txt's first slot
    gravarHost(pasta + "/r.dad", pacote);
    gravarHost(pasta + "/out/a.txt", texto);

    Saida s = rodar("extract --force " + pasta + "/r.dad " + pasta + "/out");
    EXPECT_EQ(s.codigo, 1) << s.texto;
    EXPECT_TRUE(contem(s.texto, "membro danificado: a.txt (")) << s.texto;
    EXPECT_EQ(lerHost(pasta + "/out/a.txt"), texto);
    EXPECT_TRUE(temporariosEm(pasta + "/out").empty());

    // nor does it leave a truncated member where nothing was
    s = rodar("extract " + pasta + "/r.dad " + pasta + "/vazia");
    EXPECT_EQ(s.codigo, 1) << s.texto;
    EXPECT_FALSE(existe(pasta + "/vazia/a.txt"));
    EXPECT_TRUE(temporariosEm(pasta + "/vazia").empty());
}

/* ---- verify against the sources ----------------------------------------- */

TEST_F(OlvoPack, ConferenciaComPastaApontaCadaDiferenca) {
    mkdir((pasta + "/in").c_str(), 0700);
    Bytes a = aleatorios(40000, 12);
    gravarHost(pasta + "/in/a.txt", a);
    gravarHost(pasta + "/in/b.txt", {'b'});
    ASSERT_EQ(rodar("build " + pasta + "/in " + pasta + "/r.dad").codigo, 0);
    struct Caso {
        const char *nome;
        std::function<void(const std::string &)> mudar;
        std::vector<std::string> esperado; // one line each; none means identical
    } casos[] = {
        {"igual", [](const std::string &) {}, {}},
        {"byte trocado", [&](const std::string &d) { Bytes x = a; x[1234] ^= 1; gravarHost(d + "/a.txt", x); },
         {"difere: a.txt (primeiro byte diferente: 1234)"}},
        {"um byte a menos", [&](const std::string &d) { gravarHost(d + "/a.txt", Bytes(a.begin(), a.end() - 1)); },
         {"difere: a.txt (primeiro byte diferente: 39999)"}},
        {"um byte a mais", [&](const std::string &d) { Bytes x = a; x.push_back(0); gravarHost(d + "/a.txt", x); },
         {"difere: a.txt (primeiro byte diferente: 40000)"}},
        {"falta e sobra", [](const std::string &d) { rename((d + "/b.txt").c_str(), (d + "/B.txt").c_str()); },
         {"falta na pasta: b.txt", "sobra na pasta (não está no pacote): B.txt"}},
        {"arquivo que o build ignora", [](const std::string &d) { gravarHost(d + "/.gitkeep", {1}); }, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        std::string d = pasta + "/copia";
        EXPECT_EQ(0, system(("rm -rf " + d + " && cp -r " + pasta + "/in " + d).c_str()));
        c.mudar(d);
        Saida s = rodar("verify " + pasta + "/r.dad " + d);
        EXPECT_EQ(s.codigo, c.esperado.empty() ? 0 : 1) << s.texto;
        for (const std::string &linha : c.esperado) {
            EXPECT_TRUE(contem(s.texto, "olvo-pack: " + linha + "\n")) << s.texto;
        }
        if (!c.esperado.empty()) {
            EXPECT_TRUE(contem(s.texto, std::to_string(c.esperado.size()) + " diferença(s)")) << s.texto;
        }
    }
}

// The format has no checksum: 16 bytes scrambled inside a stored (incompressible)
// member decode to the right length. Only the comparison with the sources sees it.
TEST_F(OlvoPack, DadoTrocadoSoAparecendoNaComparacaoComAPasta) {
    mkdir((pasta + "/in").c_str(), 0700);
    gravarHost(pasta + "/in/a.txt", aleatorios(40000, 13));
    ASSERT_EQ(rodar("build " + pasta + "/in " + pasta + "/r.dad").codigo, 0);
    Bytes pacote = lerHost(pasta + "/r.dad");
    pacote[1000] ^= 0x01;
    gravarHost(pasta + "/r.dad", pacote);
    Saida s = rodar("verify " + pasta + "/r.dad");
    EXPECT_EQ(s.codigo, 0) << s.texto; // the limit --help states
    s = rodar("verify " + pasta + "/r.dad " + pasta + "/in");
    EXPECT_EQ(s.codigo, 1) << s.texto;
    EXPECT_TRUE(contem(s.texto, "difere: a.txt (primeiro byte diferente: 9")) << s.texto;
}

/* ---- memory per stream --------------------------------------------------- */

/* One .xz Block, made as the writer makes them, of `zeros` zero bytes
 * followed by `cauda`; empty if it does not fit a slot. */
Bytes blocoXz(uint32_t zeros, const Bytes &cauda, uint32_t preset) {
    lzma_stream s = LZMA_STREAM_INIT;
    Bytes saida(12 + 65536), pedaco(1 << 20, 0);
    if (lzma_easy_encoder(&s, preset, LZMA_CHECK_NONE) != LZMA_OK) return {};
    s.next_out = saida.data();
    s.avail_out = saida.size();
    for (uint32_t feito = 0; feito < zeros;) {
        uint32_t n = std::min<uint32_t>(zeros - feito, (uint32_t)pedaco.size());
        s.next_in = pedaco.data();
        s.avail_in = n;
        while (s.avail_in && s.avail_out && lzma_code(&s, LZMA_RUN) == LZMA_OK) {}
        feito += n;
    }
    s.next_in = cauda.data();
    s.avail_in = cauda.size();
    lzma_ret r;
    while ((r = lzma_code(&s, LZMA_FULL_FLUSH)) == LZMA_OK && s.avail_out) {}
    bool cabe = r == LZMA_STREAM_END && s.avail_out > 0;
    saida.resize(saida.size() - s.avail_out);
    lzma_end(&s);
    if (!cabe) return {};
    return Bytes(saida.begin() + 12, saida.end()); // without the Stream Header
}

/* A pack whose member `z.bin` is one slot of `zeros` zero bytes, with an
 * index that admits all of them; the directory sits in a second slot, so
 * it stays readable whatever happens to the first. What a crafted pack can
 * claim. Preset 0 has a small dictionary, so what a reader holds is mostly
 * the decoded slot; our writer's preset 9 has the largest one. */
void pacoteDeZeros(const std::string &caminho, uint32_t zeros, uint32_t preset = 0) {
    const std::string nome = "z.bin";
    unsigned char u[4];
    Bytes diretorio;
    ARQUIVO_gravarU32(u, zeros);
    diretorio.insert(diretorio.end(), u, u + 4);
    diretorio.push_back((unsigned char)nome.size());
    diretorio.insert(diretorio.end(), nome.begin(), nome.end());
    diretorio.insert(diretorio.end(), u, u + 4); // the directory starts where z.bin ends

    Bytes xz = blocoXz(zeros, {}, preset);
    ASSERT_FALSE(xz.empty()) << "the Block must fit one slot";
    xz.resize(65536, 0); // filler after the Block, as the writer's fallback leaves it
    Bytes segundo = blocoXz(0, diretorio, 0);
    ASSERT_FALSE(segundo.empty());
    xz.insert(xz.end(), segundo.begin(), segundo.end());
    for (uint32_t fim : {zeros, zeros + (uint32_t)diretorio.size()}) {
        ARQUIVO_gravarU32(u, fim);
        xz.insert(xz.end(), u, u + 4);
    }
    _arquivo *aes = arquivo_criarAES(plataforma_criarArquivo(caminho.c_str()), plataforma_chaveRecursos());
    aes->escrever(aes, xz.data(), (uint32_t)xz.size());
    aes->fechar(aes);
}

/* Peak memory a command adds to the tool's own, measured against `list` of
 * the same pack (which decodes only the small directory slot). A sanitizer
 * build's quarantine would keep every outgrown buffer; it is turned off here
 * so the figure is the program's, not the checker's. */
long picoAcimaDaBase(const std::string &comando, const std::string &pacote, Saida *s) {
    const std::string semQuarentena = "export ASAN_OPTIONS=\"$ASAN_OPTIONS:quarantine_size_mb=0\"; ";
    Saida base = rodar("list " + pacote, semQuarentena);
    *s = rodar(comando + " " + pacote, semQuarentena);
    return s->picoKiB - base.picoKiB;
}

TEST_F(OlvoPack, FatiaQueDecodificaDemaisNaoPassaDoLimite) {
    pacoteDeZeros(pasta + "/z.dad", 400u << 20);
    Saida s = rodar("list " + pasta + "/z.dad");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    ASSERT_TRUE(contem(s.texto, "419430400  z.bin")) << s.texto;
    long pico = picoAcimaDaBase("verify", pasta + "/z.dad", &s);
    EXPECT_EQ(s.codigo, 1) << s.texto;
    EXPECT_TRUE(contem(s.texto, "membro danificado: z.bin (67108864 de 419430400 bytes)")) << s.texto;
    // the slot's claim was 400 MiB; what is held is the 64 MiB bound
    EXPECT_LT(pico, 100 * 1024) << "peak " << pico << " KiB";
    printf("verify over a slot claiming 400 MiB: %ld KiB above list's peak\n", pico);

    // at the bound exactly, with the writer's 64 MiB dictionary, the slot is
    // sound and the stream holds the documented most: slot plus dictionary
    pacoteDeZeros(pasta + "/z.dad", ARQUIVO_XZ_SLOT_MAX, 9 | LZMA_PRESET_EXTREME);
    pico = picoAcimaDaBase("verify", pasta + "/z.dad", &s);
    EXPECT_EQ(s.codigo, 0) << s.texto;
    EXPECT_LT(pico, 160 * 1024) << "peak " << pico << " KiB";
    printf("verify over a 64 MiB slot with a 64 MiB dictionary: %ld KiB above list's peak\n", pico);
}

// The writer closes a slot at the bound, however well the data compresses,
// and the file still reads back whole.
TEST_F(OlvoPack, EscritorNaoFazFatiaMaiorQueOLimite) {
    const uint32_t total = ARQUIVO_XZ_SLOT_MAX + 300000;
    Bytes zeros(total, 0);
    std::string c = pasta + "/z.xz";
    _arquivo *w = arquivo_criarXZ(plataforma_criarArquivo(c.c_str()));
    ASSERT_EQ(w->escrever(w, zeros.data(), total), total);
    w->fechar(w);
    Bytes cru = lerHost(c);
    uint32_t M = (uint32_t)((cru.size() + 65539) / 65540);
    ASSERT_EQ(M, 2u);
    EXPECT_EQ(ARQUIVO_lerU32(cru.data() + cru.size() - 8), ARQUIVO_XZ_SLOT_MAX);
    EXPECT_EQ(ARQUIVO_lerU32(cru.data() + cru.size() - 4), total);
    _arquivo *r = arquivo_lerXZ(plataforma_lerArquivo(c.c_str()));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(lerTudo(r, 1 << 20), zeros);
    r->fechar(r);
}

} // namespace
