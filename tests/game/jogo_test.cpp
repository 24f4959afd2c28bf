/*
 * The game played through replay files (tests/game/gravacoes), each in a
 * fresh process with the real registration, level, frame loop and window.
 */
#include "tests/game/cenario.h"

#include "content/conteudo_interno.h"
#include "physics/fisica.h"
#include "video/video.h"

#include <gtest/gtest.h>

namespace {

const std::string FOTOS = OLVO_DIR_BUILD "/tests-game-";

int64_t transparencia(const char *var, bool doControlador)
{
    const uint32_t dono = doControlador ? jogoControlador() : 0;
    return impressaoDe((uint32_t)varDe(dono, var), VIDEO_IMPRESSAO_TRANSPARENCIA);
}

TEST(Jogo, IntroFadesUnlocksAt12500AndThrowsCanesEvery5s)
{
    Cenario c;
    const uint32_t tempos[] = {0, 2500, 4500, 10000, 12000, 14000};
    for (uint32_t t : tempos) {
        c.leituras.push_back({t, "branco@" + std::to_string(t), [] { return transparencia("anm branco", false); }});
        c.leituras.push_back({t, "logo@" + std::to_string(t), [] { return transparencia("logo", true); }});
    }
    c.leituras.push_back({12490, "andando@12490", [] { return (int64_t)varDe(jogoPersonagem(), "andando"); }});
    c.leituras.push_back({12490, "forca@12490", [] { return (int64_t)corpoDe(jogoPersonagem(), FISICA_CORPO_FORCA_X); }});
    c.vigias.push_back({"anda", [] { return varDe(jogoPersonagem(), "andando") == 'S'; }});
    c.vigias.push_back({"empurra", [] { return corpoDe(jogoPersonagem(), FISICA_CORPO_FORCA_X) > 0; }});
    /* Canes: the first entity of the model, then each newer one. */
    static uint32_t vistas[3];
    for (int i = 0; i < 3; i++)
        c.vigias.push_back({"bengala" + std::to_string(i + 1), [i] {
                                const uint32_t u = ultimaEntidade(conteudoBengala);
                                if (u == 0 || (i > 0 && (vistas[i - 1] == 0 || u <= vistas[i - 1])))
                                    return false;
                                vistas[i] = u;
                                return true;
                            }});
    c.fotos = {{1000, FOTOS + "abertura-1000.png"}, {4500, FOTOS + "abertura-4500.png"},
               {14100, FOTOS + "abertura-14100.png"}};

    const Resultado r = rodarCenario("abertura.txt", c);
    ASSERT_EQ(r.erro, "");
    const int64_t branco[] = {0, 0, 0, 0, 0, 1000};
    const int64_t logo[] = {1000, 1000, 0, 1000, 1000, 1000};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(r["branco@" + std::to_string(tempos[i])], branco[i]) << tempos[i];
        EXPECT_EQ(r["logo@" + std::to_string(tempos[i])], logo[i]) << tempos[i];
    }
    /* Right was held from 10 ms: locked until the unlock, walking in its frame. */
    EXPECT_EQ(r["andando@12490"], 'N');
    EXPECT_EQ(r["forca@12490"], 0);
    EXPECT_EQ(r["anda"], 12500);
    EXPECT_EQ(r["empurra"], 12500);
    EXPECT_EQ(r["bengala1"], 15000);
    EXPECT_EQ(r["bengala2"], 20000);
    EXPECT_EQ(r["bengala3"], 25000);
    EXPECT_FALSE(r.tem("erro-foto"));
    /* On screen: the white page, then the logo over it, then the level. */
    EXPECT_GT(pontosDiferentes(FOTOS + "abertura-1000.png", FOTOS + "abertura-4500.png"), 100);
    EXPECT_GT(pontosDiferentes(FOTOS + "abertura-1000.png", FOTOS + "abertura-14100.png"), 1000);
    EXPECT_EQ(pixel(FOTOS + "abertura-1000.png", 320, 180), 0xFFFFFF);
}

} // namespace
