/*
 * Frame cost of the video module against the same sprites drawn with plain
 * SFML calls in the same window, resident memory of that scene, and the
 * camera layout with 1, 4 and 16 cameras. Run under Xvfb at 1920 × 1080:
 *   xvfb-run -a -s "-screen 0 1920x1080x24" ./bench_video
 */
#include "core/engine.h"
#include "video/video.h"
#include "video/video_interno.h"
#include "tests/video/memoria.h"

#include <SFML/Graphics.hpp>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {
const int IMPRESSOES = 1100, IMAGENS = 7, LADO = 700, QUADROS = 7;
int TAMANHO = 32; /* internal pixels per side of each drawn picture */

struct Corpo {
    int32_t x, y;
};
std::vector<Corpo> corpos(IMPRESSOES + 64);
std::map<std::string, std::string> arquivos;
sf::RenderWindow janela;

int32_t corpoX(uint32_t e) { return e < corpos.size() ? corpos[e].x : 0; }
int32_t corpoY(uint32_t e) { return e < corpos.size() ? corpos[e].y : 0; }
int32_t corpoZero(uint32_t) { return 0; }
int32_t corpoUm(uint32_t) { return 1000; }
const char *corpoMudar(uint32_t, int32_t) { return nullptr; }

sf::InputStream *abrir(const char *nome)
{
    auto it = arquivos.find(nome);
    return new FluxoMemoria(it == arquivos.end() ? std::string() : it->second);
}

sf::Image imagem(int n)
{
    sf::Image img;
    img.create(LADO, LADO);
    for (unsigned y = 0; y < LADO; y++)
        for (unsigned x = 0; x < LADO; x++)
            img.setPixel(x, y, sf::Color((sf::Uint8)(x * 7 + n * 40), (sf::Uint8)(y * 3), (sf::Uint8)(n * 30), 255));
    return img;
}

/* A fresh engine and video module with stand-in bodies, in a 1920 × 1080 window. */
void iniciar()
{
    engine_iniciar(false);
    engine_registrarModulo(2);
    engine_registrarModelo(2, 1);
    engine_getter g[] = {corpoX, corpoY, corpoZero, corpoUm, corpoUm};
    for (uint32_t p = 1; p <= 5; p++)
        engine_registrarPropriedade(2, 1, p, g[p - 1], corpoMudar, 'S');
    video_iniciar('N', 'N', 'N', &janela);
    video_mudarAbridorRecurso(abrir);
    if (janela.getSize().x != 1920 || janela.getSize().y != 1080) {
        videoLargura = 1920;
        videoAltura = 1080;
        video_criarJanela();
    } else {
        videoLargura = 1920;
        videoAltura = 1080;
    }
}

/* Bodies over a 640 × 360 world patch; impression i shows frame i of image i / 158
   (grouped) or i % 7 (interleaved). Returns the per-impression image index. */
std::vector<int> cena(bool intercalada)
{
    iniciar();
    if (arquivos.empty())
        for (int n = 0; n < IMAGENS; n++)
            arquivos["img" + std::to_string(n) + ".png"] = png_de(imagem(n));
    uint32_t texturas[IMAGENS];
    for (int n = 0; n < IMAGENS; n++)
        texturas[n] = video_abrirImagem(("img" + std::to_string(n) + ".png").c_str(), QUADROS, QUADROS);
    std::vector<int> qual(IMPRESSOES);
    for (int i = 0; i < IMPRESSOES; i++) {
        int n = intercalada ? i % IMAGENS : i * IMAGENS / IMPRESSOES;
        qual[i] = n;
        uint32_t e = (uint32_t)i + 2;
        corpos[e] = {(int32_t)((i * 397) % 6080), (int32_t)((i * 211) % 3280)};
        uint32_t a = video_criarAnimacao(texturas[n]);
        engine_propriedade_mudarValor(3, 1, VIDEO_IMPRESSAO_LARGURA, a, TAMANHO * 10);
        engine_propriedade_mudarValor(3, 1, VIDEO_IMPRESSAO_ALTURA, a, TAMANHO * 10);
        engine_propriedade_mudarValor(3, 1, VIDEO_ANIMACAO_QUADROX, a, i % QUADROS);
        engine_propriedade_mudarValor(3, 1, VIDEO_ANIMACAO_QUADROY, a, (i / QUADROS) % QUADROS);
        engine_propriedade_mudarValor(3, 1, VIDEO_IMPRESSAO_ENTIDADE, a, (int32_t)e);
    }
    /* One camera following body 1 in the middle of the patch. */
    corpos[1] = {3200, 1800};
    uint32_t c = video_criarCamera();
    uint32_t r = video_criarReferencia(1);
    video_camera_adicionarReferencia(c, r);
    return qual;
}

long residenteKB()
{
    std::ifstream f("/proc/self/status");
    std::string linha;
    while (std::getline(f, linha))
        if (linha.rfind("VmRSS:", 0) == 0)
            return std::stol(linha.substr(6));
    return 0;
}

void BM_QuadroVideo(benchmark::State &state)
{
    TAMANHO = (int)state.range(1);
    cena(state.range(0) != 0);
    for (auto _ : state)
        video_atualizar(16);
    state.counters["RSS_MB"] = (double)residenteKB() / 1024.0;
    state.SetLabel(state.range(0) ? "interleaved textures" : "grouped textures");
}
BENCHMARK(BM_QuadroVideo)->Args({0, 32})->Args({1, 32})->Args({0, 4})->Args({1, 4})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

/* One picture over the whole 1920 × 1080 window (a game-over or end picture):
   its texels one per pixel, read unfiltered, against the same picture moved
   half a pixel, read bilinear. The ratio is what the exact path saves. */
void BM_ImagemInteira(benchmark::State &state)
{
    iniciar();
    if (!arquivos.count("inteira.png")) {
        sf::Image img;
        img.create(1920, 1080);
        for (unsigned y = 0; y < 1080; y++)
            for (unsigned x = 0; x < 1920; x++)
                img.setPixel(x, y, sf::Color((sf::Uint8)(x * 7), (sf::Uint8)(y * 3), (sf::Uint8)(x ^ y), 255));
        arquivos["inteira.png"] = png_de(img);
    }
    const uint32_t a = video_criarAnimacao(video_abrirImagem("inteira.png", 1, 1));
    engine_propriedade_mudarValor(3, 1, VIDEO_IMPRESSAO_LARGURA, a, 6400);
    engine_propriedade_mudarValor(3, 1, VIDEO_IMPRESSAO_ALTURA, a, 3600);
    engine_propriedade_mudarValor(3, 1, VIDEO_IMPRESSAO_X, a, state.range(0) ? 5 : 0);
    for (auto _ : state)
        video_atualizar(16);
    state.SetLabel(state.range(0) ? "half a pixel off: bilinear" : "one texel a pixel: unfiltered");
}
BENCHMARK(BM_ImagemInteira)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

/* The same sprites with plain SFML calls: one sf::Sprite draw per picture. */
struct Simples {
    std::vector<sf::Texture> texturas;
    std::vector<sf::Sprite> sprites;
    sf::View vista;
};

void simples_preparar(Simples &s, const std::vector<int> &qual)
{
    VIDEO_configurarCameras();
    s.vista = *VIDEO_regiao(1)->vista;
    s.texturas.resize(IMAGENS);
    for (int n = 0; n < IMAGENS; n++)
        s.texturas[n].loadFromImage(imagem(n));
    s.sprites.resize(IMPRESSOES);
    for (int i = 0; i < IMPRESSOES; i++) {
        s.sprites[i].setTexture(s.texturas[qual[i]]);
        int f = LADO / QUADROS;
        s.sprites[i].setTextureRect(sf::IntRect((i % QUADROS) * f, ((i / QUADROS) % QUADROS) * f, f, f));
        s.sprites[i].setScale((float)TAMANHO / f, (float)TAMANHO / f);
    }
}

void simples_quadro(Simples &s)
{
    janela.setView(s.vista);
    janela.clear(sf::Color::Black);
    for (int i = 0; i < IMPRESSOES; i++) {
        /* read where the body is, as the module does, then draw */
        s.sprites[i].setPosition(corpos[i + 2].x * 0.1f, corpos[i + 2].y * 0.1f);
        janela.draw(s.sprites[i]);
    }
    janela.display();
}

void BM_QuadroSFML(benchmark::State &state)
{
    TAMANHO = (int)state.range(1);
    Simples s;
    simples_preparar(s, cena(state.range(0) != 0));
    for (auto _ : state)
        simples_quadro(s);
    state.SetLabel(state.range(0) ? "interleaved textures" : "grouped textures");
}
BENCHMARK(BM_QuadroSFML)->Args({0, 32})->Args({1, 32})->Args({0, 4})->Args({1, 4})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

/* Side by side: each iteration draws one frame with the module and one with
   plain SFML, so a changing machine load hits both alike. */
void BM_LadoALado(benchmark::State &state)
{
    TAMANHO = (int)state.range(1);
    Simples s;
    simples_preparar(s, cena(state.range(0) != 0));
    double video = 0, sfml = 0;
    for (auto _ : state) {
        sf::Clock c;
        video_atualizar(16);
        video += c.restart().asSeconds();
        simples_quadro(s);
        sfml += c.restart().asSeconds();
    }
    double n = (double)state.iterations();
    state.counters["video_ms"] = 1000 * video / n;
    state.counters["sfml_ms"] = 1000 * sfml / n;
    state.counters["ratio"] = video / sfml;
    state.SetLabel(state.range(0) ? "interleaved textures" : "grouped textures");
}
BENCHMARK(BM_LadoALado)->Args({0, 32})->Args({1, 32})->Args({0, 4})->Args({1, 4})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

/* The floor: clearing and showing a 1920 × 1080 frame with nothing in it. */
void BM_QuadroVazio(benchmark::State &state)
{
    iniciar();
    video_criarCamera();
    for (auto _ : state)
        video_atualizar(16);
}
BENCHMARK(BM_QuadroVazio)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_Layout(benchmark::State &state)
{
    iniciar();
    int n = (int)state.range(0);
    for (int i = 0; i < n; i++) {
        uint32_t e = (uint32_t)i + 2;
        corpos[e] = {(int32_t)(i % 4) * 30000 + 5000, (int32_t)(i / 4) * 20000 + 3000};
        uint32_t c = video_criarCamera();
        uint32_t r = video_criarReferencia(e);
        video_referencia_mudarMargemEsq(r, 50), video_referencia_mudarMargemDir(r, 50);
        video_camera_adicionarReferencia(c, r);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(VIDEO_configurarCameras());
    state.counters["regions"] = (double)VIDEO_numeroRegioes();
}
BENCHMARK(BM_Layout)->Arg(1)->Arg(4)->Arg(16);
} // namespace
