/* Timed events and chronometers on the game clock. */
#include "ambiente.h"

#include "core/engine.h"
#include "entities/entidades.h"
#include "time/tempo_interno.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Evento, DisparaNoPrimeiroQuadroQueAlcancaOInstante)
{
    ambiente_zerar(0, 10000);
    uint32_t e = ambiente_entidade();
    // Due at 10 000 + 1 500 = 11 500; the next two frames bring the clock only to 10 700 and 11
    // 400.
    uint32_t h = tempo_criarEvento(e, "a", 1500);
    ASSERT_NE(h, 0u);
    ambiente_quadro(700);
    ambiente_quadro(700);
    EXPECT_TRUE(chamadas.empty()) << tempo_tempoAtual();
    ambiente_quadro(700); /* clock 12 100: well past 11 500, fires now */
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0], std::to_string(e) + ":a");
    // Firing removes the record, so its handle no longer names a position.
    EXPECT_STREQ(tempo_destruirEvento(h), "Posicao invalida");
    // A further frame shows the event fires only once.
    ambiente_quadro(700);
    EXPECT_EQ(chamadas.size(), 1u);
}

TEST(Evento, AtrasoZeroOuUmDisparaNoProximoQuadro)
{
    ambiente_zerar(0, 500);
    uint32_t e = ambiente_entidade();
    // Neither fires when created; both are due once the first 1 ms frame takes the clock to 501.
    tempo_criarEvento(e, "a", 0);
    tempo_criarEvento(e, "b", 1);
    ambiente_quadro(1);
    EXPECT_EQ(chamadas.size(), 2u);
}

TEST(Evento, DevidosNoMesmoQuadroDisparamDoMaiorHandleAoMenor)
{
    ambiente_zerar(0, 0);
    uint32_t e = ambiente_entidade();
    /* the later instant has the lower handle: order follows handles, not instants */
    ASSERT_EQ(tempo_criarEvento(e, "a", 30), 1u);
    ASSERT_EQ(tempo_criarEvento(e, "b", 10), 2u);
    // One 50 ms frame makes both events due in the same pass.
    ambiente_quadro(50);
    std::vector<std::string> esperado = {std::to_string(e) + ":b", std::to_string(e) + ":a"};
    EXPECT_EQ(chamadas, esperado);
}

TEST(Evento, DestruidoAntesNuncaDispara)
{
    ambiente_zerar(0, 0);
    uint32_t e = ambiente_entidade();
    uint32_t h = tempo_criarEvento(e, "a", 5);
    // The first destroy succeeds with nullptr; the second finds the position already freed.
    EXPECT_EQ(tempo_destruirEvento(h), nullptr);
    EXPECT_STREQ(tempo_destruirEvento(h), "Posicao invalida");
    ambiente_quadro(20);
    EXPECT_TRUE(chamadas.empty());
}

TEST(Evento, AtrasoNegativoDaVoltaNoRelogio)
{
    ambiente_zerar(0, 100);
    uint32_t e = ambiente_entidade();
    tempo_criarEvento(e, "a", -1000); /* instant 2^32 - 900 */
    // Five seconds take the game clock only to 5 100, far from the wrapped instant.
    for (int i = 0; i < 5; i++)
        ambiente_quadro(1000);
    EXPECT_TRUE(chamadas.empty());
    // 0xFFFFFC7B is one tick before 2^32 - 900 (0xFFFFFC7C), so the next 1 ms frame reaches the
    // instant.
    tempoTempo = 0xFFFFFC7Bu;
    ambiente_quadro(1);
    EXPECT_EQ(chamadas.size(), 1u);
}

TEST(Evento, EntidadeOuFuncaoInexistenteAindaERemovido)
{
    ambiente_zerar(0, 0);
    uint32_t e = ambiente_entidade();
    uint32_t semFuncao = tempo_criarEvento(e, "inexistente", 1);
    uint32_t semEntidade = tempo_criarEvento(9999, "a", 1);
    // Both events are due; one finds no function, the other no entity, so nothing is recorded, yet
    // both records are removed.
    ambiente_quadro(1);
    EXPECT_TRUE(chamadas.empty());
    EXPECT_STREQ(tempo_destruirEvento(semFuncao), "Posicao invalida");
    EXPECT_STREQ(tempo_destruirEvento(semEntidade), "Posicao invalida");
    // A null function name is refused with handle 0.
    EXPECT_EQ(tempo_criarEvento(e, nullptr, 1), 0u);
}

/* Events scheduled from inside a firing event. */
void *agendar(uint32_t e)
{
    chamadas.push_back("agendar");
    // Delay 0 from inside a firing pass; whether it runs in that same pass depends on the handle
    // it receives, as the two tests below show.
    tempo_criarEvento(e, "a", 0);
    return nullptr;
}

uint32_t modeloAgendador()
{
    // Made once per process and shared by later tests, which may add functions to it.
    static uint32_t m = 0;
    if (!m) {
        m = entidades_criarModelo(nullptr);
        entidades_modelo_criarFuncao(m, "agendar", agendar);
        entidades_modelo_criarFuncao(m, "a", [](uint32_t) -> void * {
            chamadas.push_back("a");
            return nullptr;
        });
    }
    return m;
}

TEST(Evento, NovoEventoNumHandleAbaixoDisparaNaMesmaPassagem)
{
    ambiente_zerar(0, 0);
    uint32_t e = entidades_criarEntidade(modeloAgendador(), 0, 0);
    uint32_t longe = tempo_criarEvento(e, "a", 100000);
    tempo_criarEvento(e, "agendar", 1);
    tempo_destruirEvento(longe); /* frees handle 1 below the due event */
    // The pass goes from high handles down, so agendar at handle 2 runs first and its new event in
    // handle 1 is still ahead of it.
    ambiente_quadro(1);
    std::vector<std::string> esperado = {"agendar", "a"};
    EXPECT_EQ(chamadas, esperado);
}

TEST(Evento, NovoEventoAlemDoTamanhoEsperaOProximoQuadro)
{
    ambiente_zerar(0, 0);
    uint32_t e = entidades_criarEntidade(modeloAgendador(), 0, 0);
    tempo_criarEvento(e, "agendar", 1);
    // The new event gets handle 2, past the size the pass started with, so it waits for the next
    // frame.
    ambiente_quadro(1);
    EXPECT_EQ(chamadas, std::vector<std::string>{"agendar"});
    ambiente_quadro(1);
    std::vector<std::string> esperado = {"agendar", "a"};
    EXPECT_EQ(chamadas, esperado);
}

/* The firing event cancels itself and schedules a successor, which takes the
   freed handle: the removal after the call takes the successor. */
void *substituir(uint32_t e)
{
    chamadas.push_back("substituir");
    // Handle 1 is the event now firing.
    tempo_destruirEvento(1);
    tempo_criarEvento(e, "a", 5);
    return nullptr;
}

TEST(Evento, RemocaoDepoisDaChamadaLevaQuemOcupaOHandle)
{
    ambiente_zerar(0, 0);
    uint32_t m = modeloAgendador();
    entidades_modelo_criarFuncao(m, "substituir", substituir);
    uint32_t e = entidades_criarEntidade(m, 0, 0);
    ASSERT_EQ(tempo_criarEvento(e, "substituir", 1), 1u);
    ambiente_quadro(1);
    // After the frame handle 1 is empty: the removal that follows the call took the successor
    // instead of the finished event.
    EXPECT_EQ(engine_vetorPersistente_pegarPonteiro(ENGINE_MODULO_TEMPO, tempoEventos, 1), nullptr);
    // The successor would be due by now, yet it never fires.
    ambiente_quadro(10);
    EXPECT_EQ(chamadas, std::vector<std::string>{"substituir"});
}

/* A vector that refuses the record leaves no handle and no record behind. */
TEST(Evento, VetorRecusadoDevolveZero)
{
    ambiente_zerar(0, 0);
    uint32_t eventos = tempoEventos, cronometros = tempoCronometros;
    // With both vector ids zeroed, creation fails; the real ids are put back before checking that
    // nothing was added.
    tempoEventos = 0;
    tempoCronometros = 0;
    EXPECT_EQ(tempo_criarEvento(2, "a", 1), 0u);
    EXPECT_EQ(tempo_criarCronometro(), 0u);
    tempoEventos = eventos;
    tempoCronometros = cronometros;
    EXPECT_EQ(engine_vetorPersistente_pegarTamanho(ENGINE_MODULO_TEMPO, tempoEventos), 0u);
    EXPECT_EQ(engine_vetorPersistente_pegarTamanho(ENGINE_MODULO_TEMPO, tempoCronometros), 0u);
}

TEST(Cronometro, ContaTicksDesdeACriacaoESoLeitura)
{
    ambiente_zerar(0, 5000);
    uint32_t c = tempo_criarCronometro();
    ASSERT_NE(c, 0u);
    // This read, keyed by c, gives ticks since c was created: 0 now, 100 + 150 = 250 after two
    // frames.
    EXPECT_EQ(engine_propriedade_pegarValor(ENGINE_MODULO_TEMPO, 1, 1, c, nullptr), 0);
    ambiente_quadro(100);
    ambiente_quadro(150);
    EXPECT_EQ(engine_propriedade_pegarValor(ENGINE_MODULO_TEMPO, 1, 1, c, nullptr), 250);
    // The write reports no error yet leaves the value unchanged.
    EXPECT_EQ(engine_propriedade_mudarValor(ENGINE_MODULO_TEMPO, 1, 1, c, 9), nullptr);
    EXPECT_EQ(engine_propriedade_pegarValor(ENGINE_MODULO_TEMPO, 1, 1, c, nullptr), 250);

    EXPECT_EQ(tempo_destruirCronometro(c), nullptr);
    // A destroyed chronometer reads as 0.
    EXPECT_EQ(engine_propriedade_pegarValor(ENGINE_MODULO_TEMPO, 1, 1, c, nullptr), 0);
    EXPECT_STREQ(tempo_destruirCronometro(c), "Posicao invalida");
    // Handle 0 is refused like any freed position.
    EXPECT_STREQ(tempo_destruirCronometro(0), "Posicao invalida");
}

TEST(Cronometro, AtravessaAVoltaDoRelogio)
{
    ambiente_zerar(0, 0xFFFFFFF0u);
    uint32_t c = tempo_criarCronometro();
    // 0xFFFFFFF0 + 0x20 wraps to 0x10, and the chronometer still counts 0x20 ticks across the
    // wrap.
    ambiente_quadro(0x20);
    EXPECT_EQ(tempo_tempoAtual(), 0x10u);
    EXPECT_EQ(engine_propriedade_pegarValor(ENGINE_MODULO_TEMPO, 1, 1, c, nullptr), 0x20);
}

} // namespace
