/*
 * The recorded-game file: what a valid file means frame by frame, the
 * problems a malformed one is refused with (line number and what was
 * expected), the cut end a killed game leaves, and the writer's output read
 * back unchanged, whole or cut anywhere; taking the file (one game at a
 * time, an older file kept as FILE~, failures with their reason).
 */
#include "jogo/gravacao.h"
#include "lingua/lingua.h"

#include "tests/game/cenario.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

void sh_rm(const std::string &dir) { EXPECT_EQ(0, system(("rm -rf '" + dir + "'").c_str())); }

TEST(Gravacao, FramesRunsSeedAndEventsLandInTheirFrames)
{
    _jogo_gravacao g;
    const std::string erro = jogo_lerGravacaoTexto("# hand-written\n"
                                                   "olvo-gravacao 1\n"
                                                   "\n"
                                                   "pressionar 0 72    # before any frame: the first\n"
                                                   "semente 42\n"
                                                   "nivel ffe2c149725126d6  # the level played\n"
                                                   "quadro 16\n"
                                                   "quadros 3 10\n"
                                                   "soltar 0 72\r\n"
                                                   "quadro 2000\n"
                                                   "texto 65\n"
                                                   "mover 10 20\n",
                                                   &g);
    ASSERT_EQ(erro, "");
    EXPECT_TRUE(g.temSemente);
    EXPECT_EQ(g.semente, 42u);
    EXPECT_TRUE(g.temNivel);
    EXPECT_EQ(g.nivel, 0xffe2c149725126d6ull);
    ASSERT_EQ(g.trechos.size(), 3u);
    EXPECT_EQ(g.trechos[1].quadros, 3u);
    EXPECT_EQ(g.trechos[1].decorrido, 10u);
    EXPECT_EQ(g.totalQuadros, 5u);
    EXPECT_EQ(g.totalMs, 16u + 30u + 2000u);
    struct Esperado { uint32_t quadro; int tipo; int32_t elemento; };
    const Esperado esperados[] = {
        {0, ENTRADA_PRESSIONAR, 72}, /* before any frame line */
        {3, ENTRADA_SOLTAR, 72},     /* the last frame of the run 1..3 */
        {4, ENTRADA_TEXTO, 65},
        {4, ENTRADA_MOVER, 0},
    };
    ASSERT_EQ(g.eventos.size(), 4u);
    for (size_t i = 0; i < 4; i++) {
        EXPECT_EQ(g.eventos[i].quadro, esperados[i].quadro) << i;
        EXPECT_EQ(g.eventos[i].tipo, esperados[i].tipo) << i;
        if (esperados[i].tipo != ENTRADA_MOVER) {
            EXPECT_EQ(g.eventos[i].elemento, esperados[i].elemento) << i;
        }
    }
    EXPECT_EQ(g.eventos[3].x, 10);
    EXPECT_EQ(g.eventos[3].y, 20);
}

TEST(Gravacao, MalformedFilesNameTheLineAndWhatWasExpected)
{
    struct Caso { const char *texto; const char *esperado; };
    const Caso casos[] = {
        {"", "texto:1: arquivo vazio"},
        {"# only a comment\n", "texto:1: arquivo vazio"},
        {"quadro 16\n", "texto:1: esperado o cabeçalho \"olvo-gravacao 1\""},
        {"olvo-gravacao 3\nquadro 16\n", "texto:1: esperado o cabeçalho"},
        {"olvo-gravacao 1\n", "texto:2: nenhum quadro"},
        {"olvo-gravacao 1\nolvo-gravacao 1\n", "texto:2: cabeçalho repetido"},
        {"olvo-gravacao 1\nquadro 0\n", "texto:2: esperado \"quadro <ms de 1 a 2000>\""},
        {"olvo-gravacao 1\nquadro 2001\n", "texto:2: esperado \"quadro <ms"},
        {"olvo-gravacao 1\nquadro -5\n", "texto:2: esperado \"quadro <ms"},
        {"olvo-gravacao 1\nquadro 16x\n", "texto:2: esperado \"quadro <ms"},
        {"olvo-gravacao 1\nquadro 16 17\n", "texto:2: esperado \"quadro <ms"},
        {"olvo-gravacao 1\nquadro\n", "texto:2: esperado \"quadro <ms"},
        {"olvo-gravacao 1\nquadros 0 16\n", "texto:2: esperado \"quadros <quantos"},
        {"olvo-gravacao 1\nquadros 99999999999999999999999 16\n", "texto:2: esperado \"quadros <quantos"},
        {"olvo-gravacao 1\nquadros 60000000 16\nquadros 60000000 16\n", "texto:3: gravação longa demais"},
        {"olvo-gravacao 1\nsemente\nquadro 16\n", "texto:2: esperado \"semente <número"},
        {"olvo-gravacao 1\nsemente 4294967296\n", "texto:2: esperado \"semente <número"},
        {"olvo-gravacao 1\nsemente 1\nsemente 2\n", "texto:3: semente repetida"},
        {"olvo-gravacao 1\nnivel 5e82c149725126d6\nnivel 5e82c149725126d6\n", "texto:3: nível repetido"},
        {"olvo-gravacao 1\nnivel 5e82c149725126d\n", "texto:2: esperado \"nivel <hash de 16"},
        {"olvo-gravacao 1\nnivel 5E82C149725126D6\n", "texto:2: esperado \"nivel <hash de 16"},
        {"olvo-gravacao 1\nnivel -e82c149725126d6\n", "texto:2: esperado \"nivel <hash de 16"},
        {"olvo-gravacao 1\nnivel\n", "texto:2: esperado \"nivel <hash de 16"},
        {"olvo-gravacao 1\nquadro 16\npular 57\n", "texto:3: esperado \"quadro <ms>\", \"quadros <n> <ms>\""},
        {"olvo-gravacao 1\nquadro 16\npressionar 0\n", "encontrado \"pressionar\""},
        {"olvo-gravacao 1\nquadro 16\nfoco talvez\n", "texto:3: esperado"},
        {"olvo-gravacao 1\nquadro 16\n\n\n  bogus\n", "texto:5: esperado"},
    };
    for (const Caso &c : casos) {
        _jogo_gravacao g;
        const std::string erro = jogo_lerGravacaoTexto(c.texto, &g);
        EXPECT_EQ(erro.rfind(c.esperado, 0) == 0 || erro.find(c.esperado) != std::string::npos, true)
            << "file: [" << c.texto << "] error: [" << erro << "]";
    }
}

TEST(Gravacao, EndlessLinesAndBinaryAreRefusedNotRead)
{
    _jogo_gravacao g;
    std::string longa = "olvo-gravacao 1\nquadro 16\n# " + std::string(5000, 'x') + "\n";
    EXPECT_EQ(jogo_lerGravacaoTexto(longa.c_str(), &g).rfind("texto:3: linha longa demais", 0), 0u);

    char caminho[] = "/tmp/olvo-gravacao-XXXXXX";
    int fd = mkstemp(caminho);
    ASSERT_GE(fd, 0);
    const char binario[] = "olvo-gravacao 1\nquadro 16\nsol\0tar 0 72\n";
    ASSERT_EQ(write(fd, binario, sizeof binario - 1), (ssize_t)(sizeof binario - 1));
    close(fd);
    const std::string erro = jogo_lerGravacao(caminho, &g);
    EXPECT_EQ(erro, std::string(caminho) + ":3: caractere nulo: o arquivo não é texto");
    remove(caminho);
    EXPECT_EQ(jogo_lerGravacao("/nonexistent/dir/g.txt", &g), "/nonexistent/dir/g.txt: não foi possível abrir o arquivo");
}

/* Records frames 0-2 of 16 ms, frame 3 of 17 ms with a press, frames 4-5 of
   17 ms, frame 6 of 16 ms with a release and a text into a new file;
   depois(file, frame) runs after each frame. Returns the file's path ("" if
   it could not be made); the caller removes it. */
const uint32_t exemploDecorridos[] = {16, 16, 16, 17, 17, 17, 16};
std::string gravarExemplo(uint32_t semente, const std::function<void(const char *, uint32_t)> &depois)
{
    char caminho[] = "/tmp/olvo-gravacao-XXXXXX";
    const int fd = mkstemp(caminho);
    if (fd < 0)
        return std::string();
    close(fd);
    _jogo_gravador w;
    if (!jogo_gravador_abrir(&w, caminho, semente))
        return std::string();
    jogo_gravador_nivel(&w, 0x0123456789abcdefull);
    for (uint32_t q = 0; q < 7; q++) {
        if (q == 3) {
            entrada_evento e = {q, ENTRADA_PRESSIONAR, 0, 72, 0, 0};
            jogo_gravador_evento(&w, &e);
        }
        if (q == 6) {
            entrada_evento e1 = {q, ENTRADA_SOLTAR, 0, 72, 0, 0};
            entrada_evento e2 = {q, ENTRADA_TEXTO, 0, 233, 0, 0};
            jogo_gravador_evento(&w, &e1);
            jogo_gravador_evento(&w, &e2);
        }
        jogo_gravador_quadro(&w, exemploDecorridos[q]);
        depois(caminho, q);
    }
    jogo_gravador_fechar(&w);
    return caminho;
}

TEST(Gravacao, WhatTheWriterWritesReadsBackFrameForFrame)
{
    const std::string caminho = gravarExemplo(1234, [](const char *arquivo, uint32_t q) {
        /* On disk as soon as it ends, nothing held back: what a game killed
           now would leave. */
        _jogo_gravacao agora;
        ASSERT_EQ(jogo_lerGravacao(arquivo, &agora), "") << q;
        EXPECT_EQ(agora.totalQuadros, q + 1);
        EXPECT_EQ(agora.linhaCortada, 0u);
    });
    ASSERT_NE(caminho, "");

    _jogo_gravacao g;
    ASSERT_EQ(jogo_lerGravacao(caminho.c_str(), &g), "");
    remove(caminho.c_str());
    EXPECT_EQ(g.semente, 1234u);
    EXPECT_TRUE(g.temNivel);
    EXPECT_EQ(g.nivel, 0x0123456789abcdefull); /* leading zeros kept */
    std::vector<uint32_t> lidos;
    for (const _jogo_trecho &t : g.trechos)
        for (uint32_t i = 0; i < t.quadros; i++)
            lidos.push_back(t.decorrido);
    EXPECT_EQ(lidos, std::vector<uint32_t>(std::begin(exemploDecorridos), std::end(exemploDecorridos)));
    ASSERT_EQ(g.eventos.size(), 3u);
    EXPECT_EQ(g.eventos[0].quadro, 3u);
    EXPECT_EQ(g.eventos[0].tipo, ENTRADA_PRESSIONAR);
    EXPECT_EQ(g.eventos[1].quadro, 6u);
    EXPECT_EQ(g.eventos[1].tipo, ENTRADA_SOLTAR);
    EXPECT_EQ(g.eventos[2].quadro, 6u);
    EXPECT_EQ(g.eventos[2].elemento, 233);
}

TEST(Gravacao, ACutLastLineIsLeftOutAndTheRestPlays)
{
    struct Caso {
        std::string texto;
        const char *erro; /* "" or the start of the refusal */
        uint64_t quadros;
        size_t eventos;
        uint32_t linhaCortada;
    };
    const std::string h = "olvo-gravacao 1\nquadro 16\n";
    const Caso casos[] = {
        {h + "pressionar 0 72\nqua", "", 1, 1, 4},
        /* Cut lines that read as something else are not trusted either. */
        {h + "quadro 1", "", 1, 0, 3},
        {h + "soltar 0 7", "", 1, 0, 3},
        {h + std::string("qu\0a", 4), "", 1, 0, 3},
        {"olvo-gravacao 1\r\nquadro 16\r\nquadro 17\r", "", 1, 0, 3},
        /* Nothing lost: no note. */
        {h + "   # a comment", "", 1, 0, 0},
        {h, "", 1, 0, 0},
        /* A malformed line elsewhere is still refused with its line. */
        {h + "bogus\nquadro 16\nqua", "texto:3: esperado", 0, 0, 0},
        {h + "quadro 99999\nquadro 1", "texto:3: esperado \"quadro <ms", 0, 0, 0},
        /* Cut before anything playable. */
        {"olvo-grav", "texto:1: esperado o cabeçalho", 0, 0, 0},
        {"olvo-gravacao 1\nsemente 3\nquad", "texto:4: nenhum quadro", 0, 0, 0},
    };
    for (const Caso &c : casos) {
        _jogo_gravacao g;
        const std::string erro = jogo_lerGravacaoTexto(c.texto, &g);
        if (c.erro[0]) {
            EXPECT_EQ(erro.rfind(c.erro, 0), 0u) << "[" << c.texto << "]: " << erro;
            continue;
        }
        ASSERT_EQ(erro, "") << "[" << c.texto << "]";
        EXPECT_EQ(g.totalQuadros, c.quadros) << c.texto;
        EXPECT_EQ(g.eventos.size(), c.eventos) << c.texto;
        EXPECT_EQ(g.linhaCortada, c.linhaCortada) << c.texto;
        EXPECT_EQ(jogo_avisoDeCorte("texto", &g).empty(), c.linhaCortada == 0) << c.texto;
    }
    _jogo_gravacao g;
    ASSERT_EQ(jogo_lerGravacaoTexto(h + "quadro 20\nqua", &g), "");
    EXPECT_EQ(jogo_avisoDeCorte("jogo.txt", &g),
              "jogo.txt:4: última linha cortada (o jogo gravado parou no meio dela), deixada de fora; "
              "reproduzindo até o quadro 2 (36 ms)");
}

/* A game killed inside a write leaves any prefix of the file: each one plays
   exactly the frames and events whose lines are whole. */
TEST(Gravacao, TheWritersFileCutAnywherePlaysEveryWholeFrame)
{
    const std::string caminho = gravarExemplo(99, [](const char *, uint32_t) {});
    ASSERT_NE(caminho, "");
    const std::string inteiro = lerArquivo(caminho.c_str());
    remove(caminho.c_str());

    for (size_t n = 0; n <= inteiro.size(); n++) {
        const std::string cortado = inteiro.substr(0, n);
        const std::string inteiras = cortado.substr(0, cortado.rfind('\n') + 1);
        uint64_t quadros = 0;
        size_t eventos = 0;
        std::istringstream linhas(inteiras);
        for (std::string l; std::getline(linhas, l);)
            if (l.rfind("quadro ", 0) == 0)
                quadros++;
            else if (l.rfind("pressionar", 0) == 0 || l.rfind("soltar", 0) == 0 || l.rfind("texto", 0) == 0)
                eventos++;
        _jogo_gravacao g;
        const std::string erro = jogo_lerGravacaoTexto(cortado, &g);
        if (quadros == 0) {
            EXPECT_NE(erro, "") << n;
            continue;
        }
        ASSERT_EQ(erro, "") << n;
        EXPECT_EQ(g.totalQuadros, quadros) << n;
        EXPECT_EQ(g.eventos.size(), eventos) << n;
        EXPECT_EQ(g.linhaCortada != 0, inteiras.size() != cortado.size()) << n;
    }
}

/* A disk that fills up mid-game (here a file size limit): one line on
   standard error, recording stops, the game is not disturbed, and what did
   reach the file plays. A file that cannot even take its header is refused
   at the start. */
TEST(Gravacao, AFullDiskStopsTheRecordingWithOneMessageAndTheFileStillPlays)
{
    _jogo_gravador cheio;
    EXPECT_FALSE(jogo_gravador_abrir(&cheio, "/dev/full", 1));
    EXPECT_EQ(cheio.erro, std::string("/dev/full: não foi possível escrever no arquivo: ") + lingua_erro(ENOSPC));

    char dir[] = "/tmp/olvo-gravacao-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string arquivo = std::string(dir) + "/jogo.txt", erros = std::string(dir) + "/erros.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limite = {300, 300};
        if (!freopen(erros.c_str(), "w", stderr) || setrlimit(RLIMIT_FSIZE, &limite) != 0)
            _exit(2);
        _jogo_gravador w;
        if (!jogo_gravador_abrir(&w, arquivo.c_str(), 5))
            _exit(3);
        const entrada_evento e = {0, ENTRADA_PRESSIONAR, 0, 72, 0, 0};
        for (int q = 0; q < 100; q++) {
            jogo_gravador_evento(&w, &e);
            jogo_gravador_quadro(&w, 16);
        }
        jogo_gravador_fechar(&w);
        fflush(stderr);
        _exit(0);
    }
    int estado = 0;
    waitpid(pid, &estado, 0);
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    const std::string mensagens = lerArquivo(erros.c_str());
    EXPECT_EQ(std::count(mensagens.begin(), mensagens.end(), '\n'), 1) << mensagens;
    EXPECT_EQ(mensagens.rfind(arquivo + ": a gravação parou no quadro ", 0), 0u) << mensagens;
    _jogo_gravacao g;
    ASSERT_EQ(jogo_lerGravacao(arquivo.c_str(), &g), "");
    EXPECT_GT(g.totalQuadros, 5u);
    EXPECT_LT(g.totalQuadros, 100u);
    EXPECT_EQ(g.eventos.size(), g.totalQuadros);
    remove(arquivo.c_str());
    remove(erros.c_str());
    rmdir(dir);
}

void escreverArquivo(const std::string &caminho, const std::string &texto)
{
    std::ofstream(caminho, std::ios::binary) << texto;
}

bool existe(const std::string &caminho) { return access(caminho.c_str(), F_OK) == 0; }

/* A second game on the same file is refused before it changes anything: the
   first one's recording and the older file it kept stay as they are; once the
   first has closed it, the file can be taken again. */
TEST(Gravacao, ASecondGameOnTheSameFileIsRefusedAndChangesNothing)
{
    char dir[] = "/tmp/olvo-gravacao-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string arquivo = std::string(dir) + "/jogo.txt";
    escreverArquivo(arquivo, "old\n");
    _jogo_gravador primeiro, segundo;
    ASSERT_TRUE(jogo_gravador_abrir(&primeiro, arquivo.c_str(), 1)) << primeiro.erro;
    jogo_gravador_quadro(&primeiro, 16);
    const std::string doPrimeiro = lerArquivo(arquivo.c_str());

    EXPECT_FALSE(jogo_gravador_abrir(&segundo, arquivo.c_str(), 2));
    EXPECT_EQ(segundo.erro, arquivo + ": outro jogo já está gravando neste arquivo");
    jogo_gravador_quadro(&segundo, 16); /* a refused writer writes nothing */
    jogo_gravador_quadro(&primeiro, 17);
    EXPECT_EQ(lerArquivo(arquivo.c_str()), doPrimeiro + "quadro 17\n");
    EXPECT_EQ(lerArquivo((arquivo + "~").c_str()), "old\n");

    jogo_gravador_fechar(&primeiro);
    _jogo_gravador terceiro;
    EXPECT_TRUE(jogo_gravador_abrir(&terceiro, arquivo.c_str(), 3)) << terceiro.erro;
    jogo_gravador_fechar(&terceiro);
    EXPECT_EQ(lerArquivo((arquivo + "~").c_str()), doPrimeiro + "quadro 17\n");
    sh_rm(dir);
}

/* What was at the path before: kept as FILE~ (replacing an older FILE~) and
   said in one line, unless there was nothing to keep. */
TEST(Gravacao, AnOlderFileIsKeptAsTildeAndSaidOnce)
{
    struct Caso {
        const char *nome;
        const char *antes;       /* nullptr: no file */
        const char *tilAntes;    /* nullptr: no FILE~ */
        const char *tilDepois;   /* nullptr: no FILE~ */
        bool aviso;
    };
    const Caso casos[] = {
        {"no file", nullptr, nullptr, nullptr, false},
        {"empty file", "", nullptr, nullptr, false},
        {"a recording", "olvo-gravacao 1\nquadro 16\n", nullptr, "olvo-gravacao 1\nquadro 16\n", true},
        {"an older FILE~ too", "new\n", "older\n", "new\n", true},
        {"only a FILE~", nullptr, "older\n", "older\n", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        char dir[] = "/tmp/olvo-gravacao-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        const std::string arquivo = std::string(dir) + "/jogo.txt", til = arquivo + "~";
        if (c.antes)
            escreverArquivo(arquivo, c.antes);
        if (c.tilAntes)
            escreverArquivo(til, c.tilAntes);
        _jogo_gravador w;
        ASSERT_TRUE(jogo_gravador_abrir(&w, arquivo.c_str(), 9)) << w.erro;
        jogo_gravador_quadro(&w, 16);
        jogo_gravador_fechar(&w);
        EXPECT_EQ(w.aviso, c.aviso ? arquivo + ": já existia; a gravação anterior foi guardada em " + til : "");
        EXPECT_EQ(existe(til), c.tilDepois != nullptr);
        if (c.tilDepois) {
            EXPECT_EQ(lerArquivo(til.c_str()), c.tilDepois);
        }
        _jogo_gravacao g;
        EXPECT_EQ(jogo_lerGravacao(arquivo.c_str(), &g), "");
        EXPECT_EQ(g.semente, 9u);
        sh_rm(dir);
    }
}

/* Each failure to take the file says why, with the system's reason. */
TEST(Gravacao, AFileThatCannotBeTakenSaysWhy)
{
    char dir[] = "/tmp/olvo-gravacao-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    /* A folder the game may not write in: root writes anywhere on disk, but
       not in /sys (refused, or mounted read-only: the reason is the kernel's). */
    std::string proibido = std::string(dir) + "/leitura";
    mkdir(proibido.c_str(), 0555);
    if (getuid() == 0)
        proibido = "/sys";
    const int sonda = open((proibido + "/jogo.txt").c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
    ASSERT_LT(sonda, 0) << "the folder takes files";
    const std::string motivo = lingua_erro(errno);
    const struct {
        std::string caminho, linha;
    } casos[] = {
        {std::string(dir) + "/nao-ha/jogo.txt",
         std::string(dir) + "/nao-ha/jogo.txt: não foi possível criar o arquivo: " + lingua_erro(ENOENT)},
        {proibido + "/jogo.txt", proibido + "/jogo.txt: não foi possível criar o arquivo: " + motivo},
        {"/dev/full", std::string("/dev/full: não foi possível escrever no arquivo: ") + lingua_erro(ENOSPC)},
    };
    for (const auto &c : casos) {
        _jogo_gravador w;
        EXPECT_FALSE(jogo_gravador_abrir(&w, c.caminho.c_str(), 1));
        EXPECT_EQ(w.erro, c.linha);
    }
    /* A FILE~ that cannot be written: the old file stays whole. */
    const std::string arquivo = std::string(dir) + "/jogo.txt";
    escreverArquivo(arquivo, "old\n");
    mkdir((arquivo + "~").c_str(), 0755);
    _jogo_gravador w;
    EXPECT_FALSE(jogo_gravador_abrir(&w, arquivo.c_str(), 1));
    EXPECT_EQ(w.erro, arquivo + ": não foi possível guardar a gravação anterior em " + arquivo + "~: " + lingua_erro(EISDIR));
    EXPECT_EQ(lerArquivo(arquivo.c_str()), "old\n");
    sh_rm(dir);
}

} // namespace
