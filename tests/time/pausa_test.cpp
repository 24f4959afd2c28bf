/* A paused clock: frames still pace and measure, game time and events hold. */
#include "ambiente.h"

#include "core/engine.h"
#include "time/tempo_interno.h"

#include <gtest/gtest.h>

namespace {

TEST(Pausa, SeguraORelogioEOsEventosEAOVoltarSegueComoSeNaoHouvesse)
{
    ambiente_zerar(0, 1000);
    const uint32_t e = ambiente_entidade();
    tempo_criarEvento(e, "a", 100);
    const uint32_t cronometro = tempo_criarCronometro();
    // This frame runs unpaused: the game clock reaches 1040, and the event is due at 1100.
    ambiente_quadro(40);
    tempo_mudarPausa('S');
    EXPECT_EQ(tempo_pausado(), 'N') << "the request waits for the next frame";
    // Fifty paused frames of 20 ms are a full second of pacing that adds no game time.
    for (int i = 0; i < 50; i++)
        EXPECT_EQ(ambiente_quadro(20), 20u) << "a paused frame still reports its length";
    EXPECT_EQ(tempo_pausado(), 'S');
    // Only the first 40 ms frame counted: 1000 + 40.
    EXPECT_EQ(tempo_tempoAtual(), 1040u);
    EXPECT_TRUE(chamadas.empty());
    tempo_mudarPausa('N');
    // The unpausing frame counts its 40 ms, giving 1080, still 20 short of the event.
    ambiente_quadro(40);
    EXPECT_EQ(tempo_pausado(), 'N');
    EXPECT_EQ(tempo_tempoAtual(), 1080u);
    EXPECT_TRUE(chamadas.empty());
    ambiente_quadro(20);
    ASSERT_EQ(chamadas.size(), 1u) << "due 100 ms of game time after it was set";
    EXPECT_EQ(tempo_tempoAtual(), 1100u);
    // The chronometer also skipped the paused second: 40 + 40 + 20 = 100.
    EXPECT_EQ(engine_propriedade_pegarValor(ENGINE_MODULO_TEMPO, 1, 1, cronometro, nullptr), 100);
    tempo_destruirCronometro(cronometro);
}

} // namespace

namespace {

TEST(Esvaziar, NenhumEventoPendenteDisparaEOsNumerosRecomecam)
{
    ambiente_zerar(0, 0);
    const uint32_t e = ambiente_entidade();
    tempo_criarEvento(e, "a", 10);
    const uint32_t meio = tempo_criarEvento(e, "b", 10);
    tempo_criarEvento(e, "c", 10);
    tempo_destruirEvento(meio); /* a hole in the middle must not survive as a reused number */
    tempo_criarCronometro();
    // Clears both vectors, so the due events never fire and new handles start again at 1.
    tempo_esvaziar();
    ambiente_quadro(100);
    EXPECT_TRUE(chamadas.empty());
    EXPECT_EQ(tempo_criarEvento(e, "d", 10), 1u);
    EXPECT_EQ(tempo_criarEvento(e, "e", 10), 2u);
    EXPECT_EQ(tempo_criarCronometro(), 1u);
    EXPECT_EQ(tempo_tempoAtual(), 100u) << "the clock goes on";
}

} // namespace
