/*
 * The endings: a duck ends the game at the first touch only; the end zone's
 * touch and a game over fade the white screen in, then their picture, each
 * reaching its opacity at its time.
 */
#include "tests/content/cena.h"

#include "content/conteudo_interno.h"
#include "data/dados.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "time/tempo.h"
#include "video/video.h"

#include <gtest/gtest.h>

namespace {

const int32_t DX = 50000, DY = 50000;

TEST(Pato, DoisToquesUmGameOver)
{
    bool limpo = emProcessoNovo([] {
        cena_iniciar(false);
        telas_preparar();
        uint32_t pato = entidades_criarEntidade(conteudoPato, DX, DY);
        uint32_t h = heroi_criar(DX + 700, DY, 1);
        cena_passar(1500);
        /* It stands on the duck's ledge, inside the duck's sensor. */
        EXPECT_NEAR(corpo(h, FISICA_CORPO_Y), DY + 1500 - 100, 20);
        EXPECT_EQ(dados_pegarVariavel(pato, "terminou", 0), 'S');
        ASSERT_EQ(entidades_doModelo(conteudoGameover).size(), 1u);

        /* Lifted out of the sensor and dropped in again. */
        mudarCorpo(h, FISICA_CORPO_DINAMICO, 'N');
        mudarCorpo(h, FISICA_CORPO_Y, DY - 1000);
        cena_passar(500);
        heroi_soltar(h, DX + 700, DY - 1000);
        cena_passar(1500);
        EXPECT_NEAR(corpo(h, FISICA_CORPO_Y), DY + 1500 - 100, 20);
        EXPECT_EQ(entidades_doModelo(conteudoGameover).size(), 1u);
    });
    EXPECT_TRUE(limpo);
}

/* Transparency 0 opaque .. 1000 invisible, read at a time after the start. */
struct Marca {
    uint32_t depois;
    int32_t branco, figura; /* -1: not checked */
};

void conferir(uint32_t inicio, uint32_t branco, const std::vector<Marca> &marcas, const char *caso)
{
    ASSERT_EQ(impressoes_naCamada(30500), 1u) << caso;
    uint32_t figura = impressao_daCamada(30500, 1);
    EXPECT_EQ(impressao(figura, VIDEO_IMPRESSAO_LARGURA), 6400) << caso;
    EXPECT_EQ(impressao(figura, VIDEO_IMPRESSAO_ALTURA), 3600) << caso;
    for (const Marca &m : marcas) {
        cena_ate(inicio + m.depois);
        /* One frame of slack: the change starts on the frame of the event. */
        if (m.branco >= 0) {
            EXPECT_NEAR(impressao(branco, VIDEO_IMPRESSAO_TRANSPARENCIA), m.branco, 20) << caso << " at " << m.depois;
        }
        if (m.figura >= 0) {
            EXPECT_NEAR(impressao(figura, VIDEO_IMPRESSAO_TRANSPARENCIA), m.figura, 20) << caso << " at " << m.depois;
        }
    }
}

TEST(Telas, FimEGameOverNasSuasOpacidades)
{
    bool limpo = emProcessoNovo([] {
        cena_iniciar(false);
        telas_preparar();
        uint32_t branco = (uint32_t)dados_pegarVariavel(0, "anm branco", 0);
        uint32_t fim = entidades_criarEntidade(conteudoFim, DX, DY);
        uint32_t h = heroi_criar(DX + 5000, DY - 300, 1);
        uint32_t toque = 0;
        for (int q = 0; q < 200 && !toque; q++) {
            cena_quadro(10);
            if (dados_pegarVariavel(fim, "terminou", 0) == 'S')
                toque = tempo_tempoAtual();
        }
        ASSERT_NE(toque, 0u) << "the end zone never saw the hero";
        conferir(toque, branco,
                 {{500, 500, 1000}, {1000, 0, 1000}, {2000, 0, 500}, {3000, 0, 0}, {5000, 0, 0}}, "end");
        (void)h;
    });
    EXPECT_TRUE(limpo);

    limpo = emProcessoNovo([] {
        cena_iniciar(false);
        telas_preparar();
        uint32_t branco = (uint32_t)dados_pegarVariavel(0, "anm branco", 0);
        cena_passar(300);
        uint32_t agora = tempo_tempoAtual();
        entidades_criarEntidade(conteudoGameover, 0, 0);
        conferir(agora, branco,
                 {{1000, 500, 1000}, {2000, 0, 1000}, {3000, 0, 500}, {4000, 0, 0}, {6000, 0, 0}}, "game over");
    });
    EXPECT_TRUE(limpo);
}

} // namespace
