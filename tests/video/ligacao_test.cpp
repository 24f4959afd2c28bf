/*
 * Tests links, which draw a chain of copies of a base impression between two bodies.
 * VIDEO_ligacao_medir turns the fill mode, the fill value and the distance into a piece count, a
 * step, a piece length, the cut of the last piece and a rotation; drawing then adds or removes
 * pieces until the count fits. Fill mode 1 asks for a number of pieces and mode 0 for a spacing in
 * pixels, with 10 world units to a pixel. Pieces are impressions marked with their link, and the
 * base's use count keeps it from being destroyed while a link holds it.
 */
#include "ambiente.h"

namespace {
class Ligacao : public Video {
protected:
    // The red 10 × 10 px base; bodies 2 and 3 start 4000 world units apart on the same row.
    uint32_t base = 0;
    void SetUp() override
    {
        Video::SetUp();
        base = animacao_de("elo.png", png_liso(10, 10, sf::Color::Red));
        corpo_colocar(2, 1000, 1800);
        corpo_colocar(3, 5000, 1800);
    }
    // Returns the link's piece handles in order, the first being nearest the first body.
    std::vector<int32_t> pecas(uint32_t l)
    {
        std::vector<int32_t> r;
        _video_ligacao *x = VIDEO_ligacao(l);
        for (uint32_t k = 1; k <= engine_vetorInteiro_pegarTamanho(3, x->pecas); k++)
            r.push_back(engine_vetorInteiro_pegarNumero(3, x->pecas, k));
        return r;
    }
};
} // namespace

TEST_F(Ligacao, MedidaDasPecas)
{
    _video_ligacao l = {};
    struct Caso {
        const char *nome;
        int32_t forma;
        uint32_t valor;
        int32_t dx, dy;
        _video_medida esperado;
    } casos[] = {
        {"5 pecas em x", 1, 5, 1000, 0, {5, 200, 0, 200, 0, 2700}},
        {"5 pecas para a esquerda", 1, 5, -1000, 0, {5, -200, 0, 200, 0, 4500}},
        {"espacamento 10 px, 250 de distancia", 0, 10, 250, 0, {3, 100, 0, 0, 50, 2700}},
        {"multiplo exato corta em 1", 0, 10, 300, 0, {3, 100, 0, 0, 1, 2700}},
        {"reto para cima", 0, 10, 0, -500, {6, 0, -100, 0, 1, 5400}},
        {"reto para baixo", 0, 10, 0, 250, {3, 0, 100, 0, 50, 3600}},
        {"mesmo lugar", 1, 3, 0, 0, {3, 0, 0, 0, 0, 2700}},
        {"forma 1 sem pecas", 1, 0, 1000, 0, {0, 0, 0, 0, 0, 0}},
        {"forma 0 sem espacamento", 0, 0, 1000, 0, {0, 0, 0, 0, 0, 0}},
        {"pecas demais", 1, 4000000000u, 1000, 0, {10000, 0, 0, 0, 0, 2700}},
    };
    for (const Caso &k : casos) {
        l.formaPreenchimento = k.forma;
        l.valorPreenchimento = k.valor;
        _video_medida m = VIDEO_ligacao_medir(&l, k.dx, k.dy);
        EXPECT_EQ(m.n, k.esperado.n) << k.nome;
        EXPECT_EQ(m.sx, k.esperado.sx) << k.nome;
        EXPECT_EQ(m.sy, k.esperado.sy) << k.nome;
        EXPECT_EQ(m.alturaPeca, k.esperado.alturaPeca) << k.nome;
        EXPECT_EQ(m.corte, k.esperado.corte) << k.nome;
        // Rotation is checked only when there are pieces to draw.
        if (m.n) {
            EXPECT_EQ(m.rotacao, k.esperado.rotacao) << k.nome;
        }
    }
}

TEST_F(Ligacao, CriarEErros)
{
    // Entity 9 has no body, and handle 999 is no impression, so both creations return 0.
    EXPECT_EQ(video_criarLigacao(2, 9, base), 0u);
    EXPECT_EQ(video_criarLigacao(2, 3, 999), 0u);
    uint32_t l = video_criarLigacao(2, 3, base);
    ASSERT_NE(l, 0u);
    EXPECT_EQ(video_ligacao_pegarFormaPreenchimento(l), 1);
    EXPECT_EQ(video_ligacao_pegarValorPreenchimento(l), 1u);
    EXPECT_EQ(video_ligacao_pegarImpressao(l), base);
    // Creating the link adds one use to the base.
    EXPECT_EQ(VIDEO_impressao(base)->usos, 1u);
    // Only fill modes 0 and 1 exist; the refused ones leave mode 1 in place.
    EXPECT_STREQ(video_ligacao_mudarPreenchimento(l, 2, 4), "Forma de preenchimento invalida");
    EXPECT_STREQ(video_ligacao_mudarPreenchimento(l, -1, 4), "Forma de preenchimento invalida");
    EXPECT_EQ(video_ligacao_pegarFormaPreenchimento(l), 1);
    EXPECT_STREQ(video_ligacao_mudarPreenchimento(999, 0, 4), "Ligacao invalida");
    EXPECT_STREQ(video_ligacao_mudarImpressao(999, base), "Ligacao invalida");
    EXPECT_STREQ(video_ligacao_mudarImpressao(l, 999), "Impressao invalida");
    EXPECT_EQ(video_ligacao_pegarImpressao(999), 0u);
    EXPECT_STREQ(video_destruirImpressao(base), "Proibido destruir impressoes usadas em ligacoes ou particulas");
    // Destroying an unknown link is not an error.
    EXPECT_EQ(video_destruirLigacao(999), nullptr);
    EXPECT_STREQ(VIDEO_desenharLigacao(999, 16), "Ligacao invalida");
}

TEST_F(Ligacao, PecasSeguemADistancia)
{
    uint32_t l = video_criarLigacao(2, 3, base);
    video_ligacao_mudarPreenchimento(l, 0, 100); /* one piece every 100 px: 4000 world units → 4 */
    quadro();
    std::vector<int32_t> antes = pecas(l);
    ASSERT_EQ(antes.size(), 4u);
    for (int32_t h : antes) {
        EXPECT_EQ(VIDEO_impressao((uint32_t)h)->ligacao, l);
        EXPECT_EQ(VIDEO_impressao((uint32_t)h)->tipo, VIDEO_TIPO_ANIMACAO);
    }
    // Growing keeps the existing pieces as the first ones and adds new pieces after them.
    corpo_colocar(3, 7500, 1800); /* apart: 7 pieces, the old ones kept */
    quadro();
    std::vector<int32_t> longe = pecas(l);
    ASSERT_EQ(longe.size(), 7u);
    EXPECT_TRUE(std::equal(antes.begin(), antes.end(), longe.begin()));
    corpo_colocar(3, 3000, 1800); /* together: 2 pieces, dropped from the end */
    quadro();
    std::vector<int32_t> perto = pecas(l);
    ASSERT_EQ(perto.size(), 2u);
    EXPECT_EQ(perto[0], antes[0]);
    EXPECT_EQ(perto[1], antes[1]);
    // Pieces dropped from the end are destroyed, not only removed from the list.
    EXPECT_EQ(VIDEO_impressao((uint32_t)longe[6]), nullptr);
}

TEST_F(Ligacao, DesenhoDasPecasAoLongoDaLinha)
{
    uint32_t l = video_criarLigacao(2, 3, base);
    video_ligacao_mudarPreenchimento(l, 1, 4); /* 4 pieces of 100 px from x 100 to 500 at y 180 */
    sf::Image img = quadro();
    for (int x : {105, 195, 250, 350, 495})
        EXPECT_EQ(img.getPixel(x, 175), sf::Color::Red) << x;
    EXPECT_EQ(img.getPixel(95, 175), sf::Color::Black);
    EXPECT_EQ(img.getPixel(505, 175), sf::Color::Black);
    // The pieces lie on one side of the line from the first body to the second, so a point 5 px
    // below the line stays black.
    EXPECT_EQ(img.getPixel(300, 185), sf::Color::Black); /* 10 px thick, on one side of the line */
    /* The base itself is no longer drawn on its own (it was at the top-left corner). */
    EXPECT_EQ(img.getPixel(5, 5), sf::Color::Black);
}

TEST_F(Ligacao, UltimaPecaCortadaNoSegundoCorpo)
{
    uint32_t l = video_criarLigacao(2, 3, base);
    corpo_colocar(3, 3500, 1800); /* 250 px; pieces of 100 px: the third is cut at 50 */
    video_ligacao_mudarPreenchimento(l, 0, 100);
    // Setting the base's height to 1000 tenths makes each piece span 100 px, so the cut third
    // piece ends near x 350.
    mudar(base, VIDEO_IMPRESSAO_ALTURA, 1000); /* each piece 100 px along the line */
    sf::Image img = quadro();
    ASSERT_EQ(pecas(l).size(), 3u);
    EXPECT_EQ(img.getPixel(340, 175), sf::Color::Red);
    EXPECT_EQ(img.getPixel(360, 175), sf::Color::Black);
}

TEST_F(Ligacao, CorposQueSumiramNaoDesenham)
{
    uint32_t l = video_criarLigacao(2, 3, base);
    quadro();
    // A vanished body makes drawing fail with an error, but the pieces already made are kept.
    corposFalsos[3].existe = false;
    EXPECT_STREQ(VIDEO_desenharLigacao(l, 16), "Entidades da ligacao invalidas");
    EXPECT_EQ(pecas(l).size(), 1u); /* the pieces stay */
}

TEST_F(Ligacao, TrocarBaseEDestruir)
{
    uint32_t l = video_criarLigacao(2, 3, base);
    video_ligacao_mudarPreenchimento(l, 1, 3);
    quadro();
    uint32_t nova = animacao_de("n.png", png_liso(4, 4, sf::Color::Blue));
    // Setting the base it already has changes nothing, and the pieces stay.
    EXPECT_EQ(video_ligacao_mudarImpressao(l, base), nullptr);
    EXPECT_EQ(pecas(l).size(), 3u);
    // A new base drops all the pieces and moves the use from the old base to the new one; the next
    // drawing builds them again.
    EXPECT_EQ(video_ligacao_mudarImpressao(l, nova), nullptr);
    EXPECT_TRUE(pecas(l).empty());
    EXPECT_EQ(VIDEO_impressao(base)->usos, 0u);
    EXPECT_EQ(VIDEO_impressao(nova)->usos, 1u);
    quadro();
    std::vector<int32_t> p = pecas(l);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(video_destruirLigacao(l), nullptr);
    EXPECT_EQ(VIDEO_ligacao(l), nullptr);
    // Destroying the link destroys every piece and releases its base.
    for (int32_t h : p)
        EXPECT_EQ(VIDEO_impressao((uint32_t)h), nullptr);
    EXPECT_EQ(VIDEO_impressao(nova)->usos, 0u);
    EXPECT_EQ(video_destruirImpressao(nova), nullptr);
}

TEST_F(Ligacao, PecaQueEUmSistemaViraSistemaMorrendoNaCamada)
{
    uint32_t sis = video_criarParticulas(base);
    // A particle system can be the base, so each piece is a copy of that system.
    uint32_t l = video_criarLigacao(2, 3, sis);
    video_ligacao_mudarPreenchimento(l, 1, 2);
    quadro();
    std::vector<int32_t> p = pecas(l);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(video_destruirLigacao(l), nullptr);
    /* Each piece system is loose in the link's layer, dying, and goes at the next drawing. */
    _video_impressao *peca = VIDEO_impressao((uint32_t)p[1]);
    ASSERT_NE(peca, nullptr);
    EXPECT_EQ(peca->ligacao, 0u);
    EXPECT_EQ(((_video_particulas *)peca->registro)->morrendo, 'S');
    quadro();
    EXPECT_EQ(VIDEO_impressao((uint32_t)p[0]), nullptr);
    EXPECT_EQ(VIDEO_impressao((uint32_t)p[1]), nullptr);
}
