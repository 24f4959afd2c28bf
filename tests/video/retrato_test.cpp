/* The held frame: paused frames show a copy of the scene while a dry run of
   it would make the same draw calls, and draw it again when anything would. */
#include "ambiente.h"

#include <cstring>
#include <functional>

namespace {

bool iguais(const sf::Image &a, const sf::Image &b)
{
    return a.getSize() == b.getSize() &&
           memcmp(a.getPixelsPtr(), b.getPixelsPtr(), (size_t)a.getSize().x * a.getSize().y * 4) == 0;
}

class Retrato : public Video {
protected:
    uint32_t fundo = 0, peca = 0, texto = 0;
    void SetUp() override
    {
        Video::SetUp();
        /* Top and bottom differ, and the piece sits left: a copy turned
           over or mirrored would not match. */
        fundo = animacao_de("fundo.png", png_faixas(64, 36, VERMELHO, AZUL));
        mudar(fundo, VIDEO_IMPRESSAO_LARGURA, 6400);
        mudar(fundo, VIDEO_IMPRESSAO_ALTURA, 3600);
        peca = animacao_de("peca.png", png_liso(8, 8, VERDE));
        mudar(peca, VIDEO_IMPRESSAO_CAMADA, 20000);
        mudar(peca, VIDEO_IMPRESSAO_X, 1000);
        mudar(peca, VIDEO_IMPRESSAO_Y, 500);
        mudar(peca, VIDEO_IMPRESSAO_LARGURA, 600);
        mudar(peca, VIDEO_IMPRESSAO_ALTURA, 400);
        const std::string fonte = fonte_bytes();
        if (!fonte.empty()) {
            recurso_servir("f.ttf", fonte);
            texto = video_criarEscritura(video_abrirFonte("f.ttf"), "Pausa 1", 24);
            mudar(texto, VIDEO_IMPRESSAO_CAMADA, 30000);
        }
        /* The frame the pause found. */
        quadro();
    }
    /* A paused frame over a window filled with something else. */
    sf::Image parado()
    {
        videoJanela->clear(sf::Color::Yellow);
        VIDEO_retrato_desenharCena();
        return capturar();
    }
    /* The same scene drawn call by call. */
    sf::Image fresco()
    {
        VIDEO_desenharQuadro(0);
        return capturar();
    }
};

} // namespace

TEST_F(Retrato, TheSecondPausedFrameShowsTheCopyOfTheFirst)
{
    const sf::Image primeiro = parado();
    EXPECT_FALSE(VIDEO_retrato_usado());
    EXPECT_EQ(primeiro.getPixel(320, 10), VERMELHO);
    EXPECT_EQ(primeiro.getPixel(320, 350), AZUL);
    EXPECT_EQ(primeiro.getPixel(120, 70), VERDE);
    for (int k = 0; k < 3; k++) {
        const sf::Image seguinte = parado();
        EXPECT_TRUE(VIDEO_retrato_usado()) << k;
        EXPECT_TRUE(iguais(seguinte, primeiro)) << k;
    }
    EXPECT_TRUE(iguais(fresco(), primeiro));
}

TEST_F(Retrato, WhateverWouldDrawOtherwiseDrawsTheSceneAgain)
{
    int n = 0;
    const struct {
        const char *nome;
        std::function<void()> fazer;
    } casos[] = {
        {"moved", [&] { mudar(peca, VIDEO_IMPRESSAO_X, 1010 + 10 * n++); }},
        {"recoloured", [&] { mudar(peca, VIDEO_IMPRESSAO_VERDE, 500 + n++); }},
        {"see-through", [&] { mudar(peca, VIDEO_IMPRESSAO_TRANSPARENCIA, 400 + n++); }},
        {"put under the background", [&] { mudar(peca, VIDEO_IMPRESSAO_CAMADA, 5000); }},
        {"a new picture", [&] { mudar(animacao_de("nova.png", png_liso(4, 4, VERDE)), VIDEO_IMPRESSAO_CAMADA, 40000); }},
        {"the text changed",
         [&] {
             if (texto)
                 mudar(texto, VIDEO_ESCRITURA_TEXTO, (int32_t)engine_texto_registrar(n++ % 2 ? "Pausa 2" : "Pausa 3"));
             else
                 mudar(peca, VIDEO_IMPRESSAO_Y, 510 + n++);
         }},
        /* Nothing on screen changes, but a frame that advanced or a picture
           let go may have freed what the copy's notes point at. */
        {"a frame that advanced", [] { video_atualizar(16); }},
        {"a texture let go",
         [] {
             recurso_servir("outra.png", png_liso(2, 2, AZUL));
             video_destruirTextura(video_abrirImagem("outra.png", 1, 1));
         }},
    };
    for (const auto &c : casos) {
        parado();
        parado();
        ASSERT_TRUE(VIDEO_retrato_usado()) << c.nome;
        c.fazer();
        const sf::Image depois = parado();
        EXPECT_FALSE(VIDEO_retrato_usado()) << c.nome;
        EXPECT_TRUE(iguais(depois, fresco())) << c.nome;
        /* The new scene is the copy from then on. */
        EXPECT_TRUE(iguais(parado(), depois)) << c.nome;
        EXPECT_TRUE(VIDEO_retrato_usado()) << c.nome;
    }
}
