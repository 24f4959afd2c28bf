/* The language: which one the environment and the option choose, that a
 * marked text comes out in it on a machine with no generated locale, and
 * that the numbers the game writes to files stay in "C" conventions. */
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <thread>
#include <vector>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lingua/lingua_interno.h"

#ifndef OLVO_LOCALE_TESTE
#error "OLVO_LOCALE_TESTE must name the build's locale folder (tests/lingua/CMakeLists.txt)"
#endif

namespace {

/* A text of the catalog, and what it is in each language. */
const char TEXTO[] = "Could not open the resource file (looked in: %s; OLVO_RECURSOS not set)";
const char TEXTO_PT[] = "Erro ao abrir arquivo de recursos (procurado em: %s; OLVO_RECURSOS n\xC3\xA3o definida)";

struct Ambiente {
    const char *lcAll, *lcMessages, *lang, *language; /* NULL: unset */
};

void definir(const Ambiente &a)
{
    const char *nomes[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    const char *valores[] = {a.lcAll, a.lcMessages, a.lang, a.language};
    /* LANGUAGE is the module's once it started: only a case that gives one sets it */
    for (int i = 0; i < 4; i++)
        valores[i] ? setenv(nomes[i], valores[i], 1) : i < 3 ? unsetenv(nomes[i]) : 0;
}

TEST(Lingua, DecideAOpcaoEntaoAsVariaveis)
{
    struct {
        const char *escolha, *lcAll, *lcMessages, *lang, *idioma;
    } casos[] = {
        {nullptr, nullptr, nullptr, "pt_BR.UTF-8", "pt"},
        {nullptr, nullptr, nullptr, "en_US.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, nullptr, "pt_PT", "pt"},
        {nullptr, nullptr, nullptr, "pt", "pt"},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "en"},
        {nullptr, "en_US.UTF-8", nullptr, "pt_BR.UTF-8", "en"}, /* LC_ALL over LANG */
        {nullptr, "pt_BR.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "pt"},
        {nullptr, nullptr, "pt_BR.UTF-8", "en_US.UTF-8", "pt"}, /* LC_MESSAGES over LANG */
        {nullptr, "", "", "pt_BR.UTF-8", "pt"},                 /* empty is unset */
        {"auto", nullptr, nullptr, "pt_BR.UTF-8", "pt"},
        {"en", "pt_BR.UTF-8", nullptr, nullptr, "en"}, /* the option over everything */
        {"pt", nullptr, nullptr, "C", "pt"},
        {"fr", nullptr, nullptr, "pt_BR.UTF-8", nullptr},
        {"", nullptr, nullptr, "pt_BR.UTF-8", nullptr},
        {"PT", nullptr, nullptr, nullptr, nullptr},
    };
    for (auto &c : casos) {
        const char *r = LINGUA_decidir(c.escolha, c.lcAll, c.lcMessages, c.lang);
        EXPECT_STREQ(r, c.idioma) << (c.escolha ? c.escolha : "NULL") << " / " << (c.lcAll ? c.lcAll : "-") << " / "
                                  << (c.lcMessages ? c.lcMessages : "-") << " / " << (c.lang ? c.lang : "-");
    }
}

TEST(Lingua, CatalogoAoLadoDoExecutavelOuNaInstalacao)
{
    EXPECT_EQ(LINGUA_pastasDoCatalogo("/opt/jogo/build/olvo"),
              (std::vector<std::string>{"/opt/jogo/build/locale", "/opt/jogo/share/locale"}));
    EXPECT_EQ(LINGUA_pastasDoCatalogo("/usr/bin/olvo"),
              (std::vector<std::string>{"/usr/bin/locale", "/usr/share/locale"}));
    EXPECT_TRUE(LINGUA_pastasDoCatalogo("olvo").empty());
    EXPECT_TRUE(LINGUA_pastasDoCatalogo(nullptr).empty());
}

// Only LC_ALL, LC_MESSAGES and LANG decide; the environment's own LANGUAGE
// never does (the module sets it). pt_BR is not generated on the machines
// we build on (locale -a: C, C.utf8, POSIX), which is the case this covers.
// Each case starts a fresh process: the environment is read at start-up.
TEST(Lingua, OTextoMarcadoSaiNaLinguaEscolhida)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct {
        const char *caso;
        Ambiente ambiente;
        const char *escolha;
        const char *idioma, *texto;
    } casos[] = {
        {"LANG pt", {nullptr, nullptr, "pt_BR.UTF-8", nullptr}, nullptr, "pt", TEXTO_PT},
        {"LANG en", {nullptr, nullptr, "en_US.UTF-8", nullptr}, nullptr, "en", TEXTO},
        {"LANG C", {nullptr, nullptr, "C", nullptr}, nullptr, "en", TEXTO},
        {"nothing set", {nullptr, nullptr, nullptr, nullptr}, nullptr, "en", TEXTO},
        {"LC_ALL over LANG", {"en_US.UTF-8", nullptr, "pt_BR.UTF-8", nullptr}, nullptr, "en", TEXTO},
        {"LC_ALL pt over LANG C", {"pt_BR.UTF-8", nullptr, "C", nullptr}, nullptr, "pt", TEXTO_PT},
        {"LANGUAGE pt is not asked", {nullptr, nullptr, "C", "pt_BR"}, nullptr, "en", TEXTO},
        {"LANGUAGE en is not asked", {nullptr, nullptr, "pt_BR.UTF-8", "en:fr"}, nullptr, "pt", TEXTO_PT},
        {"option en over LANG pt", {nullptr, nullptr, "pt_BR.UTF-8", nullptr}, "en", "en", TEXTO},
        {"option pt over LANG C", {nullptr, nullptr, "C", nullptr}, "pt", "pt", TEXTO_PT},
        {"option auto", {nullptr, nullptr, "pt_BR.UTF-8", nullptr}, "auto", "pt", TEXTO_PT},
    };
    for (auto &c : casos)
        EXPECT_EXIT(
            {
                definir(c.ambiente);
                const bool ok = lingua_iniciar(c.escolha) == 0 &&
                                (LINGUA_vincular(OLVO_LOCALE_TESTE), strcmp(lingua_idioma(), c.idioma) == 0) &&
                                strcmp(_(TEXTO), c.texto) == 0;
                fprintf(stderr, "%s\n", ok ? "ok" : _(TEXTO));
                _exit(ok ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "^ok\n$")
            << c.caso;
}

// The options screen changes the language while the sound's threads run:
// after start-up nothing writes the environment those threads may read,
// and the texts still follow every change.
TEST(Lingua, MudarDeLinguaNaoEscreveOAmbiente)
{
    definir({nullptr, nullptr, "C", nullptr});
    ASSERT_EQ(lingua_iniciar("en"), 0);
    LINGUA_vincular(OLVO_LOCALE_TESTE);
    std::vector<std::string> antes;
    for (char **e = environ; *e; e++)
        antes.push_back(std::to_string((uintptr_t)*e) + " " + *e);
    char **const vetor = environ;
    const char *const language = getenv("LANGUAGE");

    std::atomic<bool> parar{false};
    std::atomic<long> lidos{0};
    std::vector<std::thread> leitores;
    for (int i = 0; i < 2; i++)
        leitores.emplace_back([&] {
            while (!parar) {
                const char *t = _(TEXTO);
                if (getenv("LANGUAGE") && (strcmp(t, TEXTO) == 0 || strcmp(t, TEXTO_PT) == 0))
                    lidos++;
            }
        });
    for (int i = 0; i < 200; i++) {
        const char *escolha = i % 3 == 0 ? "pt" : i % 3 == 1 ? "en" : "auto";
        EXPECT_EQ(lingua_iniciar(escolha), 0);
        /* glibc hands back the same string for a value set before: look after every change */
        EXPECT_EQ(getenv("LANGUAGE"), language) << escolha << ": the environment was written";
        EXPECT_EQ(environ, vetor) << escolha;
        EXPECT_STREQ(_(TEXTO), i % 3 == 0 ? TEXTO_PT : TEXTO) << escolha;
    }
    while (lidos < 1000)
        std::this_thread::yield();
    parar = true;
    for (std::thread &t : leitores)
        t.join();

    std::vector<std::string> depois;
    for (char **e = environ; *e; e++)
        depois.push_back(std::to_string((uintptr_t)*e) + " " + *e);
    EXPECT_EQ(environ, vetor) << "the environment's array was replaced";
    EXPECT_EQ(depois, antes);
    EXPECT_STREQ(lingua_erro(ENOENT), "No such file or directory");
}

// libc's own messages: the system's reason in a player's message follows the
// language; strerror itself (log lines) stays English in every language.
TEST(Lingua, AsMensagensDaLibc)
{
    definir({nullptr, nullptr, "C", nullptr});
    ASSERT_EQ(lingua_iniciar("pt"), 0);
    LINGUA_vincular(OLVO_LOCALE_TESTE);
    EXPECT_STREQ(strerror(ENOENT), "No such file or directory") << "a log line would change with the language";
    if (access("/usr/share/locale/pt_BR/LC_MESSAGES/libc.mo", R_OK) == 0) {
        EXPECT_STRNE(lingua_erro(ENOENT), "No such file or directory") << "libc's Portuguese catalog is there";
    }
    ASSERT_EQ(lingua_iniciar("en"), 0);
    EXPECT_STREQ(lingua_erro(ENOENT), "No such file or directory");
    EXPECT_STREQ(strerror(ENOENT), "No such file or directory");
}

TEST(Lingua, EscolhaDesconhecidaNaoMudaNada)
{
    definir({nullptr, nullptr, "C", nullptr});
    ASSERT_EQ(lingua_iniciar("pt"), 0);
    LINGUA_vincular(OLVO_LOCALE_TESTE);
    EXPECT_EQ(lingua_iniciar("fr"), -1);
    EXPECT_STREQ(lingua_idioma(), "pt");
    EXPECT_STREQ(_(TEXTO), TEXTO_PT);
}

TEST(Lingua, TextosSemTraducao)
{
    definir({nullptr, nullptr, "pt_BR.UTF-8", nullptr});
    ASSERT_EQ(lingua_iniciar(nullptr), 0);
    LINGUA_vincular(OLVO_LOCALE_TESTE);
    EXPECT_STREQ(_(""), "") << "the empty text is the catalog's header";
    const char desconhecido[] = "a text no catalog has";
    EXPECT_EQ(_(desconhecido), desconhecido);
    EXPECT_EQ(lingua_texto(nullptr), nullptr);
    EXPECT_STREQ(N_("kept as it is"), "kept as it is");
}

// A text asked for before start-up chose (an early error) follows the
// environment. In a fresh process of its own: the module is unstarted there.
TEST(Lingua, OPrimeiroTextoDecideSeNinguemIniciou)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            definir({nullptr, nullptr, "pt_BR.UTF-8", "en"});
            LINGUA_vincular(OLVO_LOCALE_TESTE);
            const bool ok = strcmp(_(TEXTO), TEXTO_PT) == 0 && strcmp(lingua_idioma(), "pt") == 0;
            fprintf(stderr, "%s\n", ok ? "pt" : _(TEXTO));
            _exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "^pt\n$");
}

std::string formatado(const char *formato, double d)
{
    char s[64];
    snprintf(s, sizeof s, formato, 1234567, d);
    return s;
}

/* What the game writes to its files, under the language just chosen. */
void esperarNumerosDeC(const char *caso)
{
    EXPECT_EQ(formatado("%d %.1f", 1.5), "1234567 1.5") << caso;
    EXPECT_EQ(formatado("%'d %g", 0.25), "1234567 0.25") << caso;
    EXPECT_DOUBLE_EQ(strtod("1.5", nullptr), 1.5) << caso;
    EXPECT_STREQ(localeconv()->decimal_point, ".") << caso;
    for (int categoria : {LC_NUMERIC, LC_TIME, LC_COLLATE, LC_MONETARY})
        EXPECT_STREQ(setlocale(categoria, nullptr), "C") << caso << ", category " << categoria;
}

TEST(Lingua, NumerosFicamEmC)
{
    /* C.UTF-8 exists everywhere, so a module that set every category from
     * the environment would leave "C" in these even with no pt_BR locale */
    struct {
        Ambiente ambiente;
        const char *escolha;
    } casos[] = {
        {{nullptr, nullptr, "pt_BR.UTF-8", nullptr}, nullptr},
        {{nullptr, nullptr, "C.UTF-8", nullptr}, "pt"},
        {{"C.UTF-8", nullptr, "pt_BR.UTF-8", nullptr}, "pt"},
    };
    for (auto &c : casos) {
        definir(c.ambiente);
        setenv("LC_NUMERIC", "C.UTF-8", 1);
        setenv("LC_TIME", "C.UTF-8", 1);
        ASSERT_EQ(lingua_iniciar(c.escolha), 0);
        esperarNumerosDeC(c.ambiente.lcAll ? "LC_ALL C.UTF-8" : c.ambiente.lang);
    }
    unsetenv("LC_NUMERIC");
    unsetenv("LC_TIME");
}

// Where pt_BR is generated, its decimal comma is the danger: generated here
// into a folder of the test's own (LOCPATH), from the system's locale sources.
TEST(Lingua, NumerosFicamEmCComOLocalePtGerado)
{
    if (access("/usr/share/i18n/locales/pt_BR", R_OK) != 0)
        GTEST_SKIP() << "no locale sources (Debian package locales) to generate pt_BR from";
    char modelo[] = "/tmp/olvo-lingua-XXXXXX";
    ASSERT_NE(mkdtemp(modelo), nullptr);
    const std::string pasta = modelo;
    const std::string gerar = "localedef -i pt_BR -f UTF-8 " + pasta + "/pt_BR.UTF-8 >/dev/null 2>&1";
    ASSERT_EQ(system(gerar.c_str()), 0);
    /* LOCPATH hides the system's locales: C.UTF-8 joins pt_BR there */
    EXPECT_EQ(0, symlink("/usr/lib/locale/C.utf8", (pasta + "/C.utf8").c_str()));
    setenv("LOCPATH", pasta.c_str(), 1);
    definir({nullptr, nullptr, "pt_BR.UTF-8", nullptr});
    ASSERT_NE(setlocale(LC_NUMERIC, "pt_BR.UTF-8"), nullptr) << "the generated locale does not load";
    ASSERT_EQ(formatado("%d %.1f", 1.5), "1234567 1,5") << "the fixture shows no decimal comma";
    setlocale(LC_NUMERIC, "C");

    ASSERT_EQ(lingua_iniciar(nullptr), 0);
    LINGUA_vincular(OLVO_LOCALE_TESTE);
    esperarNumerosDeC("pt_BR generated");
    EXPECT_STREQ(_(TEXTO), TEXTO_PT);
    unsetenv("LOCPATH");
    EXPECT_EQ(0, system(("rm -rf " + pasta).c_str()));
}

} // namespace
