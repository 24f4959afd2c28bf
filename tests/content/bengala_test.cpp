/*
 * Canes through the physics and the clock: a cane shrinks a size-2 hero and
 * disappears, the next one ends the game; every cane is removed whole once
 * its sweep is over, so the live bodies stay bounded however long the game
 * runs.
 */
#include "tests/content/cena.h"

#include "content/conteudo_interno.h"
#include "data/dados.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "time/tempo.h"
#include "video/video.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {


/* Thrown as the player controller throws it: 5000 left of the hero. */
uint32_t bengala_lancar(uint32_t imagem, int32_t x, int32_t y)
{
    uint32_t b = entidades_criarEntidade(conteudoBengala, x - 5000, y + 50);
    dados_mudarVariavel(b, "imagem", (int32_t)imagem, 0);
    entidades_entidade_chamarFuncao(b, "iniciar");
    return b;
}

TEST(Bengala, DiminuiSomeEASegundaTerminaOJogo)
{
    for (Heroi heroi : {FIGURANTE, PERSONAGEM}) {
        bool limpo = emProcessoNovo([heroi] {
            cena_iniciar(false);
            telas_preparar();
            entidades_criarEntidade(conteudoTiles, 0, 0);
            uint32_t img = video_abrirImagem("bengala.png", 1, 1);
            uint32_t h = heroi_preparar(heroi, 2);
            heroi_soltar(h, X_LIVRE, Y_CHAO - 1500);
            cena_passar(1500);
            int32_t x = corpo(h, FISICA_CORPO_X), y = corpo(h, FISICA_CORPO_Y);

            uint32_t b = bengala_lancar(img, x, y);
            uint32_t s = (uint32_t)dados_pegarVariavel(b, "sensor", 0);
            uint32_t inicio = tempo_tempoAtual();
            while (dados_pegarVariavel(h, "tamanho", 0) == 2 && tempo_tempoAtual() < inicio + 10000)
                cena_quadro(16);
            ASSERT_EQ(dados_pegarVariavel(h, "tamanho", 0), 1) << "the cane never hit";
            EXPECT_EQ(dados_pegarVariavel(b, "anm", 0), 0);
            EXPECT_NE(dados_pegarVariavel(b, "pronto", 0), 'S');
            EXPECT_TRUE(entidades_doModelo(conteudoGameover).empty());
            /* The sweep passed through the hero: it is where it was. */
            cena_passar(500);
            EXPECT_NEAR(corpo(h, FISICA_CORPO_X), x, 30);

            /* The spent cane is removed at the end of its sweep. */
            while (tempo_tempoAtual() < inicio + 10000)
                cena_quadro(16);
            cena_quadro(16);
            EXPECT_EQ(fisica_existeCorpo(b), 'N');
            EXPECT_EQ(fisica_existeCorpo(s), 'N');
            EXPECT_NE(entidades_entidade_chamarFuncao(b, "sumir"), nullptr) << "the cane's entity is still there";

            x = corpo(h, FISICA_CORPO_X), y = corpo(h, FISICA_CORPO_Y);
            bengala_lancar(img, x, y);
            inicio = tempo_tempoAtual();
            while (entidades_doModelo(conteudoGameover).empty() && tempo_tempoAtual() < inicio + 10000)
                cena_quadro(16);
            EXPECT_EQ(entidades_doModelo(conteudoGameover).size(), 1u);
            EXPECT_EQ(dados_pegarVariavel(h, "tamanho", 0), 1);
            cena_passar(1000);
            EXPECT_EQ(entidades_doModelo(conteudoGameover).size(), 1u);
        });
        EXPECT_TRUE(limpo) << heroi_nome(heroi);
    }
}

TEST(Bengala, CorposVivosLimitadosEmJogoLongo)
{
    bool limpo = emProcessoNovo([] {
        cena_iniciar(false);
        uint32_t img = video_abrirImagem("bengala.png", 1, 1);
        uint32_t base = corpos_vivos();
        uint32_t maximo = 0;
        /* 200 s of play: 40 canes, one every 5 s, each sweeping for 10 s. */
        for (int i = 0; i < 40; i++) {
            bengala_lancar(img, 60000, 60000);
            for (int q = 0; q < 5000 / 20; q++) {
                cena_quadro(20);
                maximo = std::max(maximo, corpos_vivos());
            }
        }
        /* At most three canes live at once (each a body and a sensor). */
        EXPECT_LE(maximo, base + 6);
        EXPECT_GE(maximo, base + 4);
        cena_passar(10100);
        EXPECT_EQ(corpos_vivos(), base);
        EXPECT_TRUE(entidades_doModelo(conteudoBengala).empty());
    });
    EXPECT_TRUE(limpo);
}

} // namespace
