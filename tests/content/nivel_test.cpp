/*
 * The level as built: the tile map's physics against the worked examples,
 * the number of rectangles and impressions the grids give, and every object
 * at its place.
 */
#include "tests/content/cena.h"

#include "content/conteudo_interno.h"
#include "data/dados.h"
#include "entities/entidades.h"
#include "physics/fisica_interno.h"
#include "video/video.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

/* A rectangle in the grid's figure units: top-left, width, height. */
struct Ret {
    int32_t x, y, w, h;
    bool operator==(const Ret &o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

/* The rectangles attached to a body, read back from the physics library and
 * turned into the units they were given in (world px × 1000 ÷ scale). */
std::vector<Ret> retangulos(uint32_t b)
{
    std::vector<Ret> r;
    _fisica_corpo *c = fisica_corpo(b);
    if (!c)
        return r;
    auto *composto = (btCompoundShape *)c->corpo->getCollisionShape();
    btTransform t;
    c->corpo->getMotionState()->getWorldTransform(t);
    float escala = composto->getLocalScaling().x();
    for (int i = 0; i < composto->getNumChildShapes(); i++) {
        btVector3 a, z;
        composto->getChildShape(i)->getAabb(t * composto->getChildTransform(i), a, z);
        auto u = [&](float v) { return (int32_t)std::lround(v * 10.f / escala); };
        r.push_back({u(a.x()), u(a.y()), u(z.x() - a.x()), u(z.y() - a.y())});
    }
    return r;
}

/* The tile map's sensor marked as a platform for size s. */
uint32_t sensorDoTamanho(uint32_t tiles, uint32_t s)
{
    for (uint32_t e = tiles + 1; e <= tiles + 3; e++)
        if (dados_pegarVariavel(e, "plataforma", 1, s) == 'S')
            return e;
    return 0;
}

TEST(Nivel, RetangulosDosExemplos)
{
    bool limpo = emProcessoNovo([] {
        cena_iniciar(false);
        uint32_t tiles = entidades_criarEntidade(conteudoTiles, 0, 0);
        ASSERT_NE(tiles, 0u);
        std::vector<Ret> chao = retangulos(tiles);
        std::vector<Ret> faixa[4];
        for (uint32_t s = 1; s <= 3; s++) {
            ASSERT_NE(sensorDoTamanho(tiles, s), 0u) << s;
            faixa[s] = retangulos(sensorDoTamanho(tiles, s));
        }

        /* 141 runs, each with its ground and three bands. */
        EXPECT_EQ(chao.size(), 141u);
        for (uint32_t s = 1; s <= 3; s++)
            EXPECT_EQ(faixa[s].size(), 141u) << s;

        struct {
            const char *caso;
            int onde; /* 0 ground, s the band for size s */
            Ret r;
        } casos[] = {
            {"row 4, columns 1-20: full ground", 0, {49000, 70000, 140000, 7000}},
            {"row 4: band for size 3 above it", 3, {49000, 69000, 140000, 1000}},
            {"row 4: band for size 2 above it", 2, {49000, 69500, 140000, 500}},
            {"row 4: band for size 1 above it", 1, {49000, 69800, 140000, 200}},
            {"row 3, columns 17-30: lower-edge ground", 0, {161000, 63000, 98000, 4000}},
            {"row 3, columns 1-16: full ground apart from it", 0, {49000, 63000, 112000, 7000}},
            {"row 20, columns 29-40: one run across M and T", 0, {245000, 182000, 84000, 7000}},
            {"row 39 repeats row 26: column 37", 0, {301000, 315000, 7000, 7000}},
        };
        for (const auto &k : casos) {
            const std::vector<Ret> &lista = k.onde == 0 ? chao : faixa[k.onde];
            EXPECT_NE(std::find(lista.begin(), lista.end(), k.r), lista.end()) << k.caso;
        }
        /* Nothing below row 39. */
        for (const Ret &r : chao)
            EXPECT_LE(r.y, 315000) << r.x;
    });
    EXPECT_TRUE(limpo);
}

TEST(Nivel, ImpressoesPorCamadaEObjetosNoLugar)
{
    bool limpo = emProcessoNovo([] {
        cena_iniciar(true);
        /* Non-empty cells of the grids: 1081 tiles (rows 27-39 repeat row
           26) and 417 scenery cells (rows 24-38 repeat row 23). */
        EXPECT_EQ(impressoes_naCamada(5000), 1081u);
        EXPECT_EQ(impressoes_naCamada(2500), 417u);
        EXPECT_EQ(impressoes_naCamada(1000), 1u);

        ASSERT_EQ(entidades_doModelo(conteudoLevel_0).size(), 1u);
        uint32_t nivel = entidades_doModelo(conteudoLevel_0)[0];
        EXPECT_EQ(corpo(nivel, FISICA_CORPO_X), 0);
        EXPECT_EQ(corpo(nivel, FISICA_CORPO_Y), 0);
        ASSERT_EQ(entidades_doModelo(conteudoTiles).size(), 1u);
        ASSERT_EQ(entidades_doModelo(conteudoFundo).size(), 1u);

        struct Lugar {
            int32_t x, y;
            bool operator<(const Lugar &o) const { return x != o.x ? x < o.x : y < o.y; }
            bool operator==(const Lugar &o) const { return x == o.x && y == o.y; }
        };
        struct {
            const char *caso;
            uint32_t modelo;
            std::vector<Lugar> lugares;
        } casos[] = {
            {"bridges", conteudoPonte,
             {{24500, 9100}, {21700, 14000}, {12600, 11900}, {11200, 11900}, {28700, 20300}, {30800, 20300},
              {5600, 12600}}},
            {"money", conteudoDinheiro, {{19000, 6850}, {24850, 7150}, {7250, 12250}, {14950, 10850}, {28950, 19950}}},
            {"player controller", conteudoJogador, {{16150, 7000}}},
            {"end zone", conteudoFim, {{30800, 21700}}},
            {"ducks", conteudoPato, {{5600, 16800}, {23100, 25200}, {28700, 23800}}},
        };
        for (auto &k : casos) {
            std::vector<Lugar> vistos;
            for (uint32_t e : entidades_doModelo(k.modelo))
                vistos.push_back({corpo(e, FISICA_CORPO_X), corpo(e, FISICA_CORPO_Y)});
            std::sort(vistos.begin(), vistos.end());
            std::sort(k.lugares.begin(), k.lugares.end());
            EXPECT_TRUE(vistos == k.lugares) << k.caso << ": " << vistos.size() << " found";
        }

        /* The bridges' settings: "ponte2.png" carries size 2, the rest size 1. */
        for (uint32_t p : entidades_doModelo(conteudoPonte)) {
            bool dois = corpo(p, FISICA_CORPO_X) == 28700;
            EXPECT_STREQ(dados_pegarTexto(p, "imagem"), dois ? "ponte2.png" : "ponte.png");
            EXPECT_EQ(dados_pegarVariavel(p, "tamanho", 0), dois ? 2 : 1);
        }
    });
    EXPECT_TRUE(limpo);
}

/* The whole built world as text, one line per thing in creation order:
 * the terrain's rectangles (ground, then the bands of sizes 3, 2, 1), the
 * impressions of the picture, scenery and tile layers, and every object with
 * its place and settings. */
std::string mundoConstruido()
{
    std::ostringstream s;
    uint32_t tiles = entidades_doModelo(conteudoTiles)[0];
    for (const Ret &r : retangulos(tiles))
        s << "chao " << r.x << " " << r.y << " " << r.w << " " << r.h << "\n";
    for (uint32_t t = 3; t >= 1; t--)
        for (const Ret &r : retangulos(sensorDoTamanho(tiles, t)))
            s << "faixa" << t << " " << r.x << " " << r.y << " " << r.w << " " << r.h << "\n";
    for (uint32_t camada : {1000u, 2500u, 5000u})
        for (uint32_t k = 1; k <= impressoes_naCamada(camada); k++) {
            uint32_t i = impressao_daCamada(camada, k);
            s << "impressao " << camada << " " << impressao(i, VIDEO_ANIMACAO_TEXTURA) << " "
              << impressao(i, VIDEO_IMPRESSAO_X) << " " << impressao(i, VIDEO_IMPRESSAO_Y) << " "
              << impressao(i, VIDEO_IMPRESSAO_ENTIDADE) << "\n";
        }
    const struct {
        const char *nome;
        uint32_t modelo;
    } modelos[] = {{"ponte", conteudoPonte}, {"dinheiro", conteudoDinheiro}, {"jogador", conteudoJogador},
                   {"fim", conteudoFim},     {"pato", conteudoPato},         {"tiles", conteudoTiles},
                   {"fundo", conteudoFundo}};
    for (const auto &m : modelos)
        for (uint32_t e : entidades_doModelo(m.modelo)) {
            s << m.nome << " " << e << " " << corpo(e, FISICA_CORPO_X) << " " << corpo(e, FISICA_CORPO_Y);
            if (m.modelo == conteudoPonte)
                s << " " << dados_pegarTexto(e, "imagem") << " " << dados_pegarVariavel(e, "tamanho", 0);
            s << "\n";
        }
    return s.str();
}

/* The reference was taken from the level as it was built by code, before the
 * level became a file; the file must build the very same world. */
TEST(Nivel, OMundoConstruidoEOdeAntes)
{
    bool limpo = emProcessoNovo([] {
        cena_iniciar(true);
        const std::string agora = mundoConstruido();
        std::ifstream f(OLVO_FONTE "/tests/content/mundo_construido.txt");
        std::stringstream antes;
        antes << f.rdbuf();
        if (agora != antes.str()) {
            std::ofstream(OLVO_DIR_BUILD_TESTES "/mundo_construido.txt") << agora;
            ADD_FAILURE() << "the built world differs from tests/content/mundo_construido.txt; "
                             "this build's is in " OLVO_DIR_BUILD_TESTES "/mundo_construido.txt";
        }
    });
    EXPECT_TRUE(limpo);
}

} // namespace
