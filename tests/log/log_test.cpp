/*
 * Checks the log writer and the command-line reader through what they return. capture sends the
 * log's output to a temporary file, writes one line, puts the output back and reads the file, so
 * each case compares exact bytes. The argument tests pass argv-style vectors to jogo_lerArgumentos
 * and compare its 'S'/'N' flags, file names and error text, which goes through _ first because the
 * messages are compared in Portuguese.
 */
#include "jogo/argumentos.h"
#include "core/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/lingua/escolher.h"

// The messages are compared in Portuguese, whatever the machine's language.
TESTE_EM_LINGUA("pt");

namespace {

// Returns every byte one call wrote; utf8 picks engine_log_escreverUtf8 instead of
// engine_log_escrever.
std::string capture(char flag, const char *prefix, const char *message, int32_t value, bool utf8 = false)
{
    FILE *f = tmpfile();
    engine_log_mudarSaida(f);
    int r = utf8 ? engine_log_escreverUtf8(flag, prefix, message, value)
                 : engine_log_escrever(flag, prefix, message, value);
    // The output is reset before f is closed below, so the logger is not left holding a closed
    // file.
    engine_log_mudarSaida(nullptr);
    // Both entries are expected to return 1 even when the flag silences the line, as in the 'N'
    // cases.
    EXPECT_EQ(r, 1);
    std::string out;
    rewind(f);
    for (int c; (c = fgetc(f)) != EOF;)
        out += (char)c;
    fclose(f);
    return out;
}

TEST(Log, LinesFollowTheConvention)
{
    struct Case { char flag; const char *prefix, *message; int32_t value; const char *expected; };
    // Only 'S' writes, and case matters ('n' stays silent); -1 leaves out the "; Valor" part while
    // 0 and other negatives print it; a null message prints as nothing.
    const Case cases[] = {
        {'S', "VIDEO - %s", "Janela criada", -1, "VIDEO - Janela criada\n"},
        {'S', "TEMPO - %s", "Evento criado", 7, "TEMPO - Evento criado; Valor: 7\n"},
        {'S', "DADOS - %s", "x", 0, "DADOS - x; Valor: 0\n"},
        {'S', "DADOS - %s", "neg", -2, "DADOS - neg; Valor: -2\n"},
        {'N', "VIDEO - %s", "silent", 3, ""},
        {'n', "VIDEO - %s", "only S counts", 3, ""},
        /* Latin-1 prefix and message come out as UTF-8. */
        {'S', "F\xCDSICA - %s", "Corpo n\xE3o encontrado", -1, "F\xC3\x8DSICA - Corpo n\xC3\xA3o encontrado\n"},
        /* A message is never a format. */
        {'S', "VIDEO - %s", "100%s %d", -1, "VIDEO - 100%s %d\n"},
        {'S', "VIDEO - %s", nullptr, -1, "VIDEO - \n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(capture(c.flag, c.prefix, c.message, c.value), c.expected) << c.message;
}

TEST(Log, Utf8TextsAreWrittenAsStored)
{
    // Text already in UTF-8 goes through the UTF-8 entry byte for byte, unlike the Latin-1 case
    // above, whose bytes come out converted.
    EXPECT_EQ(capture('S', "ENTRADA - %s", "Tecla \xC3\xA7", -1, true), "ENTRADA - Tecla \xC3\xA7\n");
}

TEST(Arguments, OnlyExactSwitchesCount)
{
    struct Case { std::vector<const char *> args; char log, telaCheia, vsync; };
    // With no switches, log and full screen are 'N' and vsync is 'S'; only an exact match counts,
    // so other case, prefixes, extra letters, "--", no dash and an empty argument are ignored, and
    // a repeat changes nothing.
    const Case cases[] = {
        {{"olvo"}, 'N', 'N', 'S'},
        {{"olvo", "-vsyncOff", "-log", "-vsyncOff"}, 'S', 'N', 'N'},
        {{"olvo", "-LOG", "-logx", "-lo", "log", "--log"}, 'N', 'N', 'S'},
        {{"olvo", "-telacheia", "-Telacheia"}, 'N', 'S', 'S'},
        {{"olvo", "", "-vsyncoff"}, 'N', 'N', 'S'},
    };
    for (const Case &c : cases) {
        // The vector is passed as argv, program name first, with its size as argc.
        _jogo_argumentos a = jogo_lerArgumentos((int)c.args.size(), c.args.data());
        EXPECT_EQ(a.log, c.log);
        EXPECT_EQ(a.telaCheia, c.telaCheia);
        EXPECT_EQ(a.vsync, c.vsync);
    }
}

TEST(Arguments, ReplaySwitchesTakeTheNextArgumentAsTheirFile)
{
    struct Case { std::vector<const char *> args; const char *gravar, *reproduzir; char medir, log; const char *erro; };
    // A file name is taken from the next argument only when it is not a switch; the error is set
    // for a missing file, for both switches together, or for -medir without -reproduzir, and the
    // other fields are still filled in.
    const Case cases[] = {
        {{"olvo", "-gravar", "g.txt"}, "g.txt", nullptr, 'N', 'N', nullptr},
        {{"olvo", "-reproduzir", "g.txt", "-medir", "-log"}, nullptr, "g.txt", 'S', 'S', nullptr},
        /* A switch never becomes a file name, and a missing file is said. */
        {{"olvo", "-gravar", "-log"}, nullptr, nullptr, 'N', 'S', "-gravar precisa de um arquivo"},
        {{"olvo", "-reproduzir"}, nullptr, nullptr, 'N', 'N', "-reproduzir precisa de um arquivo"},
        {{"olvo", "-gravar", "a", "-reproduzir", "b"}, "a", "b", 'N', 'N', "-gravar e -reproduzir não podem"},
        {{"olvo", "-medir"}, nullptr, nullptr, 'S', 'N', "-medir só vale com -reproduzir"},
        {{"olvo", "-Gravar", "x", "-medirx"}, nullptr, nullptr, 'N', 'N', nullptr},
    };
    for (const Case &c : cases) {
        _jogo_argumentos a = jogo_lerArgumentos((int)c.args.size(), c.args.data());
        EXPECT_STREQ(a.gravar, c.gravar) << c.args[1];
        EXPECT_STREQ(a.reproduzir, c.reproduzir) << c.args[1];
        EXPECT_EQ(a.medir, c.medir) << c.args[1];
        EXPECT_EQ(a.log, c.log) << c.args[1];
        if (c.erro) {
            ASSERT_NE(a.erro, nullptr) << c.args[1];
            /* what the player reads: the text translated */
            EXPECT_EQ(std::string(_(a.erro)).rfind(c.erro, 0), 0u) << _(a.erro);
        } else {
            EXPECT_EQ(a.erro, nullptr) << a.erro;
        }
    }
}

} // namespace
