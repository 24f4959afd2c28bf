/* Configs: timelines of discrete and continuous property changes played on
 * objects, with segments that jump, repeat and hold, and a speed. The fake
 * module 3, model 1 has properties 1 and 2 (push 'S') and 3 (push 'N'). */
#include "core/engine.h"
#include "modulo_falso.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Every test works on the fake module 3, model 1, whose properties are numbered 1 to 3.
const uint32_t MOD = 3, MOD_MODELO = 1;
// The references point straight into the fake module's stored values, so tests can read a property
// and also overwrite it from outside a playback; the rows sit two above the property number
// (property 1 in row 3, 2 in row 4, 3 in row 5), with the object position as the index.
int32_t &quadro(uint32_t posicao) { return falso.valores[3][posicao]; } /* property 1 */
int32_t &outra(uint32_t posicao) { return falso.valores[4][posicao]; } /* property 2 */

// SetUp calls falso_iniciar before every test; the tests that expect an empty falso.log, or count
// its entries, depend on that.
class Configs : public ::testing::Test {
protected:
    void SetUp() override { falso_iniciar(); }

    /* Frame 0 at T, climbing to 9 over 900, held until T+1000, then again. */
    uint32_t cicloDeAndar()
    {
        // The timeline is a continuous change to 0 at its start, 900 units of travel to 9, and a
        // 100-unit hold before its end.
        uint32_t c = engine_criarConfig(MOD, MOD_MODELO);
        EXPECT_EQ(engine_config_mudarPropriedadeContinua(MOD, MOD_MODELO, c, 1, 0), nullptr);
        EXPECT_EQ(engine_config_passarTempo(MOD, MOD_MODELO, c, 900), nullptr);
        EXPECT_EQ(engine_config_mudarPropriedadeContinua(MOD, MOD_MODELO, c, 1, 9), nullptr);
        EXPECT_EQ(engine_config_passarTempo(MOD, MOD_MODELO, c, 100), nullptr);
        // A point with target 0 and count -1 makes the end lead back to the start each time, so
        // CicloDeAndar sees a period of 1000 for as long as it runs.
        EXPECT_EQ(engine_config_criarPonto(MOD, MOD_MODELO, c, 0, -1), 2u);
        return c;
    }

    // Each call is one frame at time agora, with decorrido units since the previous frame; the
    // tests only ever move time forward through these calls.
    void quadroAte(uint32_t agora, uint32_t decorrido)
    {
        EXPECT_EQ(engine_config_configurar(MOD, MOD_MODELO, agora, decorrido), nullptr);
    }

    /* One frame per time unit, from `de` to `ate` inclusive. */
    void quadrosAte(uint32_t de, uint32_t ate)
    {
        // Both ends are inclusive, so from 0 to 150 this runs 151 frames of one unit each.
        for (uint32_t t = de; t <= ate; t++)
            quadroAte(t, 1);
    }

    /* A step `atraso` after the previous one that sets property 1 to `valor`. */
    void passoDiscreto(uint32_t c, int32_t atraso, int32_t valor)
    {
        // The wait comes before the change, so a discrete step lands atraso units after the step
        // before it.
        EXPECT_EQ(engine_config_passarTempo(MOD, MOD_MODELO, c, atraso), nullptr);
        EXPECT_EQ(engine_config_mudarPropriedadeDiscreta(MOD, MOD_MODELO, c, 1, valor), nullptr);
    }
};

} // namespace

TEST_F(Configs, CicloDeAndar)
{
    const uint32_t T = 1000;
    // The 5 placed here must be overwritten at T: the first change writes 0 at the start instead
    // of moving onward from 5.
    quadro(2) = 5;
    ASSERT_NE(engine_config_aplicar(MOD, MOD_MODELO, cicloDeAndar(), 2, T), 0u);
    for (uint32_t t = T; t < T + 3000; t++) {
        quadroAte(t, 1);
        // The position inside the 1000-unit cycle; for example t = 1450 gives fase 450, and the
        // value must lie within 1 of 9 × 450 / 900 = 4.5.
        uint32_t fase = (t - T) % 1000;
        int32_t v = quadro(2);
        /* In between it tracks the straight line within a unit (the carried
         * remainders can bring the last unit some frames early). */
        if (fase == 0) {
            ASSERT_EQ(v, 0) << t;
        } else if (fase >= 900) {
            ASSERT_EQ(v, 9) << t;
        } else {
            ASSERT_LE(std::fabs(v - 9.0 * fase / 900.0), 1.0) << t;
            ASSERT_LE(v, 9) << t;
        }
    }
}

// From 0 to 900 each frame raises the value by 0 or 1, so no value is skipped; ten distinct values
// means every one from 0 to 9 was seen.
TEST_F(Configs, CicloDeAndarPassaPorCadaQuadroUmAUm)
{
    ASSERT_NE(engine_config_aplicar(MOD, MOD_MODELO, cicloDeAndar(), 2, 0), 0u);
    std::set<int32_t> vistos;
    int32_t anterior = 0;
    for (uint32_t t = 0; t <= 900; t++) {
        quadroAte(t, 1);
        ASSERT_GE(quadro(2), anterior);
        ASSERT_LE(quadro(2), anterior + 1);
        anterior = quadro(2);
        vistos.insert(anterior);
    }
    EXPECT_EQ(vistos.size(), 10u);
}

// A constant of 2000 plays the timeline twice as fast (1000 is normal speed), so t = 225 is 450
// units of its own time (about 4.5), t = 450 is 900 (9), t = 500 wraps to 0, and t = 725, 950 and
// 1000 repeat that pattern.
TEST_F(Configs, VelocidadeDobrada)
{
    uint32_t c = cicloDeAndar();
    ASSERT_EQ(engine_config_vincularVelocidade(MOD, MOD_MODELO, c, engine_criarOperacao(2000, ENGINE_OP_CONSTANTE, 0)),
              nullptr);
    engine_config_aplicar(MOD, MOD_MODELO, c, 2, 0);
    // The zero-length first frame writes the start value.
    quadroAte(0, 0);
    EXPECT_EQ(quadro(2), 0);
    for (uint32_t t = 1; t <= 1000; t++) {
        quadroAte(t, 1);
        if (t == 225 || t == 725) {
            EXPECT_NEAR(quadro(2), 4.5, 1.0) << t;
        }
        if (t == 450 || t == 499 || t == 950) {
            EXPECT_EQ(quadro(2), 9) << t;
        }
        if (t == 500 || t == 1000) {
            EXPECT_EQ(quadro(2), 0) << t;
        }
    }
}

// The speed is a reference to property 3 at position 1, so a change of that value is felt by the
// playback already running.
TEST_F(Configs, VelocidadeZeroCongela)
{
    uint32_t c = cicloDeAndar();
    falso.valores[5][1] = 1000; /* the speed lives at (3, 1, 3, 1) */
    ASSERT_EQ(engine_config_vincularVelocidade(MOD, MOD_MODELO, c, engine_criarReferencia(3, 1, 3, 1)), nullptr);
    engine_config_aplicar(MOD, MOD_MODELO, c, 2, 0);
    // The first frame passes 0 elapsed and every later one passes 1, so 450 units of its own time
    // go by at normal speed, leaving the value near 4.5.
    for (uint32_t t = 0; t <= 450; t++)
        quadroAte(t, t ? 1 : 0);
    int32_t parado = quadro(2);
    EXPECT_GT(parado, 2);
    EXPECT_LT(parado, 7);
    // At speed 0 the playback's own time stops, so 1000 frames later it still shows the same
    // value.
    engine_propriedade_mudarValor(3, 1, 3, 1, 0);
    for (uint32_t t = 451; t <= 1450; t++) {
        quadroAte(t, 1);
        ASSERT_EQ(quadro(2), parado) << t;
    }
    engine_propriedade_mudarValor(3, 1, 3, 1, 1000);
    // Back at speed 1000, its own time resumes from 450: by t = 1999 it has reached 999, past 900,
    // so the value is 9.
    for (uint32_t t = 1451; t <= 1999; t++) {
        quadroAte(t, 1);
        if (t == 1700) {
            EXPECT_GT(quadro(2), parado);
        }
    }
    EXPECT_EQ(quadro(2), 9);
    quadroAte(2000, 1); /* 1000 of its own time after the start, 1000 more of them frozen */
    EXPECT_EQ(quadro(2), 0);
}

// At triple speed, 40 one-unit frames give 120 units of its own time, past the step at 100.
TEST_F(Configs, VelocidadeRapidaLogoNoInicioDoRelogio)
{
    /* Applied at time 0: pulling the start below 0 must not wrap the clock. */
    uint32_t c = engine_criarConfig(MOD, MOD_MODELO);
    passoDiscreto(c, 100, 42);
    engine_config_vincularVelocidade(MOD, MOD_MODELO, c, engine_criarOperacao(3000, ENGINE_OP_CONSTANTE, 0));
    engine_config_aplicar(MOD, MOD_MODELO, c, 2, 0);
    quadrosAte(1, 40);
    EXPECT_EQ(quadro(2), 42);
}

// Two steps 10 units apart form a 20-unit segment; a count of 2 plays it three times (60 units in
// all), and the change to property 2 that follows the point lands at exactly t = 60.
TEST_F(Configs, RepetirDuasVezesEDepoisSeguir)
{
    uint32_t c = engine_criarConfig(MOD, MOD_MODELO);
    passoDiscreto(c, 10, 1);
    passoDiscreto(c, 10, 2);
    EXPECT_EQ(engine_config_criarPonto(MOD, MOD_MODELO, c, 0, 2), 2u);
    engine_config_mudarPropriedadeDiscreta(MOD, MOD_MODELO, c, 2, 77);
    engine_config_aplicar(MOD, MOD_MODELO, c, 4, 0);
    for (uint32_t t = 0; t <= 200; t++) {
        quadroAte(t, 1);
        if (t == 59 || t == 60) {
            EXPECT_EQ(outra(4), t == 60 ? 77 : 0) << t;
        }
    }
    // Three writes of value 1 are the first play plus the two repeats.
    int uns = 0;
    for (auto &e : falso.log)
        uns += e.propriedade == 3 && e.valor == 1;
    EXPECT_EQ(uns, 3);
    size_t escritas = falso.log.size();
    quadrosAte(201, 400);
    EXPECT_EQ(falso.log.size(), escritas); /* ended: it stays inert */
}

// Count -3 holds the last step: once written at 100, the 6 comes back 100 units later, at 200,
// while the first step's 5 is never written again.
TEST_F(Configs, SegurarNoUltimoPasso)
{
    uint32_t c = engine_criarConfig(MOD, MOD_MODELO);
    engine_config_mudarPropriedadeDiscreta(MOD, MOD_MODELO, c, 1, 5);
    passoDiscreto(c, 100, 6);
    engine_config_criarPonto(MOD, MOD_MODELO, c, 0, -3);
    engine_config_aplicar(MOD, MOD_MODELO, c, 2, 0);
    quadrosAte(0, 150);
    EXPECT_EQ(quadro(2), 6);
    quadro(2) = 0; /* something else changes it; the held step comes round again */
    quadrosAte(151, 199);
    EXPECT_EQ(quadro(2), 0);
    quadroAte(200, 1);
    EXPECT_EQ(quadro(2), 6);
    int cincos = 0;
    for (auto &e : falso.log)
        cincos += e.valor == 5;
    EXPECT_EQ(cincos, 1); /* never went back to the first step */
}

// With no point the timeline ends after its last step at 20, so a value changed from outside stays
// changed.
TEST_F(Configs, SemPontoTocaUmaVez)
{
    uint32_t c = engine_criarConfig(MOD, MOD_MODELO);
    passoDiscreto(c, 10, 1);
    passoDiscreto(c, 10, 2);
    engine_config_aplicar(MOD, MOD_MODELO, c, 2, 0);
    quadrosAte(0, 30);
    EXPECT_EQ(quadro(2), 2);
    quadro(2) = 0;
    quadrosAte(31, 500);
    EXPECT_EQ(quadro(2), 0);
}

// A single 20-unit frame passes both steps (at 10 and 15), and both are written in timeline order.
TEST_F(Configs, DoisPassosNumQuadroNaOrdem)
{
    uint32_t c = engine_criarConfig(MOD, MOD_MODELO);
    passoDiscreto(c, 10, 1);
    passoDiscreto(c, 5, 2);
    engine_config_aplicar(MOD, MOD_MODELO, c, 2, 0);
    quadroAte(0, 0);
    quadroAte(20, 20);
    ASSERT_EQ(falso.log.size(), 2u);
    EXPECT_EQ(falso.log[0].valor, 1);
    EXPECT_EQ(falso.log[1].valor, 2);
    EXPECT_EQ(quadro(2), 2);
}

// Applied with a start of 1000: the frames before it write nothing, and the step at offset 0 is
// written on the frame at 1000.
TEST_F(Configs, AntesDoInicioNadaMuda)
{
    uint32_t c = engine_criarConfig(MOD, MOD_MODELO);
    engine_config_mudarPropriedadeDiscreta(MOD, MOD_MODELO, c, 1, 3);
    engine_config_aplicar(MOD, MOD_MODELO, c, 2, 1000);
    for (uint32_t t = 500; t < 1000; t++)
        quadroAte(t, 1);
    EXPECT_TRUE(falso.log.empty());
    quadroAte(1000, 1);
    EXPECT_EQ(quadro(2), 3);
}

// Once cancelled, a1's handle can be reused by a2; destroying c1 afterwards must leave a2 alone
// even though it carries the same number.
TEST_F(Configs, CancelarEDepoisDestruirNaoTocaNoHandleReusado)
{
    uint32_t c1 = engine_criarConfig(MOD, MOD_MODELO);
    uint32_t c2 = engine_criarConfig(MOD, MOD_MODELO);
    passoDiscreto(c2, 10, 8);
    uint32_t a1 = engine_config_aplicar(MOD, MOD_MODELO, c1, 3, 0);
    EXPECT_EQ(engine_config_cancelar(MOD, MOD_MODELO, a1), nullptr);
    EXPECT_STREQ(engine_config_cancelar(MOD, MOD_MODELO, a1), "Configuracao aplicada invalida");
    uint32_t a2 = engine_config_aplicar(MOD, MOD_MODELO, c2, 7, 0);
    ASSERT_EQ(a2, a1);
    EXPECT_EQ(engine_destruirConfig(MOD, MOD_MODELO, c1), nullptr);
    // The position of a live playback reads back as the one it was applied to; a handle with no
    // playback reads 0.
    EXPECT_EQ(engine_configAplicada_pegarPosicao(MOD, MOD_MODELO, a2), 7u);
    quadroAte(10, 10);
    EXPECT_EQ(quadro(7), 8);

    /* Destroying a config cancels its own playbacks. */
    uint32_t a3 = engine_config_aplicar(MOD, MOD_MODELO, c2, 8, 0);
    EXPECT_EQ(engine_destruirConfig(MOD, MOD_MODELO, c2), nullptr);
    EXPECT_EQ(engine_configAplicada_pegarPosicao(MOD, MOD_MODELO, a3), 0u);
    EXPECT_EQ(engine_configAplicada_pegarPosicao(MOD, MOD_MODELO, a2), 0u);
    EXPECT_STREQ(engine_destruirConfig(MOD, MOD_MODELO, c2), "Configuracao invalida");
}

// Module 0 and 5, model 0 and 9, and config 0 and 99 are all out of range; calls that return a
// handle give 0 on error, and the rest return the message.
TEST_F(Configs, MensagensDeErro)
{
    uint32_t c = engine_criarConfig(MOD, MOD_MODELO);
    struct { uint32_t modulo, modelo, config; const char *erro; } casos[] = {
        {0, 1, c, "Modulo invalido"}, {5, 1, c, "Modulo invalido"}, {3, 9, c, "Modelo invalido"},
        {3, 0, c, "Modelo invalido"}, {3, 1, 0, "Configuracao invalida"}, {3, 1, 99, "Configuracao invalida"},
    };
    for (auto &k : casos) {
        SCOPED_TRACE(k.erro);
        EXPECT_STREQ(engine_config_passarTempo(k.modulo, k.modelo, k.config, 5), k.erro);
        EXPECT_STREQ(engine_config_mudarPropriedadeContinua(k.modulo, k.modelo, k.config, 1, 5), k.erro);
        EXPECT_STREQ(engine_config_mudarPropriedadeDiscreta(k.modulo, k.modelo, k.config, 1, 5), k.erro);
        EXPECT_STREQ(engine_config_vincularVelocidade(k.modulo, k.modelo, k.config, 0), k.erro);
        EXPECT_EQ(engine_config_criarPonto(k.modulo, k.modelo, k.config, 0, 0), 0u);
        EXPECT_EQ(engine_config_aplicar(k.modulo, k.modelo, k.config, 1, 0), 0u);
        EXPECT_STREQ(engine_destruirConfig(k.modulo, k.modelo, k.config), k.erro);
    }
    EXPECT_EQ(engine_criarConfig(5, 1), 0u);
    EXPECT_EQ(engine_criarConfig(3, 2), 0u);
    EXPECT_STREQ(engine_config_configurar(5, 1, 0, 0), "Modulo invalido");
    EXPECT_STREQ(engine_config_configurar(3, 2, 0, 0), "Modelo invalido");
    EXPECT_STREQ(engine_config_cancelar(3, 1, 99), "Configuracao aplicada invalida");
    EXPECT_STREQ(engine_config_cancelar(0, 1, 1), "Modulo invalido");
    EXPECT_EQ(engine_configAplicada_pegarPosicao(3, 1, 99), 0u);
    // Any property outside 1 to 3 is refused, for discrete and continuous changes alike.
    for (uint32_t p : {0u, 4u, 1000u})
        EXPECT_STREQ(engine_config_mudarPropriedadeDiscreta(3, 1, c, p, 1), "Propriedade invalida") << p;
    EXPECT_STREQ(engine_config_mudarPropriedadeContinua(3, 1, c, 0, 1), "Propriedade invalida");
    /* None of the failures touched the config: it still plays nothing. */
    engine_config_aplicar(3, 1, c, 2, 0);
    quadroAte(50, 50);
    EXPECT_TRUE(falso.log.empty());
}

// Within one step, a later change to the same property replaces the earlier one: no motion before
// 100, then a single write of 5.
TEST_F(Configs, MesmaPropriedadeDuasVezesNoPassoFicaComAUltima)
{
    uint32_t c = engine_criarConfig(MOD, MOD_MODELO);
    engine_config_passarTempo(MOD, MOD_MODELO, c, 100);
    engine_config_mudarPropriedadeContinua(MOD, MOD_MODELO, c, 1, 90);
    engine_config_mudarPropriedadeDiscreta(MOD, MOD_MODELO, c, 1, 5);
    engine_config_aplicar(MOD, MOD_MODELO, c, 2, 0);
    for (uint32_t t = 0; t < 100; t++)
        quadroAte(t, 1);
    EXPECT_EQ(quadro(2), 0); /* no motion: the continuous change was replaced */
    quadroAte(100, 1);
    EXPECT_EQ(quadro(2), 5);
    EXPECT_EQ(falso.log.size(), 1u);
}

// The two steps share the same time, so the looping segment takes no time; a single call still
// returns, having written at most 4098 entries, and the next call writes more.
TEST_F(Configs, SegmentoSemAtrasoNaoPrendeOQuadro)
{
    uint32_t c = engine_criarConfig(MOD, MOD_MODELO);
    engine_config_mudarPropriedadeDiscreta(MOD, MOD_MODELO, c, 1, 1);
    passoDiscreto(c, 0, 2);
    engine_config_criarPonto(MOD, MOD_MODELO, c, 0, -1);
    engine_config_aplicar(MOD, MOD_MODELO, c, 2, 0);
    quadroAte(0, 0); /* returns */
    size_t primeira = falso.log.size();
    EXPECT_GT(primeira, 0u);
    EXPECT_LE(primeira, 4096u + 2u);
    quadroAte(1, 1);
    EXPECT_GT(falso.log.size(), primeira); /* and goes on at the next call */
}

TEST_F(Configs, MovimentoContinuoUsaKDe2a32Mais2)
{
    /* From 0 to 75983 over 2424 in 16-unit frames: the third frame lands on
     * 1504; a multiplier of exactly 2^32 would give 1503. */
    uint32_t c = engine_criarConfig(MOD, MOD_MODELO);
    engine_config_passarTempo(MOD, MOD_MODELO, c, 2424);
    engine_config_mudarPropriedadeContinua(MOD, MOD_MODELO, c, 2, 75983);
    engine_config_aplicar(MOD, MOD_MODELO, c, 1, 0);
    quadroAte(0, 0);
    const int32_t esperado[] = {501, 1002, 1504, 2005, 2506};
    for (int i = 0; i < 5; i++) {
        quadroAte(16 * (i + 1), 16);
        EXPECT_EQ(outra(1), esperado[i]) << i;
    }
    // 2424 is not a multiple of 16, so this loop stops at 2416; the call at 2424 with 0 elapsed
    // must still land exactly on the target.
    for (uint32_t t = 96; t <= 2424; t += 16)
        quadroAte(t, 16);
    quadroAte(2424, 0);
    EXPECT_EQ(outra(1), 75983); /* lands exactly on the target */
}

// The change starts from wherever the property stands: 300 units above the target, with 50 units
// of time left, brings it down about 6 per unit, so the frame at 51 lands near 394.
TEST_F(Configs, MovimentoContinuoSegueDeOndeOutroDeixou)
{
    uint32_t c = engine_criarConfig(MOD, MOD_MODELO);
    engine_config_passarTempo(MOD, MOD_MODELO, c, 100);
    engine_config_mudarPropriedadeContinua(MOD, MOD_MODELO, c, 1, 100);
    engine_config_aplicar(MOD, MOD_MODELO, c, 2, 0);
    quadrosAte(0, 50);
    EXPECT_NEAR(quadro(2), 50, 1);
    quadro(2) = 400; /* moved from outside: the motion now comes down from there */
    quadroAte(51, 1);
    EXPECT_LT(quadro(2), 400);
    EXPECT_GT(quadro(2), 380);
    quadrosAte(52, 100);
    EXPECT_EQ(quadro(2), 100);
}

// The first point is created after the playback has already started, with a count of 0, so the
// first segment plays once and then moves on to the second.
TEST_F(Configs, SegmentoAcrescentadoDepoisDeAplicarTocaUmaVez)
{
    uint32_t c = engine_criarConfig(MOD, MOD_MODELO);
    passoDiscreto(c, 10, 1);
    engine_config_aplicar(MOD, MOD_MODELO, c, 2, 0);
    engine_config_criarPonto(MOD, MOD_MODELO, c, 0, 0);
    passoDiscreto(c, 10, 2);
    /* The playback has no repeat counter for this later segment: it plays once. */
    engine_config_criarPonto(MOD, MOD_MODELO, c, 1, 3);
    quadrosAte(0, 200);
    ASSERT_EQ(falso.log.size(), 2u);
    EXPECT_EQ(falso.log[0].valor, 1);
    EXPECT_EQ(falso.log[1].valor, 2);
}
