/*
 * Hidden pixels are not drawn, and what shows stays the same: a red picture
 * under a full-screen or half-screen one of several kinds (opaque, half
 * transparent, faded), with and without a camera. A picture that nothing of
 * shows is never even sent to the GPU. And frames of a tight sheet drawn
 * large show no trace of their neighbours; a picture of one colour drawn as
 * a flat polygon shows the pixels its texture would.
 */
#include "ambiente.h"
#include "memoria.h"

namespace {

struct CasoCobertura {
    const char *nome;
    std::string png;      /* the upper picture */
    int32_t largura;      /* of the upper picture, world units */
    int32_t transparencia;
    bool camera;
    bool escondeTudo;     /* the red picture must not reach the GPU */
    /* expected colours at points (x, y); a colour of alpha 0 = "neither red nor blue" */
    std::vector<std::pair<sf::Vector2u, sf::Color>> pontos;
};

TEST_F(Video, OQueUmaImagemOpacaCobreNaoEDesenhadoEOQueAparecePermanece)
{
    const std::string azul = png_liso(64, 36, AZUL), meio = png_faixas(64, 36, NADA, AZUL);
    const CasoCobertura casos[] = {
        {"opaca", azul, 6400, 0, false, true, {{{0, 0}, AZUL}, {{639, 359}, AZUL}, {{320, 180}, AZUL}}},
        {"opaca, camera", azul, 6400, 0, true, true, {{{0, 0}, AZUL}, {{639, 359}, AZUL}}},
        {"metade de cima transparente", meio, 6400, 0, false, false,
         {{{320, 10}, VERMELHO}, {{320, 150}, VERMELHO}, {{320, 200}, AZUL}, {{320, 359}, AZUL}}},
        {"opaca desbotada", azul, 6400, 100, false, false, {{{320, 180}, NADA}}},
        {"metade esquerda", azul, 3200, 0, false, false,
         {{{0, 0}, AZUL}, {{319, 359}, AZUL}, {{320, 0}, VERMELHO}, {{639, 359}, VERMELHO}}},
        {"metade esquerda, camera", azul, 3200, 0, true, false,
         {{{319, 180}, AZUL}, {{320, 180}, VERMELHO}, {{639, 0}, VERMELHO}}},
    };
    for (const CasoCobertura &c : casos) {
        SetUp();
        if (c.camera)
            video_criarCamera();
        recurso_servir("vermelho.png", png_liso(64, 36, VERMELHO));
        const uint32_t tv = video_abrirImagem("vermelho.png", 1, 1);
        const uint32_t baixo = video_criarAnimacao(tv);
        mudar(baixo, VIDEO_IMPRESSAO_LARGURA, 6400);
        mudar(baixo, VIDEO_IMPRESSAO_ALTURA, 3600);
        mudar(baixo, VIDEO_IMPRESSAO_CAMADA, 1);
        const uint32_t cima = animacao_de("cima.png", c.png);
        mudar(cima, VIDEO_IMPRESSAO_LARGURA, c.largura);
        mudar(cima, VIDEO_IMPRESSAO_ALTURA, 3600);
        mudar(cima, VIDEO_IMPRESSAO_CAMADA, 2);
        mudar(cima, VIDEO_IMPRESSAO_TRANSPARENCIA, c.transparencia);
        if (c.camera) /* the same pictures belonging to the world, seen through the camera */
            for (uint32_t a : {baixo, cima}) {
                corpo_colocar(2, 0, 0);
                mudar(a, VIDEO_IMPRESSAO_ENTIDADE, 2);
            }
        const sf::Image img = quadro();
        for (const auto &p : c.pontos) {
            const sf::Color visto = img.getPixel(p.first.x, p.first.y);
            if (p.second.a == 0)
                EXPECT_TRUE(visto != VERMELHO && visto != AZUL && visto.r > 0 && visto.b > 0)
                    << c.nome << " at " << p.first.x << "," << p.first.y;
            else
                EXPECT_EQ(visto, p.second) << c.nome << " at " << p.first.x << "," << p.first.y;
        }
        EXPECT_EQ(VIDEO_textura(tv)->gpu == nullptr, c.escondeTudo) << c.nome;
    }
}

/* 31 x 9 frames of 2 x 2 pixels, each its own colour, nothing between them. */
std::string folhaApertada()
{
    sf::Image folha;
    folha.create(62, 18);
    for (unsigned y = 0; y < 18; y++)
        for (unsigned x = 0; x < 62; x++)
            folha.setPixel(x, y, sf::Color((sf::Uint8)(8 * (x / 2)), (sf::Uint8)(28 * (y / 2)), 200));
    return png_de(folha);
}

TEST_F(Video, QuadrosDeUmaFolhaApertadaNaoMostramOsVizinhos)
{
    const uint32_t a = animacao_de("apertada.png", folhaApertada(), 31, 9);
    struct {
        int32_t qx, qy, largura, altura;
    } casos[] = {{9, 4, 6400, 3600}, {9, 4, -6400, 3600}, {0, 0, 6400, -3600}, {30, 8, 6400, 3600}};
    for (const auto &c : casos) {
        mudar(a, VIDEO_ANIMACAO_QUADROX, c.qx);
        mudar(a, VIDEO_ANIMACAO_QUADROY, c.qy);
        mudar(a, VIDEO_IMPRESSAO_LARGURA, c.largura);
        mudar(a, VIDEO_IMPRESSAO_ALTURA, c.altura);
        const sf::Color cor((sf::Uint8)(8 * c.qx), (sf::Uint8)(28 * c.qy), 200);
        const sf::Image img = quadro();
        for (auto p : {sf::Vector2u(0, 0), sf::Vector2u(639, 0), sf::Vector2u(0, 359), sf::Vector2u(639, 359),
                       sf::Vector2u(320, 180)})
            EXPECT_EQ(img.getPixel(p.x, p.y), cor) << c.qx << "," << c.qy << " " << c.largura << "x" << c.altura
                                                   << " at " << p.x << "," << p.y;
    }
}

/* The same colour over red, from a one-colour picture (flat) and from a
   picture whose bottom strip differs (textured), read far from the strip. */
TEST_F(Video, UmaImagemDeUmaSoCorMostraOQueSuaTexturaMostraria)
{
    const struct {
        const char *nome;
        sf::Color cor;
        int32_t transparencia;
    } casos[] = {
        {"branca", sf::Color::White, 0},
        {"branca desbotando", sf::Color::White, 500},
        {"colorida desbotando", sf::Color(40, 200, 120), 300},
        {"translucida", sf::Color(255, 255, 255, 128), 0},
    };
    for (const auto &c : casos) {
        sf::Color vistos[2];
        for (int liso = 0; liso < 2; liso++) {
            SetUp();
            recurso_servir("vermelho.png", png_liso(64, 36, VERMELHO));
            const uint32_t baixo = video_criarAnimacao(video_abrirImagem("vermelho.png", 1, 1));
            mudar(baixo, VIDEO_IMPRESSAO_LARGURA, 6400);
            mudar(baixo, VIDEO_IMPRESSAO_ALTURA, 3600);
            mudar(baixo, VIDEO_IMPRESSAO_CAMADA, 1);
            const uint32_t cima =
                animacao_de("cima.png", liso ? png_liso(64, 36, c.cor) : png_faixas(64, 36, c.cor, AZUL));
            mudar(cima, VIDEO_IMPRESSAO_LARGURA, 6400);
            mudar(cima, VIDEO_IMPRESSAO_ALTURA, 3600);
            mudar(cima, VIDEO_IMPRESSAO_CAMADA, 2);
            mudar(cima, VIDEO_IMPRESSAO_TRANSPARENCIA, c.transparencia);
            vistos[liso] = quadro().getPixel(320, 20);
            EXPECT_EQ(VIDEO_textura(video_abrirImagem("cima.png", 1, 1))->liso, liso == 1) << c.nome;
        }
        /* The GPU rounds its own way: within one step. */
        for (auto canal : {&sf::Color::r, &sf::Color::g, &sf::Color::b})
            EXPECT_NEAR(vistos[1].*canal, vistos[0].*canal, 1) << c.nome;
        EXPECT_NE(vistos[0], VERMELHO) << c.nome << ": the picture must show for the comparison to mean anything";
    }
}

/* A picture whose texels land one per pixel shows each texel as it is (read
   without filtering, the cheap way on a software renderer); moved by half a
   pixel or drawn larger it is filtered as before. */
TEST_F(Video, UmaImagemDeUmTexelPorPixelMostraCadaTexelComoE)
{
    sf::Image padrao;
    padrao.create(640, 360);
    for (unsigned y = 0; y < 360; y++)
        for (unsigned x = 0; x < 640; x++)
            padrao.setPixel(x, y, sf::Color((sf::Uint8)(x * 37), (sf::Uint8)(y * 59), (sf::Uint8)(x ^ y)));
    const struct {
        const char *nome;
        int32_t x, largura, altura;
        bool exato;
    } casos[] = {
        {"one texel a pixel", 0, 6400, 3600, true},
        {"half a pixel to the right", 5, 6400, 3600, false},
        {"twice as large", 0, 12800, 7200, false},
        {"mirrored, one texel a pixel", 0, -6400, 3600, true},
    };
    for (const auto &c : casos) {
        SetUp();
        const uint32_t a = animacao_de("padrao.png", png_de(padrao));
        mudar(a, VIDEO_IMPRESSAO_X, c.x);
        mudar(a, VIDEO_IMPRESSAO_LARGURA, c.largura);
        mudar(a, VIDEO_IMPRESSAO_ALTURA, c.altura);
        const sf::Image img = quadro();
        EXPECT_EQ(VIDEO_textura(video_abrirImagem("padrao.png", 1, 1))->exato, c.exato ? 1 : 0) << c.nome;
        if (c.exato) {
            int diferentes = 0;
            for (unsigned y = 0; y < 360; y++)
                for (unsigned x = 0; x < 640; x++)
                    diferentes += img.getPixel(x, y) != padrao.getPixel(c.largura < 0 ? 639 - x : x, y);
            EXPECT_EQ(diferentes, 0) << c.nome;
        } else if (c.x == 5) {
            /* Each pixel a blend of two texels: neither of them. */
            const sf::Color visto = img.getPixel(100, 100);
            EXPECT_NE(visto, padrao.getPixel(100, 100)) << c.nome;
            EXPECT_NE(visto, padrao.getPixel(99, 100)) << c.nome;
        }
    }
    /* Twice the window's texels: read from the half-size mipmap level, one
       texel a pixel there too. */
    SetUp();
    const uint32_t g = animacao_de("grande.png", png_metades(1280, 720, VERMELHO, AZUL));
    mudar(g, VIDEO_IMPRESSAO_LARGURA, 6400);
    mudar(g, VIDEO_IMPRESSAO_ALTURA, 3600);
    const sf::Image img = quadro();
    const _video_textura *t = VIDEO_textura(video_abrirImagem("grande.png", 1, 1));
    EXPECT_EQ(t->nivel, 1);
    EXPECT_EQ(t->exato, 1);
    EXPECT_EQ(img.getPixel(319, 180), VERMELHO);
    EXPECT_EQ(img.getPixel(320, 180), AZUL);
}

} // namespace
