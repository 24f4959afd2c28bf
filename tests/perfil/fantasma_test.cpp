/*
 * Tests ghost files: a level hash, a run time and timed frames of the hero, written as text and
 * read back. Frames with nothing changed are dropped on write, yet perfil_fantasma_em must show
 * the same hero at every millisecond. The writer refuses any track its reader would refuse and
 * leaves the old file in place. The reader reports the first problem with the file name and line
 * and leaves the ghost emptied. Limits on frame count and file size are checked from both sides.
 */
#include "tests/perfil/ambiente.h"

#include <filesystem>
#include <sys/stat.h>

#include "tests/lingua/escolher.h"

// The messages are compared in Portuguese, whatever the machine's language.
TESTE_EM_LINGUA("pt");

namespace fs = std::filesystem;

// Builds a frame from ms, x and y; size, facing and sheet frame default to 1, 1 and 0.
static _perfil_fantasma_quadro Q(uint32_t ms, int32_t x, int32_t y, int32_t t = 1, int32_t l = 1, int32_t q = 0)
{
    return {ms, x, y, t, l, q};
}

// Compares every field, ms included, unlike FANTASMA_igualEmTodoMs, which compares only what is
// shown at a given time.
static bool mesmo(const _perfil_fantasma_quadro &a, const _perfil_fantasma_quadro &b)
{
    return a.ms == b.ms && a.x == b.x && a.y == b.y && a.tamanho == b.tamanho && a.lado == b.lado &&
           a.quadro == b.quadro;
}

/* The hero at every ms of the track, as the game would ask for it. */
static void FANTASMA_igualEmTodoMs(const _perfil_fantasma &a, const _perfil_fantasma &b)
{
    // Goes 100 ms past the last frame so lookups past the end are covered; an empty track is
    // checked from 0 to 100.
    const uint32_t fim = a.quadros.empty() ? 100 : a.quadros.back().ms + 100;
    for (uint32_t ms = 0; ms <= fim; ms++) {
        // Both tracks must agree on whether anything is shown; ms is not compared, since a dropped
        // frame's time is covered by the kept frame before it.
        const _perfil_fantasma_quadro *p = perfil_fantasma_em(a, ms), *q = perfil_fantasma_em(b, ms);
        ASSERT_EQ(p == nullptr, q == nullptr) << ms;
        if (p) {
            ASSERT_TRUE(p->x == q->x && p->y == q->y && p->tamanho == q->tamanho && p->lado == q->lado &&
                        p->quadro == q->quadro)
                << ms;
        }
    }
}

TEST_F(Perfil, GhostRoundTrip)
{
    _perfil_fantasma f;
    // The hash becomes 16 hex digits in the file name, as the expected path shows.
    f.hash = 0xfedcba9876543210ULL;
    f.tempoMs = 61234;
    // Positions sit at ±1000000000, the last values the reader tests accept; the track also has
    // sizes 1 to 3, both facings, sheet frame 65535 and a final frame at the largest uint32 ms.
    f.quadros = {Q(5, -1000000000, 1000000000, 1, 1, 0), Q(21, 999999999, -1000000000, 1, 1, 0),
                 Q(38, 999999999, -1000000000, 1, 1, 0),  /* nothing changed: not written */
                 Q(55, 999999999, -1000000000, 1, 1, 0), Q(71, 5, 6, 3, -1, 65535), Q(88, 5, 6, 2, -1, 65535),
                 Q(4294967295u, 5, 6, 2, 1, 0)};
    const std::string caminho = perfil_fantasma_caminho(f.hash);
    ASSERT_EQ(perfil_fantasma_gravar(caminho, f), "");
    // With no XDG_DATA_HOME, the data folder is under HOME's .local/share.
    EXPECT_EQ(caminho, raiz + "/casa/.local/share/olvo/fantasmas/fedcba9876543210.txt");
    _perfil_fantasma g;
    ASSERT_EQ(perfil_fantasma_ler(caminho, &g), "") << ambiente_ler(caminho);
    EXPECT_EQ(g.hash, f.hash);
    EXPECT_EQ(g.tempoMs, f.tempoMs);
    ASSERT_EQ(g.quadros.size(), 5u);
    // Frames 2 and 3 repeat frame 1's state, so 5 of the 7 frames are kept: indexes 0, 1, 4, 5 and
    // 6.
    const size_t guardados[] = {0, 1, 4, 5, 6};
    for (size_t i = 0; i < 5; i++)
        EXPECT_TRUE(mesmo(g.quadros[i], f.quadros[guardados[i]])) << i;
    FANTASMA_igualEmTodoMs(f, g);
    // Lookup at the largest ms returns the last frame, with its own ms.
    EXPECT_TRUE(mesmo(*perfil_fantasma_em(g, 4294967295u), f.quadros.back()));
}

TEST_F(Perfil, GhostWithNoFramesRoundTrips)
{
    _perfil_fantasma f;
    f.hash = 1;
    f.tempoMs = 0;
    const std::string caminho = raiz + "/f.txt";
    ASSERT_EQ(perfil_fantasma_gravar(caminho, f), "");
    _perfil_fantasma g;
    // Reading must replace hash 9 with the file's 1, not just fill in frames.
    g.hash = 9;
    ASSERT_EQ(perfil_fantasma_ler(caminho, &g), "");
    EXPECT_EQ(g.hash, 1u);
    EXPECT_TRUE(g.quadros.empty());
}

/* The writer writes only files its reader takes; a bad track writes nothing. */
TEST_F(Perfil, GhostWriterRefusesATrackItCouldNotReadBack)
{
    const struct {
        const char *nome;
        std::vector<_perfil_fantasma_quadro> quadros;
    } casos[] = {
        {"time going back", {Q(10, 0, 0), Q(9, 1, 0)}},
        {"time standing", {Q(10, 0, 0), Q(10, 1, 0)}},
        {"size 0", {Q(10, 0, 0, 0)}},
        {"size 4", {Q(10, 0, 0, 4)}},
        {"facing 0", {Q(10, 0, 0, 1, 0)}},
        {"sheet frame -1", {Q(10, 0, 0, 1, 1, -1)}},
        {"sheet frame too big", {Q(10, 0, 0, 1, 1, PERFIL_FANTASMA_QUADRO_MAXIMO + 1)}},
        {"x too far", {Q(10, -PERFIL_FANTASMA_POSICAO_MAXIMA - 1, 0)}},
        {"y too far", {Q(10, 0, INT32_MAX)}},
    };
    // The file holds "antigo" before every case; a refused write must leave it byte for byte.
    const std::string caminho = raiz + "/g/f.txt";
    ambiente_escrever(caminho, "antigo");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        _perfil_fantasma f;
        f.hash = 2;
        f.tempoMs = 3;
        f.quadros = c.quadros;
        const std::string erro = perfil_fantasma_gravar(caminho, f);
        const std::string prefixo = caminho + ": fantasma não gravado: ";
        EXPECT_EQ(erro.compare(0, prefixo.size(), prefixo), 0) << erro;
        EXPECT_EQ(ambiente_ler(caminho), "antigo");
    }
    _perfil_fantasma longo;
    // One frame over PERFIL_FANTASMA_QUADROS_MAXIMOS is refused. Each frame moves x, so none is
    // dropped as unchanged. Dropping the last frame makes the track writable, and it reads back
    // with exactly the maximum.
    for (uint32_t i = 0; i <= PERFIL_FANTASMA_QUADROS_MAXIMOS; i++)
        longo.quadros.push_back(Q(i + 1, (int32_t)i, 0));
    EXPECT_NE(perfil_fantasma_gravar(caminho, longo).find("corrida longa demais"), std::string::npos);
    longo.quadros.pop_back();
    EXPECT_EQ(perfil_fantasma_gravar(caminho, longo), "");
    _perfil_fantasma lido;
    EXPECT_EQ(perfil_fantasma_ler(caminho, &lido), "");
    EXPECT_EQ(lido.quadros.size(), (size_t)PERFIL_FANTASMA_QUADROS_MAXIMOS);
}

TEST_F(Perfil, GhostReaderRefusesEachKindOfBadFile)
{
    const std::string cab = "olvo-fantasma 1\nnivel 0123456789abcdef\ntempo 100\n";
    const struct {
        std::string texto, erro;
    } casos[] = {
        {"", "f:1: arquivo vazio"},
        {"nivel 0123456789abcdef\n", "f:1: esperado o cabeçalho \"olvo-fantasma 1\""},
        {"olvo-fantasma 2\n", "f:1: versão \"2\" desconhecida"},
        {"olvo-fantasma 1\ntempo 100\n", "f:3: fim do arquivo: falta \"nivel <hash>\""},
        {"olvo-fantasma 1\nnivel 0123456789abcdef\n", "f:3: fim do arquivo: falta \"tempo <ms>\""},
        {"olvo-fantasma 1\nnivel 0123456789abcdef\n0 1 2\n", "f:3: quadro antes de"},
        {cab + "nivel 0123456789abcdef\n", "f:4: \"nivel\" repetido (o primeiro está na linha 2)"},
        {"olvo-fantasma 1\nnivel 0123456789abcdef\n0 1 2\ntempo 5\n", "f:3: quadro antes de"},
        {cab + "0 1 2\ntempo 5\n", "f:5: \"tempo\" repetido"},
        {"olvo-fantasma 1\nnivel 123\ntempo 1\n", "f:2: esperado \"nivel <hash>\""},
        {"olvo-fantasma 1\nnivel 0123456789abcdef\ntempo 4294967296\n", "f:3: esperado \"tempo <ms>\""},
        {"olvo-fantasma 1\nnivel 0123456789abcdef\ntempo\n", "f:3: esperado \"tempo <ms>\""},
        {cab + "0 1\n", "f:4: esperado um quadro"},
        {cab + "0 1 2 t1 l1 q1 x\n", "f:4: esperado um quadro"},
        {cab + "-1 1 2\n", "f:4: esperado um quadro"},
        {cab + "0 1 2\n0 1 2\n", "f:5: esperado um quadro"},                /* time must move on */
        {cab + "0 1 2 q1 t2\n", "f:4: esperado um quadro"},                 /* out of order */
        {cab + "0 1 2 t1 t2\n", "f:4: esperado um quadro"},
        {cab + "0 1 2 t0\n", "f:4: esperado um quadro"},
        {cab + "0 1 2 t4\n", "f:4: esperado um quadro"},
        {cab + "0 1 2 l0\n", "f:4: esperado um quadro"},
        {cab + "0 1 2 l2\n", "f:4: esperado um quadro"},
        {cab + "0 1 2 q65536\n", "f:4: esperado um quadro"},
        {cab + "0 1 2 q\n", "f:4: esperado um quadro"},
        {cab + "0 1 2 x5\n", "f:4: esperado um quadro"},
        {cab + "0 2000000001 0\n", "f:4: esperado um quadro"},
        {cab + "0 1000000001 0\n", "f:4: posição (1000000001, 0) fora"},
        {cab + "0 1000000000 0\n1 -2000000000 0\n1 -1 0\n", "f:6: posição (-1000000001, 0) fora"},
        {cab + "4294967295 0 0\n1 1 0\n", "f:5: tempo do quadro passa de 4294967295 ms"},
        {cab + "0 1 2 # ok\n" + std::string(257, ' ') + "\n", "f:5: linha longa demais"},
        {cab + std::string("0 1\0 2", 6) + "\n", "f:4: caractere nulo"},
        {cab + "\x1b]0;oi\x07 0 0\n", "f:4: esperado um quadro"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.substr(cab.size() < c.texto.size() ? 0 : 0, 80));
        _perfil_fantasma f;
        f.hash = 7;
        f.quadros.push_back(Q(1, 1, 1));
        // Each run starts from a ghost with hash 7 and one frame, so the checks below show that a
        // failed read empties it.
        const std::string erro = PERFIL_fantasma_lerTexto(c.texto.data(), c.texto.size(), "f", &f);
        EXPECT_EQ(erro.compare(0, c.erro.size(), c.erro), 0) << erro;
        // No control byte may reach the message, not even from the escape sequence or null-byte
        // cases; bytes above 0x7f are allowed for the Portuguese text.
        for (char ch : erro)
            EXPECT_TRUE((unsigned char)ch >= 0x20 && ch != 0x7f) << erro;
        EXPECT_TRUE(f.quadros.empty());
        EXPECT_EQ(f.hash, 0u);
    }
}

TEST_F(Perfil, GhostReaderBounds)
{
    // A first frame plus PERFIL_FANTASMA_QUADROS_MAXIMOS - 1 frames, each 1 ms later, is exactly
    // the maximum.
    std::string s = "olvo-fantasma 1\nnivel 0123456789abcdef\ntempo 100\n0 0 0\n";
    for (uint32_t i = 1; i < PERFIL_FANTASMA_QUADROS_MAXIMOS; i++)
        s += "1 0 0\n";
    _perfil_fantasma f;
    ASSERT_EQ(PERFIL_fantasma_lerTexto(s.data(), s.size(), "f", &f), "");
    EXPECT_EQ(f.quadros.size(), (size_t)PERFIL_FANTASMA_QUADROS_MAXIMOS);
    s += "1 0 0\n";
    // The extra frame sits on line maximum + 4: three header lines come first, and the extra frame
    // is frame number maximum + 1.
    EXPECT_EQ(PERFIL_fantasma_lerTexto(s.data(), s.size(), "f", &f),
              "f:" + std::to_string(PERFIL_FANTASMA_QUADROS_MAXIMOS + 4) + ": quadros demais: o máximo é " +
                  std::to_string(PERFIL_FANTASMA_QUADROS_MAXIMOS));

    /* Too big is refused before a byte is parsed, on disk too. */
    const std::string caminho = raiz + "/grande.txt";
    ambiente_escrever(caminho, "olvo-fantasma 1\nnivel 0123456789abcdef\ntempo 100\n" +
                                   std::string(PERFIL_FANTASMA_BYTES_MAXIMOS, '#'));
    EXPECT_EQ(perfil_fantasma_ler(caminho, &f), caminho + ":1: arquivo grande demais: mais de " +
                                                    std::to_string(PERFIL_FANTASMA_BYTES_MAXIMOS) + " bytes");
    // A missing file gives some error; a folder is refused as not a regular file, with no line
    // given.
    EXPECT_NE(perfil_fantasma_ler(raiz + "/nao-existe.txt", &f), "");
    EXPECT_EQ(perfil_fantasma_ler(raiz, &f), raiz + ": não é um arquivo comum");
}

TEST_F(Perfil, GhostLookup)
{
    _perfil_fantasma vazio;
    EXPECT_EQ(perfil_fantasma_em(vazio, 0), nullptr);
    _perfil_fantasma f;
    f.quadros = {Q(10, 1, 0), Q(20, 2, 0), Q(35, 3, 0)};
    const struct {
        uint32_t ms;
        int indice; /* -1: none */
    } casos[] = {{0, -1}, {9, -1}, {10, 0}, {19, 0}, {20, 1}, {34, 1}, {35, 2}, {36, 2}, {4294967295u, 2}};
    for (const auto &c : casos) {
        const _perfil_fantasma_quadro *q = perfil_fantasma_em(f, c.ms);
        EXPECT_EQ(q, c.indice < 0 ? nullptr : &f.quadros[c.indice]) << c.ms;
    }
    _perfil_fantasma um;
    um.quadros = {Q(0, 1, 0)};
    // A frame at 0 ms is already shown at 0 ms.
    EXPECT_EQ(perfil_fantasma_em(um, 0), &um.quadros[0]);
}

/* Ten minutes of a hero running, jumping, turning and standing, at 60 frames
 * a second, as the game draws it: under 1 MB on disk, and read back the same. */
TEST_F(Perfil, GhostOfTenMinutesFitsInOneMegabyte)
{
    // Builds 36000 frames with a fixed-seed linear congruential generator, so the run is the same
    // every time.
    _perfil_fantasma f;
    f.hash = 0x1234;
    int32_t x = 49000, y = 120000, lado = 1, tamanho = 1, vy = 0, quadro = 0;
    uint32_t semente = 12345;
    auto sorte = [&](uint32_t n) {
        semente = semente * 1103515245u + 12345u;
        return (semente >> 16) % n;
    };
    int parado = 0;
    for (uint32_t i = 0; i < 60 * 600; i++) {
        // Integer ms computed in 64 bits: frame 1 is at 16 ms and frame 3 at 50 ms.
        const uint32_t ms = (uint32_t)((uint64_t)i * 1000 / 60);
        if (parado > 0) {
            parado--;
            // Standing switches between sheet frames 0 and 1 every 30 frames.
            quadro = 0 + (int32_t)(i / 30 % 2); /* breathing while standing */
        } else {
            if (sorte(400) == 0)
                parado = 30 + (int)sorte(120);
            if (sorte(300) == 0)
                lado = -lado;
            if (sorte(3000) == 0)
                tamanho = 1 + (int32_t)sorte(3);
            // x moves 380 to 419 per frame in the facing direction.
            x += lado * (380 + (int32_t)sorte(40));
            // A jump starts only on the ground at y 120000 with vy -1500; each frame adds 50 to vy
            // until y is back at 120000.
            if (vy == 0 && y == 120000 && sorte(90) == 0)
                vy = -1500;
            if (vy != 0 || y != 120000) {
                y += vy;
                vy += 50;
                if (y >= 120000)
                    y = 120000, vy = 0;
            }
            // In the air the sheet frame is 18 while rising and 19 while falling; on the ground it
            // cycles through 2 to 9, changing every 5 frames.
            quadro = y != 120000 ? 18 + (vy > 0) : 2 + (int32_t)(i / 5 % 8);
        }
        f.quadros.push_back(Q(ms, x, y, tamanho, lado, quadro));
    }
    f.tempoMs = f.quadros.back().ms;
    const std::string caminho = raiz + "/dez.txt";
    ASSERT_EQ(perfil_fantasma_gravar(caminho, f), "");
    // The size is printed and stored as a test property; the limit is 1000000 bytes.
    const uintmax_t bytes = fs::file_size(caminho);
    std::cout << "ten-minute ghost: " << f.quadros.size() << " frames, " << bytes << " bytes" << std::endl;
    RecordProperty("bytes", (int)bytes);
    EXPECT_LT(bytes, 1000000u);
    _perfil_fantasma g;
    ASSERT_EQ(perfil_fantasma_ler(caminho, &g), "");
    // The read-back must show the same hero at every ms, not only at the stored frames.
    FANTASMA_igualEmTodoMs(f, g);
}
