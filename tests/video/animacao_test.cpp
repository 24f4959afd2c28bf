#include "ambiente.h"

static void tela_cheia(uint32_t a)
{
    mudar(a, VIDEO_IMPRESSAO_LARGURA, 6400);
    mudar(a, VIDEO_IMPRESSAO_ALTURA, 3600);
}

TEST_F(Video, ImagemDeTelaCheiaCobreAJanelaComOuSemCamera)
{
    uint32_t a = animacao_de("f.png", png_liso(64, 36, VERMELHO));
    tela_cheia(a);
    for (int comCamera = 0; comCamera < 2; comCamera++) {
        if (comCamera) {
            uint32_t c = video_criarCamera();
            video_camera_mudarX(c, 50000);
            video_camera_mudarZoom(c, 2000);
        }
        sf::Image img = quadro();
        for (auto p : {sf::Vector2u(0, 0), sf::Vector2u(639, 0), sf::Vector2u(0, 359), sf::Vector2u(639, 359),
                       sf::Vector2u(320, 180)})
            EXPECT_EQ(img.getPixel(p.x, p.y), VERMELHO) << comCamera << " " << p.x << "," << p.y;
    }
}

TEST_F(Video, LarguraNegativaEspelha)
{
    uint32_t a = animacao_de("m.png", png_metades(64, 36, VERMELHO, AZUL));
    tela_cheia(a);
    sf::Image img = quadro();
    EXPECT_EQ(img.getPixel(100, 180), VERMELHO);
    EXPECT_EQ(img.getPixel(540, 180), AZUL);
    mudar(a, VIDEO_IMPRESSAO_LARGURA, -6400);
    img = quadro();
    EXPECT_EQ(img.getPixel(100, 180), AZUL);
    EXPECT_EQ(img.getPixel(540, 180), VERMELHO);
    EXPECT_EQ(img.getPixel(639, 359), VERMELHO); /* still covers the whole screen */

    uint32_t b = animacao_de("f.png", png_faixas(64, 36, VERMELHO, AZUL));
    tela_cheia(b);
    mudar(b, VIDEO_IMPRESSAO_ALTURA, -3600);
    img = quadro();
    EXPECT_EQ(img.getPixel(320, 40), AZUL);
    EXPECT_EQ(img.getPixel(320, 320), VERMELHO);
}

TEST_F(Video, CorETransparencia)
{
    uint32_t a = animacao_de("b.png", png_liso(64, 36, sf::Color::White));
    tela_cheia(a);
    struct Caso {
        int32_t r, g, b, t;
        sf::Color esperado;
    } casos[] = {
        {1000, 1000, 1000, 0, sf::Color(255, 255, 255)},
        {1000, 1000, 1000, 500, sf::Color(128, 128, 128)}, /* alpha 128 over black */
        {1000, 1000, 1000, 1000, sf::Color(0, 0, 0)},
        {0, 1000, 1000, 0, sf::Color(0, 255, 255)},
        {1000, 500, 0, 0, sf::Color(255, 127, 0)},
    };
    for (const Caso &k : casos) {
        mudar(a, 34, k.r), mudar(a, 35, k.g), mudar(a, 36, k.b), mudar(a, 37, k.t);
        EXPECT_EQ(VIDEO_cor(VIDEO_impressao(a)).a, 255 - k.t * 255 / 1000);
        sf::Color c = quadro().getPixel(320, 180);
        EXPECT_NEAR(c.r, k.esperado.r, 1) << k.t;
        EXPECT_NEAR(c.g, k.esperado.g, 1) << k.t;
        EXPECT_NEAR(c.b, k.esperado.b, 1) << k.t;
    }
}

TEST_F(Video, ImpressaoDoMundoSegueOCorpoPelaCamera)
{
    corpo_colocar(3, 12000, 3000); /* the camera follows body 3: its position is the screen's centre */
    uint32_t c = video_criarCamera();
    uint32_t r = video_criarReferencia(3);
    video_referencia_mudarMargemEsq(r, 100), video_referencia_mudarMargemDir(r, 100);
    video_referencia_mudarMargemCim(r, 50), video_referencia_mudarMargemBai(r, 50);
    video_camera_adicionarReferencia(c, r);
    uint32_t a = animacao_de("p.png", png_liso(10, 10, VERMELHO));
    mudar(a, VIDEO_IMPRESSAO_X, -50), mudar(a, VIDEO_IMPRESSAO_Y, -50); /* centred on its body */
    mudar(a, VIDEO_IMPRESSAO_ENTIDADE, 2);
    for (int32_t dx : {100, -600, 2500}) {
        corpo_colocar(2, 12000 + dx, 3000);
        sf::Image img = quadro();
        int px = 320 + dx / 10;
        EXPECT_EQ(img.getPixel(px, 180), VERMELHO) << dx;
        EXPECT_EQ(img.getPixel(px + 8, 180), PRETO) << dx;
        EXPECT_EQ(img.getPixel(px - 8, 180), PRETO) << dx;
    }
    /* Entity 1 (the mouse) is on the screen, like entity 0. */
    mudar(a, VIDEO_IMPRESSAO_ENTIDADE, 1);
    corpo_colocar(1, 500, 500);
    sf::Image img = quadro();
    EXPECT_EQ(img.getPixel(50, 50), VERMELHO);
}

TEST_F(Video, CamadaMaiorPorCima)
{
    uint32_t a = animacao_de("v.png", png_liso(64, 36, VERMELHO));
    uint32_t b = animacao_de("a.png", png_liso(64, 36, AZUL));
    tela_cheia(a), tela_cheia(b);
    mudar(a, VIDEO_IMPRESSAO_CAMADA, 5);
    mudar(b, VIDEO_IMPRESSAO_CAMADA, 3);
    EXPECT_EQ(quadro().getPixel(320, 180), VERMELHO);
    mudar(a, VIDEO_IMPRESSAO_CAMADA, 2);
    EXPECT_EQ(quadro().getPixel(320, 180), AZUL);
    /* Within a layer, the later one is on top. */
    mudar(a, VIDEO_IMPRESSAO_CAMADA, 3);
    EXPECT_EQ(quadro().getPixel(320, 180), VERMELHO);
}

TEST_F(Video, QuadroDaFolha)
{
    /* 4 columns × 2 rows: each frame its own colour. */
    sf::Image folha;
    folha.create(40, 20);
    sf::Color cores[8] = {sf::Color(10, 0, 0), sf::Color(20, 0, 0), sf::Color(30, 0, 0), sf::Color(40, 0, 0),
                          sf::Color(0, 50, 0), sf::Color(0, 60, 0), sf::Color(0, 70, 0), sf::Color(0, 80, 0)};
    for (unsigned y = 0; y < 20; y++)
        for (unsigned x = 0; x < 40; x++)
            folha.setPixel(x, y, cores[(y / 10) * 4 + x / 10]);
    folha.saveToFile("/tmp/olvo_video_folha.png");
    sf::FileInputStream f;
    f.open("/tmp/olvo_video_folha.png");
    std::string bytes((size_t)f.getSize(), '\0');
    f.read(&bytes[0], f.getSize());
    uint32_t a = animacao_de("folha.png", bytes, 4, 2);
    EXPECT_EQ(pegar(a, VIDEO_IMPRESSAO_LARGURA), 100);
    EXPECT_EQ(pegar(a, VIDEO_IMPRESSAO_ALTURA), 100);
    tela_cheia(a);
    for (int q = 0; q < 8; q++) {
        mudar(a, VIDEO_ANIMACAO_QUADROX, q % 4);
        mudar(a, VIDEO_ANIMACAO_QUADROY, q / 4);
        EXPECT_EQ(quadro().getPixel(320, 180), cores[q]) << q;
    }
}

TEST_F(Video, RotacaoPropriaEDaEntidade)
{
    /* 100 × 50 px, red on top, blue below; top-left at (200, 100) through
       entity 1, which is on the screen. Without an offset the picture turns
       about its centre. */
    uint32_t a = animacao_de("r.png", png_faixas(100, 50, VERMELHO, AZUL));
    corpo_colocar(1, 2000, 1000);
    mudar(a, VIDEO_IMPRESSAO_ENTIDADE, 1);
    sf::Image img = quadro();
    EXPECT_EQ(img.getPixel(250, 110), VERMELHO);
    EXPECT_EQ(img.getPixel(250, 140), AZUL);
    /* A quarter turn clockwise about its centre (250, 125): red goes right. */
    mudar(a, VIDEO_IMPRESSAO_ROTACAO, 900);
    img = quadro();
    EXPECT_EQ(img.getPixel(265, 125), VERMELHO);
    EXPECT_EQ(img.getPixel(235, 125), AZUL);
    /* One pixel off the red/blue edge at x 250: textures are filtered, and a
       pixel centred on an edge may mix the two texels by a rounding step. */
    EXPECT_EQ(img.getPixel(252, 165), VERMELHO);
    EXPECT_EQ(img.getPixel(290, 125), PRETO);

    /* The entity's rotation turns picture and offset about the entity. */
    mudar(a, VIDEO_IMPRESSAO_ROTACAO, 0);
    corpo_colocar(2, 2000, 1000, 900);
    mudar(a, VIDEO_IMPRESSAO_ENTIDADE, 2);
    img = quadro();
    /* (200..300, 100..150) turned about (200, 100): x 150..200, y 100..200, red at the right */
    EXPECT_EQ(img.getPixel(190, 150), VERMELHO);
    EXPECT_EQ(img.getPixel(160, 150), AZUL);
    EXPECT_EQ(img.getPixel(250, 125), PRETO);
}

TEST_F(Video, PoligonoCortadoGuardaAParteDeCima)
{
    uint32_t a = animacao_de("c.png", png_faixas(100, 100, VERMELHO, AZUL));
    _video_impressao *i = VIDEO_impressao(a);
    struct Caso {
        int32_t corte;
        int linhaCheia, linhaVazia;
    } casos[] = {
        {1000, 195, 205}, /* the full height keeps everything */
        {250, 120, 130},  /* a quarter keeps the top quarter */
        {500, 145, 155},
    };
    for (const Caso &k : casos) {
        limpar();
        VIDEO_desenharImpressao(i, 1000, 1000, 0, 1000, 1000, 0, k.corte, 0);
        sf::Image img = capturar();
        EXPECT_NE(img.getPixel(150, k.linhaCheia), PRETO) << k.corte;
        EXPECT_EQ(img.getPixel(150, k.linhaVazia), PRETO) << k.corte;
        EXPECT_EQ(img.getPixel(150, 101), VERMELHO) << k.corte;
    }
    /* The whole frame is squeezed into the cut part: blue shows below red. */
    limpar();
    VIDEO_desenharImpressao(i, 1000, 1000, 0, 1000, 1000, 0, 250, 0);
    EXPECT_EQ(capturar().getPixel(150, 122), AZUL);
}

TEST_F(Video, PoligonoCortadoGiradoTemOsPontosCertos)
{
    uint32_t a = animacao_de("c.png", png_liso(100, 100, VERMELHO));
    /* Turned 45°, the picture is a diamond; a cut at its middle keeps the upper triangle. */
    mudar(a, VIDEO_IMPRESSAO_ROTACAO, 450);
    limpar();
    VIDEO_desenharImpressao(VIDEO_impressao(a), 2000, 1500, 0, 1000, 1000, 0, 500, 0);
    sf::Image img = capturar();
    /* centre (250, 200); the diamond's top corner is about 70 px above it */
    EXPECT_EQ(img.getPixel(250, 140), VERMELHO);
    EXPECT_EQ(img.getPixel(250, 195), VERMELHO);
    EXPECT_EQ(img.getPixel(250, 210), PRETO);
}

TEST_F(Video, TexturaLiberadaNaoDesenhaNada)
{
    recurso_servir("x.png", png_liso(64, 36, VERMELHO));
    uint32_t t = video_abrirImagem("x.png", 1, 1);
    uint32_t a = video_criarAnimacao(t);
    tela_cheia(a);
    EXPECT_EQ(quadro().getPixel(10, 10), VERMELHO);
    EXPECT_EQ(video_destruirTextura(t), nullptr);
    EXPECT_STREQ(VIDEO_desenharImpressao(VIDEO_impressao(a), 0, 0, 0, 1000, 1000, 0, 0, 0),
                 "Textura n\xE3o encontrada");
    EXPECT_EQ(quadro().getPixel(10, 10), PRETO);
    EXPECT_NE(VIDEO_impressao(a), nullptr);
}

TEST_F(Video, UmaTexturaDeGPUPorImagemCompartilhada)
{
    recurso_servir("s.png", png_liso(64, 36, VERMELHO));
    uint32_t t = video_abrirImagem("s.png", 1, 1);
    uint32_t a = video_criarAnimacao(t), b = video_criarAnimacao(t);
    EXPECT_EQ(VIDEO_textura(t)->gpu, nullptr); /* made at the first drawing only */
    quadro();
    const sf::Texture *gpu = VIDEO_textura(t)->gpu;
    ASSERT_NE(gpu, nullptr);
    mudar(a, VIDEO_IMPRESSAO_X, 100); /* a changed property does not make a new one */
    mudar(b, VIDEO_IMPRESSAO_TRANSPARENCIA, 100);
    quadro();
    EXPECT_EQ(VIDEO_textura(t)->gpu, gpu);
    EXPECT_EQ(VIDEO_textura(t)->imagem, nullptr); /* its pixels left main memory for the GPU */
}

// An invisible picture is not drawn at all: no texture is made for it and
// what lies under it shows; one step short of invisible draws.
TEST_F(Video, ImagemInvisivelNaoEDesenhada)
{
    uint32_t fundo = animacao_de("f.png", png_liso(8, 8, VERMELHO));
    tela_cheia(fundo);
    recurso_servir("b.png", png_liso(8, 8, sf::Color::White));
    uint32_t t = video_abrirImagem("b.png", 1, 1);
    uint32_t a = video_criarAnimacao(t);
    tela_cheia(a);
    mudar(a, VIDEO_IMPRESSAO_TRANSPARENCIA, 1000);
    EXPECT_EQ(quadro().getPixel(10, 10), VERMELHO);
    EXPECT_EQ(VIDEO_textura(t)->gpu, nullptr);
    mudar(a, VIDEO_IMPRESSAO_TRANSPARENCIA, 990);
    EXPECT_NE(quadro().getPixel(10, 10), VERMELHO);
    EXPECT_NE(VIDEO_textura(t)->gpu, nullptr);
}

TEST_F(Video, SetersDeAnimacao)
{
    uint32_t a = animacao_de("s.png", png_liso(8, 8, VERMELHO));
    EXPECT_STREQ(mudar(a, VIDEO_ANIMACAO_TEXTURA, 999), "Textura invalida");
    EXPECT_STREQ(mudar(999, VIDEO_ANIMACAO_TEXTURA, pegar(a, 1)), "Animacao invalida");
    EXPECT_STREQ(mudar(999, VIDEO_ANIMACAO_QUADROX, 1), "Animacao invalida");
    EXPECT_STREQ(mudar(999, VIDEO_ANIMACAO_QUADROY, 1), "Animacao invalida");
    EXPECT_EQ(pegar(999, VIDEO_ANIMACAO_QUADROX), 0);
    /* Another kind's record is not an animation's: refused. */
    uint32_t s = video_criarParticulas(a);
    EXPECT_STREQ(mudar(s, VIDEO_ANIMACAO_QUADROX, 3), "Animacao invalida");
    EXPECT_EQ(pegar(s, VIDEO_ANIMACAO_TEXTURA), 0);
}
