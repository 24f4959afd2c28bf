/*
 * Game overs that keep coming (made one after another, as nothing in play
 * does any more: the canes pass a hero whose game is over): each is its own
 * entity, but once a later picture is opaque the earlier ones go with their
 * pictures and bodies, so what lives stays bounded however long the
 * game-over screen is shown, and the screen never lacks an opaque picture.
 */
#include "tests/content/cena.h"

#include "content/conteudo.h"
#include "content/conteudo_interno.h"
#include "data/dados.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "time/tempo.h"
#include "video/video.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

const uint32_t CAMADA = 30500;
/* The picture is opaque this long after its game over. */
const uint32_t OPACA = 4000;

/* What the game overs hold, read after each frame. */
struct Contagem {
    uint32_t base = 0;    /* bodies before any game over */
    bool jaOpaca = false; /* some game-over picture has been opaque */
    uint32_t maximo = 0;  /* most game overs live at once */
    bool falhou = false;  /* a frame broke the checks: report no more */

    uint32_t vivos() const { return (uint32_t)entidades_doModelo(conteudoGameover).size(); }

    bool algumaOpaca() const
    {
        for (uint32_t k = 1; k <= impressoes_naCamada(CAMADA); k++)
            if (impressao(impressao_daCamada(CAMADA, k), VIDEO_IMPRESSAO_TRANSPARENCIA) == 0)
                return true;
        return false;
    }

    /* Every game over has its one picture and its one body, and once the
       screen showed the picture opaque it always does. */
    void conferir(const char *caso)
    {
        uint32_t n = vivos();
        maximo = std::max(maximo, n);
        if (falhou)
            return;
        EXPECT_EQ(impressoes_naCamada(CAMADA), n) << caso << " at " << tempo_tempoAtual();
        EXPECT_EQ(corpos_vivos(), base + n) << caso << " at " << tempo_tempoAtual();
        bool opaca = algumaOpaca();
        EXPECT_TRUE(opaca || !jaOpaca) << caso << ": no opaque picture at " << tempo_tempoAtual();
        /* The word over them shows as all the pictures do together. */
        int64_t atraves = 1000;
        for (uint32_t k = 1; k <= impressoes_naCamada(CAMADA); k++)
            atraves = atraves * impressao(impressao_daCamada(CAMADA, k), VIDEO_IMPRESSAO_TRANSPARENCIA) / 1000;
        int32_t palavra;
        EXPECT_EQ(conteudo_final(&palavra), n ? CONTEUDO_FINAL_GAMEOVER : CONTEUDO_FINAL_NENHUM) << caso;
        if (n) {
            EXPECT_NEAR(palavra, atraves, 1) << caso << " at " << tempo_tempoAtual();
        }
        falhou = impressoes_naCamada(CAMADA) != n || corpos_vivos() != base + n || (jaOpaca && !opaca) ||
                 (n && std::abs(palavra - atraves) > 1);
        jaOpaca = jaOpaca || opaca;
    }

    void ate(uint32_t instante, const char *caso)
    {
        while (tempo_tempoAtual() < instante) {
            cena_quadro(std::min<uint32_t>(10, instante - tempo_tempoAtual()));
            conferir(caso);
        }
    }
};

TEST(GameOver, VivosLimitadosPorMaisQueVenham)
{
    struct Caso {
        const char *nome;
        uint32_t intervalo, quantos;
        uint32_t maximo; /* live at once: the newest opaque one and those still fading in */
    } casos[] = {
        {"two in the same frame", 0, 2, 2},
        {"two in quick succession", 100, 2, 2},
        {"the canes' cadence for 3 minutes", 5000, 36, 2},
        {"one per second for a minute", 1000, 60, 5},
        {"each after the last settled", 20000, 5, 2},
    };
    for (const Caso &c : casos) {
        bool limpo = emProcessoNovo([&c] {
            cena_iniciar(false);
            telas_preparar();
            uint32_t branco = (uint32_t)dados_pegarVariavel(0, "anm branco", 0);
            cena_passar(300);
            Contagem n;
            n.base = corpos_vivos();
            uint32_t inicio = tempo_tempoAtual(), ultimo = inicio;
            for (uint32_t k = 0; k < c.quantos; k++) {
                ultimo = inicio + k * c.intervalo;
                n.ate(ultimo, c.nome);
                entidades_criarEntidade(conteudoGameover, 0, 0);
                n.conferir(c.nome);
                if (k == 1 && c.intervalo < OPACA) {
                    EXPECT_EQ(n.vivos(), 2u) << c.nome;
                }
                if (k == 1 && c.quantos == 2) {
                    /* Both stay until the later one's picture is opaque. */
                    n.ate(ultimo + OPACA - 20, c.nome);
                    EXPECT_EQ(n.vivos(), 2u) << c.nome << ": the first went before the second was opaque";
                }
            }
            n.ate(ultimo + OPACA, c.nome);
            EXPECT_EQ(n.vivos(), 1u) << c.nome;
            EXPECT_EQ(n.maximo, c.maximo) << c.nome;
            /* What is left is one game-over picture, full screen and opaque,
               over the opaque white. */
            n.ate(ultimo + OPACA + 3000, c.nome);
            ASSERT_EQ(impressoes_naCamada(CAMADA), 1u) << c.nome;
            uint32_t figura = impressao_daCamada(CAMADA, 1);
            EXPECT_EQ(impressao(figura, VIDEO_IMPRESSAO_TRANSPARENCIA), 0) << c.nome;
            EXPECT_EQ(impressao(figura, VIDEO_IMPRESSAO_LARGURA), 6400) << c.nome;
            EXPECT_EQ(impressao(figura, VIDEO_IMPRESSAO_ALTURA), 3600) << c.nome;
            EXPECT_EQ(impressao(branco, VIDEO_IMPRESSAO_TRANSPARENCIA), 0) << c.nome;
            EXPECT_EQ(corpos_vivos(), n.base + 1) << c.nome;
        });
        EXPECT_TRUE(limpo) << c.nome;
    }
}

/* Canes thrown every 5 s at a size-1 hero: one game over, and one picture. */
TEST(GameOver, BengalasNoMenorPorMinutos)
{
    bool limpo = emProcessoNovo([] {
        cena_iniciar(false);
        telas_preparar();
        entidades_criarEntidade(conteudoTiles, 0, 0);
        uint32_t img = video_abrirImagem("bengala.png", 1, 1);
        /* Column 11 of row 14: open above, the ground's top at y 14000. */
        uint32_t h = heroi_criar(12250, 14000 - 1500, 1);
        cena_passar(1500);
        int32_t x = corpo(h, FISICA_CORPO_X), y = corpo(h, FISICA_CORPO_Y);

        Contagem n;
        std::set<uint32_t> antes;
        uint32_t nascidos = 0, bengalas = 36, maximoDepois = 0;
        for (uint32_t k = 0; k < bengalas; k++) {
            /* Thrown as the player controller throws it: 5000 left of the hero. */
            uint32_t b = entidades_criarEntidade(conteudoBengala, x - 5000, y + 50);
            dados_mudarVariavel(b, "imagem", (int32_t)img, 0);
            entidades_entidade_chamarFuncao(b, "iniciar");
            uint32_t fim = tempo_tempoAtual() + 5000;
            while (tempo_tempoAtual() < fim) {
                cena_quadro(16);
                std::vector<uint32_t> vivos = entidades_doModelo(conteudoGameover);
                for (uint32_t g : vivos)
                    nascidos += antes.count(g) == 0;
                antes = std::set<uint32_t>(vivos.begin(), vivos.end());
                uint32_t figuras = impressoes_naCamada(CAMADA);
                if (nascidos >= 2)
                    maximoDepois = std::max(maximoDepois, figuras);
                if (!n.falhou) {
                    bool opaca = n.algumaOpaca();
                    EXPECT_EQ(figuras, vivos.size()) << "at " << tempo_tempoAtual();
                    EXPECT_TRUE(opaca || !n.jaOpaca) << "no opaque picture at " << tempo_tempoAtual();
                    n.falhou = figuras != vivos.size() || (n.jaOpaca && !opaca);
                    n.jaOpaca = n.jaOpaca || opaca;
                }
            }
        }
        /* The game is over from the first hit: the canes after it pass by. */
        EXPECT_EQ(nascidos, 1u) << "a cane ended the game again";
        EXPECT_EQ(maximoDepois, 0u);
        EXPECT_EQ(dados_pegarVariavel(h, "tamanho", 0), 1);
    });
    EXPECT_TRUE(limpo);
}

} // namespace
