/*
 * The world's step: forces and torque for one frame only, the substep cap,
 * a zero-length frame, and the module's log lines.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <functional>
#include <string>

#include "tests/physics/cena.h"
#include "core/log.h"

using MundoTeste = Cena;

/* The physics log lines written while acao runs (the log switched on). */
static std::string MUNDO_log(const std::function<void()> &acao) {
    char *texto = nullptr;
    size_t tamanho = 0;
    // open_memstream gives a FILE that writes into a buffer it grows itself. texto and tamanho
    // only describe that buffer once it is flushed or closed, so they are read after the fclose
    // below.
    FILE *saida = open_memstream(&texto, &tamanho);
    engine_log_mudarSaida(saida);
    // Logging is switched on only around acao, so the captured text holds just the lines acao
    // caused.
    fisicaLog = 'S';
    acao();
    fisicaLog = 'N';
    // Output goes back to stderr before the memory stream is closed, so the log never writes to a
    // closed FILE.
    engine_log_mudarSaida(stderr);
    fclose(saida);
    // The string is built with the explicit length. The buffer is then freed because the caller
    // owns the memory open_memstream allocated.
    std::string visto(texto, tamanho);
    free(texto);
    return visto;
}


// The 20 by 20 rectangle is attached at -10,-10, so it is centred on the body. The two DIFICULDADE
// properties are set to 0 so that the velocities read back match the plain force and gravity
// arithmetic below.
TEST_F(MundoTeste, ForcaETorcaoValemUmQuadroSo) {
    uint32_t c = corpo(0, 0);
    fisica_anexarFigura(c, retangulo(20, 20), -10, -10);
    mudar(c, FISICA_CORPO_MASSA, 1000);
    mudar(c, FISICA_CORPO_DINAMICO, 'S');
    mudar(c, FISICA_CORPO_DIFICULDADE_MOV, 0);
    mudar(c, FISICA_CORPO_DIFICULDADE_ROT, 0);

    /* Force X 5 is 500 units on mass 1: 8.33 units/s per substep of 1/60 s.
     * The library keeps leftover time between frames, so count the frame's
     * substeps by what gravity (980) added to the velocity. */
    mudar(c, FISICA_CORPO_FORCA_X, 5);
    mudar(c, FISICA_CORPO_TORCAO, 7);
    // vy0 is read before the frame because leftover time from earlier frames decides whether this
    // 17 ms frame runs one or two substeps.
    int32_t vy0 = prop(c, FISICA_CORPO_VELOCIDADE_Y);
    fisica_atualizar(17);
    // Velocity properties read ten times the units/s in the comment above, so one substep of
    // gravity adds 980/60 × 10 ≈ 163.33. For example, a rise of 326.7 gives lround(2.0) = 2
    // substeps.
    int passos = (int)std::lround((prop(c, FISICA_CORPO_VELOCIDADE_Y) - vy0) / 163.33);
    ASSERT_GE(passos, 1);
    int32_t vx = prop(c, FISICA_CORPO_VELOCIDADE_X);
    // Each substep adds 83.33 in property units, so two substeps expect 166.67. The tolerance of 1
    // absorbs the integer rounding of the property.
    EXPECT_NEAR(83.33 * passos, vx, 1);
    int32_t giro = prop(c, FISICA_CORPO_VELOCIDADE_ROT);
    // Only the sign is checked: a positive torque must leave a positive rotational speed.
    EXPECT_GT(giro, 0);

    // Force and torque are zero for the second frame. Any further change in X or rotational speed
    // would therefore have come from force kept over from the first frame.
    mudar(c, FISICA_CORPO_FORCA_X, 0);
    mudar(c, FISICA_CORPO_TORCAO, 0);
    fisica_atualizar(17);
    // Gravity acts only on Y and movement difficulty is 0, so vx must be exactly unchanged.
    EXPECT_EQ(vx, prop(c, FISICA_CORPO_VELOCIDADE_X));
    EXPECT_NEAR(giro, prop(c, FISICA_CORPO_VELOCIDADE_ROT), 1); /* twice as much had the torque stayed */
}

// The body has no figure; only its velocities are watched.
TEST_F(MundoTeste, QuadroSemPassoNaoGuardaForca) {
    uint32_t c = corpo(0, 0);
    mudar(c, FISICA_CORPO_MASSA, 1000);
    mudar(c, FISICA_CORPO_DINAMICO, 'S');
    mudar(c, FISICA_CORPO_DIFICULDADE_MOV, 0);
    fisica_atualizar(17); /* spend the step's leftover time */
    int32_t vy = prop(c, FISICA_CORPO_VELOCIDADE_Y);
    mudar(c, FISICA_CORPO_FORCA_X, 50);
    fisica_atualizar(0);
    EXPECT_EQ(0, prop(c, FISICA_CORPO_VELOCIDADE_X));
    EXPECT_EQ(vy, prop(c, FISICA_CORPO_VELOCIDADE_Y));
    mudar(c, FISICA_CORPO_FORCA_X, 0);
    // This frame runs substeps with force 0. vx would be nonzero here if the force set before the
    // empty frame had been carried into this one.
    fisica_atualizar(17);
    EXPECT_EQ(0, prop(c, FISICA_CORPO_VELOCIDADE_X));
}

// FISICA_CORPO_DINAMICO is never set to 'S' here. Five frames with force and torque of 500 must
// still leave position and rotation at 0.
TEST_F(MundoTeste, CinematicoNaoRecebeForca) {
    uint32_t c = corpo(0, 0);
    mudar(c, FISICA_CORPO_MASSA, 1000);
    mudar(c, FISICA_CORPO_FORCA_X, 500);
    mudar(c, FISICA_CORPO_TORCAO, 500);
    for (int i = 0; i < 5; i++) fisica_atualizar(17);
    EXPECT_EQ(0, prop(c, FISICA_CORPO_X));
    EXPECT_EQ(0, prop(c, FISICA_CORPO_ROTACAO));
}

TEST_F(MundoTeste, QuadroLongoCortaEmDezPassos) {
    uint32_t c = corpo(0, 0);
    mudar(c, FISICA_CORPO_MASSA, 1000);
    mudar(c, FISICA_CORPO_DINAMICO, 'S');
    mudar(c, FISICA_CORPO_DIFICULDADE_MOV, 0);
    // 200 ms would be 12 substeps of 1/60 s. The step is capped at 10, so gravity adds 10 × 980/60
    // = 163.3 units/s, read as 1633.
    fisica_atualizar(200);
    /* 10 substeps of gravity 980: 163.3 units/s, not the 196 of 200 ms. */
    EXPECT_NEAR(1633, prop(c, FISICA_CORPO_VELOCIDADE_Y), 2);
}

TEST_F(MundoTeste, LinhasDoLog) {
    // t0 is read before the updates. The update line must show t0 + 16, the frame's milliseconds
    // added to fisicaTempo.
    uint32_t t0 = fisicaTempo, c = 0;
    std::string visto = MUNDO_log([&] {
        // Width 0 and height -1 both fail with 0, while a radius of 0 fails with UINT32_MAX. The
        // two creators use different failure values.
        EXPECT_EQ(0u, fisica_criarRetangulo(0, 10));
        EXPECT_EQ(0u, fisica_criarRetangulo(10, -1));
        EXPECT_EQ(UINT32_MAX, fisica_criarCirculo(0));
        c = corpo(0, 0);
        // corpo already made the body for c, so creating it again fails with 0 and logs the
        // existing entity.
        EXPECT_EQ(0u, fisica_criarCorpo(c, 0, 0));
        fisica_atualizar(16);
    });
    std::string esperado = "F\xC3\x8DSICA - Dimensoes incorretas ao criar quadrilatero\n"
                           "F\xC3\x8DSICA - Dimensoes incorretas ao criar quadrilatero\n"
                           "F\xC3\x8DSICA - Raio incorreto ao criar circulo\n"
                           "F\xC3\x8DSICA - Corpo j\xC3\xA1 existe para entidade; Valor: " + std::to_string(c) + "\n"
                           "F\xC3\x8DSICA - Atualizando m\xC3\xB3" "dulo de f\xC3\xADsica com tempo atual; Valor: " +
                           std::to_string(t0 + 16) + "\n";
    // find returning 0 means the five expected lines open the log, in exactly this order.
    EXPECT_EQ(0u, visto.find(esperado)) << visto;
    // The body adjustment lines are only required somewhere in the log, not at a fixed position.
    EXPECT_NE(std::string::npos, visto.find("F\xC3\x8DSICA - Ajustando corpo; Valor: " + std::to_string(c) + "\n"));
    EXPECT_NE(std::string::npos, visto.find("F\xC3\x8DSICA - Corpo ajustado; Valor: " + std::to_string(c) + "\n"));
}

TEST_F(MundoTeste, SegundoInicioFalhaSemRefazerOMundo) {
    // The world pointer is kept so the test can show that a second start leaves the existing world
    // in place.
    btDiscreteDynamicsWorld *mundo = fisicaDiscreteDynamicsWorld;
    std::string visto = MUNDO_log([] { EXPECT_EQ(0, fisica_iniciar('S', 1000)); });
    EXPECT_EQ(mundo, fisicaDiscreteDynamicsWorld);
    // The third line is only checked for its prefix. Together with the count of three newlines,
    // the failed start writes exactly three lines.
    EXPECT_EQ(0u, visto.find("F\xC3\x8DSICA - Iniciando m\xC3\xB3" "dulo de f\xC3\xADsica\n"
                             "F\xC3\x8DSICA - Falha ao iniciar m\xC3\xB3" "dulo de f\xC3\xADsica\nF\xC3\x8DSICA - "))
        << visto;
    EXPECT_EQ(3, std::count(visto.begin(), visto.end(), '\n')) << visto;
}

TEST_F(MundoTeste, LinhasDasConfiguracoes) {
    uint32_t corpoCfg = 0, figuraCfg = 0;
    std::string visto = MUNDO_log([&] {
        corpoCfg = fisica_configurarCorpo();
        fisica_config_criarPonto(corpoCfg, 0, 0);
        figuraCfg = fisica_configurarFigura();
        fisica_configFigura_criarPonto(figuraCfg, 0, 0);
    });
    const std::string esperado[] = {
        "F\xC3\x8DSICA - Configurando corpo\n",
        "F\xC3\x8DSICA - Criando ponto para a configura\xC3\xA7\xC3\xA3o de corpo; Valor: " + std::to_string(corpoCfg) + "\n",
        "F\xC3\x8DSICA - Configurando figura\n",
        "F\xC3\x8DSICA - Criando ponto para a configura\xC3\xA7\xC3\xA3o de figura; Valor: " + std::to_string(figuraCfg) + "\n",
    };
    /* In this order, each once. */
    size_t desde = 0;
    for (const std::string &linha : esperado) {
        size_t onde = visto.find(linha, desde);
        ASSERT_NE(std::string::npos, onde) << linha << "\n--- seen:\n" << visto;
        desde = onde + linha.size();
    }
    EXPECT_EQ(4, std::count(visto.begin(), visto.end(), '\n')) << visto;
}

TEST_F(MundoTeste, CorpoSemLugarDeixaDuasLinhas) {
    /* Entity 0 has no position in the body vector: the failure and the vector's reason. */
    std::string visto = MUNDO_log([] { EXPECT_EQ(0u, fisica_criarCorpo(0, 0, 0)); });
    // The second line's text is not fixed, only that it starts with the module prefix.
    EXPECT_EQ(0u, visto.find("F\xC3\x8DSICA - Falha ao criar corpo para entidade; Valor: 0\nF\xC3\x8DSICA - ")) << visto;
    EXPECT_EQ(2, std::count(visto.begin(), visto.end(), '\n')) << visto;
}
