/*
 * Tests particle systems. Each is a printing built over a model printing. Each time it is drawn,
 * it counts the particles owed from its frequency and constancy, places them over an emitter shape
 * and along the entity's path, and gives them velocities from stagnation and margins. It then
 * moves and accelerates them and composes each particle's colour from the model's and its own. The
 * Particulas fixture makes a 2x2 white animation as the model and a system over it. It reads the
 * _video_particulas record directly to count live particles and inspect each one.
 */
#include "ambiente.h"

#include <cmath>

namespace {
// Each test starts with modelo and sis ready. Tests that loop over cases destroy sis, draw it once
// with 0 ms, then call SetUp again for a fresh pair.
class Particulas : public Video {
protected:
    uint32_t modelo = 0, sis = 0;
    void SetUp() override
    {
        Video::SetUp();
        modelo = animacao_de("p.png", png_liso(2, 2, sf::Color::White));
        sis = video_criarParticulas(modelo);
        ASSERT_NE(sis, 0u);
    }
    // The system's own state sits behind the printing's registro pointer.
    _video_particulas *p() { return (_video_particulas *)VIDEO_impressao(sis)->registro; }
    // Live particles are kept in a pointer vector read from index 1 up to its size, as the loops
    // below do.
    uint32_t vivas() { return engine_vetorPonteiro_pegarTamanho(3, p()->particulas); }
    _video_particula *particula(uint32_t k)
    {
        return (_video_particula *)engine_vetorPonteiro_pegarPonteiro(3, p()->particulas, k);
    }
    /* One drawing of the system on the screen at (x, y). */
    void desenhar(int32_t decorrido, int32_t x = 0, int32_t y = 0, int32_t rotacao = 0)
    {
        VIDEO_desenharImpressao(VIDEO_impressao(sis), x, y, rotacao, 1000, 1000, 0, 0, decorrido);
        // Flushes the batch after every draw so nothing drawn stays pending between calls.
        VIDEO_lote_descarregar();
    }
};
} // namespace

// Creating a system takes the model out of layer 10001's list and puts the system there instead.
// It raises the model's usos to 1 and defaults constancy to 1000. An invalid model gives 0.
TEST_F(Particulas, CriarTiraOModeloDaCamadaEContaUsos)
{
    EXPECT_EQ(VIDEO_impressao(modelo)->usos, 1u);
    _video_camada *c = (_video_camada *)engine_vetorPonteiro_pegarPonteiro(3, videoCamadas, 10001);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(engine_vetorInteiro_pegarTamanho(3, c->impressoes), 1u);
    EXPECT_EQ(engine_vetorInteiro_pegarNumero(3, c->impressoes, 1), (int32_t)sis);
    EXPECT_EQ(pegar(sis, VIDEO_PARTICULAS_CONSTANCIA), 1000);
    EXPECT_EQ(pegar(sis, VIDEO_PARTICULAS_IMPRESSAO), (int32_t)modelo);
    EXPECT_EQ(video_criarParticulas(999), 0u);
}

TEST_F(Particulas, AcumuladorEmiteAFrequenciaCerta)
{
    mudar(sis, VIDEO_PARTICULAS_FREQUENCIA, 10000); /* 10 per second */
    int64_t total = 0, primeiro = 0;
    // At 10 per second, each 16 ms frame owes 0.16. The accumulator first reaches a whole one in
    // frame 7 (7 × 0.16 = 1.12). It never releases two at once, and 63 frames, 1008 ms, yield
    // exactly 10.
    for (int q = 1; q <= 63; q++) { /* 1008 ms */
        int64_t n = VIDEO_particulas_contar(p(), 16);
        EXPECT_LE(n, 1);
        total += n;
        if (n && !primeiro)
            primeiro = q;
    }
    EXPECT_EQ(total, 10);
    EXPECT_EQ(primeiro, 7); /* 0.16 per frame: the first whole one after 7 frames */
    EXPECT_GE(p()->acumulador, 0);
}

// Frequency 312500 owes 5 per 16 ms frame. Constancy 1000 or above gives exactly 5. At 500 the
// count spreads over 2..6, and at 0 or below over 0..9. Over 4000 frames each case averages 5
// within 0.2.
TEST_F(Particulas, ConstanciaEspalhaAContagem)
{
    /* 312500 per 1000 s: 5 particles in each 16 ms frame. */
    struct Caso {
        int32_t constancia;
        int64_t min, max;
    } casos[] = {
        {1000, 5, 5}, {0, 0, 9}, {500, 2, 6}, {1500, 5, 5}, {-200, 0, 9},
    };
    for (const Caso &k : casos) {
        mudar(sis, VIDEO_PARTICULAS_FREQUENCIA, 312500);
        mudar(sis, VIDEO_PARTICULAS_CONSTANCIA, k.constancia);
        // Clears the remainder left by the previous case so each case starts from zero.
        p()->acumulador = 0;
        int64_t soma = 0, menor = 1 << 30, maior = -1;
        for (int q = 0; q < 4000; q++) {
            int64_t n = VIDEO_particulas_contar(p(), 16);
            soma += n, menor = std::min(menor, n), maior = std::max(maior, n);
        }
        EXPECT_EQ(menor, k.min) << k.constancia;
        EXPECT_EQ(maior, k.max) << k.constancia;
        EXPECT_NEAR(soma / 4000.0, (k.min + k.max) / 2.0, 0.2) << k.constancia;
    }
}

TEST_F(Particulas, ConstanciaSemFaixaNaoDividePorZero)
{
    /* n = 1, c = 999: (1000 - c) * n / 500 = 0 → exactly n. */
    mudar(sis, VIDEO_PARTICULAS_FREQUENCIA, 62500);
    mudar(sis, VIDEO_PARTICULAS_CONSTANCIA, 999);
    for (int q = 0; q < 100; q++)
        EXPECT_EQ(VIDEO_particulas_contar(p(), 16), 1);
}

// One huge step at INT32_MAX frequency is capped at 10000 particles per call, and a 0 ms step
// emits none.
TEST_F(Particulas, EmissaoPorQuadroTemTeto)
{
    mudar(sis, VIDEO_PARTICULAS_FREQUENCIA, INT32_MAX);
    EXPECT_EQ(VIDEO_particulas_contar(p(), 1000000000), 10000);
    EXPECT_EQ(VIDEO_particulas_contar(p(), 0), 0);
}

// The body moves from (0, 0, rotation 0) to (1000, 0, rotation 400) between attaching the system
// and drawing it. The four particles are spread evenly along that move: particle k sits at x = 20k
// with rotation 80k. Afterwards the origin holds the new position for the next draw.
TEST_F(Particulas, InterpolaAoLongoDoCaminhoDaEntidade)
{
    corpo_colocar(2, 0, 0);
    mudar(sis, VIDEO_IMPRESSAO_ENTIDADE, 2); /* origin = the body's position now */
    corpo_colocar(2, 1000, 0, 400);
    mudar(sis, VIDEO_PARTICULAS_FREQUENCIA, 250000); /* 4 in 16 ms */
    desenhar(16, 1000, 0, 400);
    ASSERT_EQ(vivas(), 4u);
    for (uint32_t k = 1; k <= 4; k++) {
        EXPECT_FLOAT_EQ(particula(k)->x, 20.f * k) << k;
        EXPECT_FLOAT_EQ(particula(k)->y, 0.f) << k;
        EXPECT_NEAR(particula(k)->rotacao, 80.f * k, 1e-3) << k;
        EXPECT_EQ(VIDEO_impressao(particula(k)->impressao)->sistema, sis);
    }
    EXPECT_EQ(p()->origemX, 1000);
    EXPECT_EQ(p()->origemRotacao, 400);
}

// 50 per ms over 4 ms gives 200 particles. For tipo 0 the emitter is treated as an ellipse, with e
// the normalised squared radius. For tipo 1 it is a rectangle, with r the larger normalised
// coordinate. Centralidade 1000 puts particles at the centre or on the central line, and -1000 on
// the outline. At 600 the mean normalised distance stays under 0.5.
TEST_F(Particulas, CentralidadeEFormaDoEmissor)
{
    mudar(sis, VIDEO_IMPRESSAO_LARGURA, 1000); /* half sizes 50 and 30 px */
    mudar(sis, VIDEO_IMPRESSAO_ALTURA, 600);
    mudar(sis, VIDEO_PARTICULAS_FREQUENCIA, 1000000 * 50); /* 50 per ms */
    struct Caso {
        int32_t tipo, centralidade;
        const char *nome;
    } casos[] = {{0, 1000, "centro"}, {0, -1000, "contorno"}, {0, 0, "dentro"}, {1, 1000, "linha central"},
                 {1, -1000, "contorno do retangulo"}, {1, 0, "dentro do retangulo"}, {0, 600, "perto do centro"}};
    for (const Caso &k : casos) {
        // Drawing the destroyed system once with 0 ms lets it go away before SetUp makes the next
        // one.
        video_destruirImpressao(sis);
        desenhar(0);
        SetUp();
        mudar(sis, VIDEO_IMPRESSAO_LARGURA, 1000);
        mudar(sis, VIDEO_IMPRESSAO_ALTURA, 600);
        mudar(sis, VIDEO_PARTICULAS_FREQUENCIA, 50000000);
        mudar(sis, VIDEO_PARTICULAS_TIPO, k.tipo);
        mudar(sis, VIDEO_PARTICULAS_CENTRALIDADE, k.centralidade);
        desenhar(4);
        ASSERT_EQ(vivas(), 200u) << k.nome;
        double somaDist = 0;
        bool x0 = false, x1 = false;
        for (uint32_t i = 1; i <= vivas(); i++) {
            float x = particula(i)->x, y = particula(i)->y;
            float e = (x / 50) * (x / 50) + (y / 30) * (y / 30);
            float r = std::max(std::fabs(x / 50), std::fabs(y / 30));
            somaDist += std::sqrt(e);
            // x0 and x1 record whether any particle landed more than 10 px to either side.
            x0 |= x < -10, x1 |= x > 10;
            if (k.tipo == 0 && k.centralidade == 1000) {
                EXPECT_TRUE(x == 0 && y == 0) << k.nome;
            }
            if (k.tipo == 0 && k.centralidade == -1000) {
                EXPECT_NEAR(e, 1.f, 1e-3) << k.nome;
            }
            if (k.tipo == 0) {
                EXPECT_LE(e, 1.001f) << k.nome;
            }
            if (k.tipo == 1 && k.centralidade == 1000) {
                EXPECT_FLOAT_EQ(y, 0.f) << k.nome;
            }
            if (k.tipo == 1 && k.centralidade == -1000) {
                EXPECT_NEAR(r, 1.f, 1e-3) << k.nome;
            }
            if (k.tipo == 1) {
                EXPECT_LE(r, 1.001f) << k.nome;
            }
        }
        if (!(k.tipo == 0 && k.centralidade == 1000)) {
            EXPECT_TRUE(x0 && x1) << k.nome << ": spread on both sides";
        }
        if (k.tipo == 0 && k.centralidade == 600) {
            EXPECT_LT(somaDist / vivas(), 0.5) << k.nome;
        }
    }
}

// 50 per ms over 2 ms gives 100 particles. The margins are full widths, so 400 and 600 give
// half-ranges of 200 and 300. Stagnation 1000 keeps a base inside them and clips one outside to
// the margin's outline: 1000 becomes 200. Stagnation 0 spreads the base by up to the half-ranges,
// and without margins it stays exact. Stagnation -1000 puts velocities on the outline, with
// normalised radius between 0.97 and 1.
TEST_F(Particulas, EstagnacaoEVelocidade)
{
    struct Caso {
        int32_t estagnacao, vx, vy, mx, my;
        int32_t minVx, maxVx, minVy, maxVy;
        const char *nome;
    } casos[] = {
        {1000, 100, 0, 400, 600, 100, 100, 0, 0, "base dentro: exatamente a base"},
        {1000, 1000, 0, 400, 600, 200, 200, 0, 0, "base fora: o ponto do contorno"},
        {0, 100, 0, 400, 600, -100, 300, -300, 300, "espalhada"},
        {0, 100, 50, 0, 0, 100, 100, 50, 50, "sem margem"},
        {-1000, 0, 0, 400, 600, -200, 200, -300, 300, "no contorno"},
    };
    for (const Caso &k : casos) {
        video_destruirImpressao(sis);
        desenhar(0);
        SetUp();
        mudar(sis, VIDEO_PARTICULAS_FREQUENCIA, 50000000);
        mudar(sis, VIDEO_PARTICULAS_ESTAGNACAO, k.estagnacao);
        mudar(sis, VIDEO_PARTICULAS_VELOCIDADEX, k.vx), mudar(sis, VIDEO_PARTICULAS_VELOCIDADEY, k.vy);
        mudar(sis, VIDEO_PARTICULAS_MARGEMVELOCIDADEX, k.mx), mudar(sis, VIDEO_PARTICULAS_MARGEMVELOCIDADEY, k.my);
        desenhar(2);
        ASSERT_EQ(vivas(), 100u);
        for (uint32_t i = 1; i <= vivas(); i++) {
            _video_particula *q = particula(i);
            EXPECT_GE(q->vx, k.minVx) << k.nome;
            EXPECT_LE(q->vx, k.maxVx) << k.nome;
            EXPECT_GE(q->vy, k.minVy) << k.nome;
            EXPECT_LE(q->vy, k.maxVy) << k.nome;
            if (k.estagnacao == -1000) {
                float e = (q->vx / 200.f) * (q->vx / 200.f) + (q->vy / 300.f) * (q->vy / 300.f);
                EXPECT_GT(e, 0.97f) << k.nome;
                EXPECT_LE(e, 1.0f) << k.nome;
            }
        }
    }
}

TEST_F(Particulas, MovimentoEAceleracao)
{
    mudar(sis, VIDEO_PARTICULAS_FREQUENCIA, 62500); /* 1 in 16 ms */
    mudar(sis, VIDEO_PARTICULAS_VELOCIDADEX, 100);
    desenhar(16);
    // Emission stops after the first particle so it can be followed alone.
    mudar(sis, VIDEO_PARTICULAS_FREQUENCIA, 0);
    ASSERT_EQ(vivas(), 1u);
    float x0 = particula(1)->x;
    for (int q = 0; q < 10; q++)
        desenhar(100);
    // The four acceleration cases below all match acceleration × 16 / 100000, truncated toward
    // zero. For example, 10000 gives 1.6, which becomes 1, and 5000 gives 0.8, which becomes 0.
    EXPECT_NEAR(particula(1)->x - x0, 1.f, 1e-4); /* velocity 100: one pixel per second */

    struct { int32_t aceleracao, ganho; } casos[] = {{5000, 0}, {10000, 1}, {-10000, -1}, {100000, 16}};
    for (auto k : casos) {
        mudar(sis, VIDEO_PARTICULAS_ACELERACAOY, k.aceleracao);
        int32_t antes = particula(1)->vy;
        desenhar(16);
        EXPECT_EQ(particula(1)->vy - antes, k.ganho) << k.aceleracao;
    }
}

// The colours multiply per mille. Green is 800 × 500 / 1000 = 400, red is 1000 × 500 / 1000 = 500,
// and blue stays 1000. Transparencies combine as 1 − (1 − 0.2)(1 − 0.5) = 0.6, which is 600.
TEST_F(Particulas, CorDaParticulaComposta)
{
    mudar(modelo, VIDEO_IMPRESSAO_TRANSPARENCIA, 200);
    mudar(modelo, VIDEO_IMPRESSAO_VERDE, 800);
    mudar(sis, VIDEO_IMPRESSAO_TRANSPARENCIA, 500);
    mudar(sis, VIDEO_IMPRESSAO_VERMELHO, 500);
    mudar(sis, VIDEO_IMPRESSAO_VERDE, 500);
    mudar(sis, VIDEO_PARTICULAS_FREQUENCIA, 62500);
    desenhar(16);
    ASSERT_EQ(vivas(), 1u);
    uint32_t h = particula(1)->impressao;
    EXPECT_EQ(pegar(h, VIDEO_IMPRESSAO_VERMELHO), 500);
    EXPECT_EQ(pegar(h, VIDEO_IMPRESSAO_VERDE), 400);
    EXPECT_EQ(pegar(h, VIDEO_IMPRESSAO_AZUL), 1000);
    EXPECT_EQ(pegar(h, VIDEO_IMPRESSAO_TRANSPARENCIA), 600);
}

// Configs are added, removed and cleared through mudar. Removing one not in the list returns an
// error, and any handle that is not a particle system, the plain model included, is rejected.
TEST_F(Particulas, ListaDeConfiguracoes)
{
    EXPECT_EQ(mudar(sis, VIDEO_PARTICULAS_ADICIONARCONFIGURACAO, 7), nullptr);
    EXPECT_EQ(mudar(sis, VIDEO_PARTICULAS_ADICIONARCONFIGURACAO, 8), nullptr);
    EXPECT_EQ(mudar(sis, VIDEO_PARTICULAS_REMOVERCONFIGURACAO, 8), nullptr);
    EXPECT_STREQ(mudar(sis, VIDEO_PARTICULAS_REMOVERCONFIGURACAO, 9),
                 "Configuracao nao encontrada no sistema de particulas");
    EXPECT_EQ(engine_vetorInteiro_pegarTamanho(3, p()->configuracoes), 1u);
    EXPECT_EQ(mudar(sis, VIDEO_PARTICULAS_LIMPARCONFIGURACOES, 0), nullptr);
    EXPECT_EQ(engine_vetorInteiro_pegarTamanho(3, p()->configuracoes), 0u);
    EXPECT_STREQ(mudar(999, VIDEO_PARTICULAS_ADICIONARCONFIGURACAO, 1), "Sistema de particulas invalido");
    EXPECT_STREQ(mudar(modelo, VIDEO_PARTICULAS_TIPO, 1), "Sistema de particulas invalido");
}

// Destroying the system only marks it dying: frequency reads 0 and further changes are refused,
// while existing particles live on. Once the configs have destroyed every particle, the same
// frame's drawing removes the system and drops the model's usos to 0.
TEST_F(Particulas, SistemaMorrendoSomeDepoisDaUltimaParticula)
{
    /* Every particle fades out and is destroyed 50 ms after its birth. */
    uint32_t cfg = video_configurarImpressao();
    video_configuracao_impressao_passarTempo(cfg, 50);
    video_configuracao_impressao_destruirImpressao(cfg);
    mudar(sis, VIDEO_PARTICULAS_ADICIONARCONFIGURACAO, (int32_t)cfg);
    mudar(sis, VIDEO_PARTICULAS_FREQUENCIA, 1250000); /* 20 in 16 ms */
    // 1250000 per 1000 s over 16 ms gives 20 particles, and each takes the attached config.
    video_atualizar(16);
    ASSERT_EQ(vivas(), 20u);
    EXPECT_EQ(video_destruirImpressao(sis), nullptr);
    EXPECT_EQ(p()->morrendo, 'S');
    EXPECT_EQ(pegar(sis, VIDEO_PARTICULAS_FREQUENCIA), 0);
    EXPECT_STREQ(mudar(sis, VIDEO_PARTICULAS_FREQUENCIA, 10), "Sistema de particulas invalido");
    video_atualizar(16);
    EXPECT_EQ(vivas(), 20u); /* no more emission, the old ones still live */
    uint32_t particula1 = particula(1)->impressao;
    /* The configs destroy them; the same frame's drawing then removes the system. */
    video_atualizar(40);
    EXPECT_EQ(VIDEO_impressao(particula1), nullptr);
    EXPECT_EQ(VIDEO_impressao(sis), nullptr);
    EXPECT_EQ(VIDEO_impressao(modelo)->usos, 0u);
}

// Switching the model moves the use count from the old printing to the new one. The now unused old
// model can be destroyed, while the one in use is refused.
TEST_F(Particulas, ModeloDestruidoPorOutroCaminhoENovoModelo)
{
    uint32_t outro = animacao_de("o.png", png_liso(2, 2, sf::Color::Red));
    EXPECT_STREQ(mudar(sis, VIDEO_PARTICULAS_IMPRESSAO, 999), "Impressao invalida");
    EXPECT_EQ(mudar(sis, VIDEO_PARTICULAS_IMPRESSAO, (int32_t)outro), nullptr);
    EXPECT_EQ(VIDEO_impressao(modelo)->usos, 0u);
    EXPECT_EQ(VIDEO_impressao(outro)->usos, 1u);
    EXPECT_EQ(video_destruirImpressao(modelo), nullptr);
    EXPECT_STREQ(video_destruirImpressao(outro), "Proibido destruir impressoes usadas em ligacoes ou particulas");
    /* A system whose model is gone neither emits nor draws. */
    p()->Impressao = 999;
    mudar(sis, VIDEO_PARTICULAS_FREQUENCIA, 62500);
    EXPECT_STREQ(VIDEO_desenharImpressao(VIDEO_impressao(sis), 0, 0, 0, 1000, 1000, 0, 0, 16),
                 "Impresao do sistema invalida");
    EXPECT_EQ(vivas(), 0u);
}

// A copy shares the model (usos 2). It has the same frequency and its own config vector with the
// same entry, and it starts with no particles.
TEST_F(Particulas, CopiaDoSistema)
{
    mudar(sis, VIDEO_PARTICULAS_FREQUENCIA, 62500);
    mudar(sis, VIDEO_PARTICULAS_ADICIONARCONFIGURACAO, 3);
    desenhar(16);
    uint32_t c = video_copiarImpressao(sis);
    _video_particulas *pc = (_video_particulas *)VIDEO_impressao(c)->registro;
    EXPECT_EQ(VIDEO_impressao(modelo)->usos, 2u);
    EXPECT_EQ(pc->Frequencia, 62500);
    EXPECT_EQ(engine_vetorInteiro_pegarTamanho(3, pc->configuracoes), 1u);
    EXPECT_EQ(engine_vetorPonteiro_pegarTamanho(3, pc->particulas), 0u);
    EXPECT_NE(pc->configuracoes, p()->configuracoes);
}

// conferir_wrappers is given each config wrapper with a number and a value. The list wrappers act
// only once video_atualizar applies their config. Adding 41 and 42 leaves two entries, removing 41
// leaves 42 alone, and clearing leaves none.
TEST_F(Particulas, WrappersDeConfigDoSistema)
{
    uint32_t outro = animacao_de("o.png", png_liso(2, 2, sf::Color::Red));
    const CasoWrapper casos[] = {
        {video_configuracao_particulas_mudarTipo, 14, 1},
        {video_configuracao_particulas_mudarCentralidade, 15, -300},
        {video_configuracao_particulas_mudarVelocidadeX, 16, 11},
        {video_configuracao_particulas_mudarVelocidadeY, 17, 12},
        {video_configuracao_particulas_mudarMargemVelocidadeX, 18, 13},
        {video_configuracao_particulas_mudarMargemVelocidadeY, 19, 14},
        {video_configuracao_particulas_mudarEstagnacao, 20, 15},
        {video_configuracao_particulas_mudarAceleracaoX, 21, 16},
        {video_configuracao_particulas_mudarAceleracaoY, 22, 17},
        {video_configuracao_particulas_mudarFrequencia, 23, 18},
        {video_configuracao_particulas_mudarConstancia, 24, 19},
        {video_configuracao_particulas_mudarImpressao, 10, (int32_t)outro},
    };
    conferir_wrappers(sis, casos, sizeof casos / sizeof casos[0]);
    uint32_t cfg = video_configurarImpressao();
    video_configuracao_particulas_adicionarConfiguracao(cfg, 41);
    video_aplicarConfiguracaoImpressao(cfg, sis);
    cfg = video_configurarImpressao();
    video_configuracao_particulas_adicionarConfiguracao(cfg, 42);
    video_aplicarConfiguracaoImpressao(cfg, sis);
    video_atualizar(1);
    EXPECT_EQ(engine_vetorInteiro_pegarTamanho(3, p()->configuracoes), 2u);
    cfg = video_configurarImpressao();
    video_configuracao_particulas_removerConfiguracao(cfg, 41);
    video_aplicarConfiguracaoImpressao(cfg, sis);
    video_atualizar(1);
    ASSERT_EQ(engine_vetorInteiro_pegarTamanho(3, p()->configuracoes), 1u);
    EXPECT_EQ(engine_vetorInteiro_pegarNumero(3, p()->configuracoes, 1), 42);
    cfg = video_configurarImpressao();
    video_configuracao_particulas_limparConfiguracoes(cfg);
    video_aplicarConfiguracaoImpressao(cfg, sis);
    video_atualizar(1);
    EXPECT_EQ(engine_vetorInteiro_pegarTamanho(3, p()->configuracoes), 0u);
}
