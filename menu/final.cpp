/*
 * final — the word over an ending picture, in the player's language. The
 * pictures are made without it (assets/gerador/telas.py), and this file
 * keeps the look the word had when it was painted in: DejaVu Sans Bold in
 * the picture's colour and size, its ink centred where it was, a dark
 * outline over the letters' edge and a soft shadow down and right. The
 * numbers are the picture's own 1920 × 1080 pixels, drawn three times
 * smaller on the 640 × 360 screen.
 *
 * The word fades with its picture: it is composed once, opaque, at the
 * window's resolution (shadow, letters, outline, as the generator painted
 * them), and the composition is drawn with the picture's alpha, so no part
 * of it shows through another during the fade. A longer translation is
 * made smaller to fit the picture's width, never cut.
 */
#include "menu/menu_interno.h"

#include "lingua/lingua.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

struct _menu_final {
    const char *palavra;
    sf::Color cor;
    float tamanho;  /* the font's size */
    float cx, cy;   /* the centre of the letters' ink */
    float contorno; /* the outline's width, half of it outside the letters */
    sf::Uint8 sombra; /* the shadow's alpha */
};

const float FINAL_QUADRO = 3.f;             /* picture pixels per internal pixel */
const float FINAL_LARGURA = 1920.f;
const float FINAL_SOMBRA = 10.f;            /* the shadow's offset, right and down */
const float FINAL_OCUPA = 0.92f;            /* the widest a word may be, of the picture's width */
const sf::Color FINAL_ESCURO(0x2b, 0x1d, 0x2e); /* the outline's and the shadow's colour */

/* Measured on the pictures as they were painted: the letters' ink of "Fim"
   spans x 610..1310, y 298..565, of "Game Over" x 257..1662, y 310..467. */
const _menu_final menuFinais[MENU_FINAIS] = {
    {nullptr, sf::Color(), 0, 0, 0, 0, 0},
    {N_("The End"), sf::Color(0xf7, 0xc5, 0x31), 380, 960, 432, 20, 64},
    {N_("Game Over"), sf::Color(0xe0, 0x46, 0x3c), 230, 960, 388.8f, 16, 128},
};

/* The word composed for one window size; made again when the word or the size changes. */
struct _menu_final_composto {
    std::string palavra;
    float escala = 0;
    std::unique_ptr<sf::RenderTexture> quadro; /* made at first use: a texture needs the display */
    sf::Vector2f centro; /* where the letters' ink centre lies in it, window pixels */
    bool pronto = false;
};
_menu_final_composto menuFinalComposto;
std::string menuFinalPalavra;
int menuFinalAlfa = 0;

bool FINAL_compor(const _menu_final &f, const std::string &palavra, float escala)
{
    _menu_final_composto &c = menuFinalComposto;
    c.pronto = false;
    c.palavra = palavra;
    c.escala = escala;
    const sf::Font *fonte = MENU_fonte(true);
    const sf::String texto = sf::String::fromUtf8(palavra.begin(), palavra.end());
    float k = escala / FINAL_QUADRO; /* window pixels per picture pixel */
    sf::Text letras(texto, *fonte, (unsigned)std::lround(f.tamanho * k));
    const float largura = letras.getLocalBounds().width;
    if (largura > FINAL_LARGURA * FINAL_OCUPA * k) {
        k *= FINAL_LARGURA * FINAL_OCUPA * k / largura;
        letras.setCharacterSize((unsigned)std::max(1L, std::lround(f.tamanho * k)));
    }
    const sf::FloatRect b = letras.getLocalBounds();
    const float contorno = f.contorno / 2 * k, sombra = FINAL_SOMBRA * k;
    const float borda = std::ceil(contorno) + 1;
    const unsigned w = (unsigned)std::ceil(b.width + 2 * borda + sombra),
                   h = (unsigned)std::ceil(b.height + 2 * borda + sombra);
    if (!c.quadro)
        c.quadro.reset(new sf::RenderTexture);
    if (!c.quadro->create(w, h))
        return false;
    letras.setPosition(std::round(borda - b.left), std::round(borda - b.top));
    c.centro = {letras.getPosition().x + b.left + b.width / 2, letras.getPosition().y + b.top + b.height / 2};

    c.quadro->clear(sf::Color::Transparent);
    sf::Text sombraTexto = letras;
    sombraTexto.setFillColor(sf::Color(FINAL_ESCURO.r, FINAL_ESCURO.g, FINAL_ESCURO.b, f.sombra));
    sombraTexto.move(std::round(sombra), std::round(sombra));
    c.quadro->draw(sombraTexto);
    letras.setFillColor(f.cor);
    c.quadro->draw(letras);
    /* The outline is stroked on both sides of the edge, as the painter's
       was: drawn over the letters with no fill of its own. */
    sf::Text traco = letras;
    traco.setFillColor(sf::Color::Transparent);
    traco.setOutlineColor(FINAL_ESCURO);
    traco.setOutlineThickness(contorno);
    c.quadro->draw(traco);
    c.quadro->display();
    c.pronto = true;
    return true;
}

} // namespace

const char *menu_palavraFinal(int final)
{
    return final > MENU_FINAL_NENHUM && final < MENU_FINAIS ? _(menuFinais[final].palavra) : nullptr;
}

void menu_desenharFinal(sf::RenderTarget *alvo, int final, int32_t transparencia)
{
    menuFinalPalavra.clear();
    menuFinalAlfa = 0;
    transparencia = std::min(std::max(transparencia, 0), 1000);
    /* The picture's own alpha, as the video module works it out. */
    const int alfa = 255 - transparencia * 255 / 1000;
    if (!menu_palavraFinal(final) || alfa == 0 || !MENU_fonte(true))
        return;
    const _menu_final &f = menuFinais[final];
    const std::string palavra = menu_palavraFinal(final);
    const float escala = MENU_escala(alvo);
    _menu_final_composto &c = menuFinalComposto;
    if (!(c.pronto && c.palavra == palavra && c.escala == escala) && !FINAL_compor(f, palavra, escala))
        return;
    sf::Sprite s(c.quadro->getTexture());
    /* The composition's colours are already weighed by their alpha. */
    const sf::Uint8 a = (sf::Uint8)alfa;
    s.setColor(sf::Color(a, a, a, a));
    s.setScale(1 / escala, 1 / escala);
    /* Whole window pixels: the composition is drawn texel for pixel. */
    s.setPosition(std::round(f.cx / FINAL_QUADRO * escala - c.centro.x) / escala,
                  std::round(f.cy / FINAL_QUADRO * escala - c.centro.y) / escala);
    alvo->draw(s, sf::RenderStates(sf::BlendMode(sf::BlendMode::One, sf::BlendMode::OneMinusSrcAlpha)));
    menuFinalPalavra = palavra;
    menuFinalAlfa = alfa;
}

void menu_finalDesenhado(std::string *palavra, int *alfa)
{
    *palavra = menuFinalPalavra;
    *alfa = menuFinalAlfa;
}
