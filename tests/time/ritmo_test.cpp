/* Frame pacing on the 1 ms tick: waits, the carried remainder, the stall cap,
   FPS and speed, and the replaceable clock. */
#include "ambiente.h"

#include "tests/data/captura_log.h"
#include "time/tempo_interno.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <cstdio>
#include <string>

namespace {

struct Quadro {
    int64_t avanco;    /* µs the clock moves before the call (may step back) */
    uint32_t ticks;    /* tempo_aguardar's result */
    int32_t resto;     /* remainder carried afterwards */
    int64_t dormido;   /* µs slept during the call */
};

struct Caso {
    const char *nome;
    uint64_t inicio;
    std::vector<Quadro> quadros;
};

const Caso casos[] = {
    {"curto_dorme_ate_o_tick", 0, {{200, 1, 0, 800}}},
    {"chamada_imediata_dorme_um_tick", 0, {{0, 1, 0, 1000}}},
    {"resto_carregado_sem_dormir", 0, {{2500, 2, 500, 0}, {600, 1, 100, 0}}},
    {"resto_encurta_a_espera", 0, {{2500, 2, 500, 0}, {300, 1, 0, 200}}},
    {"um_segundo_exato_conta_inteiro", 0, {{1000000, 1000, 0, 0}}},
    /* 5.3 s with the µs field going 200 000 -> 500 000 counts 1.3 s */
    {"parada_longa_limitada", 100200000, {{5300000, 1300, 0, 0}}},
    /* clock stepped back 10 s: 1 s plus the µs difference */
    {"relogio_recuado", 100200000, {{-9500000, 1500, 0, 0}}},
    {"relogio_recuado_micro_menor", 100700000, {{-10500000, 500, 0, 0}}},
};

void PrintTo(const Caso &c, std::ostream *os) { *os << c.nome; }

class Ritmo : public ::testing::TestWithParam<Caso> {};

TEST_P(Ritmo, ContaTicksInteirosECarregaOResto)
{
    const Caso &c = GetParam();
    ambiente_zerar(c.inicio, 0);
    uint32_t soma = 0;
    for (size_t i = 0; i < c.quadros.size(); i++) {
        const Quadro &q = c.quadros[i];
        relogioAgora = (uint64_t)((int64_t)relogioAgora + q.avanco);
        relogioDormido = 0;
        uint32_t r = tempo_aguardar();
        soma += r;
        EXPECT_EQ(r, q.ticks) << "quadro " << i;
        EXPECT_EQ(tempoResto, q.resto) << "quadro " << i;
        EXPECT_EQ(relogioDormido, q.dormido) << "quadro " << i;
    }
    EXPECT_EQ(tempo_tempoAtual(), soma);
}

INSTANTIATE_TEST_SUITE_P(Tempo, Ritmo, ::testing::ValuesIn(casos),
                         [](const ::testing::TestParamInfo<Caso> &i) { return std::string(i.param.nome); });

/* A wait that ends early (a spurious wake-up) is measured and waited again. */
static void dormirMetade(int64_t us) { relogio_dormir(us / 2 > 0 ? us / 2 : 1); }

TEST(Ritmo, EsperaInterrompidaEsperaDeNovo)
{
    ambiente_zerar(0, 0);
    tempo_mudarRelogio(relogio_ler, dormirMetade);
    relogioAgora += 200;
    EXPECT_EQ(tempo_aguardar(), 1u);
    EXPECT_EQ(relogioAgora, 1000u);
    EXPECT_EQ(tempoResto, 0);
}

TEST(Ritmo, FpsEVelocidadeAoFimDoPeriodo)
{
    ambiente_zerar(0, 0);
    for (int quadro = 1; quadro <= 62; quadro++) {
        relogioAgora += 16000;
        ASSERT_EQ(tempo_aguardar(), 16u);
    }
    EXPECT_EQ(tempo_pegarFPS(), 0);
    EXPECT_EQ(tempo_pegarVelocidade(), 0u);
    relogioAgora += 16000;
    tempo_aguardar();
    /* 63 frames reach 1008 ticks: the period ends 8 ticks late */
    EXPECT_EQ(tempo_pegarFPS(), 63);
    EXPECT_EQ(tempo_pegarVelocidade(), 1008u);
    EXPECT_EQ(tempo_tempoAtual(), 63u * 16u);

    /* the next period starts from zero: 200 frames of 5 ms end exactly on time */
    for (int quadro = 1; quadro <= 200; quadro++) {
        relogioAgora += 5000;
        tempo_aguardar();
    }
    EXPECT_EQ(tempo_pegarFPS(), 200);
    EXPECT_EQ(tempo_pegarVelocidade(), 1000u);
}

/* Same calls on the built-in simulated clock give the same frames and the
   same event firings, run after run. */
static std::vector<std::string> roteiro()
{
    ambiente_zerar(0, 0);
    tempo_usarRelogioSimulado(5000000);
    static uint32_t e = ambiente_entidade();
    tempo_criarEvento(e, "a", 7);
    tempo_criarEvento(e, "b", 40);
    std::vector<std::string> visto;
    const uint64_t quadros[] = {0, 0, 3300, 16000, 0, 700, 16667, 250};
    for (uint64_t q : quadros) {
        tempo_avancarSimulado(q);
        uint32_t d = tempo_aguardar();
        visto.push_back(std::to_string(d) + "@" + std::to_string(tempo_tempoAtual()));
    }
    for (const std::string &c : chamadas)
        visto.push_back(c);
    return visto;
}

TEST(Ritmo, RelogioSimuladoEDeterministico)
{
    std::vector<std::string> primeira = roteiro();
    std::vector<std::string> segunda = roteiro();
    EXPECT_EQ(primeira, segunda);
    /* a frame with no time added is paced to exactly one simulated tick */
    ASSERT_GE(primeira.size(), 2u);
    EXPECT_EQ(primeira[0], "1@1");
    EXPECT_EQ(primeira[1], "1@2");
    EXPECT_EQ(primeira[2], "3@5");
    EXPECT_EQ(primeira[3], "16@21");
    EXPECT_EQ(chamadas.size(), 2u);
    tempo_mudarRelogio(nullptr, nullptr);
}

TEST(Ritmo, RelogioDeParedeNaoContaMaisQueOTempoReal)
{
    ambiente_zerar(0, 0);
    tempo_mudarRelogio(nullptr, nullptr);
    auto antes = std::chrono::steady_clock::now();
    uint32_t inicio = tempo_tempoAtual(), soma = 0;
    for (int i = 0; i < 5; i++) {
        uint32_t d = tempo_aguardar();
        EXPECT_GE(d, 1u);
        soma += d;
    }
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - antes).count();
    EXPECT_EQ(tempo_tempoAtual() - inicio, soma);
    /* every counted tick really passed (the first call may use up to one
       tick measured before the loop started) */
    EXPECT_GE(us, (int64_t)(soma - 1) * 1000);
}

TEST(Ritmo, TaxaForaDosLimitesERecusada)
{
    ambiente_zerar(0, 0);
    int32_t micro = tempoMicroFrames;
    for (uint32_t taxa : {0u, 1000001u}) {
        EXPECT_EQ(tempo_iniciar('N', taxa), 0) << taxa;
        EXPECT_EQ(tempoMicroFrames, micro) << taxa;
    }
    /* a pacer that never started has no tick: it returns 0 instead of dividing by it */
    tempoMicroFrames = 0;
    uint32_t antes = tempo_tempoAtual();
    EXPECT_EQ(tempo_aguardar(), 0u);
    EXPECT_EQ(tempo_tempoAtual(), antes);
    tempoMicroFrames = micro;
}

TEST(Ritmo, LinhaDeLogComPrefixo)
{
    ambiente_zerar(0, 0);
    std::string linhas = captura_log(tempoLog, [] { tempo_iniciar('S', 0); });
    EXPECT_EQ(linhas, "TEMPO - Iniciando m\xC3\xB3" "dulo de tempo\n"
                      "TEMPO - Taxa de ticks inv\xC3\xA1lida; Valor: 0\n");
}

TEST(Ritmo, InicioRegistraSoALinhaDeAbertura)
{
    ambiente_iniciar();
    EXPECT_EQ(logDoInicio, "TEMPO - Iniciando m\xC3\xB3" "dulo de tempo\n");
}

/* Module 8 is already registered: the second start is refused silently and
   leaves the running clock, its vectors and the pacer as they were. */
TEST(Ritmo, RegistroRecusadoNaoReiniciaNada)
{
    ambiente_zerar(0, 4321);
    relogioAgora += 2500;
    uint32_t eventos = tempoEventos, cronometros = tempoCronometros;
    int resultado = -1;
    std::string log = captura_log(tempoLog, [&] { resultado = tempo_iniciar('S', 500); });
    EXPECT_EQ(resultado, 0);
    EXPECT_EQ(log, "TEMPO - Iniciando m\xC3\xB3" "dulo de tempo\n");
    EXPECT_EQ(tempoTaxaFPS, 1000u);
    EXPECT_EQ(tempoMicroFrames, 1000);
    EXPECT_EQ(tempoTempo, 4321u);
    EXPECT_EQ(tempoEventos, eventos);
    EXPECT_EQ(tempoCronometros, cronometros);
    /* the 2.5 ms measured before the refused start still count */
    EXPECT_EQ(tempo_aguardar(), 2u);
}

} // namespace
