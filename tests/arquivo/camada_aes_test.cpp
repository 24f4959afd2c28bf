/*
 * Tests the AES file layer against the bytes it writes to a host file. The encrypted file is
 * always one 16-byte block longer than the whole blocks of data, and its final block carries the
 * leftover bytes and their count. Each data block equals AES-128-ECB with every 4-byte group
 * reversed. The fixture's gravar writes through arquivo_criarAES in pieces, and the tests reopen
 * the result with arquivo_lerAES over a platform or memory file. They also cover seeks, refusal of
 * bad sizes or keys, calls in the wrong mode, criar, and a lower file that delivers short.
 */
#include "tests/arquivo/comum.h"

#include <cstring>
#include <sstream>

#include "arquivo/AES/aes.h"
#include "arquivo/arquivo_interno.h"
#include "fuzz/arquivo/memoria.h"
#include <algorithm>

// Defined here and declared extern in comum.h, so log_test.cpp opens its files with the same 16
// bytes.
const unsigned char chaveTeste[16] = {'c', 'h', 'a', 'v', 'e', '-', 'd', 'e', '-', 't', 'e', 's', 't', 'e', '!', '1'};

namespace {

class CamadaAes : public ComPasta {
protected:
    /* Writes `dados` through an AES layer in pieces of `pedaco`. */
    void gravar(const std::string &c, const Bytes &dados, size_t pedaco, const unsigned char *chave = chaveTeste) {
        // Only the layer is closed afterwards; the platform file it wraps is never closed
        // separately on this path.
        _arquivo *a = arquivo_criarAES(plataforma_criarArquivo(c.c_str()), chave);
        ASSERT_NE(a, nullptr);
        escreverEmPedacos(a, dados, pedaco);
        // While writing, tamanho counts the plain bytes taken, not the encrypted bytes on disk.
        EXPECT_EQ(a->tamanho(a), dados.size());
        a->fechar(a);
    }
};

TEST_F(CamadaAes, IdaEVoltaComOTamanhoDoFormato) {
    // The lengths sit around the 16-byte block edge and around 65536, and each length is its own
    // seed, so every case gets different data.
    for (size_t L : {0, 1, 15, 16, 17, 31, 32, 65535, 65536, 65537, 70000, 200003}) {
        SCOPED_TRACE(L);
        Bytes dados = aleatorios(L, (unsigned)L);
        std::string c = caminho("ida.bin");
        gravar(c, dados, 4096);
        Bytes cru = lerHost(c);
        // One block more than the whole blocks: L=0 and L=15 give 16 bytes, while L=16 and L=17
        // give 32.
        ASSERT_EQ(cru.size(), 16 * (L / 16 + 1));
        _arquivo *a = arquivo_lerAES(plataforma_lerArquivo(c.c_str()), chaveTeste);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->tamanho(a), L);
        EXPECT_EQ(a->posicao(a), 0u);
        // Reads of 1000 bytes end at offsets that are not block edges, so the layer must hand out
        // parts of a decrypted block.
        EXPECT_EQ(lerTudo(a, 1000), dados);
        EXPECT_EQ(a->posicao(a), L);
        a->fechar(a);
    }
}

// The final block: r data bytes, filler, r in byte 15 — seen through a raw decryption.
TEST_F(CamadaAes, BlocoFinalGuardaOsUltimosBytesEContagem) {
    // r is L mod 16. L=20 leaves 4 bytes in the final block, while L=0 and L=16 leave a final
    // block with no data and a count of 0.
    struct { size_t L; unsigned r; } casos[] = {{0, 0}, {15, 15}, {16, 0}, {20, 4}};
    AES aes;
    aes.makeKey(chaveTeste, 128, AES::DIR_BOTH);
    for (auto caso : casos) {
        Bytes dados = aleatorios(caso.L, 3);
        std::string c = caminho("final.bin");
        // Pieces of 7 bytes make the writer gather partial blocks across calls.
        gravar(c, dados, 7);
        Bytes cru = lerHost(c);
        unsigned w[4];
        unsigned char bloco[16];
        memcpy(bloco, cru.data() + cru.size() - 16, 16);
        // Each group of 4 bytes becomes a word with its first byte lowest, the word form this AES
        // class works on.
        for (int i = 0; i < 4; i++)
            w[i] = bloco[4 * i] | (bloco[4 * i + 1] << 8) | (bloco[4 * i + 2] << 16) | ((unsigned)bloco[4 * i + 3] << 24);
        aes.decrypt(w, w);
        for (int i = 0; i < 4; i++) memcpy(bloco + 4 * i, &w[i], 4);
        EXPECT_EQ(bloco[15], caso.r) << caso.L;
        if (caso.r) {
            // The first r bytes are the data's last r bytes: for L=20 they are dados[16..19].
            EXPECT_EQ(0, memcmp(bloco, dados.data() + caso.L - caso.r, caso.r)) << caso.L;
        }
    }
}

// The same data in pieces of 7 or whole gives the same file, apart from the
// random first byte of a final block that holds no data.
TEST_F(CamadaAes, PedacosOuInteiroDaoOMesmoArquivo) {
    // At 40 the final block holds 8 bytes, at 48 it holds none, and 131077 crosses two 65536
    // boundaries.
    for (size_t L : {40, 48, 65536 * 2 + 5}) {
        Bytes dados = aleatorios(L, 11);
        gravar(caminho("a.bin"), dados, 7);
        gravar(caminho("b.bin"), dados, L);
        Bytes a = lerHost(caminho("a.bin")), b = lerHost(caminho("b.bin"));
        ASSERT_EQ(a.size(), b.size());
        // For L=48 both files have 64 bytes, and only the first 48 are compared.
        size_t comparar = L % 16 == 0 ? a.size() - 16 : a.size();
        EXPECT_TRUE(std::equal(a.begin(), a.begin() + comparar, b.begin())) << L;
    }
}

// File block = rev4(AES-128-ECB(key, rev4(data block))) against openssl.
TEST_F(CamadaAes, BlocosIguaisAoOpensslComBytesInvertidos) {
    Bytes dados = aleatorios(64, 5);
    gravar(caminho("r.bin"), dados, 64);
    Bytes cru = lerHost(caminho("r.bin"));
    Bytes invertido(dados);
    // Reversing each 4-byte group puts the data in the byte order openssl must see for its blocks
    // to match the layer's.
    for (size_t i = 0; i < invertido.size(); i += 4) std::reverse(invertido.begin() + i, invertido.begin() + i + 4);
    gravarHost(caminho("claro.bin"), invertido);
    std::ostringstream chave;
    // Writes the key as hex text, one digit per nibble.
    for (unsigned char c : chaveTeste) chave << std::hex << (c >> 4) << (c & 15);
    std::string cmd = "openssl enc -aes-128-ecb -nopad -K " + chave.str() + " -in " + caminho("claro.bin") +
                      " -out " + caminho("ossl.bin");
    // Needs the openssl command on the path. With -nopad the output stays at exactly 64 bytes.
    ASSERT_EQ(system(cmd.c_str()), 0);
    Bytes ossl = lerHost(caminho("ossl.bin"));
    ASSERT_EQ(ossl.size(), 64u);
    for (size_t i = 0; i < ossl.size(); i += 4) std::reverse(ossl.begin() + i, ossl.begin() + i + 4);
    // Only the first 64 of the layer's 80 bytes are compared; the fifth block holds no data.
    EXPECT_TRUE(std::equal(ossl.begin(), ossl.end(), cru.begin()));
}

TEST_F(CamadaAes, LeituraEmPartesEBuscas) {
    Bytes dados = aleatorios(200000, 9);
    gravar(caminho("s.bin"), dados, 65536);
    _arquivo *a = arquivo_lerAES(plataforma_lerArquivo(caminho("s.bin").c_str()), chaveTeste);
    ASSERT_NE(a, nullptr);
    unsigned char b[10];
    ASSERT_EQ(a->ler(a, b, 5), 5u);
    ASSERT_EQ(a->ler(a, b + 5, 5), 5u);
    EXPECT_EQ(0, memcmp(b, dados.data(), 10));

    // 70000 lies past the first 65536 bytes of plain data.
    a->irPara(a, 70000);
    ASSERT_EQ(a->ler(a, b, 10), 10u);
    EXPECT_EQ(0, memcmp(b, dados.data() + 70000, 10));
    // The internal state is read directly only to check that a nearby seek keeps what was already
    // decrypted.
    _arquivo_aes *e = (_arquivo_aes *)a->estado;
    uint32_t base = e->base, decifrado = e->decifrado;
    a->irPara(a, 70005); // inside the decrypted part: reused, nothing reloaded
    EXPECT_EQ(e->base, base);
    EXPECT_EQ(e->decifrado, decifrado);
    ASSERT_EQ(a->ler(a, b, 10), 10u);
    EXPECT_EQ(0, memcmp(b, dados.data() + 70005, 10));

    a->irPara(a, 199995);
    // Only 5 bytes remain before 200000, so this read comes up short and the next one returns 0.
    EXPECT_EQ(a->ler(a, b, 10), 5u);
    EXPECT_EQ(0, memcmp(b, dados.data() + 199995, 5));
    EXPECT_EQ(a->ler(a, b, 10), 0u);
    a->irPara(a, 0);
    ASSERT_EQ(a->ler(a, b, 10), 10u);
    EXPECT_EQ(0, memcmp(b, dados.data(), 10));
    a->fechar(a);
}

TEST_F(CamadaAes, RecusaTamanhosInvalidosEChaveErrada) {
    gravarHost(caminho("vazio.bin"), Bytes());
    // An empty file has no final block, and 20 bytes are not a whole number of blocks.
    gravarHost(caminho("vinte.bin"), Bytes(20, 1));
    for (const char *n : {"vazio.bin", "vinte.bin"}) {
        _arquivo *host = plataforma_lerArquivo(caminho(n).c_str());
        EXPECT_EQ(arquivo_lerAES(host, chaveTeste), nullptr) << n;
        host->fechar(host); // a refused layer leaves the lower object to its caller
    }
    unsigned char outra[16];
    memcpy(outra, chaveTeste, 16);
    // With one bit of the key changed, the open returns null instead of an object.
    outra[0] ^= 1;
    gravar(caminho("k.bin"), aleatorios(40, 1), 40);
    _arquivo *host = plataforma_lerArquivo(caminho("k.bin").c_str());
    EXPECT_EQ(arquivo_lerAES(host, outra), nullptr);
    host->fechar(host);
    EXPECT_EQ(arquivo_lerAES(nullptr, chaveTeste), nullptr);
}

TEST_F(CamadaAes, ModoErradoRecusaECriarEIndependente) {
    Bytes dados = aleatorios(1000, 4);
    _arquivo *w = arquivo_criarAES(plataforma_criarArquivo(caminho("m.bin").c_str()), chaveTeste);
    unsigned char b[8];
    EXPECT_EQ(w->ler(w, b, 8), 0u);
    w->escrever(w, dados.data(), 1000);
    w->fechar(w);
    _arquivo *a = arquivo_lerAES(plataforma_lerArquivo(caminho("m.bin").c_str()), chaveTeste);
    EXPECT_EQ(a->escrever(a, dados.data(), 8), 0u);
    a->irPara(a, 500);
    // The new object starts at 0 over the same data, while a keeps its position of 500.
    _arquivo *c = a->criar(a);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->posicao(c), 0u);
    EXPECT_EQ(lerTudo(c), dados);
    ASSERT_EQ(a->ler(a, b, 8), 8u);
    EXPECT_EQ(0, memcmp(b, dados.data() + 500, 8));
    c->fechar(c);
    a->fechar(a);
}

// A lower layer that delivers less than it claims (a truncated or failing
// file) must make reads stop short: no invented bytes, no reads past what came.
uint32_t lerAte70000(_arquivo *a, void *d, uint32_t n) {
    _memoria_arquivo *m = (_memoria_arquivo *)a->estado;
    // Reads at or past the final block pass through, so the layer still finds the size at open.
    // The file here is 100016 bytes long, so reads from 100000 on are served.
    if (m->posicao >= m->tamanho - 16) return MEMORIA_ler(a, d, n); // the final block is intact
    if (m->posicao >= 70000) return 0;
    // Other reads are clamped to what lies before 70000: from 69990, a read of 4096 returns 10.
    if (n > 70000 - m->posicao) n = 70000 - m->posicao;
    return MEMORIA_ler(a, d, n);
}

TEST_F(CamadaAes, CamadaDeBaixoCurtaLeCurto) {
    Bytes dados = aleatorios(100000, 8);
    gravar(caminho("t.bin"), dados, 100000);
    Bytes cru = lerHost(caminho("t.bin"));
    _arquivo *m = memoria_abrir(cru.data(), (uint32_t)cru.size());
    // Swapping in this function makes the AES layer read a file that ends at 70000, apart from its
    // last block.
    m->ler = lerAte70000;
    _arquivo *a = arquivo_lerAES(m, chaveTeste);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tamanho(a), 100000u);
    Bytes lido = lerTudo(a, 3000);
    // 70000 is 4375 whole blocks, so exactly those bytes come back and nothing past them.
    EXPECT_EQ(lido, Bytes(dados.begin(), dados.begin() + 70000));
    a->fechar(a);
}

} // namespace
