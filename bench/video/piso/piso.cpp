/*
 * olvo-piso — the floor the video module is measured against: a plain SFML
 * program drawing full-screen layers of a smooth, mipmapped 700 x 700
 * texture at the game's tile scale (70 internal pixels of a 640 x 360
 * screen stretched over a desktop-sized window), scrolling a little every
 * frame as the camera does. Prints the mean time of a frame (clear, draw,
 * display) with one layer and with three, and the median and 99th percentile
 * of the time between frame ends as the game's -medir counts them: the same
 * frame drawn over and over, so their ratio is the machine's own jitter.
 *
 *   olvo-piso [frames [layers]]   (under Xvfb: the window takes the screen's size;
 *                                  layers: 1 or 3, both when not given)
 */
#include <SFML/Graphics.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const unsigned LADO = 700;     /* texels of a tile */
const float TILE = 70.f;       /* internal pixels of a drawn tile */
const float LARGURA = 640.f, ALTURA = 360.f;

sf::Image textura()
{
    sf::Image img;
    img.create(LADO, LADO);
    unsigned s = 12345;
    for (unsigned y = 0; y < LADO; y++)
        for (unsigned x = 0; x < LADO; x++) {
            s = s * 1103515245u + 12345u;
            const sf::Uint8 ruido = (sf::Uint8)(s >> 24);
            img.setPixel(x, y, sf::Color((sf::Uint8)(120 + ruido / 4), (sf::Uint8)(80 + x % 64), (sf::Uint8)(40 + y % 32)));
        }
    return img;
}

/* One layer: the tiles that cover the screen, shifted by (dx, dy). */
void camada(std::vector<sf::Vertex> *v, float dx, float dy)
{
    for (float y = -dy; y < ALTURA; y += TILE)
        for (float x = -dx; x < LARGURA; x += TILE) {
            const sf::Vertex q[4] = {{{x, y}, {0.f, 0.f}},
                                     {{x, y + TILE}, {0.f, (float)LADO}},
                                     {{x + TILE, y + TILE}, {(float)LADO, (float)LADO}},
                                     {{x + TILE, y}, {(float)LADO, 0.f}}};
            const int tri[6] = {0, 1, 2, 0, 2, 3};
            for (int k : tri)
                v->push_back(q[k]);
        }
}

struct Medida {
    double media, mediana, p99;
};

/* Nearest rank, as the game's -medir takes it. */
double percentil(std::vector<double> t, double p)
{
    size_t k = (size_t)std::ceil(p / 100.0 * (double)t.size());
    k = std::min(std::max(k, (size_t)1), t.size()) - 1;
    std::nth_element(t.begin(), t.begin() + (long)k, t.end());
    return t[k];
}

Medida medir(sf::RenderWindow &janela, const sf::Texture &t, int camadas, int quadros)
{
    std::vector<sf::Vertex> v;
    sf::RenderStates estados(&t);
    std::vector<double> tempos;
    auto anterior = std::chrono::steady_clock::now();
    for (int q = 0; q < quadros; q++) {
        v.clear();
        for (int c = 0; c < camadas; c++)
            camada(&v, (float)((q * 3 + c * 17) % 70), (float)((q + c * 29) % 70));
        janela.clear(sf::Color::Black);
        janela.draw(v.data(), v.size(), sf::Triangles, estados);
        janela.display();
        const auto agora = std::chrono::steady_clock::now();
        tempos.push_back(std::chrono::duration<double, std::milli>(agora - anterior).count());
        anterior = agora;
    }
    double total = 0;
    for (double x : tempos)
        total += x;
    return {total / quadros, percentil(tempos, 50), percentil(tempos, 99)};
}

void imprimir(const char *rotulo, const Medida &m)
{
    printf("piso, %s: %.2f ms por quadro; mediana %.2f ms, p99 %.2f ms, razao %.2f\n", rotulo, m.media, m.mediana,
           m.p99, m.p99 / m.mediana);
}

} // namespace

int main(int argc, char **argv)
{
    const int quadros = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    const sf::VideoMode mesa = sf::VideoMode::getDesktopMode();
    sf::RenderWindow janela(sf::VideoMode(mesa.width, mesa.height), "olvo-piso", sf::Style::Default);
    janela.setPosition({0, 0});
    janela.setVerticalSyncEnabled(false);
    janela.setView(sf::View(sf::FloatRect(0, 0, LARGURA, ALTURA)));
    sf::Texture t;
    if (!t.loadFromImage(textura()))
        return 1;
    t.setSmooth(true);
    t.generateMipmap();
    medir(janela, t, 1, 10); /* warm-up: the driver's first frames */
    printf("janela %ux%u\n", mesa.width, mesa.height);
    const int so = argc > 2 ? atoi(argv[2]) : 0;
    if (so != 3)
        imprimir("1 camada", medir(janela, t, 1, quadros));
    if (so != 1)
        imprimir("3 camadas", medir(janela, t, 3, quadros));
    return 0;
}
