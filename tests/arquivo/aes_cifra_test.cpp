/*
 * Checks the AES class in several ways. It checks the published vectors for 128-, 192- and 256-bit
 * keys, in both directions. It checks that a key size given in bytes builds the same schedule as
 * the same size given in bits, and that bad sizes throw a C string. It also checks that in-place
 * calls match separate buffers, and that the batch calls match block-by-block calls.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "arquivo/AES/aes.h"

namespace {

// Turns each pair of hex digits into one byte; an odd trailing digit is dropped, so "0a1" gives
// {0x0a}.
std::vector<unsigned char> hex(const std::string &s) {
    std::vector<unsigned char> v;
    for (size_t i = 0; i + 1 < s.size(); i += 2) v.push_back((unsigned char)std::stoi(s.substr(i, 2), nullptr, 16));
    return v;
}

// One published case: key, plaintext and ciphertext as hex text, plus the key length in bits that
// is passed to makeKey.
struct Vetor {
    const char *chave, *claro, *cifrado;
    unsigned bits;
};

// FIPS-197 Appendix C.1 to C.3.
const Vetor fips[] = {
    {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a", 128},
    {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
     "dda97ca4864cdfe06eaf70a0ec0d7191", 192},
    {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "00112233445566778899aabbccddeeff",
     "8ea2b7ca516745bfeafc49904b496089", 256},
};

TEST(AesCifra, VetoresPublicadosNasDuasDirecoes) {
    for (const Vetor &v : fips) {
        SCOPED_TRACE(v.bits);
        AES aes;
        auto chave = hex(v.chave), claro = hex(v.claro), cifrado = hex(v.cifrado);
        // DIR_BOTH is needed because the same object both encrypts and then decrypts.
        aes.makeKey(chave.data(), v.bits, AES::DIR_BOTH);
        EXPECT_EQ(aes.keyBits(), v.bits);
        EXPECT_EQ(aes.keySize(), v.bits / 8);
        unsigned w[4], r[4];
        unsigned char saida[16];
        // The test moves between 16 bytes and four words with byte2int and int2byte, and treats
        // the two as inverses.
        aes.byte2int(claro.data(), w);
        aes.encrypt(w, r);
        aes.int2byte(r, saida);
        EXPECT_EQ(0, memcmp(saida, cifrado.data(), 16));
        // Decrypts in place, with r as both input and output, and must get the plaintext back.
        aes.decrypt(r, r);
        aes.int2byte(r, saida);
        EXPECT_EQ(0, memcmp(saida, claro.data(), 16));
    }
}

TEST(AesCifra, TamanhoDaChaveEmBytesOuBitsDaOMesmoEscalonamento) {
    auto chave = hex(fips[0].chave);
    AES a, b;
    // 16 is read as a byte count and 128 as a bit count; after both calls, the schedules and the
    // reported sizes must be equal.
    a.makeKey(chave.data(), 16, AES::DIR_ENCRYPT);
    b.makeKey(chave.data(), 128, AES::DIR_ENCRYPT);
    EXPECT_EQ(0, memcmp(a.encryptSchedule, b.encryptSchedule, sizeof a.encryptSchedule));
    EXPECT_EQ(a.keyBits(), 128u);
    EXPECT_EQ(a.keySize(), 16u);
}

TEST(AesCifra, TamanhoInvalidoLancaOTexto) {
    unsigned char chave[32] = {};
    AES aes;
    // None of these is a byte count of 16, 24 or 32 or a bit count of 128, 192 or 256. ADD_FAILURE
    // runs only when makeKey returns without throwing.
    for (unsigned bits : {0u, 8u, 100u, 127u, 512u}) {
        try {
            aes.makeKey(chave, bits, AES::DIR_BOTH);
            ADD_FAILURE() << bits << " accepted";
        } catch (const char *msg) {
            EXPECT_STREQ(msg, "Invalid AES key size");
        }
    }
}

TEST(AesCifra, NoLugarIgualAFora) {
    auto chave = hex(fips[2].chave);
    AES aes;
    aes.makeKey(chave.data(), 256, AES::DIR_BOTH);
    // Any four words will do; the test only needs the in-place result to equal the out-of-place
    // one.
    unsigned in[4] = {0x01234567, 0x89abcdef, 0xdeadbeef, 0x0badf00d}, out[4], lugar[4];
    memcpy(lugar, in, sizeof in);
    aes.encrypt(in, out);
    aes.encrypt(lugar, lugar);
    EXPECT_EQ(0, memcmp(out, lugar, sizeof out));
    aes.decrypt(lugar, lugar);
    EXPECT_EQ(0, memcmp(in, lugar, sizeof in));
}

// The batch path (hardware when present) must agree with the table rounds.
TEST(AesCifra, LotesConcordamComBlocoABloco) {
    // A fixed seed makes the keys and data the same on every run.
    std::mt19937 g(7);
    for (unsigned bits : {128u, 192u, 256u}) {
        unsigned char chave[32];
        for (auto &c : chave) c = (unsigned char)g();
        AES aes;
        aes.makeKey(chave, bits, AES::DIR_BOTH);
        // 4 * 37 words hold 37 blocks of four words each.
        std::vector<unsigned> dados(4 * 37), lote, um(4 * 37);
        for (auto &w : dados) w = g();
        lote = dados;
        // The batch call runs in place over all 37 blocks, and its output must match 37 single
        // encrypt calls.
        aes.encryptBlocks(lote.data(), lote.data(), 37);
        for (int b = 0; b < 37; b++) aes.encrypt(&dados[4 * b], &um[4 * b]);
        EXPECT_EQ(lote, um) << bits;
        aes.decryptBlocks(lote.data(), lote.data(), 37);
        EXPECT_EQ(lote, dados) << bits;
    }
}

} // namespace
