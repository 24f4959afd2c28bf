/*
 * AES — the engine's block cipher (FIPS-197, 128-bit block; 128/192/256-bit
 * keys), table-driven on 32-bit words.
 *
 * Word convention: a block is four words; the most significant byte of word i
 * is byte 4i of the standard block (byte2int / int2byte convert). Keys are
 * given as bytes in standard order. encrypt/decrypt work in place too.
 */
#ifndef OLVO_AES_H
#define OLVO_AES_H

#include <cstdint>

class BlockCipher {
public:
    virtual unsigned blockBits() const = 0;
    virtual unsigned blockSize() const = 0;
    virtual unsigned keyBits() const = 0;
    virtual unsigned keySize() const = 0;
    virtual void byte2int(const unsigned char *b, unsigned *w) = 0;
    virtual void int2byte(const unsigned *w, unsigned char *b) = 0;
    virtual void makeKey(const unsigned char *key, unsigned keyBits, unsigned dir) = 0;
    virtual void encrypt(const unsigned *in, unsigned *out) = 0;
    virtual void decrypt(const unsigned *in, unsigned *out) = 0;
    virtual ~BlockCipher() {}
};

class AES : public BlockCipher {
public:
    enum { DIR_NONE = 0, DIR_ENCRYPT = 1, DIR_DECRYPT = 2, DIR_BOTH = 3 };

    AES();
    unsigned blockBits() const override { return 128; }
    unsigned blockSize() const override { return 16; }
    unsigned keyBits() const override { return (Nr - 6) * 32; }
    unsigned keySize() const override { return (Nr - 6) * 4; }
    void byte2int(const unsigned char *b, unsigned *w) override;
    void int2byte(const unsigned *w, unsigned char *b) override;
    /* keyBits: 128/192/256, or 16/24/32 taken as bytes; anything else throws
     * the text "Invalid AES key size" (const char *). */
    void makeKey(const unsigned char *key, unsigned keyBits, unsigned dir) override;
    void encrypt(const unsigned *in, unsigned *out) override;
    void decrypt(const unsigned *in, unsigned *out) override;
    ~AES() override;

    /* Many blocks at once in the word convention (n blocks of 4 words, in
     * place allowed); uses AES-NI when the processor has it. */
    void encryptBlocks(const unsigned *in, unsigned *out, uint32_t n);
    void decryptBlocks(const unsigned *in, unsigned *out, uint32_t n);

    void ExpandKey(const unsigned char *key, unsigned keyBits);
    void InvertKey();

    uint32_t Nr;
    uint32_t encryptSchedule[60];
    uint32_t decryptSchedule[60];
};

#endif
