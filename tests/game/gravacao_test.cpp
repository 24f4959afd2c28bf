/*
 * The recorded-game file: what a valid file means frame by frame, the
 * problems a malformed one is refused with (line number and what was
 * expected), and the writer's output read back unchanged.
 */
#include "jogo/gravacao.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <string>

namespace {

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
        {"quadro 16\n", "texto:1: esperado o cabecalho \"olvo-gravacao 1\""},
        {"olvo-gravacao 2\nquadro 16\n", "texto:1: esperado o cabecalho"},
        {"olvo-gravacao 1\n", "texto:2: nenhum quadro"},
        {"olvo-gravacao 1\nolvo-gravacao 1\n", "texto:2: cabecalho repetido"},
        {"olvo-gravacao 1\nquadro 0\n", "texto:2: esperado \"quadro <ms de 1 a 2000>\""},
        {"olvo-gravacao 1\nquadro 2001\n", "texto:2: esperado \"quadro <ms"},
        {"olvo-gravacao 1\nquadro -5\n", "texto:2: esperado \"quadro <ms"},
        {"olvo-gravacao 1\nquadro 16x\n", "texto:2: esperado \"quadro <ms"},
        {"olvo-gravacao 1\nquadro 16 17\n", "texto:2: esperado \"quadro <ms"},
        {"olvo-gravacao 1\nquadro\n", "texto:2: esperado \"quadro <ms"},
        {"olvo-gravacao 1\nquadros 0 16\n", "texto:2: esperado \"quadros <quantos"},
        {"olvo-gravacao 1\nquadros 99999999999999999999999 16\n", "texto:2: esperado \"quadros <quantos"},
        {"olvo-gravacao 1\nquadros 60000000 16\nquadros 60000000 16\n", "texto:3: gravacao longa demais"},
        {"olvo-gravacao 1\nsemente\nquadro 16\n", "texto:2: esperado \"semente <numero"},
        {"olvo-gravacao 1\nsemente 4294967296\n", "texto:2: esperado \"semente <numero"},
        {"olvo-gravacao 1\nsemente 1\nsemente 2\n", "texto:3: semente repetida"},
        {"olvo-gravacao 1\nnivel 5e82c149725126d6\nnivel 5e82c149725126d6\n", "texto:3: nivel repetido"},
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
    EXPECT_EQ(erro, std::string(caminho) + ":3: caractere nulo: o arquivo nao e texto");
    remove(caminho);
    EXPECT_EQ(jogo_lerGravacao("/nonexistent/dir/g.txt", &g), "/nonexistent/dir/g.txt: nao foi possivel abrir o arquivo");
}

TEST(Gravacao, WhatTheWriterWritesReadsBackFrameForFrame)
{
    char caminho[] = "/tmp/olvo-gravacao-XXXXXX";
    int fd = mkstemp(caminho);
    ASSERT_GE(fd, 0);
    close(fd);
    _jogo_gravador w;
    ASSERT_TRUE(jogo_gravador_abrir(&w, caminho, 1234));
    jogo_gravador_nivel(&w, 0x0123456789abcdefull);
    /* Frames 0-2 of 16 ms, frame 3 of 17 ms with a press, frames 4-5 of 17 ms,
       frame 6 of 16 ms with a release and a text. */
    const uint32_t decorridos[] = {16, 16, 16, 17, 17, 17, 16};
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
        jogo_gravador_quadro(&w, decorridos[q]);
    }
    jogo_gravador_fechar(&w);

    _jogo_gravacao g;
    ASSERT_EQ(jogo_lerGravacao(caminho, &g), "");
    remove(caminho);
    EXPECT_EQ(g.semente, 1234u);
    EXPECT_TRUE(g.temNivel);
    EXPECT_EQ(g.nivel, 0x0123456789abcdefull); /* leading zeros kept */
    std::vector<uint32_t> lidos;
    for (const _jogo_trecho &t : g.trechos)
        for (uint32_t i = 0; i < t.quadros; i++)
            lidos.push_back(t.decorrido);
    EXPECT_EQ(lidos, std::vector<uint32_t>(std::begin(decorridos), std::end(decorridos)));
    EXPECT_LT(g.trechos.size(), 7u); /* equal frames gathered into runs */
    ASSERT_EQ(g.eventos.size(), 3u);
    EXPECT_EQ(g.eventos[0].quadro, 3u);
    EXPECT_EQ(g.eventos[0].tipo, ENTRADA_PRESSIONAR);
    EXPECT_EQ(g.eventos[1].quadro, 6u);
    EXPECT_EQ(g.eventos[1].tipo, ENTRADA_SOLTAR);
    EXPECT_EQ(g.eventos[2].quadro, 6u);
    EXPECT_EQ(g.eventos[2].elemento, 233);
}

} // namespace
