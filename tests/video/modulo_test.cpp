/*
 * Exercises the video module through its C interface: images and fonts shared by path with use
 * counts, missing and undecodable files, the clock that video_atualizar advances, configs that
 * move printings and cameras over time, properties reached through the engine's generic calls,
 * window sizes, and the order of log lines from start to shutdown. Each test runs in the Video
 * fixture. Most serve file bytes with recurso_servir, then read state back through the VIDEO_
 * accessors or from a frame rendered by quadro().
 */
#include "ambiente.h"
#include "tests/data/captura_log.h"

// Opening the same path twice returns the same handle and leaves usos at 1, so usos counts opens
// beyond the first. One destroy brings it to 0 and keeps the record. A second destroy removes it,
// and a third reports an invalid texture.
TEST_F(Video, AbrirAMesmaImagemContaUsosEDestruirSoRemoveNoUltimo)
{
    recurso_servir("fundo.png", png_liso(8, 4, sf::Color::Red));
    uint32_t a = video_abrirImagem("fundo.png", 1, 1);
    ASSERT_NE(a, 0u);
    EXPECT_EQ(video_abrirImagem("fundo.png", 3, 3), a);
    EXPECT_EQ(VIDEO_textura(a)->usos, 1);
    EXPECT_EQ(VIDEO_textura(a)->quadrosX, 1u); /* frame counts of a later open are ignored */
    EXPECT_EQ(video_destruirTextura(a), nullptr);
    ASSERT_NE(VIDEO_textura(a), nullptr);
    EXPECT_EQ(VIDEO_textura(a)->usos, 0);
    // At usos 0 the destroy frees the record, so the handle then resolves to null.
    EXPECT_EQ(video_destruirTextura(a), nullptr);
    EXPECT_EQ(VIDEO_textura(a), nullptr);
    EXPECT_STREQ(video_destruirTextura(a), "Textura invalida");
}

// The module must keep its own copy of each path. The caller's buffers are overwritten after
// opening, yet the original names still find the same records with usos raised to 1. Comparison is
// case-sensitive, so A.png opens a second texture.
TEST_F(Video, OCaminhoECopiadoEComparadoExatamente)
{
    recurso_servir("a.png", png_liso(4, 4, sf::Color::Red));
    recurso_servir("A.png", png_liso(4, 4, sf::Color::Red));
    // The font file is served non-empty either way. The handle check below needs a non-zero
    // result, and the undecodable-font test shows that junk bytes still get a record.
    recurso_servir("a.ttf", fonte_bytes().empty() ? std::string("x") : fonte_bytes());
    char caminho[] = "a.png";
    uint32_t t = video_abrirImagem(caminho, 1, 1);
    char fonte[] = "a.ttf";
    uint32_t f = video_abrirFonte(fonte);
    ASSERT_NE(t, 0u);
    ASSERT_NE(f, 0u);
    // Overwriting the caller's buffers after the open shows whether the module kept only the
    // pointers.
    caminho[0] = 'b';
    fonte[0] = 'b';
    EXPECT_EQ(video_abrirImagem("a.png", 1, 1), t);
    EXPECT_EQ(video_abrirFonte("a.ttf"), f);
    EXPECT_EQ(VIDEO_textura(t)->usos, 1);
    EXPECT_EQ(VIDEO_fonte(f)->usos, 1);
    uint32_t maiuscula = video_abrirImagem("A.png", 1, 1);
    EXPECT_NE(maiuscula, 0u);
    EXPECT_NE(maiuscula, t);
}

// A missing file gives handle 0, writes a log line and adds nothing to videoTexturas or
// videoFontes, unlike the undecodable case below.
TEST_F(Video, ImagemAusenteDaZeroComALinhaDeLogENaoEntraNoVetor)
{
    // captura_log collects what videoLog receives while the lambda runs, so the finds below search
    // the combined text.
    std::string tudo = captura_log(videoLog, [] {
        EXPECT_EQ(video_abrirImagem("nada.png", 1, 1), 0u);
        EXPECT_EQ(video_abrirFonte("nada.ttf"), 0u);
    });
    EXPECT_EQ(engine_vetorPersistente_pegarTamanho(3, videoTexturas), 0u);
    EXPECT_EQ(engine_vetorPersistente_pegarTamanho(3, videoFontes), 0u);
    EXPECT_NE(tudo.find("VIDEO - Caminho para imagem inv\xC3\xA1lido."), std::string::npos) << tudo;
    EXPECT_NE(tudo.find("VIDEO - Caminho para fonte inv\xC3\xA1lido."), std::string::npos) << tudo;
    /* Whoever passes the 0 on gets its own failure, and drawing goes on. */
    EXPECT_EQ(video_criarAnimacao(0), 0u);
    EXPECT_EQ(video_criarEscritura(0, "x", 10), 0u);
    quadro();
}

// Bytes that do not decode still produce a texture and a font record, with a log line for each. An
// animation over the empty texture has width 0, and the frame stays black at (5, 5).
TEST_F(Video, ImagemQueNaoDecodificaFicaVaziaENaoQuebraODesenho)
{
    recurso_servir("lixo.png", "isto nao e um png");
    recurso_servir("lixo.ttf", "nem isto uma fonte");
    // These are static so that the captureless lambda passed to captura_log can assign them.
    static uint32_t t, f;
    /* The record stays, and the failure is told in the log. */
    std::string tudo = captura_log(videoLog, [] {
        t = video_abrirImagem("lixo.png", 2, 2);
        f = video_abrirFonte("lixo.ttf");
    });
    ASSERT_NE(t, 0u);
    EXPECT_NE(f, 0u);
    EXPECT_NE(tudo.find("VIDEO - Imagem n\xC3\xA3o decodificada.\n"), std::string::npos) << tudo;
    EXPECT_NE(tudo.find("VIDEO - Fonte n\xC3\xA3o carregada.\n"), std::string::npos) << tudo;
    uint32_t a = video_criarAnimacao(t);
    ASSERT_NE(a, 0u);
    EXPECT_EQ(pegar(a, VIDEO_IMPRESSAO_LARGURA), 0);
    sf::Image img = quadro();
    EXPECT_EQ(img.getPixel(5, 5), sf::Color::Black);
}

// Frame counts of 0 are taken as 1. A 20x10 image in one frame then gives a printing of 200x100
// units, ten per pixel.
TEST_F(Video, ZeroQuadrosContamComoUm)
{
    recurso_servir("q.png", png_liso(20, 10, sf::Color::Red));
    uint32_t t = video_abrirImagem("q.png", 0, 0);
    uint32_t a = video_criarAnimacao(t);
    EXPECT_EQ(pegar(a, VIDEO_IMPRESSAO_LARGURA), 200);
    EXPECT_EQ(pegar(a, VIDEO_IMPRESSAO_ALTURA), 100);
}

// Only positive steps add to videoTempo: 16, then 16 + 4 = 20. Zero and negative steps change
// nothing.
TEST_F(Video, AtualizarComTempoNuloOuNegativoNaoFazNada)
{
    video_atualizar(16);
    EXPECT_EQ(videoTempo, 16);
    video_atualizar(0);
    video_atualizar(-5);
    EXPECT_EQ(videoTempo, 16);
    video_atualizar(4);
    EXPECT_EQ(videoTempo, 20);
}

// A config lasting 100 ms that moves X to 1000 is applied to the animation. After 50 ms X lies
// strictly between 400 and 600, and after the full 100 ms it is exactly 1000. Applying it to the
// unknown handle 999 returns 0.
TEST_F(Video, AtualizarAvancaConfigsDeImpressoesComORelogioDoVideo)
{
    recurso_servir("c.png", png_liso(4, 4, sf::Color::White));
    uint32_t a = video_criarAnimacao(video_abrirImagem("c.png", 1, 1));
    uint32_t cfg = video_configurarImpressao();
    ASSERT_NE(cfg, 0u);
    EXPECT_EQ(video_configuracao_impressao_passarTempo(cfg, 100), nullptr);
    EXPECT_EQ(video_configuracao_impressao_mudarX(cfg, 1000), nullptr);
    EXPECT_NE(video_aplicarConfiguracaoImpressao(cfg, a), 0u);
    EXPECT_EQ(video_aplicarConfiguracaoImpressao(cfg, 999), 0u);
    video_atualizar(50);
    int32_t meio = pegar(a, VIDEO_IMPRESSAO_X);
    EXPECT_GT(meio, 400);
    EXPECT_LT(meio, 600);
    video_atualizar(50);
    EXPECT_EQ(pegar(a, VIDEO_IMPRESSAO_X), 1000);
}

// In these cases the generic property calls reach camera fields under model 3 and reference fields
// under model 2, and reading from an unknown handle gives 0.
TEST_F(Video, PropriedadesDasCamerasEReferenciasPeloMotor)
{
    uint32_t c = video_criarCamera();
    uint32_t r = video_criarReferencia(5);
    ASSERT_NE(c, 0u);
    ASSERT_NE(r, 0u);
    struct { uint32_t modelo, prop, h; int32_t v; } casos[] = {
        {3, 1, c, 700}, {3, 2, c, -20}, {3, 3, c, 2000},
        {2, 1, r, 11}, {2, 2, r, 22}, {2, 3, r, 33}, {2, 4, r, 44},
    };
    for (auto k : casos) {
        EXPECT_EQ(engine_propriedade_mudarValor(3, k.modelo, k.prop, k.h, k.v), nullptr);
        EXPECT_EQ(engine_propriedade_pegarValor(3, k.modelo, k.prop, k.h, nullptr), k.v);
        EXPECT_EQ(engine_propriedade_pegarValor(3, k.modelo, k.prop, 99, nullptr), 0);
    }
    // The generic writes land in the named fields: property 3 of a camera is Zoom, property 4 of a
    // reference is MargemBai.
    EXPECT_EQ(VIDEO_camera(c)->Zoom, 2000);
    EXPECT_EQ(VIDEO_referencia(r)->MargemBai, 44);
    EXPECT_STREQ(video_camera_mudarX(99, 1), "Camera invalida");
    EXPECT_STREQ(video_referencia_mudarMargemEsq(99, 1), "Referencia invalida");
    // Adding the same reference twice returns 1, then 2, so repeats are stored. An unknown camera
    // or reference gives 0.
    EXPECT_EQ(video_camera_adicionarReferencia(c, r), 1u);
    EXPECT_EQ(video_camera_adicionarReferencia(c, r), 2u);
    EXPECT_EQ(video_camera_adicionarReferencia(c, 99), 0u);
    EXPECT_EQ(video_camera_adicionarReferencia(99, r), 0u);
    // Destroy succeeds once; destroying the same handle again returns an error.
    EXPECT_EQ(video_destruirCamera(c), nullptr);
    EXPECT_NE(video_destruirCamera(c), nullptr);
}

// This drives a camera config through the engine's generic config calls instead of the video_
// wrappers. After its 100 ms the camera's X reaches 2000.
TEST_F(Video, ConfigDeCameraMoveACamera)
{
    uint32_t c = video_criarCamera();
    uint32_t cfg = engine_criarConfig(3, 3);
    engine_config_passarTempo(3, 3, cfg, 100);
    EXPECT_EQ(video_configuracao_camera_mudarX(cfg, 2000), nullptr);
    engine_config_aplicar(3, 3, cfg, c, 0);
    video_atualizar(100);
    EXPECT_EQ(VIDEO_camera(c)->X, 2000);
}

// Setting the internal size to 320x180 leaves the window at 640x360 and fullscreen at 'N'.
TEST_F(Video, OsSetersDaJanelaGuardamOsTamanhos)
{
    EXPECT_EQ(video_mudarLarguraInterna(320), 0);
    EXPECT_EQ(video_mudarAlturaInterna(180), 0);
    EXPECT_EQ(video_pegarLarguraInterna(), 320);
    EXPECT_EQ(video_pegarAlturaInterna(), 180);
    EXPECT_EQ(video_pegarLargura(), 640);
    EXPECT_EQ(video_pegarAltura(), 360);
    EXPECT_EQ(video_pegarTelaCheia(), 'N');
}

// Without a window manager the library placed a desktop-sized window off
// the screen's bottom edge; it belongs at the corner, a smaller one stays
// where the library puts it.
TEST_F(Video, JanelaDoTamanhoDaTelaFicaNoCanto)
{
    sf::VideoMode mesa = sf::VideoMode::getDesktopMode();
    ASSERT_EQ(video_mudarLargura((int32_t)mesa.width), 0);
    ASSERT_EQ(video_mudarAltura((int32_t)mesa.height), 0);
    sf::Vector2i p = videoJanela->getPosition();
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(videoJanela->getSize().x, mesa.width);
    // Puts the window back to 640x360 after the desktop-sized check.
    video_mudarLargura(640);
    video_mudarAltura(360);
}

// A full start, one 16 ms update and a shutdown run inside captura_log. The expected lines must
// appear in the listed order.
TEST_F(Video, LinhasDeLogDoInicioEDoQuadro)
{
    std::string tudo = captura_log(videoLog, [] {
        engine_iniciar(false);
        ASSERT_EQ(video_iniciar('S', 'N', 'N', videoJanela), nullptr);
        videoLargura = 640, videoAltura = 360;
        recurso_servir("a.png", png_liso(4, 4, sf::Color::White));
        uint32_t a = video_criarAnimacao(video_abrirImagem("a.png", 1, 1));
        // Layer 7 makes the drawn layer's number show in the expected log lines.
        mudar(a, VIDEO_IMPRESSAO_CAMADA, 7);
        video_atualizar(16);
        video_finalizar();
    });
    const char *esperadas[] = {
        "VIDEO - Iniciando m\xC3\xB3" "dulo de v\xC3\xAD" "deo\n",
        "VIDEO - M\xC3\xB3" "dulo de v\xC3\xAD" "deo iniciado com sucesso\n",
        "VIDEO - Iniciando impress\xC3\xA3o com tempo atual; Valor: 16\n",
        "VIDEO - Imprimindo camada; Valor: 7\n",
        "VIDEO - Camada impressa; Valor: 7\n",
        "VIDEO - Terminando impress\xC3\xA3o de; Valor: 1\n",
        "VIDEO - ... camadas.\n",
        "VIDEO - Finalizando m\xC3\xB3" "dulo de v\xC3\xAD" "deo\n",
    };
    // depois moves to each match's start, not past it, so each search begins where the previous
    // line was found.
    size_t depois = 0;
    for (const char *e : esperadas) {
        size_t p = tudo.find(e, depois);
        EXPECT_NE(p, std::string::npos) << e << "\nin:\n" << tudo;
        if (p != std::string::npos)
            depois = p;
    }
}
