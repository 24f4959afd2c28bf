/*
 * The game played through replay files (tests/game/gravacoes), each in a
 * fresh process with the real registration, level, frame loop and window.
 */
#include "tests/game/cenario.h"

#include "content/conteudo_interno.h"
#include "entities/entidades.h"
#include "time/tempo.h"
#include "physics/fisica.h"
#include "video/video.h"

#include <gtest/gtest.h>

namespace {

// Drives the real game through replay files and checks what it did at given game times. Each test
// fills a Cenario: leituras name a value read at a fixed game time, vigias name a condition whose
// first true frame is kept as a time, acoes run a call at a time, and fotos save screenshots.
// rodarCenario plays the file and returns a Resultado read by name, where tem tells whether a
// watcher ever fired and erro must be empty for the run to count. Values a watcher measures
// mid-run are kept in static variables so that a later reading can hand them to the Resultado.
const std::string FOTOS = OLVO_DIR_BUILD "/tests-game-";

// Transparency of the impression whose id is stored in variable var, owned by the controller
// entity or, with owner 0, global; the tests compare it against 0 and 1000.
int64_t transparencia(const char *var, bool doControlador)
{
    const uint32_t dono = doControlador ? jogoControlador() : 0;
    return impressaoDe((uint32_t)varDe(dono, var), VIDEO_IMPRESSAO_TRANSPARENCIA);
}

TEST(Jogo, IntroFadesUnlocksAt12500AndThrowsCanesEvery5s)
{
    Cenario c;
    // Each sample time becomes a branco@T and a logo@T reading; the branco and logo arrays below
    // hold the expected value at the same index.
    const uint32_t tempos[] = {0, 2500, 4500, 10000, 12000, 14000};
    for (uint32_t t : tempos) {
        c.leituras.push_back({t, "branco@" + std::to_string(t), [] { return transparencia("anm branco", false); }});
        c.leituras.push_back({t, "logo@" + std::to_string(t), [] { return transparencia("logo", true); }});
    }
    // Read 10 ms before the unlock at 12500: Right is already held, yet the hero neither walks
    // ('N') nor is pushed (force 0).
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
    // Shots of the white page (1000), the logo (4500) and the level (14100), compared pixel by
    // pixel at the end.
    c.fotos = {{1000, FOTOS + "abertura-1000.png"}, {4500, FOTOS + "abertura-4500.png"},
               {14100, FOTOS + "abertura-14100.png"}};

    const Resultado r = rodarCenario("abertura.txt", c);
    ASSERT_EQ(r.erro, "");
    const int64_t branco[] = {0, 0, 0, 0, 0, 1000};
    const int64_t logo[] = {1000, 1000, 0, 1000, 1000, 1000};
    // Index i pairs tempos[i] with branco[i] and logo[i]; for example logo@4500 must be 0 and
    // branco@14000 must be 1000.
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(r["branco@" + std::to_string(tempos[i])], branco[i]) << tempos[i];
        EXPECT_EQ(r["logo@" + std::to_string(tempos[i])], logo[i]) << tempos[i];
    }
    /* Right was held from 10 ms: locked until the unlock, walking in its frame. */
    EXPECT_EQ(r["andando@12490"], 'N');
    EXPECT_EQ(r["forca@12490"], 0);
    EXPECT_EQ(r["anda"], 12500);
    EXPECT_EQ(r["empurra"], 12500);
    // One cane every 5000 ms from 15000: 15000, 20000, 25000.
    EXPECT_EQ(r["bengala1"], 15000);
    EXPECT_EQ(r["bengala2"], 20000);
    EXPECT_EQ(r["bengala3"], 25000);
    EXPECT_FALSE(r.tem("erro-foto"));
    /* On screen: the white page, then the logo over it, then the level. */
    EXPECT_GT(pontosDiferentes(FOTOS + "abertura-1000.png", FOTOS + "abertura-4500.png"), 100);
    EXPECT_GT(pontosDiferentes(FOTOS + "abertura-1000.png", FOTOS + "abertura-14100.png"), 1000);
    // The pixel at (320, 180) of the first shot must be pure white, 0xFFFFFF.
    EXPECT_EQ(pixel(FOTOS + "abertura-1000.png", 320, 180), 0xFFFFFF);
}

TEST(Jogo, FramesLongerThanASecondReplayWithTheirExactLength)
{
    /* Long first frames happen (a slow start-up); the clock's stall rule must
       not shorten them in a replay. 1392 + 3 x 1700 + 8 ms = 6500 ms. */
    Cenario c;
    // The clock read once 6500 ms of recorded frames have played; any shortening of the long
    // frames would leave it below 6500.
    c.leituras.push_back({6500, "tempo", [] { return (int64_t)tempo_tempoAtual(); }});
    const Resultado r = rodarCenario(OLVO_DIR_GRAVACOES "/longos.txt", c);
    ASSERT_EQ(r.erro, "");
    EXPECT_EQ(r["tempo"], 6500);
}

// Hero accessors: its size variable and, from the impression in its animation variable, the drawn
// width, whose sign the turn test reads as facing, and the current frame column.
int64_t tamanho() { return varDe(jogoPersonagem(), "tamanho"); }
int64_t largura() { return impressaoDe((uint32_t)varDe(jogoPersonagem(), "animacao"), VIDEO_IMPRESSAO_LARGURA); }
int64_t coluna() { return impressaoDe((uint32_t)varDe(jogoPersonagem(), "animacao"), VIDEO_ANIMACAO_QUADROX); }

TEST(Jogo, CanesShrinkTheHeroThenEndTheGame)
{
    Cenario c;
    c.vigias.push_back({"tamanho2", [] { return tamanho() == 2; }});
    // The time guard skips a size of 1 seen before the first cane at 15000, so the watcher fires
    // only once the hero has shrunk from 2.
    c.vigias.push_back({"encolheu", [] { return tamanho() == 1 && tempo_tempoAtual() > 15000; }});
    c.vigias.push_back({"gameover", [] { return contarEntidades(conteudoGameover) > 0; }});
    // Counted at 28900 and again at 31000, after the third cane, to show the count stays at one.
    c.leituras.push_back({28900, "gameovers", [] { return (int64_t)contarEntidades(conteudoGameover); }});
    c.leituras.push_back({28900, "branco", [] { return transparencia("anm branco", false); }});
    /* The third cane passes the hero whose game is over: no second game over. */
    c.leituras.push_back({31000, "gameovers@31000", [] { return (int64_t)contarEntidades(conteudoGameover); }});
    c.fotos = {{28900, FOTOS + "gameover.png"}, {14000, FOTOS + "jogando.png"}};

    const Resultado r = rodarCenario("bengaladas.txt", c);
    ASSERT_EQ(r.erro, "");
    ASSERT_TRUE(r.tem("tamanho2"));
    ASSERT_TRUE(r.tem("encolheu"));
    ASSERT_TRUE(r.tem("gameover"));
    /* The first cane (thrown at 15000) shrinks the size-2 hero, the second
       (thrown at 20000) finds it at size 1. */
    EXPECT_GT(r["encolheu"], 15000);
    EXPECT_LT(r["encolheu"], 20000);
    EXPECT_GT(r["gameover"], 20000);
    EXPECT_LT(r["gameover"], 25000);
    EXPECT_EQ(r["gameovers"], 1);
    EXPECT_EQ(r["gameovers@31000"], 1);
    EXPECT_EQ(r["branco"], 0);
    /* The game-over picture covers the level that was on screen. */
    EXPECT_GT(pontosDiferentes(FOTOS + "jogando.png", FOTOS + "gameover.png"), 1000);
}

TEST(Jogo, MoneyGrowsTheHeroWithItsScaleZoomAndTiming)
{
    Cenario c;
    /* By hand around the money: a size-1 hero does not shrink. */
    c.acoes.push_back({13000, [] { entidades_entidade_chamarFuncao(jogoPersonagem(), "diminuir"); }});
    c.leituras.push_back({13000, "tamanho@13000", tamanho});
    c.leituras.push_back({13000, "escala@13000", [] { return (int64_t)corpoDe(jogoPersonagem(), FISICA_CORPO_ESCALA_X); }});
    c.leituras.push_back({13000, "zoom@13000", cameraZoom});
    c.vigias.push_back({"cresceu", [] { return tamanho() == 2; }});
    c.vigias.push_back({"avisou", [] { return tamanho() == 2 && varDe(jogoPersonagem(), "mudou tamanho") == 0; }});
    c.vigias.push_back({"zoom955", [] { return cameraZoom() == 955; }});
    // Filled by the mediu watcher on the first frame at size 2 and passed to the Resultado by the
    // readings at 17000, since a watcher's own result is only its time.
    static int64_t zoomNoCrescimento = -1, escalaNoCrescimento = -1, progant = -1;
    c.vigias.push_back({"mediu", [] {
                            if (tamanho() != 2)
                                return false;
                            zoomNoCrescimento = cameraZoom();
                            escalaNoCrescimento = corpoDe(jogoPersonagem(), FISICA_CORPO_ESCALA_X);
                            progant = varDe(jogoPersonagem(), "progant");
                            return true;
                        }});
    c.leituras.push_back({17000, "zoomNoCrescimento", [] { return zoomNoCrescimento; }});
    c.leituras.push_back({17000, "escalaNoCrescimento", [] { return escalaNoCrescimento; }});
    c.leituras.push_back({17000, "progant", [] { return progant; }});
    /* Then by hand to size 3, and once more: a size-3 hero does not grow. */
    c.acoes.push_back({17000, [] { entidades_entidade_chamarFuncao(jogoPersonagem(), "crescer"); }});
    c.acoes.push_back({17300, [] { entidades_entidade_chamarFuncao(jogoPersonagem(), "crescer"); }});
    c.leituras.push_back({17000, "tamanho@17000", tamanho});
    c.leituras.push_back({17300, "tamanho@17300", tamanho});
    c.leituras.push_back({17300, "escala@17300", [] { return (int64_t)corpoDe(jogoPersonagem(), FISICA_CORPO_ESCALA_X); }});
    c.leituras.push_back({17300, "massa@17300", [] { return (int64_t)varDe(jogoPersonagem(), "massa"); }});
    c.leituras.push_back({17300, "massaOriginal", [] { return (int64_t)varDe(jogoPersonagem(), "massa original"); }});

    const Resultado r = rodarCenario("crescer.txt", c);
    ASSERT_EQ(r.erro, "");
    EXPECT_EQ(r["tamanho@13000"], 1);
    EXPECT_EQ(r["escala@13000"], 120);
    EXPECT_EQ(r["zoom@13000"], 2066); /* 200000 ÷ 120 + 400 */
    ASSERT_TRUE(r.tem("cresceu"));
    /* The worked example: 120 → 360, |240 × 11 ÷ 10| = 264 ms, the zoom
       from 2066 toward 955 over those 264, the bridges told after them. */
    EXPECT_EQ(r["escalaNoCrescimento"], 360);
    EXPECT_EQ(r["progant"], 264);
    // Taken on the first size-2 frame, before the zoom has moved far from 2066.
    EXPECT_NEAR(r["zoomNoCrescimento"], 2066, 120);
    // 955 is the same formula at scale 360: 200000 ÷ 360 + 400 = 555 + 400; it is reached within
    // one 20 ms window after the 264 ms growth.
    EXPECT_GE(r["zoom955"], r["cresceu"] + 264);
    EXPECT_LT(r["zoom955"], r["cresceu"] + 264 + 20);
    EXPECT_GE(r["avisou"], r["cresceu"] + 264);
    EXPECT_LT(r["avisou"], r["cresceu"] + 264 + 20);
    EXPECT_EQ(r["tamanho@17000"], 3);
    EXPECT_EQ(r["tamanho@17300"], 3);
    // Size 3 gives scale 600; with 3000 ÷ 5 + 400 = 1000 the mass factor is 1000 ÷ 1000 = 1, so
    // the mass equals the original.
    EXPECT_EQ(r["escala@17300"], 600);
    EXPECT_EQ(r["massa@17300"], r["massaOriginal"]); /* × (3000 ÷ 5 + 400) ÷ 1000 */
}

TEST(Jogo, TurningWaitsForTheTurnFramesAndSpaceIsIgnoredWhileCrouchingOrInTheAir)
{
    Cenario c;
    c.leituras.push_back({13480, "largura@13480", largura});
    c.leituras.push_back({13500, "coluna@13500", coluna});
    c.leituras.push_back({13500, "virando@13500", [] { return (int64_t)varDe(jogoPersonagem(), "virando"); }});
    c.leituras.push_back({13800, "coluna@13800", coluna});
    c.leituras.push_back({13880, "largura@13880", largura});
    // INT64_MIN stays only if virou never fires.
    static int64_t vxAoVirar = INT64_MIN;
    c.vigias.push_back({"virou", [] {
                            // A non-negative width is read as the sprite still facing right.
                            if (largura() >= 0)
                                return false;
                            vxAoVirar = corpoDe(jogoPersonagem(), FISICA_CORPO_VELOCIDADE_X);
                            return true;
                        }});
    c.leituras.push_back({14000, "vxAoVirar", [] { return vxAoVirar; }});
    c.leituras.push_back({14000, "direcao@14000", [] { return (int64_t)varDe(jogoPersonagem(), "direcao"); }});
    c.leituras.push_back({14500, "coluna@14500", coluna});
    c.leituras.push_back({14600, "coluna@14600", coluna});
    c.vigias.push_back({"decolou", [] { return corpoDe(jogoPersonagem(), FISICA_CORPO_VELOCIDADE_Y) < -1000; }});
    c.leituras.push_back({14900, "coluna@14900", coluna});
    c.leituras.push_back({14920, "pulando@14920", [] { return (int64_t)varDe(jogoPersonagem(), "pulando"); }});
    c.leituras.push_back({14920, "pulou@14920", [] { return (int64_t)varDe(jogoPersonagem(), "pulou"); }});

    const Resultado r = rodarCenario("virar.txt", c);
    ASSERT_EQ(r.erro, "");
    /* Left while walking right: the turn frames run from 13 − 3 to 13 over
       300 ms; the sprite keeps facing right meanwhile. */
    EXPECT_GT(r["largura@13480"], 0);
    EXPECT_EQ(r["virando@13500"], -1);
    // Column 10 at 13500 and 13 at 13800 are the turn frames 13 − 3 and 13 at the two ends of the
    // 300 ms.
    EXPECT_EQ(r["coluna@13500"], 10);
    EXPECT_EQ(r["coluna@13800"], 13);
    EXPECT_GT(r["largura@13880"], 0);
    /* "virou" looks at 13500 + 3 × 100 + 100 and finds the hero no longer
       moving forward: the sprite flips then, the hero now faces left. */
    EXPECT_EQ(r["virou"], 13900);
    EXPECT_LE(r["vxAoVirar"], 0);
    EXPECT_EQ(r["direcao@14000"], -1);
    /* Space at 14500 crouches (columns 15 to 18 over 300 ms); the press at
       14600 changes nothing, so the take-off stays at 14800. */
    EXPECT_EQ(r["coluna@14500"], 15);
    EXPECT_GE(r["coluna@14600"], 15);
    EXPECT_LE(r["coluna@14600"], 18);
    // Take-off is told by the vertical speed dropping below -1000, which happens first at 14800.
    EXPECT_EQ(r["decolou"], 14800);
    /* In the air (column 19 or more) Space does nothing either. */
    EXPECT_GE(r["coluna@14900"], 19);
    EXPECT_EQ(r["pulando@14920"], 'N');
    EXPECT_EQ(r["pulou@14920"], 0);
}

/* The impression showing a global image variable on a layer, 0 if none. */
uint32_t impressaoDaImagem(const char *imagem, int32_t camada)
{
    // The global variable holds a texture id; impressions 1 to 19999 are scanned and the first on
    // that texture and layer is returned.
    const int32_t textura = varDe(0, imagem);
    for (uint32_t i = 1; i < 20000; i++)
        if (impressaoDe(i, VIDEO_ANIMACAO_TEXTURA) == textura && impressaoDe(i, VIDEO_IMPRESSAO_CAMADA) == camada)
            return i;
    return 0;
}

TEST(Jogo, TheEndIsReachedByWalkingAndJumpingThroughTheLevel)
{
    Cenario c;
    c.vigias.push_back({"fim", [] { return algumMarcado(conteudoFim, "terminou"); }});
    c.vigias.push_back({"tamanho3", [] { return tamanho() == 3; }});
    c.vigias.push_back({"pato", [] { return algumMarcado(conteudoPato, "terminou"); }});
    // Time of the first frame at which an end entity is marked finished; it stays 0 until then,
    // which fimOpaco reads as not yet touched.
    static uint32_t toque = 0;
    c.vigias.push_back({"quadroFim", [] {
                            if (!algumMarcado(conteudoFim, "terminou"))
                                return false;
                            toque = tempo_tempoAtual();
                            return true;
                        }});
    /* The picture fades in from 1000 to 3000 ms after the touch. */
    static int64_t noMeio = -1, aos3000 = -1;
    // Samples the transparency once at toque + 2000 (the noMeio < 0 guard keeps the first sample)
    // and fires at toque + 3000 with the final one: strictly between 0 and 1000 midway, then 0.
    c.vigias.push_back({"fimOpaco", [] {
                            if (!toque)
                                return false;
                            const uint32_t t = tempo_tempoAtual();
                            const uint32_t i = impressaoDaImagem("img fim", 30500);
                            if (t >= toque + 2000 && noMeio < 0)
                                noMeio = impressaoDe(i, VIDEO_IMPRESSAO_TRANSPARENCIA);
                            if (t < toque + 3000)
                                return false;
                            aos3000 = impressaoDe(i, VIDEO_IMPRESSAO_TRANSPARENCIA);
                            return true;
                        }});
    c.leituras.push_back({34000, "noMeio", [] { return noMeio; }});
    c.leituras.push_back({34000, "aos3000", [] { return aos3000; }});
    c.leituras.push_back({34000, "gameovers", [] { return (int64_t)contarEntidades(conteudoGameover); }});
    c.leituras.push_back({34000, "tamanhoFinal", tamanho});
    c.fotos = {{27000, FOTOS + "rota-27000.png"}, {34000, FOTOS + "fim.png"}};

    const Resultado r = rodarCenario("fim.txt", c);
    ASSERT_EQ(r.erro, "");
    ASSERT_TRUE(r.tem("fim")) << "the hero never reached the end zone";
    // Reaching the end must not come from growing to size 3 or from a duck, and no game over may
    // appear by 34000.
    EXPECT_FALSE(r.tem("tamanho3"));
    EXPECT_FALSE(r.tem("pato"));
    EXPECT_EQ(r["gameovers"], 0);
    EXPECT_GT(r["noMeio"], 0);
    EXPECT_LT(r["noMeio"], 1000);
    EXPECT_EQ(r["aos3000"], 0);
    EXPECT_GT(pontosDiferentes(FOTOS + "rota-27000.png", FOTOS + "fim.png"), 1000);
}

TEST(Jogo, ADuckEndsTheGame)
{
    Cenario c;
    c.vigias.push_back({"tamanho3", [] { return tamanho() == 3; }});
    c.vigias.push_back({"pato", [] { return algumMarcado(conteudoPato, "terminou"); }});
    c.vigias.push_back({"gameover", [] { return contarEntidades(conteudoGameover) > 0; }});
    c.leituras.push_back({31500, "gameovers", [] { return (int64_t)contarEntidades(conteudoGameover); }});
    c.leituras.push_back({31500, "tamanho", tamanho});

    const Resultado r = rodarCenario("pato.txt", c);
    ASSERT_EQ(r.erro, "");
    ASSERT_TRUE(r.tem("pato"));
    /* Size 3 from the last money, so no cane can have caused it. */
    EXPECT_LT(r["tamanho3"], r["pato"]);
    EXPECT_EQ(r["tamanho"], 3);
    // The game over appears in the very frame the duck is marked, and there is only one of them by
    // 31500.
    EXPECT_EQ(r["gameover"], r["pato"]);
    EXPECT_EQ(r["gameovers"], 1);
}

} // namespace
