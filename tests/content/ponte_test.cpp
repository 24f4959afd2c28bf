/*
 * Bridges through the physics and the clock: a hero too big for a bridge
 * opens it at the touch, the halves swing to ±900 within 500 ms and the
 * bridge closes 1500 ms after the break; a bridge that carries the hero's
 * size holds until the hero grows on it. While the hero touches a bridge
 * its "avisar tamanho" list holds the bridge once, and once the hero has
 * left, a size change far away leaves the bridge shut.
 */
#include "tests/content/cena.h"

#include "content/conteudo_interno.h"
#include "data/dados.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "time/tempo.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const int32_t PX = 50000, PY = 50000;

uint32_t ponte_criar(int32_t tamanho)
{
    uint32_t p = entidades_criarEntidade(conteudoPonte, PX, PY);
    dados_mudarTexto(p, "imagem", tamanho == 2 ? "ponte2.png" : "ponte.png");
    dados_mudarVariavel(p, "tamanho", tamanho, 0);
    entidades_entidade_chamarFuncao(p, "iniciar");
    return p;
}

/* The entities the hero would tell about a size change now. */
std::vector<uint32_t> avisados(uint32_t h)
{
    std::vector<uint32_t> r;
    for (uint32_t k = 1; k <= dados_variavel_pegarTamanho(h, "avisar tamanho", 0); k++)
        if (int32_t e = dados_pegarVariavel(h, "avisar tamanho", 1, k))
            r.push_back((uint32_t)e);
    return r;
}

int32_t rotacao(uint32_t p, const char *lado) { return corpo((uint32_t)dados_pegarVariavel(p, lado, 0), 3); }

void plataformasEm(uint32_t p, int32_t y)
{
    for (const char *n : {"plataforma1", "plataforma2", "plataforma3"})
        EXPECT_EQ(corpo((uint32_t)dados_pegarVariavel(p, n, 0), FISICA_CORPO_Y), y) << n;
}

/* Frames until the bridge breaks (its "pronto" drops); the break's time, or 0. */
uint32_t esperarQuebra(uint32_t p, uint32_t ms)
{
    for (uint32_t t = 0; t < ms; t += 16) {
        cena_quadro(16);
        if (dados_pegarVariavel(p, "pronto", 0) != 'S')
            return tempo_tempoAtual();
    }
    return 0;
}

void ate(uint32_t instante)
{
    while (tempo_tempoAtual() + 16 <= instante)
        cena_quadro(16);
    if (tempo_tempoAtual() < instante)
        cena_quadro(instante - tempo_tempoAtual());
}

TEST(Ponte, GrandeDemaisAbreNoToqueEFechaDepois)
{
    for (Heroi heroi : {FIGURANTE, PERSONAGEM}) {
        bool limpo = emProcessoNovo([heroi] {
            cena_iniciar(false);
            uint32_t p = ponte_criar(1);
            uint32_t h = heroi_preparar(heroi, 2);
            heroi_soltar(h, PX + 700, PY - 300);
            uint32_t quebra = esperarQuebra(p, 1500);
            ASSERT_NE(quebra, 0u) << "the bridge never opened";
            plataformasEm(p, PY - 50000);

            ate(quebra + 500);
            EXPECT_NEAR(rotacao(p, "lado esquerdo"), 900, 3);
            EXPECT_NEAR(rotacao(p, "lado direito"), -900, 3);
            ate(quebra + 1480);
            EXPECT_NE(dados_pegarVariavel(p, "pronto", 0), 'S');
            /* The hero fell through the open bridge and left its trigger. */
            EXPECT_GT(corpo(h, FISICA_CORPO_Y), PY + 1000);
            EXPECT_TRUE(avisados(h).empty()) << avisados(h).size() << " entries left";

            ate(quebra + 1500);
            EXPECT_EQ(dados_pegarVariavel(p, "pronto", 0), 'S');
            plataformasEm(p, PY);
            ate(quebra + 2000);
            EXPECT_NEAR(rotacao(p, "lado esquerdo"), 0, 3);
            EXPECT_NEAR(rotacao(p, "lado direito"), 0, 3);

            /* Far from the bridge, a size change must not reach it. */
            mudarCorpo(h, FISICA_CORPO_DINAMICO, 'N');
            entidades_entidade_chamarFuncao(h, "crescer");
            ASSERT_EQ(dados_pegarVariavel(h, "tamanho", 0), 3);
            cena_passar(600);
            EXPECT_EQ(dados_pegarVariavel(p, "pronto", 0), 'S') << "opened from afar";
        });
        EXPECT_TRUE(limpo) << heroi_nome(heroi);
    }
}

TEST(Ponte, AguentaSeuTamanhoEAbreQuandoOHeroiCresceNela)
{
    for (Heroi heroi : {FIGURANTE, PERSONAGEM}) {
        bool limpo = emProcessoNovo([heroi] {
            cena_iniciar(false);
            uint32_t p = ponte_criar(2);
            uint32_t h = heroi_preparar(heroi, 2);
            heroi_soltar(h, PX + 700, PY - 300);
            EXPECT_EQ(esperarQuebra(p, 1500), 0u) << "a size-2 bridge gave way under size 2";
            /* Standing on it, both figures on the trigger: told once. */
            int32_t y = corpo(h, FISICA_CORPO_Y);
            EXPECT_LT(y, PY);
            EXPECT_GT(y, PY - 500);
            std::vector<uint32_t> lista = avisados(h);
            ASSERT_EQ(lista.size(), 1u);
            EXPECT_EQ(lista[0], p);

            entidades_entidade_chamarFuncao(h, "crescer");
            EXPECT_NE(esperarQuebra(p, 600), 0u) << "growing to 3 on it did not open it";
        });
        EXPECT_TRUE(limpo) << heroi_nome(heroi);
    }
}

} // namespace
