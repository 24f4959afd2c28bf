/* Where the pack is looked for: the places in order, and start opening the
 * first that exists. */
#include "tests/arquivo/comum.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/log.h"
#include "lingua/lingua.h"
#include "platform/plataforma_interno.h"

namespace {

class BuscaPacote : public ::testing::Test {
protected:
    // Each test gets a fresh temporary root with the folders the cases name, starts in raiz/atual,
    // and has OLVO_RECURSOS unset.
    void SetUp() override {
        iniciarModulos();
        lingua_iniciar("en"); /* the message below is the English one */
        // The working folder is process-wide, so it is saved here and restored in TearDown for the
        // tests that follow.
        ASSERT_NE(getcwd(original, sizeof original), nullptr);
        raiz = pastaTemporaria();
        for (const char *p : {"/atual", "/prefixo", "/prefixo/bin", "/variavel"})
            mkdir((raiz + p).c_str(), 0700);
        ASSERT_EQ(chdir((raiz + "/atual").c_str()), 0);
        unsetenv("OLVO_RECURSOS");
    }
    void TearDown() override {
        unsetenv("OLVO_RECURSOS");
        ASSERT_EQ(chdir(original), 0);
    }
    static void escrever(const std::string &caminho) {
        // Only the file's existence matters, so a single byte is written. An ASSERT failure
        // returns only from this helper.
        FILE *f = fopen(caminho.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fputs("x", f);
        fclose(f);
    }
    std::string raiz;
    char original[4096];
};

TEST_F(BuscaPacote, LugaresEmOrdem) {
    // For an executable in prefixo/bin, the places after the current folder are bin/recursos.dad
    // and then the bin folder's parent + /share/olvo/recursos.dad.
    const std::string exe = raiz + "/prefixo/bin/olvo", bin = raiz + "/prefixo/bin";
    const std::string dados = raiz + "/prefixo/share/olvo/recursos.dad";
    struct {
        const char *caso;
        std::string exe;
        std::string variavel;
        std::vector<std::string> lugares;
    } casos[] = {
        {"no executable path", "", "", {"recursos.dad"}},
        {"a relative executable path says nothing", "olvo", "", {"recursos.dad"}},
        {"installed: beside it, then <prefix>/share/olvo", exe, "", {"recursos.dad", bin + "/recursos.dad", dados}},
        {"OLVO_RECURSOS naming a folder", exe, raiz + "/variavel",
         {"recursos.dad", bin + "/recursos.dad", dados, raiz + "/variavel/recursos.dad"}},
        {"OLVO_RECURSOS naming the file", exe, raiz + "/outro.dad",
         {"recursos.dad", bin + "/recursos.dad", dados, raiz + "/outro.dad"}},
        // started in its own folder: that folder is tried once, as the current one
        {"executable in the current folder", raiz + "/atual/olvo", "", {"recursos.dad", raiz + "/share/olvo/recursos.dad"}},
    };
    // Empty strings are passed as nullptr, so the first case exercises the call with neither an
    // executable path nor a variable.
    for (auto &c : casos) {
        EXPECT_EQ(PLATAFORMA_lugaresDoPacote(c.exe.empty() ? nullptr : c.exe.c_str(),
                                             c.variavel.empty() ? nullptr : c.variavel.c_str()),
                  c.lugares)
            << c.caso;
    }
}

// The first place that opens wins, and the log names the file opened.
TEST_F(BuscaPacote, IniciarAbreOPrimeiroQueExiste) {
    struct {
        const char *caso;
        std::string noAtual;  /* file created in the current folder ("" none) */
        std::string variavel; /* OLVO_RECURSOS */
        std::string criar;    /* file created for the variable ("" none) */
        std::string aberto;   /* the path the log shows opened */
    } casos[] = {
        {"OLVO_RECURSOS as a folder", "", raiz + "/variavel", raiz + "/variavel/recursos.dad",
         raiz + "/variavel/recursos.dad"},
        {"OLVO_RECURSOS as the file", "", raiz + "/meu.dad", raiz + "/meu.dad", raiz + "/meu.dad"},
        {"the current folder comes first", "recursos.dad", raiz + "/variavel", raiz + "/variavel/recursos.dad",
         "recursos.dad"},
    };
    for (auto &c : casos) {
        // Any recursos.dad left in the current folder by an earlier case is removed first, because
        // that folder is tried before all others.
        unlink("recursos.dad");
        if (!c.noAtual.empty())
            escrever(c.noAtual);
        escrever(c.criar);
        setenv("OLVO_RECURSOS", c.variavel.c_str(), 1);
        // mensagem starts as "?", so a start that never assigned it cannot pass the null check.
        const char *mensagem = "?";
        std::string log = capturarLog([&] { mensagem = plataforma_iniciar('S'); });
        // Logging is set back to 'N' after each start so later cases and tests log only what they
        // turn on.
        plataformaLog = 'N';
        EXPECT_EQ(mensagem, nullptr) << c.caso;
        // The opened path and the success line must be adjacent, so the success is tied to that
        // path and not to an earlier attempt.
        EXPECT_NE(log.find("PLATAFORMA - " + c.aberto + "\nPLATAFORMA - Arquivo aberto com sucesso\n"),
                  std::string::npos)
            << c.caso << "\n" << log;
        unlink(c.criar.c_str());
    }
}

TEST_F(BuscaPacote, SemPacoteAMensagemNomeiaCadaLugar) {
    setenv("OLVO_RECURSOS", (raiz + "/variavel").c_str(), 1);
    const char *mensagem = plataforma_iniciar('N');
    ASSERT_NE(mensagem, nullptr);
    const std::string m = mensagem;
    // With 'N' nothing is logged and no place holds a pack. The message must begin with the
    // current folder, name every place, end with the variable's path and ')', and stay on one
    // line.
    EXPECT_EQ(m.rfind("Could not open the resource file (looked in: recursos.dad, ", 0), 0u) << m;
    for (const std::string &l : plataforma_lugaresDoPacote())
        EXPECT_NE(m.find(l), std::string::npos) << l << " missing from: " << m;
    EXPECT_NE(m.find(raiz + "/variavel/recursos.dad)"), std::string::npos) << m;
    EXPECT_EQ(m.find('\n'), std::string::npos);
}

} // namespace
