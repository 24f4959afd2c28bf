/* The clipboard through X11 selections (Xvfb), against xclip as the other
 * application. */
#include "platform/plataforma.h"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Window.hpp>
#include <gtest/gtest.h>
/* After gtest: Xlib's macros (None, Bool) would rename gtest's own names. */
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

bool temX()
{
    // The clipboard tests need both a display and xclip on the PATH; without them they are
    // skipped, not failed.
    return getenv("DISPLAY") && system("command -v xclip >/dev/null 2>&1") == 0;
}

/* Reads the clipboard and releases it as its owner says. */
std::string pegar()
{
    // The empty result is a constant and is never freed. Any nonempty result is an allocation the
    // caller releases.
    const char *t = plataforma_pegarTextoCopiado();
    std::string s = t;
    if (*t)
        free((void *)t);
    return s;
}

/* Runs xclip (which goes to the background) and waits until it owns the
 * clipboard, so that the next read asks it. */
bool xclipCopiar(const std::string &comando)
{
    // A separate display connection is used only to watch the clipboard owner change.
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    ::Window antes = XGetSelectionOwner(d, clipboard);
    bool ok = system(comando.c_str()) == 0;
    auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // The owner is polled every 10 ms for up to 3 s. The result is false if the command failed or
    // the owner never changed from the one recorded before it.
    while (ok && XGetSelectionOwner(d, clipboard) == antes && std::chrono::steady_clock::now() < fim)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ok = ok && XGetSelectionOwner(d, clipboard) != antes;
    XCloseDisplay(d);
    return ok;
}

/* Hands the selection back to us so that a backgrounded xclip exits. */
struct RetomarSelecao {
    // The destructor runs even when an ASSERT leaves the test early, so a backgrounded xclip
    // always loses the selection and exits.
    ~RetomarSelecao() { plataforma_copiarTexto("fim"); }
};

TEST(Copia, WhatIsCopiedReadsBackEqual)
{
    if (!temX())
        GTEST_SKIP() << "needs an X display and xclip";
    std::string grande(100000, 'z');
    // The texts cover plain ASCII, multibyte UTF-8, newline and tab, and 100000 bytes.
    const char *textos[] = {"abc", "ol\xC3\xA1 mundo \xE2\x82\xAC", "linha 1\nlinha 2\t!", grande.c_str()};
    for (const char *t : textos) {
        EXPECT_EQ(0, plataforma_copiarTexto(t));
        EXPECT_EQ(t, pegar());
    }
}

TEST(Copia, EmptyTextIsTheConstantEmptyText)
{
    if (!temX())
        GTEST_SKIP() << "needs an X display and xclip";
    plataforma_copiarTexto("");
    const char *a = plataforma_pegarTextoCopiado();
    const char *b = plataforma_pegarTextoCopiado();
    EXPECT_STREQ("", a);
    // Two reads of an empty clipboard must return the same pointer, which is why pegar frees only
    // nonempty text.
    EXPECT_EQ(a, b) << "one constant, never a new allocation";
}

TEST(Copia, BytesThatAreNotUtf8GoInWithoutHarmAndComeOutAsUtf8)
{
    if (!temX())
        GTEST_SKIP() << "needs an X display and xclip";
    // The text holds bytes that do not form valid UTF-8. Copying must still succeed.
    EXPECT_EQ(0, plataforma_copiarTexto("a\xFF" "b\xC3"));
    std::string s = pegar();
    EXPECT_FALSE(s.empty());
    EXPECT_EQ('a', s[0]);
    sf::String decodificado = sf::String::fromUtf8(s.begin(), s.end());
    std::basic_string<sf::Uint8> de_novo = decodificado.toUtf8();
    // Decoding and re-encoding through SFML leaves valid UTF-8 unchanged, so equality shows that
    // the text read back is valid UTF-8.
    EXPECT_EQ(s, std::string(de_novo.begin(), de_novo.end())) << "valid UTF-8 round-trips unchanged";
}

TEST(Copia, TextCopiedByAnotherApplicationIsRead)
{
    if (!temX())
        GTEST_SKIP() << "needs an X display and xclip";
    RetomarSelecao retomar;
    // The octal escapes 303 and 251 are the same two bytes as \xC3\xA9 in the expected string.
    ASSERT_TRUE(xclipCopiar("printf 'de fora \\303\\251' | xclip -selection clipboard -i"));
    EXPECT_EQ("de fora \xC3\xA9", pegar());
}

TEST(Copia, AnImageOnlySelectionReadsAsEmpty)
{
    if (!temX())
        GTEST_SKIP() << "needs an X display and xclip";
    RetomarSelecao retomar;
    char nome[] = "/tmp/olvo_copia_XXXXXX";
    int fd = mkstemp(nome);
    ASSERT_GE(fd, 0);
    // These eight bytes are written to a temporary file that xclip offers only under the image/png
    // target, so no text target exists.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_EQ((ssize_t)sizeof png, write(fd, png, sizeof png));
    close(fd);
    ASSERT_TRUE(xclipCopiar("xclip -selection clipboard -t image/png -i " + std::string(nome)));
    const char *t = plataforma_pegarTextoCopiado();
    EXPECT_STREQ("", t);
    if (*t)
        free((void *)t);
    unlink(nome);
}

TEST(Copia, AnotherApplicationPastesWhatWeCopied)
{
    if (!temX())
        GTEST_SKIP() << "needs an X display and xclip";
    /* The selection is served while the game's window reads its events. */
    sf::Window janela(sf::VideoMode(64, 64), "copia");
    plataforma_copiarTexto("para fora \xC3\xA9");
    char nome[] = "/tmp/olvo_colado_XXXXXX";
    int fd = mkstemp(nome);
    ASSERT_GE(fd, 0);
    close(fd);
    // xclip reads the clipboard in the background into the temporary file and is killed after 5 s.
    // The wait below lasts 6 s, so that limit ends xclip first.
    ASSERT_EQ(0, system(("(timeout 5 xclip -selection clipboard -o > " + std::string(nome) + ") &").c_str()));
    std::string lido;
    auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    // The file is reread after each round of event polling until it holds anything or time runs
    // out.
    while (std::chrono::steady_clock::now() < fim && lido.empty()) {
        for (sf::Event e; janela.pollEvent(e);)
            ;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream f(nome);
        std::stringstream s;
        s << f.rdbuf();
        lido = s.str();
    }
    unlink(nome);
    EXPECT_EQ("para fora \xC3\xA9", lido);
}

} // namespace
