/*
 * The assets in the built pack: every file the game names is there, each
 * picture has the size the level and the physics rely on (and the hero stands
 * where the physics puts its feet), the terrain tiles continue into each
 * other, and both music files decode through resource streams with the
 * promised format, length, level and loop seam.
 */
#include <gtest/gtest.h>

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Graphics/Image.hpp>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "arquivo/arquivo.h"
#include "core/engine.h"
#include "platform/plataforma.h"

namespace {

const char *const NOMES[] = {"fundo.png", "ponte.png", "ponte2.png", "personagem.png", "branco.png",
                             "logo.png", "fim.png", "game over.png", "bengala.png", "dinheiro.png",
                             "pato1.png", "SFMM.png", "GTM.png", "SBHL.png", "SHBL.png", "SHBM.png",
                             "SHBR.png", "SMM.png", "STL.png", "STM.png", "STR.png",
                             "hiphip-traditionaljapanese.ogg", "ufo Slowing.ogg"};

class Pacote : public ::testing::Test {
protected:
    void SetUp() override {
        // The game opens recursos.dad in its working directory: so do we.
        ASSERT_EQ(chdir(OLVO_PASTA_PACOTE), 0);
        engine_iniciar(false);
        arquivo_iniciar('N');
        ASSERT_EQ(plataforma_iniciar('N'), nullptr);
    }

    static std::string ler(const char *nome) {
        std::unique_ptr<Recurso> r(plataforma_pegarRecurso(nome));
        std::string b((size_t)std::max<sf::Int64>(r->getSize(), 0), '\0');
        if (!b.empty() && r->read(&b[0], (sf::Int64)b.size()) != (sf::Int64)b.size())
            b.clear();
        return b;
    }

    static sf::Image imagem(const char *nome) {
        sf::Image img;
        std::string b = ler(nome);
        EXPECT_TRUE(!b.empty() && img.loadFromMemory(b.data(), b.size())) << nome;
        return img;
    }
};

bool termina(const std::string &s, const char *fim) {
    size_t n = strlen(fim);
    return s.size() >= n && s.compare(s.size() - n, n, fim) == 0;
}

TEST_F(Pacote, CadaArquivoQueOJogoNomeiaEstaNoPacote) {
    for (const char *nome : NOMES) {
        std::string b = ler(nome);
        ASSERT_GT(b.size(), 8u) << nome;
        // The content is what the name says, not a stray file under that name.
        std::string assinatura = termina(nome, ".png") ? "\x89PNG" : "OggS";
        EXPECT_EQ(b.compare(0, 4, assinatura), 0) << nome;
    }
}

struct Tamanho {
    const char *nome;
    unsigned w, h;
};

TEST_F(Pacote, ImagensTemOTamanhoQueOJogoUsa) {
    const Tamanho casos[] = {
        // The level steps its tiles by 700 image pixels.
        {"STL.png", 700, 700}, {"STM.png", 700, 700}, {"STR.png", 700, 700}, {"SMM.png", 700, 700},
        {"SHBL.png", 700, 700}, {"SHBM.png", 700, 700}, {"SHBR.png", 700, 700}, {"GTM.png", 700, 700},
        {"SBHL.png", 700, 700}, {"SFMM.png", 700, 700},
        // Drawn one pixel per internal pixel, fixed to the 640 x 360 screen.
        {"fundo.png", 640, 360},
        // Drawn at 640 x 360 internal pixels whatever their size: 16:9.
        {"branco.png", 640, 360}, {"logo.png", 1920, 1080}, {"fim.png", 1920, 1080},
        {"game over.png", 1920, 1080},
        // A bridge half's collision rectangle is 7000 x 2000 units: its picture, 700 x 200.
        {"ponte.png", 700, 200}, {"ponte2.png", 700, 200},
        // The duck's detection box is 1400 x 700 units at (0, 700): the lower half of 140 x 140.
        {"pato1.png", 140, 140},
    };
    for (const Tamanho &c : casos) {
        sf::Vector2u t = imagem(c.nome).getSize();
        EXPECT_EQ(t.x, c.w) << c.nome;
        EXPECT_EQ(t.y, c.h) << c.nome;
    }
    for (const char *nome : {"bengala.png", "dinheiro.png"}) {
        sf::Vector2u t = imagem(nome).getSize();
        EXPECT_TRUE(t.x >= 64 && t.y >= 64 && t.x <= 1024 && t.y <= 1024) << nome << " " << t.x << "x" << t.y;
    }
    sf::Vector2u t = imagem("personagem.png").getSize();
    EXPECT_EQ(t.x % 31, 0u);
    EXPECT_EQ(t.y % 9, 0u);
    EXPECT_GE(t.x / 31, 60u);
    EXPECT_GT(t.y / 9, t.x / 31); // an upright figure
}

/* Alpha of a pixel, 0 outside the picture. */
unsigned alfa(const sf::Image &img, int x, int y) {
    sf::Vector2u t = img.getSize();
    return x < 0 || y < 0 || x >= (int)t.x || y >= (int)t.y ? 0 : img.getPixel(x, y).a;
}

TEST_F(Pacote, HeroiPisaOndeAFisicaPoeOsPes) {
    sf::Image folha = imagem("personagem.png");
    int fw = (int)folha.getSize().x / 31, fh = (int)folha.getSize().y / 9;
    // Columns the game shows with the hero on the ground: walk, turn, crouch, turn in crouch.
    std::vector<int> colunas;
    for (int c = 0; c <= 18; c++)
        colunas.push_back(c);
    for (int c = 27; c <= 30; c++)
        colunas.push_back(c);
    for (int linha = 0; linha < 9; linha++) {
        for (int col : colunas) {
            int x0 = col * fw, y0 = linha * fh, base = -1, topo = fh;
            double soma = 0, n = 0;
            for (int y = 0; y < fh; y++)
                for (int x = 0; x < fw; x++)
                    if (alfa(folha, x0 + x, y0 + y) >= 128) {
                        base = std::max(base, y);
                        topo = std::min(topo, y);
                        soma += x, n++;
                    }
            ASSERT_GT(n, 0) << "empty frame " << col << "," << linha;
            // The soles on the ground line: the feet are at 7/8 of the frame's height.
            EXPECT_NEAR(base + 1, fh * 0.875, fh * 0.015) << "frame " << col << "," << linha;
            // The figure fills the collision box: centred in the middle third, not a dot.
            EXPECT_GT(soma / n, fw / 3.0) << "frame " << col << "," << linha;
            EXPECT_LT(soma / n, 2 * fw / 3.0) << "frame " << col << "," << linha;
            EXPECT_GT(base - topo, fh / 2) << "frame " << col << "," << linha;
        }
    }
}

TEST_F(Pacote, QuadrosDoHeroiTemBordaTransparente) {
    // Filtering and mipmaps read a few pixels past a frame's edge: a
    // transparent border keeps a neighbour's figure from bleeding in.
    const int borda = 4;
    sf::Image folha = imagem("personagem.png");
    int fw = (int)folha.getSize().x / 31, fh = (int)folha.getSize().y / 9;
    int opacos = 0;
    for (int linha = 0; linha < 9; linha++)
        for (int col = 0; col < 31; col++)
            for (int y = 0; y < fh; y++)
                for (int x = 0; x < fw; x++) {
                    bool naBorda = x < borda || y < borda || x >= fw - borda || y >= fh - borda;
                    if (naBorda && alfa(folha, col * fw + x, linha * fh + y) > 0)
                        opacos++;
                }
    EXPECT_EQ(opacos, 0);
}

/* Mean absolute colour difference between two lines of pixels. */
double diferenca(const sf::Image &a, int ax, int ay, const sf::Image &b, int bx, int by, int dx, int dy, int n) {
    double s = 0;
    for (int i = 0; i < n; i++) {
        sf::Color p = a.getPixel(ax + i * dx, ay + i * dy), q = b.getPixel(bx + i * dx, by + i * dy);
        s += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
    return s / (3.0 * n);
}

struct Costura {
    const char *a, *b;
    bool vertical;  // b below a (else b right of a)
    int de, ate;    // the stretch of the seam compared (rows or columns)
};

TEST_F(Pacote, TilesContinuamUnsNosOutros) {
    // Neighbouring pixels inside a tile differ by about 1; unrelated lines by 10 or more.
    const double limite = 4.0;
    const Costura casos[] = {
        {"SMM.png", "SMM.png", false, 0, 700}, {"SMM.png", "SMM.png", true, 0, 700},
        {"STM.png", "STM.png", false, 160, 700}, {"STL.png", "STM.png", false, 160, 700},
        {"STM.png", "STR.png", false, 160, 700}, {"STM.png", "SMM.png", true, 0, 700},
        {"SMM.png", "SHBM.png", true, 0, 700}, {"SMM.png", "SHBL.png", true, 20, 700},
        {"SMM.png", "SHBR.png", true, 0, 680}, {"SHBL.png", "SHBM.png", false, 0, 300},
        {"SHBM.png", "SHBR.png", false, 0, 300}, {"SFMM.png", "SFMM.png", false, 0, 700},
        {"SFMM.png", "SFMM.png", true, 0, 700},
    };
    for (const Costura &c : casos) {
        sf::Image a = imagem(c.a), b = imagem(c.b);
        double d = c.vertical ? diferenca(a, c.de, 699, b, c.de, 0, 1, 0, c.ate - c.de)
                              : diferenca(a, 699, c.de, b, 0, c.de, 0, 1, c.ate - c.de);
        EXPECT_LT(d, limite) << c.a << " -> " << c.b;
    }
}

TEST_F(Pacote, TilesDeBordaInferiorTemChaoSoEmCima) {
    // Their ground rectangle is the top 400 of 700: solid there, open below.
    for (const char *nome : {"SHBL.png", "SHBM.png", "SHBR.png"}) {
        sf::Image t = imagem(nome);
        int solidos = 0, abaixo = 0;
        for (int y = 0; y < 700; y++)
            for (int x = 100; x < 600; x++) {
                bool opaco = t.getPixel(x, y).a >= 128;
                if (y < 340)
                    solidos += opaco;
                else if (y >= 460)
                    abaixo += opaco;
            }
        EXPECT_EQ(solidos, 340 * 500) << nome;
        EXPECT_LT(abaixo, 240 * 500 / 50) << nome; // a few roots at most
    }
}

TEST_F(Pacote, FundoEBrancoCobremATela) {
    sf::Image fundo = imagem("fundo.png"), branco = imagem("branco.png");
    int furos = 0, naoBrancos = 0;
    for (unsigned y = 0; y < 360; y++)
        for (unsigned x = 0; x < 640; x++) {
            furos += fundo.getPixel(x, y).a != 255;
            naoBrancos += branco.getPixel(x, y) != sf::Color::White;
        }
    EXPECT_EQ(furos, 0);
    EXPECT_EQ(naoBrancos, 0);
}

/* ---- music ---------------------------------------------------------------- */

struct Musica {
    std::vector<sf::Int16> amostras;
    unsigned canais = 0, taxa = 0;
    double segundos = 0;
};

Musica decodificar(const char *nome) {
    Musica m;
    std::unique_ptr<Recurso> r(plataforma_pegarRecurso(nome));
    sf::InputSoundFile f;
    if (!f.openFromStream(*r))
        return m;
    m.canais = f.getChannelCount();
    m.taxa = f.getSampleRate();
    // Read to the end, as the game's streaming does; the length is what was
    // decoded (the reader's own duration comes from the stream's seek to its
    // end, which a pack member ignores).
    sf::Int16 bloco[8192];
    while (sf::Uint64 n = f.read(bloco, 8192))
        m.amostras.insert(m.amostras.end(), bloco, bloco + n);
    if (m.canais && m.taxa)
        m.segundos = (double)m.amostras.size() / m.canais / m.taxa;
    return m;
}

double rmsDb(const Musica &m) {
    double s = 0;
    for (sf::Int16 v : m.amostras)
        s += (double)v * v;
    return 20 * std::log10(std::sqrt(s / m.amostras.size()) / 32768.0);
}

TEST_F(Pacote, MusicasDecodificamComFormatoDuracaoENivelPrometidos) {
    struct {
        const char *nome;
        double min, max;
    } casos[] = {{"hiphip-traditionaljapanese.ogg", 7.0, 9.0}, {"ufo Slowing.ogg", 60.0, 120.0}};
    double nivel[2];
    for (int i = 0; i < 2; i++) {
        Musica m = decodificar(casos[i].nome);
        ASSERT_EQ(m.canais, 2u) << casos[i].nome;
        EXPECT_EQ(m.taxa, 44100u) << casos[i].nome;
        EXPECT_GE(m.segundos, casos[i].min) << casos[i].nome;
        EXPECT_LE(m.segundos, casos[i].max) << casos[i].nome;
        int pico = 0;
        for (sf::Int16 v : m.amostras)
            pico = std::max(pico, std::abs((int)v));
        EXPECT_LT(pico, 32767) << casos[i].nome << ": clipped";
        nivel[i] = rmsDb(m);
        EXPECT_GT(nivel[i], -30.0) << casos[i].nome; // audible, not near silence
    }
    // The jingle hands over to the loop: neither jumps out louder.
    EXPECT_LT(std::fabs(nivel[0] - nivel[1]), 3.0) << nivel[0] << " vs " << nivel[1];
}

TEST_F(Pacote, MusicaDeFundoEmendaOFimNoComeco) {
    // The game loops it by jumping back to its start: the last sample must
    // lead into the first as any two neighbours do, or every loop clicks.
    Musica m = decodificar("ufo Slowing.ogg");
    ASSERT_EQ(m.canais, 2u);
    size_t n = m.amostras.size() / 2;
    ASSERT_GT(n, 44100u);
    double passoMedio = 0;
    for (size_t i = 1; i < n; i++)
        passoMedio += std::abs(m.amostras[2 * i] - m.amostras[2 * (i - 1)]);
    passoMedio /= (double)(n - 1);
    for (unsigned c = 0; c < 2; c++) {
        int emenda = std::abs(m.amostras[c] - m.amostras[2 * (n - 1) + c]);
        EXPECT_LT(emenda, std::max(4 * passoMedio, 100.0)) << "channel " << c << ", mean step " << passoMedio;
    }
}

} // namespace
