/*
 * Prepares each video test. SetUp starts the engine and registers module 2 model 1, whose five
 * properties read the corposFalsos table. It then starts the video module on one shared window and
 * points resource opening and body lookups at the tables in this file. Tests place bodies with
 * corpo_colocar, build PNG bytes with the png_ helpers and publish them with recurso_servir.
 * quadro then lays out cameras, draws a frame and reads the pixels back through capturar. SetUp
 * resets recursos and corposFalsos each time, but the window and its creation flag persist for the
 * whole run.
 */
#include "ambiente.h"
#include "tests/video/memoria.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

CorpoFalso corposFalsos[64];
static std::map<std::string, std::string> recursos;
static sf::RenderWindow *janela = nullptr;

// Returns 'S' only for an index below 64 whose slot is marked present; any larger index reads as
// absent.
static char existe(uint32_t corpo)
{
    return corpo < 64 && corposFalsos[corpo].existe ? 'S' : 'N';
}

// Defines one getter per field. The first macro argument is unused. Out-of-range or absent bodies
// read 0, so an unplaced body reports position 0 and also scale 0.
#define GETTER(n, campo)                                                                                           \
    static int32_t corpo_##campo(uint32_t e) { return e < 64 && corposFalsos[e].existe ? corposFalsos[e].campo : 0; }
GETTER(1, x)
GETTER(2, y)
GETTER(3, rotacao)
GETTER(4, escalaX)
GETTER(5, escalaY)
static const char *corpo_mudar(uint32_t, int32_t) { return nullptr; }

// Writes slot e without a bound check, so e must be below 64; the slot is marked present.
void corpo_colocar(uint32_t e, int32_t x, int32_t y, int32_t rotacao, int32_t escalaX, int32_t escalaY)
{
    corposFalsos[e] = {x, y, rotacao, escalaX, escalaY, true};
}

void recurso_servir(const std::string &nome, const std::string &bytes)
{
    recursos[nome] = bytes;
}

// An unknown name still yields a stream, one over an empty string, so the video module sees a
// resource with no bytes rather than null.
static sf::InputStream *abrir(const char *nome)
{
    auto it = recursos.find(nome);
    return new FluxoMemoria(it == recursos.end() ? std::string() : it->second);
}

std::string png_liso(unsigned w, unsigned h, sf::Color cor)
{
    sf::Image img;
    img.create(w, h, cor);
    return png_de(img);
}

// The right colour starts at column w/2: for w 64, columns 32..63 take it, and for an odd w the
// left part is one column narrower.
std::string png_metades(unsigned w, unsigned h, sf::Color esquerda, sf::Color direita)
{
    sf::Image img;
    img.create(w, h, esquerda);
    for (unsigned y = 0; y < h; y++)
        for (unsigned x = w / 2; x < w; x++)
            img.setPixel(x, y, direita);
    return png_de(img);
}

// The bottom colour starts at row h/2, as the column split does in png_metades.
std::string png_faixas(unsigned w, unsigned h, sf::Color cima, sf::Color baixo)
{
    sf::Image img;
    img.create(w, h, cima);
    for (unsigned y = h / 2; y < h; y++)
        for (unsigned x = 0; x < w; x++)
            img.setPixel(x, y, baixo);
    return png_de(img);
}

std::string fonte_bytes()
{
    // If the file cannot be opened, nothing streams and the result is the empty string.
    std::ifstream f("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void limpar()
{
    // Restores the base view before clearing, so a following direct VIDEO_desenharImpressao call
    // draws in base coordinates rather than the last region's.
    janela->setView(VIDEO_vistaBase());
    janela->clear(sf::Color::Black);
}

uint32_t animacao_de(const std::string &nome, const std::string &bytes, uint32_t qx, uint32_t qy)
{
    recurso_servir(nome, bytes);
    // The bytes must be served before video_abrirImagem, which reads them through the resource
    // opener. qx and qy are the sheet's frame columns and rows.
    return video_criarAnimacao(video_abrirImagem(nome.c_str(), qx, qy));
}

sf::Image quadro(int32_t decorrido)
{
    // Cameras are laid out first because the frame is drawn through the regions they produce.
    VIDEO_configurarCameras();
    VIDEO_desenharQuadro(decorrido);
    return capturar();
}

sf::Image capturar()
{
    // Flushes pending batched draws so the copied texture holds everything drawn. The window is
    // never displayed, so the back buffer is read.
    VIDEO_lote_descarregar();
    sf::Texture t;
    t.create(janela->getSize().x, janela->getSize().y);
    t.update(*janela);
    return t.copyToImage();
}

void conferir_wrappers(uint32_t impressao, const CasoWrapper *casos, size_t n)
{
    for (size_t i = 0; i < n; i++) {
        const CasoWrapper &k = casos[i];
        // A fresh config per case holds only this wrapper's change. One frame of video_atualizar
        // plays it before the property is read on module 3 model 1.
        uint32_t cfg = video_configurarImpressao();
        EXPECT_EQ(k.wrapper(cfg, k.valor), nullptr) << k.prop;
        video_aplicarConfiguracaoImpressao(cfg, impressao);
        video_atualizar(1);
        EXPECT_EQ(engine_propriedade_pegarValor(3, 1, k.prop, impressao, nullptr), k.valor) << k.prop;
    }
}

void Video::SetUp()
{
    engine_iniciar(false);
    engine_registrarModulo(2);
    engine_registrarModelo(2, 1);
    engine_getter g[] = {corpo_x, corpo_y, corpo_rotacao, corpo_escalaX, corpo_escalaY};
    for (uint32_t p = 1; p <= 5; p++)
        engine_registrarPropriedade(2, 1, p, g[p - 1], corpo_mudar, 'S');
    for (auto &c : corposFalsos)
        c = CorpoFalso{0, 0, 0, 0, 0, false};
    // The window object and its video_criarJanela call happen once per run; later SetUp calls
    // reuse the same window.
    if (!janela)
        janela = new sf::RenderWindow();
    ASSERT_EQ(video_iniciar('N', 'N', 'N', janela), nullptr);
    videoLargura = 640;
    videoAltura = 360;
    static bool criada = false;
    if (!criada) {
        video_criarJanela();
        criada = true;
    }
    // The hooks are installed after video_iniciar. Clearing recursos keeps images served by a
    // previous test from being found.
    video_mudarAbridorRecurso(abrir);
    video_mudarConsultaCorpo(existe);
    recursos.clear();
    // A fixed seed makes anything drawn from rand repeat between runs.
    srand(1);
}
