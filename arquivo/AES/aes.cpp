/*
 * AES — FIPS-197 on 32-bit words: key expansion, equivalent inverse key
 * schedule, and one-block encrypt/decrypt from the Te/Td round tables.
 * The tables are computed at compile time from the S-box definition, so no
 * hand-typed constants can be wrong. Batch entry points use AES-NI when the
 * processor has it; the schedules stay the single source of round keys.
 */
#include "arquivo/AES/aes.h"

#include <cassert>
#include <cstring>

namespace {

// Holds the ten lookup tables: Te0..Te3 and Td0..Td3 fold S-box and (Inv)MixColumns into one
// 32-bit lookup per byte, and Te4/Td4 hold the plain S-box and inverse S-box byte copied into all
// four lanes.
struct _aes_tabelas {
    uint32_t Te0[256], Te1[256], Te2[256], Te3[256], Te4[256];
    uint32_t Td0[256], Td1[256], Td2[256], Td3[256], Td4[256];
};

// Multiplies by x in GF(2^8); when the top bit shifts out, the result is reduced by xoring 0x1b,
// the low byte of the AES polynomial.
constexpr uint8_t AES_xtime(uint8_t x) { return (uint8_t)((x << 1) ^ ((x & 0x80) ? 0x1b : 0)); }

// Shift-and-add multiplication: each set bit of b adds the matching doubled copy of a. For b = 3,
// the first pass gives r = a, a becomes xtime(a), and the second pass gives r = a ^ xtime(a).
constexpr uint8_t AES_mul(uint8_t a, uint8_t b) {
    uint8_t r = 0;
    while (b) {
        if (b & 1) r ^= a;
        a = AES_xtime(a);
        b >>= 1;
    }
    return r;
}

// Only ever called here with n of 8, 16 or 24.
constexpr uint32_t AES_ror(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Runs at compile time. p steps through every nonzero byte while q tracks its multiplicative
// inverse, so each S[p] is the affine transform of p's inverse.
constexpr _aes_tabelas AES_gerarTabelas() {
    _aes_tabelas t{};
    uint8_t S[256] = {}, Si[256] = {};
    /* walk the multiplicative group with generator 3 and its inverse */
    uint8_t p = 1, q = 1;
    do {
        // Multiplies p by 3 (p ^ xtime(p)), the generator, so the loop visits all 255 nonzero
        // values before p returns to 1.
        p = (uint8_t)(p ^ (uint8_t)(p << 1) ^ ((p & 0x80) ? 0x1b : 0));
        // These three shifts multiply q by the inverse of 3, and the 0x09 fix-up reduces the
        // result. Together they keep q equal to 1/p at every step.
        q ^= (uint8_t)(q << 1);
        q ^= (uint8_t)(q << 2);
        q ^= (uint8_t)(q << 4);
        if (q & 0x80) q ^= 0x09;
        // The four byte rotations plus 0x63 form the S-box's affine transform.
        uint8_t a = (uint8_t)((q << 1) | (q >> 7)), b = (uint8_t)((q << 2) | (q >> 6));
        uint8_t c = (uint8_t)((q << 3) | (q >> 5)), d = (uint8_t)((q << 4) | (q >> 4));
        S[p] = (uint8_t)(q ^ a ^ b ^ c ^ d ^ 0x63);
    } while (p != 1);
    // Zero has no inverse and is never reached by the walk, so its entry is set directly.
    S[0] = 0x63;
    for (int x = 0; x < 256; x++) Si[S[x]] = (uint8_t)x;
    for (int x = 0; x < 256; x++) {
        uint8_t s = S[x], si = Si[x];
        // Packs the MixColumns column (2s, s, s, 3s) from the top byte down. Te1..Te3 are byte
        // rotations of it for the other row positions.
        uint32_t e = ((uint32_t)AES_mul(s, 2) << 24) | ((uint32_t)s << 16) | ((uint32_t)s << 8) | AES_mul(s, 3);
        // Inverse MixColumns coefficients 14, 9, 13, 11 applied to the inverse S-box byte.
        uint32_t d = ((uint32_t)AES_mul(si, 14) << 24) | ((uint32_t)AES_mul(si, 9) << 16) |
                     ((uint32_t)AES_mul(si, 13) << 8) | AES_mul(si, 11);
        t.Te0[x] = e; t.Te1[x] = AES_ror(e, 8); t.Te2[x] = AES_ror(e, 16); t.Te3[x] = AES_ror(e, 24);
        t.Td0[x] = d; t.Td1[x] = AES_ror(d, 8); t.Td2[x] = AES_ror(d, 16); t.Td3[x] = AES_ror(d, 24);
        // Repeating the byte in every lane lets the round code pick any byte position with a mask
        // instead of a shift.
        t.Te4[x] = s * 0x01010101u;
        t.Td4[x] = si * 0x01010101u;
    }
    return t;
}

// Static asserts below spot-check the generated tables, so a broken generator fails the build
// instead of producing a wrong cipher.
constexpr _aes_tabelas aesTabelas = AES_gerarTabelas();
static_assert(aesTabelas.Te0[0] == 0xc66363a5u, "Te0");
static_assert(aesTabelas.Td0[0] == 0x51f4a750u, "Td0");
static_assert(aesTabelas.Te4[0] == 0x63636363u && aesTabelas.Td4[0] == 0x52525252u, "S-boxes");

// These macros let the round code use the tables as plain arrays. They stay defined for the rest
// of the file.
#define Te0 aesTabelas.Te0
#define Te1 aesTabelas.Te1
#define Te2 aesTabelas.Te2
#define Te3 aesTabelas.Te3
#define Te4 aesTabelas.Te4
#define Td0 aesTabelas.Td0
#define Td1 aesTabelas.Td1
#define Td2 aesTabelas.Td2
#define Td3 aesTabelas.Td3
#define Td4 aesTabelas.Td4

// Round constants sit in the top byte because a schedule word holds its first key byte there.
const uint32_t aesRcon[10] = {0x01000000, 0x02000000, 0x04000000, 0x08000000, 0x10000000,
                              0x20000000, 0x40000000, 0x80000000, 0x1b000000, 0x36000000};

} // namespace

/* ---- AES-NI ------------------------------------------------------------- */
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define AES_TEM_NI 1

namespace {

int AES_niDisponivel() {
    // Computed once on first call. Both features are required: AES for the rounds and SSSE3 for
    // the byte shuffle in AES_rev4.
    static const int tem = __builtin_cpu_supports("aes") && __builtin_cpu_supports("ssse3");
    return tem;
}

/* Words live in memory little-endian; the hardware wants the standard byte
 * order, i.e. each 4-byte group reversed. */
__attribute__((target("aes,ssse3"))) inline __m128i AES_rev4(__m128i x) {
    // Shuffle mask that reverses the bytes inside each 4-byte group. The same reversal converts
    // words to the standard order and back.
    const __m128i m = _mm_set_epi8(12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3);
    return _mm_shuffle_epi8(x, m);
}

// Reads round keys straight from the given schedule. For decryption that is the equivalent inverse
// schedule, which fits AESDEC because it applies InvMixColumns before the key add, exactly as the
// table decrypt does.
__attribute__((target("aes,ssse3"))) void AES_niCifrar(const uint32_t *sched, uint32_t Nr, const unsigned *in,
                                                        unsigned *out, uint32_t n, int decifrar) {
    // Fifteen slots cover Nr + 1 keys up to the 14 rounds of a 256-bit key.
    __m128i rk[15];
    for (uint32_t r = 0; r <= Nr; r++) rk[r] = AES_rev4(_mm_loadu_si128((const __m128i *)(sched + 4 * r)));
    uint32_t i = 0;
    // Four independent blocks run interleaved so the instructions' latencies overlap. For n = 6,
    // this loop does blocks 0..3 and the tail loop does 4 and 5.
    for (; i + 4 <= n; i += 4) {
        __m128i b0 = _mm_xor_si128(AES_rev4(_mm_loadu_si128((const __m128i *)(in + 4 * i))), rk[0]);
        __m128i b1 = _mm_xor_si128(AES_rev4(_mm_loadu_si128((const __m128i *)(in + 4 * i + 4))), rk[0]);
        __m128i b2 = _mm_xor_si128(AES_rev4(_mm_loadu_si128((const __m128i *)(in + 4 * i + 8))), rk[0]);
        __m128i b3 = _mm_xor_si128(AES_rev4(_mm_loadu_si128((const __m128i *)(in + 4 * i + 12))), rk[0]);
        if (decifrar) {
            for (uint32_t r = 1; r < Nr; r++) {
                b0 = _mm_aesdec_si128(b0, rk[r]); b1 = _mm_aesdec_si128(b1, rk[r]);
                b2 = _mm_aesdec_si128(b2, rk[r]); b3 = _mm_aesdec_si128(b3, rk[r]);
            }
            b0 = _mm_aesdeclast_si128(b0, rk[Nr]); b1 = _mm_aesdeclast_si128(b1, rk[Nr]);
            b2 = _mm_aesdeclast_si128(b2, rk[Nr]); b3 = _mm_aesdeclast_si128(b3, rk[Nr]);
        } else {
            for (uint32_t r = 1; r < Nr; r++) {
                b0 = _mm_aesenc_si128(b0, rk[r]); b1 = _mm_aesenc_si128(b1, rk[r]);
                b2 = _mm_aesenc_si128(b2, rk[r]); b3 = _mm_aesenc_si128(b3, rk[r]);
            }
            b0 = _mm_aesenclast_si128(b0, rk[Nr]); b1 = _mm_aesenclast_si128(b1, rk[Nr]);
            b2 = _mm_aesenclast_si128(b2, rk[Nr]); b3 = _mm_aesenclast_si128(b3, rk[Nr]);
        }
        _mm_storeu_si128((__m128i *)(out + 4 * i), AES_rev4(b0));
        _mm_storeu_si128((__m128i *)(out + 4 * i + 4), AES_rev4(b1));
        _mm_storeu_si128((__m128i *)(out + 4 * i + 8), AES_rev4(b2));
        _mm_storeu_si128((__m128i *)(out + 4 * i + 12), AES_rev4(b3));
    }
    for (; i < n; i++) {
        __m128i b = _mm_xor_si128(AES_rev4(_mm_loadu_si128((const __m128i *)(in + 4 * i))), rk[0]);
        for (uint32_t r = 1; r < Nr; r++) b = decifrar ? _mm_aesdec_si128(b, rk[r]) : _mm_aesenc_si128(b, rk[r]);
        b = decifrar ? _mm_aesdeclast_si128(b, rk[Nr]) : _mm_aesenclast_si128(b, rk[Nr]);
        _mm_storeu_si128((__m128i *)(out + 4 * i), AES_rev4(b));
    }
}

} // namespace
#endif

// Nr 0 marks "no key". The schedules start zeroed.
AES::AES() : Nr(0) {
    memset(encryptSchedule, 0, sizeof encryptSchedule);
    memset(decryptSchedule, 0, sizeof decryptSchedule);
}

// Wipes Nr and both schedules through volatile pointers so the stores are kept.
AES::~AES() {
    /* volatile so the wipe of the key material is not optimised away */
    volatile uint32_t *p = &Nr;
    *p = 0;
    volatile uint32_t *e = encryptSchedule, *d = decryptSchedule;
    for (int i = 0; i < 60; i++) e[i] = d[i] = 0;
}

// Big-endian packing: byte 4i becomes the top byte of word i, matching the schedule's word order.
void AES::byte2int(const unsigned char *b, unsigned *w) {
    for (int i = 0; i < 4; i++)
        w[i] = ((unsigned)b[4 * i] << 24) | ((unsigned)b[4 * i + 1] << 16) | ((unsigned)b[4 * i + 2] << 8) | b[4 * i + 3];
}

void AES::int2byte(const unsigned *w, unsigned char *b) {
    for (int i = 0; i < 4; i++) {
        b[4 * i] = (unsigned char)(w[i] >> 24);
        b[4 * i + 1] = (unsigned char)(w[i] >> 16);
        b[4 * i + 2] = (unsigned char)(w[i] >> 8);
        b[4 * i + 3] = (unsigned char)w[i];
    }
}

// Byte counts are accepted: 16 becomes 128. DIR_ENCRYPT only expands the key; DIR_DECRYPT and
// DIR_BOTH also derive the decrypt schedule, which needs the expanded one first.
void AES::makeKey(const unsigned char *key, unsigned bits, unsigned dir) {
    assert(dir >= DIR_NONE && dir <= DIR_BOTH);
    if (bits == 16 || bits == 24 || bits == 32) bits *= 8;
    if (bits != 128 && bits != 192 && bits != 256) throw "Invalid AES key size";
    if (dir == DIR_NONE) return;
    ExpandKey(key, bits);
    if (dir >= DIR_DECRYPT) InvertKey();
}

void AES::ExpandKey(const unsigned char *key, unsigned bits) {
    uint32_t Nk = bits / 32;
    // Nr is 10, 12 or 14, so the schedule fills 44, 52 or 60 words. The largest case exactly fills
    // the 60-word arrays.
    Nr = (Nk == 4 || Nk == 6 || Nk == 8) ? Nk + 6 : 0;
    if (!Nr) return;
    uint32_t *rk = encryptSchedule;
    for (uint32_t i = 0; i < Nk; i++)
        rk[i] = ((uint32_t)key[4 * i] << 24) | ((uint32_t)key[4 * i + 1] << 16) | ((uint32_t)key[4 * i + 2] << 8) |
                key[4 * i + 3];
    for (uint32_t i = Nk; i < 4 * (Nr + 1); i++) {
        uint32_t t = rk[i - 1];
        // At every Nk-th word, RotWord and SubWord are applied together by reading the bytes one
        // position rotated. The constant index is i/Nk - 1; for a 128-bit key, i = 4 uses
        // aesRcon[0] and i = 40 uses aesRcon[9].
        if (i % Nk == 0)
            t = (Te4[(t >> 16) & 0xff] & 0xff000000) ^ (Te4[(t >> 8) & 0xff] & 0x00ff0000) ^
                (Te4[t & 0xff] & 0x0000ff00) ^ (Te4[t >> 24] & 0x000000ff) ^ aesRcon[i / Nk - 1];
        else if (Nk == 8 && i % Nk == 4)
            t = (Te4[t >> 24] & 0xff000000) ^ (Te4[(t >> 16) & 0xff] & 0x00ff0000) ^
                (Te4[(t >> 8) & 0xff] & 0x0000ff00) ^ (Te4[t & 0xff] & 0x000000ff);
        rk[i] = rk[i - Nk] ^ t;
    }
}

// Builds the equivalent inverse schedule in reverse round order. Only middle round keys get
// InvMixColumns: Td0[S[b]] gives InvMixColumns of b, because the Td tables undo the S-box that Te4
// applies first.
void AES::InvertKey() {
    assert(Nr == 10 || Nr == 12 || Nr == 14);
    for (uint32_t r = 0; r <= Nr; r++)
        for (int j = 0; j < 4; j++) {
            uint32_t w = encryptSchedule[4 * (Nr - r) + j];
            if (r != 0 && r != Nr)
                w = Td0[Te4[w >> 24] & 0xff] ^ Td1[Te4[(w >> 16) & 0xff] & 0xff] ^ Td2[Te4[(w >> 8) & 0xff] & 0xff] ^
                    Td3[Te4[w & 0xff] & 0xff];
            decryptSchedule[4 * r + j] = w;
        }
}

// Round 0 is a plain key xor. Each of the Nr - 1 middle rounds takes one table lookup per byte,
// with ShiftRows done by choosing diagonal bytes. The last round skips MixColumns by taking masked
// Te4 bytes. The whole input is read before out is written, so in and out may be the same.
void AES::encrypt(const unsigned *in, unsigned *out) {
    const uint32_t *rk = encryptSchedule;
    uint32_t s0 = in[0] ^ rk[0], s1 = in[1] ^ rk[1], s2 = in[2] ^ rk[2], s3 = in[3] ^ rk[3];
    uint32_t t0, t1, t2, t3;
    for (uint32_t r = 1; r < Nr; r++) {
        rk += 4;
        t0 = Te0[s0 >> 24] ^ Te1[(s1 >> 16) & 0xff] ^ Te2[(s2 >> 8) & 0xff] ^ Te3[s3 & 0xff] ^ rk[0];
        t1 = Te0[s1 >> 24] ^ Te1[(s2 >> 16) & 0xff] ^ Te2[(s3 >> 8) & 0xff] ^ Te3[s0 & 0xff] ^ rk[1];
        t2 = Te0[s2 >> 24] ^ Te1[(s3 >> 16) & 0xff] ^ Te2[(s0 >> 8) & 0xff] ^ Te3[s1 & 0xff] ^ rk[2];
        t3 = Te0[s3 >> 24] ^ Te1[(s0 >> 16) & 0xff] ^ Te2[(s1 >> 8) & 0xff] ^ Te3[s2 & 0xff] ^ rk[3];
        s0 = t0; s1 = t1; s2 = t2; s3 = t3;
    }
    rk += 4;
    out[0] = (Te4[s0 >> 24] & 0xff000000) ^ (Te4[(s1 >> 16) & 0xff] & 0x00ff0000) ^
             (Te4[(s2 >> 8) & 0xff] & 0x0000ff00) ^ (Te4[s3 & 0xff] & 0x000000ff) ^ rk[0];
    out[1] = (Te4[s1 >> 24] & 0xff000000) ^ (Te4[(s2 >> 16) & 0xff] & 0x00ff0000) ^
             (Te4[(s3 >> 8) & 0xff] & 0x0000ff00) ^ (Te4[s0 & 0xff] & 0x000000ff) ^ rk[1];
    out[2] = (Te4[s2 >> 24] & 0xff000000) ^ (Te4[(s3 >> 16) & 0xff] & 0x00ff0000) ^
             (Te4[(s0 >> 8) & 0xff] & 0x0000ff00) ^ (Te4[s1 & 0xff] & 0x000000ff) ^ rk[2];
    out[3] = (Te4[s3 >> 24] & 0xff000000) ^ (Te4[(s0 >> 16) & 0xff] & 0x00ff0000) ^
             (Te4[(s1 >> 8) & 0xff] & 0x0000ff00) ^ (Te4[s2 & 0xff] & 0x000000ff) ^ rk[3];
}

// Mirrors encrypt with the inverse shift: the second byte comes from the word three positions on.
// It depends on decryptSchedule having been built by InvertKey.
void AES::decrypt(const unsigned *in, unsigned *out) {
    const uint32_t *rk = decryptSchedule;
    uint32_t s0 = in[0] ^ rk[0], s1 = in[1] ^ rk[1], s2 = in[2] ^ rk[2], s3 = in[3] ^ rk[3];
    uint32_t t0, t1, t2, t3;
    for (uint32_t r = 1; r < Nr; r++) {
        rk += 4;
        t0 = Td0[s0 >> 24] ^ Td1[(s3 >> 16) & 0xff] ^ Td2[(s2 >> 8) & 0xff] ^ Td3[s1 & 0xff] ^ rk[0];
        t1 = Td0[s1 >> 24] ^ Td1[(s0 >> 16) & 0xff] ^ Td2[(s3 >> 8) & 0xff] ^ Td3[s2 & 0xff] ^ rk[1];
        t2 = Td0[s2 >> 24] ^ Td1[(s1 >> 16) & 0xff] ^ Td2[(s0 >> 8) & 0xff] ^ Td3[s3 & 0xff] ^ rk[2];
        t3 = Td0[s3 >> 24] ^ Td1[(s2 >> 16) & 0xff] ^ Td2[(s1 >> 8) & 0xff] ^ Td3[s0 & 0xff] ^ rk[3];
        s0 = t0; s1 = t1; s2 = t2; s3 = t3;
    }
    rk += 4;
    out[0] = (Td4[s0 >> 24] & 0xff000000) ^ (Td4[(s3 >> 16) & 0xff] & 0x00ff0000) ^
             (Td4[(s2 >> 8) & 0xff] & 0x0000ff00) ^ (Td4[s1 & 0xff] & 0x000000ff) ^ rk[0];
    out[1] = (Td4[s1 >> 24] & 0xff000000) ^ (Td4[(s0 >> 16) & 0xff] & 0x00ff0000) ^
             (Td4[(s3 >> 8) & 0xff] & 0x0000ff00) ^ (Td4[s2 & 0xff] & 0x000000ff) ^ rk[1];
    out[2] = (Td4[s2 >> 24] & 0xff000000) ^ (Td4[(s1 >> 16) & 0xff] & 0x00ff0000) ^
             (Td4[(s0 >> 8) & 0xff] & 0x0000ff00) ^ (Td4[s3 & 0xff] & 0x000000ff) ^ rk[2];
    out[3] = (Td4[s3 >> 24] & 0xff000000) ^ (Td4[(s2 >> 16) & 0xff] & 0x00ff0000) ^
             (Td4[(s1 >> 8) & 0xff] & 0x0000ff00) ^ (Td4[s0 & 0xff] & 0x000000ff) ^ rk[3];
}

// n blocks of four words each, laid out back to back. Without AES-NI, each block goes through the
// table code in turn.
void AES::encryptBlocks(const unsigned *in, unsigned *out, uint32_t n) {
#ifdef AES_TEM_NI
    if (AES_niDisponivel()) {
        AES_niCifrar(encryptSchedule, Nr, in, out, n, 0);
        return;
    }
#endif
    for (uint32_t i = 0; i < n; i++) encrypt(in + 4 * i, out + 4 * i);
}

// Uses the decrypt schedule on both paths, so the key must have been made with DIR_DECRYPT or
// DIR_BOTH.
void AES::decryptBlocks(const unsigned *in, unsigned *out, uint32_t n) {
#ifdef AES_TEM_NI
    if (AES_niDisponivel()) {
        AES_niCifrar(decryptSchedule, Nr, in, out, n, 1);
        return;
    }
#endif
    for (uint32_t i = 0; i < n; i++) decrypt(in + 4 * i, out + 4 * i);
}
