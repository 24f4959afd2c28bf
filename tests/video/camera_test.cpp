/*
 * Checks camera layout and sound placement. Each case places bodies and builds cameras that either
 * follow references or sit at fixed coordinates. It then runs VIDEO_configurarCameras and compares
 * each region's SFML view (centre, size, viewport) with expected numbers. Camera units are ten per
 * view unit, so a body at 12000 centres a view at 1200. Several tests call SetUp again mid-test to
 * start the next case from a fresh engine. The audio tests check the position and volume returned
 * by video_calcularAudio and release each result with free.
 */
#include "ambiente.h"

#include <cstdlib>

namespace {
// One region's view flattened: centre and size in view units, then the viewport's left, top, width
// and height as fractions of the window.
struct Vista {
    float cx, cy, w, h, vl, vt, vw, vh;
};

// Regions are numbered from 1. A missing region records a failure and returns an all-zero Vista,
// so the comparisons fail instead of dereferencing null.
Vista vista(uint32_t regiao)
{
    _video_regiao *r = VIDEO_regiao(regiao);
    EXPECT_NE(r, nullptr);
    if (!r)
        return {};
    sf::FloatRect v = r->vista->getViewport();
    return {r->vista->getCenter().x, r->vista->getCenter().y, r->vista->getSize().x, r->vista->getSize().y,
            v.left, v.top, v.width, v.height};
}

// Compares field by field, each tagged with the case name so the failing case shows in the output.
void esperar(const Vista &v, const Vista &e, const char *nome)
{
    EXPECT_FLOAT_EQ(v.cx, e.cx) << nome;
    EXPECT_FLOAT_EQ(v.cy, e.cy) << nome;
    EXPECT_FLOAT_EQ(v.w, e.w) << nome;
    EXPECT_FLOAT_EQ(v.h, e.h) << nome;
    EXPECT_FLOAT_EQ(v.vl, e.vl) << nome;
    EXPECT_FLOAT_EQ(v.vt, e.vt) << nome;
    EXPECT_FLOAT_EQ(v.vw, e.vw) << nome;
    EXPECT_FLOAT_EQ(v.vh, e.vh) << nome;
}

// Builds one camera with one reference to the entity. Margins count ten camera units each, so
// margins of 100 and 100 around a body at 30000 give a box of 29000..31000.
uint32_t camera_seguindo(uint32_t entidade, int32_t esq, int32_t dir, int32_t cim, int32_t bai)
{
    uint32_t c = video_criarCamera();
    uint32_t r = video_criarReferencia(entidade);
    video_referencia_mudarMargemEsq(r, esq);
    video_referencia_mudarMargemDir(r, dir);
    video_referencia_mudarMargemCim(r, cim);
    video_referencia_mudarMargemBai(r, bai);
    video_camera_adicionarReferencia(c, r);
    return c;
}
} // namespace

TEST_F(Video, UmaCameraComReferencia)
{
    struct Caso {
        const char *nome;
        int32_t ex, ey, esq, dir, cim, bai, zoom;
        Vista esperado;
    } casos[] = {
        {"centrada", 12000, 3000, 100, 100, 50, 50, 1000, {1200, 300, 640, 360, 0, 0, 1, 1}},
        {"borda esquerda em 0", 2000, 3000, 100, 100, 50, 50, 1000, {320, 300, 640, 360, 0, 0, 1, 1}},
        {"borda de cima em 0", 12000, 300, 100, 100, 50, 50, 1000, {1200, 180, 640, 360, 0, 0, 1, 1}},
        {"caixa maior que a tela", 12000, 3000, 400, 400, 50, 50, 1000, {1200, 300, 800, 450, 0, 0, 1, 1}},
        {"caixa alta demais", 12000, 30000, 10, 10, 300, 300, 1000, {1200, 3000, 1066.6f, 600, 0, 0, 1, 1}},
        {"zoom 2000", 12000, 3000, 100, 100, 50, 50, 2000, {1200, 300, 320, 180, 0, 0, 1, 1}},
        {"zoom 500", 12000, 3000, 100, 100, 50, 50, 500, {1200, 300, 1280, 720, 0, 0, 1, 1}},
        {"zoom 0 conta como 1000", 12000, 3000, 100, 100, 50, 50, 0, {1200, 300, 640, 360, 0, 0, 1, 1}},
        {"zoom negativo conta como 1000", 12000, 3000, 100, 100, 50, 50, -7, {1200, 300, 640, 360, 0, 0, 1, 1}},
        {"posicao negativa conta como 0", -5000, -5000, 0, 0, 0, 0, 1000, {320, 180, 640, 360, 0, 0, 1, 1}},
    };
    // SetUp at the start of each case drops the previous camera and reference, so exactly one
    // region is expected. For "borda esquerda em 0", the box 1000..3000 grows to 6400 wide around
    // 2000, giving -1200..5200. It is then shifted to 0..6400, so the centre is 320.
    for (const Caso &k : casos) {
        SetUp();
        corpo_colocar(2, k.ex, k.ey);
        uint32_t c = camera_seguindo(2, k.esq, k.dir, k.cim, k.bai);
        video_camera_mudarZoom(c, k.zoom);
        VIDEO_configurarCameras();
        ASSERT_EQ(VIDEO_numeroRegioes(), 1u) << k.nome;
        Vista v = vista(1);
        // Here height drives the size. The box is 6000 tall, and the width 6000*6400/3600
        // truncates to 10666 in integer arithmetic, so it is checked on the camera's stored
        // maximums instead of through esperar.
        if (std::string(k.nome) == "caixa alta demais") {
            /* 6000 tall: the width follows the screen's proportions (integer). */
            EXPECT_EQ(VIDEO_camera(c)->alturaMax, 6000);
            EXPECT_EQ(VIDEO_camera(c)->larguraMax, 6000 * 6400 / 3600);
            EXPECT_FLOAT_EQ(v.h, 600);
            continue;
        }
        esperar(v, k.esperado, k.nome);
        // esquerda stays at the unzoomed box's left edge. With zoom 2000, 1200 − 320·2000/2000
        // gives 880, the same as at zoom 1000. Zero or negative zoom uses 1000, as the camera
        // does.
        EXPECT_FLOAT_EQ(VIDEO_regiao(1)->esquerda, k.esperado.cx - k.esperado.w * (k.zoom > 0 ? k.zoom : 1000) / 2000.f)
            << k.nome;
    }
}

TEST_F(Video, CameraSemReferenciaEOsAlargamentosXY)
{
    uint32_t c = video_criarCamera();
    video_camera_mudarX(c, 5000);
    video_camera_mudarY(c, -300);
    VIDEO_configurarCameras();
    /* 5000..11400 by -300..3300 moves down to 0..3600 although there is no extra height */
    esperar(vista(1), {820, 180, 640, 360, 0, 0, 1, 1}, "sem referencias");
    // The stored box edges are in camera units and show the upward shift: a top of -300 became 0.
    EXPECT_EQ(VIDEO_camera(c)->caixaCim, 0);
    EXPECT_EQ(VIDEO_camera(c)->caixaBai, 3600);

    /* With a reference, X and Y widen the box: -2000 to the left, +1000 down. */
    SetUp();
    corpo_colocar(2, 30000, 20000);
    uint32_t d = camera_seguindo(2, 100, 100, 50, 50);
    video_camera_mudarX(d, -2000);
    video_camera_mudarY(d, 1000);
    VIDEO_configurarCameras();
    EXPECT_EQ(VIDEO_camera(d)->caixaEsq, 25800);
    EXPECT_EQ(VIDEO_camera(d)->caixaDir, 32200);
    /* 29000..31000 widened to 27000..31000, grown to 25800..32200;
       19500..20500 widened to 19500..21500, grown to 18700..22300 */
    esperar(vista(1), {2900, 2050, 640, 360, 0, 0, 1, 1}, "alargada");
}

TEST_F(Video, ReferenciaDestruidaFicaForaDaCaixa)
{
    corpo_colocar(2, 12000, 3000);
    corpo_colocar(3, 90000, 90000);
    uint32_t c = camera_seguindo(2, 100, 100, 50, 50);
    uint32_t r = video_criarReferencia(3);
    video_camera_adicionarReferencia(c, r);
    // Destroying the reference must also remove it from the camera. Otherwise body 3 at 90000
    // would stretch the box and move the centre away from 1200.
    EXPECT_EQ(video_destruirReferencia(r), nullptr);
    VIDEO_configurarCameras();
    esperar(vista(1), {1200, 300, 640, 360, 0, 0, 1, 1}, "so a referencia viva");
}

TEST_F(Video, SemCameraNaoHaRegiao)
{
    // With no camera, nothing is laid out, so there are zero regions.
    VIDEO_configurarCameras();
    EXPECT_EQ(VIDEO_numeroRegioes(), 0u);
}

TEST_F(Video, DuasCamerasQueSeTocamViramUmaRegiao)
{
    uint32_t a = video_criarCamera(), b = video_criarCamera();
    video_camera_mudarX(b, 6400); /* touches a's right edge */
    (void)a;
    VIDEO_configurarCameras();
    // With a reference, a camera spans 6400 from its X, so a covers 0..6400 and b covers
    // 6400..12800. A shared edge is enough to merge them.
    ASSERT_EQ(VIDEO_numeroRegioes(), 1u);
    /* 0..12800 wide; the share keeps the screen's proportions: 12800 by 7200 */
    esperar(vista(1), {640, 360, 1280, 720, 0, 0, 1, 1}, "unidas");
}

TEST_F(Video, DuasCamerasLadoALadoOuEmpilhadas)
{
    uint32_t a = video_criarCamera(), b = video_criarCamera();
    video_camera_mudarX(b, 20000);
    VIDEO_configurarCameras();
    // b at 20000 leaves a gap after a's 6400, so they stay apart. Each half-width viewport is 320
    // × 360 pixels, so a 6400-wide box needs a 7200-tall view. Shifted to start at 0, that view's
    // centre is at 360.
    ASSERT_EQ(VIDEO_numeroRegioes(), 2u);
    (void)a;
    /* Boxes overlap vertically: side by side, each half the width. */
    esperar(vista(1), {320, 360, 640, 720, 0, 0, 0.5f, 1}, "esquerda");
    esperar(vista(2), {2320, 360, 640, 720, 0.5f, 0, 0.5f, 1}, "direita");

    // Starts over with no cameras before the stacked case.
    SetUp();
    video_criarCamera();
    b = video_criarCamera();
    video_camera_mudarY(b, 20000);
    VIDEO_configurarCameras();
    ASSERT_EQ(VIDEO_numeroRegioes(), 2u);
    /* Boxes overlap horizontally: stacked, each half the height. */
    esperar(vista(1), {640, 180, 1280, 360, 0, 0, 1, 0.5f}, "em cima");
    esperar(vista(2), {640, 2180, 1280, 360, 0, 0.5f, 1, 0.5f}, "embaixo");
}

TEST_F(Video, TresCamerasDuasNumaLinhaEUmaEmbaixo)
{
    video_criarCamera();
    uint32_t b = video_criarCamera(), c = video_criarCamera();
    video_camera_mudarX(b, 20000);
    video_camera_mudarY(c, 20000);
    VIDEO_configurarCameras();
    ASSERT_EQ(VIDEO_numeroRegioes(), 3u);
    // Region 1 is a (top-left quarter) and region 2 is c (full-width bottom half). Region 3 is b
    // (top-right quarter), since b's left edge at 20000 sorts after the two at 0.
    struct { float l, t, w, h; } esperado[] = {{0, 0, 0.5f, 0.5f}, {0, 0.5f, 1, 0.5f}, {0.5f, 0, 0.5f, 0.5f}};
    /* Regions come in list order: by zoom, left edge, then runs by top edge. */
    for (uint32_t i = 1; i <= 3; i++) {
        Vista v = vista(i);
        EXPECT_FLOAT_EQ(v.vl, esperado[i - 1].l) << i;
        EXPECT_FLOAT_EQ(v.vt, esperado[i - 1].t) << i;
        EXPECT_FLOAT_EQ(v.vw, esperado[i - 1].w) << i;
        EXPECT_FLOAT_EQ(v.vh, esperado[i - 1].h) << i;
        /* Every view keeps its viewport's proportions: no distortion. */
        EXPECT_NEAR(v.w / v.h, (v.vw * 640) / (v.vh * 360), 1e-3) << i;
    }
}

TEST_F(Video, CamerasDeZoomsDiferentesNaoSeJuntam)
{
    uint32_t a = video_criarCamera(), b = video_criarCamera();
    // b's box at 3000..9400 overlaps a's, yet the different zooms keep them as separate regions.
    video_camera_mudarZoom(a, 2000);
    video_camera_mudarX(b, 3000);
    VIDEO_configurarCameras();
    EXPECT_EQ(VIDEO_numeroRegioes(), 2u);
}

TEST_F(Video, CalcularAudio)
{
    struct Caso {
        const char *nome;
        int32_t x, y, z;
        int alcance;
        char posicional;
        _video_som esperado;
    } casos[] = {
        {"relativo", 30, 40, 0, 10, 'N', {30, 40, 0, 500}},
        {"alcance 0", 30, 40, 0, 0, 'N', {30, 40, 0, 1000}},
        {"alcance negativo", 30, 40, 0, -3, 'N', {30, 40, 0, 1000}},
        {"fora do alcance fica negativo", 300, 400, 0, 25, 'N', {270, 360, 0, -1000}},
        {"limitado na vertical", 300, 400, 0, 10000, 'N', {270, 360, 0, 995}},
        {"limitado na horizontal", -1280, 90, 1000, 10000, 'N', {-640, 45, 320, 987}},
        {"profundidade", 10, 0, 500, 100, 'N', {10, 0, 320, 990}},
        {"sem regioes, no centro", 320, 180, 0, 100, 'S', {0, 0, 0, 1000}},
        {"sem regioes, alcance 0", 320, 180, 0, 0, 'S', {320, 180, 0, 1000}},
        {"sem regioes, fora do alcance", 5000, 180, 0, 5, 'S', {640, 23, 0, 0}},
    };
    // With 'N', the cases fit volume = 1000 − 1000·distance/(alcance·10), using x and y only. For
    // example, (30, 40) at alcance 10 gives 1000 − 50·1000/100 = 500, and the volume may go
    // negative. The position is scaled toward zero until it fits ±640 × ±360, so (300, 400)
    // becomes (270, 360). A non-positive alcance gives full volume. With 'S' and no regions, (320,
    // 180) maps to (0, 0), and an out-of-range sound reads 0 rather than negative.
    for (const Caso &k : casos) {
        _video_som *s = video_calcularAudio(k.x, k.y, k.z, k.alcance, k.posicional);
        EXPECT_EQ(s->x, k.esperado.x) << k.nome;
        EXPECT_EQ(s->y, k.esperado.y) << k.nome;
        EXPECT_EQ(s->z, k.esperado.z) << k.nome;
        EXPECT_EQ(s->volume, k.esperado.volume) << k.nome;
        // The result is heap memory returned by video_calcularAudio and is released here with
        // free.
        free(s);
    }
}

TEST_F(Video, CalcularAudioPelasRegioes)
{
    video_criarCamera(); /* view centred at (320, 180) internal pixels, diagonal 734 */
    VIDEO_configurarCameras();
    struct { int32_t x, y; int alcance; _video_som esperado; } casos[] = {
        {3200, 1800, 100, {0, 0, 0, 1000}},
        {2833, 1800, 100, {367, 0, 0, 500}},
        {0, 1800, 100, {0, 0, 0, 0}}, /* o = 435: out of range */
        {0, 1800, 0, {0, 0, 0, 1000}}, /* no range: no region in range, full volume */
    };
    // Sound coordinates are ten per view pixel, so (3200, 1800) is the view centre, giving (0, 0)
    // at full volume. At 2833, the sound is 367 pixels away, half the 734 diagonal, and its volume
    // is 500.
    for (auto &k : casos) {
        _video_som *s = video_calcularAudio(k.x, k.y, 0, k.alcance, 'S');
        EXPECT_EQ(s->x, k.esperado.x) << k.x;
        EXPECT_EQ(s->y, k.esperado.y) << k.x;
        EXPECT_EQ(s->volume, k.esperado.volume) << k.x;
        free(s);
    }
}

TEST_F(Video, DuasRegioesNoAlcanceAUltimaDaAPosicaoEAMaisPertoOVolume)
{
    video_criarCamera();
    video_camera_mudarX(video_criarCamera(), 20000);
    VIDEO_configurarCameras();
    ASSERT_EQ(VIDEO_numeroRegioes(), 2u); /* centres 3200 and 23200, diagonals 963 */
    /* o = 706 from the first region (volume 647), 1370 from the second (315):
       the second, visited first, places the sound to the right. */
    _video_som *s = video_calcularAudio(10000, 3600, 0, 2000, 'S');
    EXPECT_EQ(s->x, 640);
    EXPECT_EQ(s->y, 0);
    EXPECT_EQ(s->volume, 647);
    free(s);
}

TEST_F(Video, RegiaoSemTamanhoNaoDividePorZero)
{
    // A zero internal size makes the region's diagonal zero. The positional call must still return
    // volume 0, and the 'N' call, which uses no region, still returns 990.
    video_mudarLarguraInterna(0);
    video_mudarAlturaInterna(0);
    video_criarCamera();
    VIDEO_configurarCameras();
    _video_som *s = video_calcularAudio(10, 10, 0, 100, 'S');
    EXPECT_EQ(s->volume, 0);
    free(s);
    s = video_calcularAudio(10, 10, 0, 100, 'N');
    EXPECT_EQ(s->volume, 990);
    free(s);
}

TEST_F(Video, TamanhoInternoNovoValeNoProximoQuadro)
{
    video_criarCamera();
    // The new internal size takes effect at the next VIDEO_configurarCameras. The default camera's
    // view shrinks to the new size, centred at its half.
    video_mudarLarguraInterna(320);
    video_mudarAlturaInterna(180);
    VIDEO_configurarCameras();
    esperar(vista(1), {160, 90, 320, 180, 0, 0, 1, 1}, "320 x 180");
}
