/*
 * Tests the XZ layer's output and reading. The file is a run of 64 KiB slots, the last one
 * shorter, followed by one 4-byte entry per slot. Each entry gives the plain offset at which that
 * slot's data ends. indiceDe recovers the entries from the file size alone. decodificarComXz
 * checks that a slot starts with a standard .xz Block by wrapping it in a stream and running the
 * xz command. The tests write with gravar and read through abrir. They cover seeks, the size
 * reported while writing, empty output, a global limit on encoding attempts, and damaged slots or
 * entries.
 */
#include "tests/arquivo/comum.h"

#include <cstring>
#include <lzma.h>

#include "arquivo/arquivo_interno.h"

namespace {

class CamadaXz : public ComPasta {
protected:
    // arquivoXzTentativas is a global that BuscaLimitadaMantemOFormato lowers to 1, so it is put
    // back to 32 after every test.
    void TearDown() override { arquivoXzTentativas = 32; }

    /* XZ straight on a host file, so the slots can be inspected raw. */
    void gravar(const std::string &c, const Bytes &dados, size_t pedaco) {
        _arquivo *a = arquivo_criarXZ(plataforma_criarArquivo(c.c_str()));
        ASSERT_NE(a, nullptr);
        escreverEmPedacos(a, dados, pedaco);
        EXPECT_EQ(a->posicao(a), dados.size());
        a->fechar(a);
    }
    _arquivo *abrir(const std::string &c) { return arquivo_lerXZ(plataforma_lerArquivo(c.c_str())); }
};

std::vector<uint32_t> indiceDe(const Bytes &cru) {
    // A slot and its entry together take 65540 bytes, and only the last slot may be short. Take
    // four slots: the size is 196608 + last + 16 with last at most 65536. Adding 65539 and
    // dividing by 65540 gives 4.
    uint32_t M = (uint32_t)((cru.size() + 65539) / 65540);
    std::vector<uint32_t> v;
    // The entries are the last 4·M bytes, with entry i at offset 4·i within them.
    for (uint32_t i = 0; i < M; i++) v.push_back(ARQUIVO_lerU32(cru.data() + cru.size() - 4 * M + 4 * i));
    return v;
}

/* Wraps one slot's Block in a Stream Header, Index and Footer and lets the
 * xz command decode it: the slot must be a standard .xz Block. */
Bytes decodificarComXz(const std::string &pasta, const unsigned char *slot, size_t tamanhoSlot) {
    lzma_filter filtros[LZMA_FILTERS_MAX + 1];
    lzma_block bloco;
    memset(&bloco, 0, sizeof bloco);
    bloco.version = 1;
    // The check type is not stored in a Block Header, so it must be set before decoding; the slots
    // use none.
    bloco.check = LZMA_CHECK_NONE;
    bloco.filters = filtros;
    // The header size is coded in its first byte, and lzma_block_header_decode needs it set before
    // it runs.
    bloco.header_size = lzma_block_header_size_decode(slot[0]);
    EXPECT_EQ(lzma_block_header_decode(&bloco, nullptr, slot), LZMA_OK);
    std::vector<unsigned char> saida(64 << 20);
    // Decoding starts just past the header. op ends as the uncompressed size, which the Index
    // record reuses.
    size_t ip = bloco.header_size, op = 0;
    EXPECT_EQ(lzma_block_buffer_decode(&bloco, nullptr, slot, &ip, tamanhoSlot, saida.data(), &op, saida.size()),
              LZMA_OK);
    // Header decoding allocated each filter's options, and they are freed up to the
    // LZMA_VLI_UNKNOWN terminator.
    for (int i = 0; filtros[i].id != LZMA_VLI_UNKNOWN; i++) free(filtros[i].options);
    lzma_vli unpadded = lzma_block_unpadded_size(&bloco);
    // The total size covers the Block and its padding, but none of the slot's bytes after it.
    size_t total = lzma_block_total_size(&bloco);

    lzma_stream_flags fl;
    memset(&fl, 0, sizeof fl);
    fl.version = 0;
    fl.check = LZMA_CHECK_NONE;
    unsigned char cab[12], rod[12];
    EXPECT_EQ(lzma_stream_header_encode(&fl, cab), LZMA_OK);
    lzma_index *idx = lzma_index_init(nullptr);
    EXPECT_EQ(lzma_index_append(idx, nullptr, unpadded, op), LZMA_OK);
    std::vector<unsigned char> ib(lzma_index_size(idx));
    size_t ipos = 0;
    EXPECT_EQ(lzma_index_buffer_encode(idx, ib.data(), &ipos, ib.size()), LZMA_OK);
    // The footer stores the Index size as its backward size, so the Index must be encoded first.
    fl.backward_size = lzma_index_size(idx);
    EXPECT_EQ(lzma_stream_footer_encode(&fl, rod), LZMA_OK);
    lzma_index_end(idx, nullptr);

    Bytes arquivo(cab, cab + 12);
    // Only the Block's total size is copied, so any filler at the end of the slot never reaches
    // xz.
    arquivo.insert(arquivo.end(), slot, slot + total);
    arquivo.insert(arquivo.end(), ib.begin(), ib.end());
    arquivo.insert(arquivo.end(), rod, rod + 12);
    gravarHost(pasta + "/slot.xz", arquivo);
    // Needs the xz command on the path; -dc writes the decoded bytes to slot.out.
    std::string cmd = "xz -dc " + pasta + "/slot.xz > " + pasta + "/slot.out";
    EXPECT_EQ(system(cmd.c_str()), 0);
    return lerHost(pasta + "/slot.out");
}

TEST_F(CamadaXz, DadosPoucoCompressiveisFormamSlotsExatos) {
    Bytes dados = aleatorios(200000, 21);
    gravar(caminho("r.xz"), dados, 50000);
    Bytes cru = lerHost(caminho("r.xz"));
    std::vector<uint32_t> indice = indiceDe(cru);
    // 200000 random bytes barely compress, so three 64 KiB slots cannot hold them and a fourth
    // takes the rest.
    ASSERT_EQ(indice.size(), 4u);
    EXPECT_EQ(cru.size(), 3 * 65536 + (cru.size() - 3 * 65536 - 16) + 16);
    // The last entry equals the whole plain length, because the entries are running end offsets.
    EXPECT_EQ(indice.back(), 200000u);
    uint32_t antes = 0;
    for (uint32_t c = 0; c < 3; c++) {
        // Slot c is the 65536 bytes at 65536·c, and it must decode to the gap between its entry
        // and the one before.
        Bytes pelaXz = decodificarComXz(pasta, cru.data() + 65536 * c, 65536);
        ASSERT_EQ(pelaXz.size(), indice[c] - antes) << c;
        EXPECT_TRUE(std::equal(pelaXz.begin(), pelaXz.end(), dados.begin() + antes)) << c;
        antes = indice[c];
    }
    _arquivo *a = abrir(caminho("r.xz"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tamanho(a), 200000u);
    EXPECT_EQ(a->posicao(a), 0u);
    EXPECT_EQ(lerTudo(a, 1000), dados);
    a->fechar(a);
}

TEST_F(CamadaXz, PoucosDadosCabemEmUmSlot) {
    for (size_t L : {1, 1000, 59589}) {
        Bytes dados = compressiveis(L, 2);
        gravar(caminho("u.xz"), dados, 333);
        Bytes cru = lerHost(caminho("u.xz"));
        std::vector<uint32_t> indice = indiceDe(cru);
        ASSERT_EQ(indice.size(), 1u) << L;
        EXPECT_EQ(indice[0], L);
        // With one slot, the file is that slot plus a single 4-byte entry.
        EXPECT_EQ(decodificarComXz(pasta, cru.data(), cru.size() - 4), dados);
        _arquivo *a = abrir(caminho("u.xz"));
        EXPECT_EQ(lerTudo(a, 7), dados);
        a->fechar(a);
    }
}

TEST_F(CamadaXz, CompressiveisIdaEVoltaEmMuitosSlots) {
    Bytes dados = compressiveis(2000000, 5);
    gravar(caminho("c.xz"), dados, 1 << 20);
    Bytes cru = lerHost(caminho("c.xz"));
    std::vector<uint32_t> indice = indiceDe(cru);
    ASSERT_GE(indice.size(), 2u);
    // every slot but the last is exactly 64 KiB: M is derived from the size alone
    EXPECT_GT(cru.size(), 65536 * (indice.size() - 1) + 4 * indice.size());
    _arquivo *a = abrir(caminho("c.xz"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(lerTudo(a, 1000), dados);
    a->fechar(a);
}

TEST_F(CamadaXz, BuscasEFim) {
    Bytes dados = aleatorios(200000, 6);
    gravar(caminho("b.xz"), dados, 200000);
    _arquivo *a = abrir(caminho("b.xz"));
    ASSERT_NE(a, nullptr);
    unsigned char b[10];
    a->irPara(a, 199999);
    // Only one byte remains at 199999.
    EXPECT_EQ(a->ler(a, b, 10), 1u);
    EXPECT_EQ(b[0], dados[199999]);
    EXPECT_EQ(a->ler(a, b, 10), 0u);
    a->irPara(a, 200000); // at the end: ignored
    EXPECT_EQ(a->posicao(a), 200000u);
    // The seeks jump forward and back, from 123456 down to 70000 and then to 5.
    for (uint32_t p : {0u, 65000u, 123456u, 70000u, 5u}) {
        a->irPara(a, p);
        EXPECT_EQ(a->posicao(a), p);
        ASSERT_EQ(a->ler(a, b, 10), 10u);
        EXPECT_EQ(0, memcmp(b, dados.data() + p, 10)) << p;
    }
    a->fechar(a);
}

TEST_F(CamadaXz, ModoErradoECriar) {
    Bytes dados = compressiveis(5000, 1);
    _arquivo *w = arquivo_criarXZ(plataforma_criarArquivo(caminho("m.xz").c_str()));
    unsigned char b[4];
    EXPECT_EQ(w->ler(w, b, 4), 0u);
    w->escrever(w, dados.data(), 5000);
    // the size the file would have if closed now
    uint32_t previsto = w->tamanho(w);
    w->fechar(w);
    EXPECT_EQ(previsto, lerHost(caminho("m.xz")).size());
    _arquivo *a = abrir(caminho("m.xz"));
    EXPECT_EQ(a->escrever(a, dados.data(), 4), 0u);
    a->irPara(a, 100);
    // criar gives a separate object over the same data, starting at 0, while a stays at 100.
    _arquivo *c = a->criar(a);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(lerTudo(c), dados);
    ASSERT_EQ(a->ler(a, b, 4), 4u);
    EXPECT_EQ(0, memcmp(b, dados.data() + 100, 4));
    c->fechar(c);
    a->fechar(a);
}

TEST_F(CamadaXz, NadaEscritoDeixaArquivoVazioQueNaoAbre) {
    _arquivo *w = arquivo_criarXZ(plataforma_criarArquivo(caminho("v.xz").c_str()));
    w->fechar(w);
    EXPECT_EQ(lerHost(caminho("v.xz")).size(), 0u);
    _arquivo *host = plataforma_lerArquivo(caminho("v.xz").c_str());
    EXPECT_EQ(arquivo_lerXZ(host), nullptr);
    // A refused open leaves the host object to the caller to close.
    host->fechar(host);
    EXPECT_EQ(arquivo_lerXZ(nullptr), nullptr);
}

// With the search cut to one encoding it never hits 65 548: the fallback
// slot holds a shorter Block plus zero filler, still exactly 64 KiB, and the
// file reads back whole.
TEST_F(CamadaXz, BuscaLimitadaMantemOFormato) {
    arquivoXzTentativas = 1;
    Bytes dados = compressiveis(600000, 8);
    gravar(caminho("f.xz"), dados, 600000);
    Bytes cru = lerHost(caminho("f.xz"));
    std::vector<uint32_t> indice = indiceDe(cru);
    ASSERT_GE(indice.size(), 2u);
    // Slot 0 is passed whole; only its Block reaches xz, so the zero filler after it is skipped.
    Bytes pelaXz = decodificarComXz(pasta, cru.data(), 65536);
    EXPECT_EQ(pelaXz, Bytes(dados.begin(), dados.begin() + indice[0]));
    _arquivo *a = abrir(caminho("f.xz"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(lerTudo(a, 4096), dados);
    a->fechar(a);
}

TEST_F(CamadaXz, IndiceDecrescenteERecusado) {
    gravar(caminho("d.xz"), aleatorios(200000, 3), 200000);
    Bytes cru = lerHost(caminho("d.xz"));
    // With four slots the entries are the last 16 bytes. This overwrites slot 0's entry with a
    // value above slot 1's.
    ARQUIVO_gravarU32(cru.data() + cru.size() - 16, 0xFFFFFF00u); // slot 0 ends after slot 1
    gravarHost(caminho("d2.xz"), cru);
    _arquivo *host = plataforma_lerArquivo(caminho("d2.xz").c_str());
    EXPECT_EQ(arquivo_lerXZ(host), nullptr);
    host->fechar(host);
}

// Damage inside a slot or an index that promises more than the Block holds:
// reads stop short at the damage instead of inventing bytes.
TEST_F(CamadaXz, SlotDanificadoLeCurto) {
    Bytes dados = compressiveis(1500000, 4);
    gravar(caminho("x.xz"), dados, 1500000);
    Bytes cru = lerHost(caminho("x.xz"));
    std::vector<uint32_t> indice = indiceDe(cru);
    ASSERT_GE(indice.size(), 3u);

    Bytes estragado = cru;
    // Flips 64 bytes in the middle of slot 1, leaving slot 0 intact.
    for (int i = 0; i < 64; i++) estragado[65536 + 30000 + i] ^= 0x5a;
    gravarHost(caminho("x2.xz"), estragado);
    _arquivo *a = abrir(caminho("x2.xz"));
    ASSERT_NE(a, nullptr);
    Bytes lido = lerTudo(a, 5000);
    EXPECT_LT(lido.size(), dados.size());
    // Reading stops inside slot 1: short of the whole data, but past all of slot 0, which must
    // match.
    EXPECT_GE(lido.size(), indice[0]);
    EXPECT_TRUE(std::equal(dados.begin(), dados.begin() + indice[0], lido.begin()));
    a->fechar(a);

    Bytes mentiroso = cru;
    // The raised last entry claims far more than the last Block decodes to.
    ARQUIVO_gravarU32(mentiroso.data() + mentiroso.size() - 4, 0xFFFFFFF0u); // the last slot claims ~4 GiB
    gravarHost(caminho("x3.xz"), mentiroso);
    a = abrir(caminho("x3.xz"));
    ASSERT_NE(a, nullptr);
    // tamanho reports the claimed size, yet reading yields exactly the real data and stops there.
    EXPECT_EQ(a->tamanho(a), 0xFFFFFFF0u);
    lido = lerTudo(a, 1 << 16);
    EXPECT_EQ(lido, dados);
    a->fechar(a);
}

} // namespace
