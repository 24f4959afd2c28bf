/*
 * Checks the options file from both sides: writing, loading, reading text from memory, and the
 * warnings each problem gives. The Perfil fixture provides a scratch folder raiz, and
 * XDG_CONFIG_HOME is pointed into it so opcoes_caminho resolves there. opcoes_gravar returns an
 * empty string on success and a one-line error otherwise; opcoes_carregar and opcoes_lerTexto
 * return one warning per problem and fill the options, falling back to opcoes_padrao when the
 * whole text is refused. carregar can also move a refused file aside and says through travado
 * whether saving must stop.
 */
#include "opcoes/opcoes.h"
#include "tests/perfil/ambiente.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "tests/lingua/escolher.h"

// The messages are compared in Portuguese, whatever the machine's language.
TESTE_EM_LINGUA("pt");

namespace {

// Several fields are moved off the defaults (music 30, vsync off, language "en", a jump key and a
// pause button), so a round trip or a reset to defaults shows in the comparison.
_opcoes alguma(void)
{
    _opcoes o = opcoes_padrao();
    o.volumeMusica = 30;
    o.volumeEfeitos = 0;
    o.telaCheia = true;
    o.vsync = false;
    o.cronometro = false;
    o.fantasma = false;
    o.idioma = "en";
    opcoes_definirTecla(&o.controles, OPCOES_PULAR, opcoes_teclaPorNome("Up"));
    opcoes_definirBotao(&o.controles, OPCOES_PAUSA, 3);
    return o;
}

// Compares field by field, controls through opcoes_controlesIguais, and includes the unknown lines
// kept for rewriting.
void esperarIguais(const _opcoes &a, const _opcoes &b)
{
    EXPECT_EQ(a.volumeMusica, b.volumeMusica);
    EXPECT_EQ(a.volumeEfeitos, b.volumeEfeitos);
    EXPECT_EQ(a.telaCheia, b.telaCheia);
    EXPECT_EQ(a.vsync, b.vsync);
    EXPECT_EQ(a.cronometro, b.cronometro);
    EXPECT_EQ(a.fantasma, b.fantasma);
    EXPECT_EQ(a.idioma, b.idioma);
    EXPECT_TRUE(opcoes_controlesIguais(a.controles, b.controles));
    EXPECT_EQ(a.desconhecidas, b.desconhecidas);
}

// The name "opcoes.txt" starts every warning, which is how the tests find line numbers in them.
std::vector<std::string> lerTexto(const std::string &texto, _opcoes *o)
{
    return opcoes_lerTexto(texto.data(), texto.size(), "opcoes.txt", o);
}

} // namespace

TEST_F(Perfil, OptionsRoundTripThroughTheConfigFolder)
{
    setenv("XDG_CONFIG_HOME", (raiz + "/config").c_str(), 1);
    // The file lies in an "olvo" folder under XDG_CONFIG_HOME; perfil_usarPasta below puts it
    // directly in the given folder.
    EXPECT_EQ(opcoes_caminho(), raiz + "/config/olvo/opcoes.txt");
    const _opcoes o = alguma();
    ASSERT_EQ(opcoes_gravar(o), "");
    _opcoes lidas;
    EXPECT_EQ(opcoes_carregar(&lidas), std::vector<std::string>{});
    esperarIguais(lidas, o);
    /* The file is the player's to read: keys and names, not numbers alone. */
    const std::string texto = ambiente_ler(opcoes_caminho());
    // Keys are saved by name ("Up"), and values as text ("30").
    EXPECT_NE(texto.find("tecla_pular = Up\n"), std::string::npos) << texto;
    EXPECT_NE(texto.find("volume_musica = 30\n"), std::string::npos) << texto;

    perfil_usarPasta((raiz + "/perfil").c_str());
    EXPECT_EQ(opcoes_caminho(), raiz + "/perfil/opcoes.txt");
}

TEST_F(Perfil, OptionsMissingAreTheDefaultsWithoutAWord)
{
    _opcoes o = alguma();
    // o starts from alguma, so equality with the defaults shows that loading resets every field
    // when there is no file, with no warning.
    EXPECT_EQ(opcoes_carregar(&o), std::vector<std::string>{});
    esperarIguais(o, opcoes_padrao());
    EXPECT_EQ(opcoes_padrao().volumeMusica, 100);
    EXPECT_TRUE(opcoes_padrao().vsync);
    EXPECT_EQ(opcoes_padrao().idioma, "auto");
}

/* Each bad line costs only itself, with one warning naming it and its number. */
TEST_F(Perfil, OptionsMalformedLinesAreLeftOutOneWarningEach)
{
    // Lines are counted from 1, the comment line included. The CRLF ending on the idioma line is
    // accepted, and blank and comment lines give no warning.
    const std::string texto = "\xEF\xBB\xBF# a comment\n"
                              "volume_musica = 40\n"
                              "volume_efeitos = 140\n"   /* 3: out of range */
                              "tela_cheia sim\n"         /* 4: no '=' */
                              "vsync = talvez\n"         /* 5: not sim/nao */
                              "\n"
                              "tecla_pular = Escape\n"   /* 7: fixed key */
                              "tecla_esquerda = J Nada\n" /* 8: no such key */
                              "botao_pausa = 7\n"        /* 9: Start is fixed */
                              "idioma = en\r\n"
                              " = 3\n"                    /* 11: no key */
                              "cronometro = nao\n";
    _opcoes o;
    const std::vector<std::string> avisos = lerTexto(texto, &o);
    const int linhas[] = {3, 4, 5, 7, 8, 9, 11};
    ASSERT_EQ(avisos.size(), sizeof linhas / sizeof linhas[0]);
    for (size_t i = 0; i < avisos.size(); i++)
        EXPECT_EQ(avisos[i].rfind("opcoes.txt:" + std::to_string(linhas[i]) + ": \"", 0), 0u) << avisos[i];
    EXPECT_NE(avisos[1].find("tela_cheia sim"), std::string::npos) << avisos[1];
    EXPECT_EQ(o.volumeMusica, 40);
    // A rejected line leaves its field at the default: effects stays 100 and vsync stays on. Both
    // bad bindings are dropped, so the controls equal the defaults.
    EXPECT_EQ(o.volumeEfeitos, 100);
    EXPECT_TRUE(o.vsync);
    EXPECT_EQ(o.idioma, "en");
    EXPECT_FALSE(o.cronometro);
    EXPECT_TRUE(opcoes_controlesIguais(o.controles, opcoes_controlesPadrao()));
}

/* What is not an options file at all gives every default, with one line. */
TEST_F(Perfil, OptionsFileThatIsNotOneGivesTheDefaults)
{
    std::string lixo;
    // A fixed seed gives the same garbage on every run.
    srand(7);
    for (int i = 0; i < 4096; i++)
        lixo += (char)(rand() & 0xff);
    std::string grande = "volume_musica = 10\n";
    // Just over 64 << 10 = 65536 bytes, starting with a valid line, so size alone causes the
    // refusal.
    while (grande.size() <= (64 << 10))
        grande += "# " + std::string(70, 'x') + "\n";
    const struct {
        const char *nome;
        std::string texto;
        const char *diz;
    } casos[] = {
        {"garbage", lixo, "opcoes.txt: "},
        {"binary", "volume_musica = 10\n\0\0\0\n" + std::string(1, '\0'), "binário"},
        {"not UTF-8", "volume_musica = 10\nidioma = pt # ol\xE1\n", "UTF-8"},
        {"overlong UTF-8", "volume_musica = 10\n# \xC0\xAF\n", "UTF-8"},
        {"huge", grande, "grande demais"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        _opcoes o = alguma();
        // Each refusal gives exactly one warning, with its reason and the word "padrão". Since o
        // starts from alguma, every field must end at the default.
        const std::vector<std::string> avisos = lerTexto(c.texto, &o);
        ASSERT_EQ(avisos.size(), 1u);
        EXPECT_NE(avisos[0].find(c.diz), std::string::npos) << avisos[0];
        EXPECT_NE(avisos[0].find("padrão"), std::string::npos) << avisos[0];
        esperarIguais(o, opcoes_padrao());
    }
    /* From the disk too: the bounded read says so in one line. */
    setenv("XDG_CONFIG_HOME", (raiz + "/config").c_str(), 1);
    // On disk the file is over 1 MiB larger still; the bounded read must end in the same single
    // warning.
    ambiente_escrever(opcoes_caminho(), grande + std::string(1 << 20, '#'));
    _opcoes o;
    EXPECT_EQ(opcoes_carregar(&o).size(), 1u);
    esperarIguais(o, opcoes_padrao());
}

TEST_F(Perfil, OptionsUnknownKeysSurviveARewrite)
{
    setenv("XDG_CONFIG_HOME", (raiz + "/config").c_str(), 1);
    // Unknown lines, dotted keys included, are kept. The double space in "azul  claro" comes back
    // as one space after the rewrite, as the check below expects.
    ambiente_escrever(opcoes_caminho(), "volume_musica = 20\nbrilho = 70\ntecla_voar = Q\ncor.do_heroi = azul  claro\n");
    _opcoes o;
    EXPECT_EQ(opcoes_carregar(&o), std::vector<std::string>{});
    o.volumeMusica = 90;
    ASSERT_EQ(opcoes_gravar(o), "");
    const std::string texto = ambiente_ler(opcoes_caminho());
    for (const char *linha : {"brilho = 70\n", "tecla_voar = Q\n", "cor.do_heroi = azul claro\n", "volume_musica = 90\n"})
        EXPECT_NE(texto.find(linha), std::string::npos) << linha << " in\n" << texto;
    _opcoes de_novo;
    // Loading the rewritten file again gives no warning and the same options, unknown lines
    // included.
    EXPECT_EQ(opcoes_carregar(&de_novo), std::vector<std::string>{});
    esperarIguais(de_novo, o);
}

/* A folder that cannot be made: the write says why, the game keeps its options in memory. */
TEST_F(Perfil, OptionsFolderNotWritable)
{
    ambiente_escrever(raiz + "/arquivo", "antigo");
    // XDG_CONFIG_HOME names a regular file, so no config folder can be made. The error must be one
    // line, the file must be unchanged, and no other name may appear in raiz.
    setenv("XDG_CONFIG_HOME", (raiz + "/arquivo").c_str(), 1);
    const std::string erro = opcoes_gravar(alguma());
    EXPECT_NE(erro, "");
    EXPECT_EQ(erro.find('\n'), std::string::npos);
    EXPECT_EQ(ambiente_ler(raiz + "/arquivo"), "antigo");
    EXPECT_EQ(ambiente_nomes(raiz), std::vector<std::string>({"arquivo"}));
}

/* Two actions of a group given one key by hand: the controls fall back whole. */
TEST_F(Perfil, OptionsConflictingKeysGiveTheDefaultControls)
{
    _opcoes o;
    // Space twice in one group gives one warning and puts back every default control, while the
    // other lines (vsync off) still apply.
    const std::vector<std::string> avisos = lerTexto("tecla_pular = Space\ntecla_esquerda = Space\nvsync = nao\n", &o);
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_TRUE(opcoes_controlesIguais(o.controles, opcoes_controlesPadrao()));
    EXPECT_FALSE(o.vsync);
    /* Across groups a key may serve twice: Space jumps and chooses by default. */
    EXPECT_EQ(lerTexto("tecla_confirmar = Space\ntecla_pular = Space\n", &o), std::vector<std::string>{});
}

/* A file refused whole is the player's still: renamed aside before any
   change is written, so the next save cannot lose it; a replay (no deLado)
   leaves it where it is. */
TEST_F(Perfil, OptionsFileRefusedWholeIsKeptAside)
{
    setenv("XDG_CONFIG_HOME", (raiz + "/config").c_str(), 1);
    const std::string pasta = raiz + "/config/olvo";
    const struct {
        const char *nome;
        std::string texto;
    } casos[] = {
        {"binary", std::string("volume_musica = 10\n\0\n", 21)},
        {"not UTF-8", "idioma = pt # ol\xE1\n"},
        {"huge", "# " + std::string(64 << 10, 'x') + "\n"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The folder is emptied between cases so only this case's files are counted.
        for (const std::string &n : ambiente_nomes(pasta))
            remove((pasta + "/" + n).c_str());
        ambiente_escrever(opcoes_caminho(), c.texto);
        _opcoes o;
        bool travado = true;
        // With the second argument false the refusal is only reported: one warning and no file
        // moved.
        EXPECT_EQ(opcoes_carregar(&o, false, &travado).size(), 1u);
        EXPECT_EQ(ambiente_nomes(pasta), std::vector<std::string>{"opcoes.txt"}) << "a replay moves nothing";

        // With true the file is renamed to "opcoes.txt.ruim-…", travado comes back false, and the
        // warning names the new path.
        const std::vector<std::string> avisos = opcoes_carregar(&o, true, &travado);
        EXPECT_FALSE(travado);
        esperarIguais(o, opcoes_padrao());
        const std::vector<std::string> nomes = ambiente_nomes(pasta);
        ASSERT_EQ(nomes.size(), 1u);
        ASSERT_EQ(nomes[0].rfind("opcoes.txt.ruim-", 0), 0u) << nomes[0];
        ASSERT_EQ(avisos.size(), 1u);
        EXPECT_NE(avisos[0].find("padrão; guardado como " + pasta + "/" + nomes[0]), std::string::npos) << avisos[0];
        EXPECT_EQ(ambiente_ler(pasta + "/" + nomes[0]), c.texto);

        o.volumeMusica = 30;
        // The next save writes a new opcoes.txt and leaves the moved file's content as it was.
        ASSERT_EQ(opcoes_gravar(o), "");
        EXPECT_EQ(ambiente_ler(pasta + "/" + nomes[0]), c.texto) << "the next save leaves it be";
        EXPECT_NE(ambiente_ler(opcoes_caminho()).find("volume_musica = 30\n"), std::string::npos);
    }
}

/* No name left to keep it under: the file stays, and the caller is told not to write. */
TEST_F(Perfil, OptionsFileThatCannotBeKeptAsideStopsTheSaving)
{
    setenv("XDG_CONFIG_HOME", (raiz + "/config").c_str(), 1);
    ambiente_escrever(opcoes_caminho(), std::string("\0", 1));
    const time_t agora = time(nullptr);
    // Fills every name the test expects the move to try, "ruim-<seconds>" and "-1" to "-99" for
    // three seconds, so no free name is left.
    for (time_t t = agora; t < agora + 3; t++)
        for (int i = 0; i < 100; i++)
            ambiente_escrever(opcoes_caminho() + ".ruim-" + std::to_string((long long)t) +
                                  (i ? "-" + std::to_string(i) : ""),
                              "antigo");
    _opcoes o;
    bool travado = false;
    const std::vector<std::string> avisos = opcoes_carregar(&o, true, &travado);
    // If the clock passed the names prepared here, a free name may exist and the result proves
    // nothing, so the test is skipped.
    if (time(nullptr) >= agora + 3)
        GTEST_SKIP() << "the clock passed the names made ready";
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_NE(avisos[0].find("não foi possível guardar de lado"), std::string::npos) << avisos[0];
    // With nowhere to move it, the file stays as it was and travado tells the caller not to save.
    EXPECT_TRUE(travado);
    EXPECT_EQ(ambiente_ler(opcoes_caminho()), std::string("\0", 1));
}
