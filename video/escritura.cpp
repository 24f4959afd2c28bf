/*
 * escritura — the impression that shows a line of UTF-8 text in a font from
 * the pack, laid out by the font engine and stretched to its box.
 */
#include "video/video_interno.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

/* Glyphs are rendered at the character size: a size from a script must not
   make the font engine allocate a bitmap of any size it is given. */
#define VIDEO_TAMANHO_MAXIMO 1024u

// Returns a fresh copy that the caller releases with free. A null text becomes the empty text, so
// Texto is never null once it is set through here.
static char *VIDEO_copiarTexto(const char *t)
{
    return strdup(t ? t : "");
}

// Rebuilds the writing's sf::Text from its record, creating the object on first use. It then
// overwrites the impression's Largura and Altura with the measured text, so every setter that
// calls it resets the box to the text's natural size. When the font handle no longer names a font,
// the previously set font is kept.
void VIDEO_escritura_construir(_video_impressao *i, _video_escritura *e)
{
    _video_fonte *f = VIDEO_fonte(e->fonte);
    if (!e->objetoTexto)
        e->objetoTexto = new sf::Text();
    sf::Text *t = e->objetoTexto;
    if (f)
        t->setFont(*f->fonte);
    t->setString(sf::String::fromUtf8(e->Texto, e->Texto + strlen(e->Texto)));
    // Sizes are clamped, so a Tamanho of 5000 renders at 1024.
    t->setCharacterSize(e->Tamanho < VIDEO_TAMANHO_MAXIMO ? e->Tamanho : VIDEO_TAMANHO_MAXIMO);
    sf::Uint32 estilo = sf::Text::Regular;
    // Only the character 'S' turns a style on; 'N' or any other value leaves it off.
    if (e->Negrito == 'S')
        estilo |= sf::Text::Bold;
    if (e->Italico == 'S')
        estilo |= sf::Text::Italic;
    if (e->Sublinhado == 'S')
        estilo |= sf::Text::Underlined;
    t->setStyle(estilo);
    sf::FloatRect limites = t->getLocalBounds();
    // Bounds are kept in tenths of a pixel, so a text 123.4 pixels wide gives Largura 1234.
    i->Largura = (int32_t)(limites.width * 10.f);
    i->Altura = (int32_t)(limites.height * 10.f);
}

// Returns 0 when the font is unknown or no handle can be had; in the second case
// VIDEO_novaImpressao has already freed the record. Text, font and size are filled in before the
// first build because the build reads them.
uint32_t video_criarEscritura(uint32_t fonte, const char *texto, uint32_t tamanho)
{
    if (!VIDEO_fonte(fonte))
        return 0;
    _video_escritura *e = (_video_escritura *)calloc(1, sizeof *e);
    uint32_t h = VIDEO_novaImpressao(VIDEO_TIPO_ESCRITURA, e);
    if (!h)
        return 0;
    e->Texto = VIDEO_copiarTexto(texto);
    e->fonte = fonte;
    e->Tamanho = tamanho;
    e->Negrito = e->Italico = e->Sublinhado = 'N';
    VIDEO_escritura_construir(VIDEO_impressao(h), e);
    return h;
}

void VIDEO_escritura_liberar(_video_escritura *e)
{
    if (!e)
        return;
    delete e->objetoTexto;
    free(e->Texto);
    free(e);
}

// The byte copy shares everything at first. The text and the sf::Text are then duplicated so the
// original and the copy can be freed apart, while the font stays shared as a handle. The source
// must already have been built, since its objetoTexto is copied through.
void *VIDEO_escritura_copiar(const _video_escritura *e)
{
    _video_escritura *c = (_video_escritura *)malloc(sizeof *c);
    *c = *e;
    c->Texto = VIDEO_copiarTexto(e->Texto);
    c->objetoTexto = new sf::Text(*e->objetoTexto);
    return c;
}

/* ---- properties 4..9 ----------------------------------------------------------------- */
/* Other kinds are refused: their record is not a writing's. */
static _video_escritura *VIDEO_escritura(uint32_t h, _video_impressao **i)
{
    *i = VIDEO_impressao(h);
    // *i is always set, even when the result is null because the handle names another kind of
    // impression.
    return *i && (*i)->tipo == VIDEO_TIPO_ESCRITURA ? (_video_escritura *)(*i)->registro : nullptr;
}

/* What every setter checks first: the writing, then its current font. */
static const char *VIDEO_escritura_paraMudar(uint32_t h, _video_impressao **i, _video_escritura **e)
{
    *e = VIDEO_escritura(h, i);
    if (!*e)
        return "Escritura invalida";
    // Changing the font also runs through this check, so a writing whose current font was closed
    // refuses every setter, property 4 included.
    if (!VIDEO_fonte((*e)->fonte))
        return "Fonte invalida";
    return nullptr;
}

// Each generated setter validates the handle, applies corpo to the record and rebuilds, so a new
// size, style or text changes Largura and Altura at once.
#define VIDEO_ESCRITURA_SETTER(nome, corpo)                                                                        \
    static const char *nome(uint32_t h, int32_t v)                                                                 \
    {                                                                                                              \
        _video_impressao *i;                                                                                       \
        _video_escritura *e;                                                                                       \
        if (const char *erro = VIDEO_escritura_paraMudar(h, &i, &e))                                               \
            return erro;                                                                                           \
        corpo;                                                                                                     \
        VIDEO_escritura_construir(i, e);                                                                           \
        return nullptr;                                                                                            \
    }
// Returns 0 for any handle that is not a writing, which cannot be told apart from a stored 0.
#define VIDEO_ESCRITURA_GETTER(nome, valor)                                                                        \
    static int32_t nome(uint32_t h)                                                                                \
    {                                                                                                              \
        _video_impressao *i;                                                                                       \
        _video_escritura *e = VIDEO_escritura(h, &i);                                                              \
        return e ? (int32_t)(valor) : 0;                                                                           \
    }

static const char *VIDEO_escritura_mudarFonte(uint32_t h, int32_t v)
{
    // The new font is checked before the writing, so an unknown font is reported even for an
    // invalid writing handle.
    if (!VIDEO_fonte((uint32_t)v))
        return "Fonte invalida";
    _video_impressao *i;
    _video_escritura *e;
    if (const char *erro = VIDEO_escritura_paraMudar(h, &i, &e))
        return erro;
    e->fonte = (uint32_t)v;
    VIDEO_escritura_construir(i, e);
    return nullptr;
}
// The value is reinterpreted as unsigned: -1 becomes 4294967295, which the build then clamps to
// 1024.
VIDEO_ESCRITURA_SETTER(VIDEO_escritura_mudarTamanho, e->Tamanho = (uint32_t)v)
VIDEO_ESCRITURA_SETTER(VIDEO_escritura_mudarNegrito, e->Negrito = (char)v)
VIDEO_ESCRITURA_SETTER(VIDEO_escritura_mudarItalico, e->Italico = (char)v)
VIDEO_ESCRITURA_SETTER(VIDEO_escritura_mudarSublinhado, e->Sublinhado = (char)v)
VIDEO_ESCRITURA_SETTER(VIDEO_escritura_mudarTexto, {
    /* A handle that names no text sets the empty text. */
    char *novo = VIDEO_copiarTexto(engine_texto_pegar((uint32_t)v));
    free(e->Texto);
    e->Texto = novo;
})
VIDEO_ESCRITURA_GETTER(VIDEO_escritura_pegarFonte, e->fonte)
VIDEO_ESCRITURA_GETTER(VIDEO_escritura_pegarTamanho, e->Tamanho)
VIDEO_ESCRITURA_GETTER(VIDEO_escritura_pegarNegrito, e->Negrito)
VIDEO_ESCRITURA_GETTER(VIDEO_escritura_pegarItalico, e->Italico)
VIDEO_ESCRITURA_GETTER(VIDEO_escritura_pegarSublinhado, e->Sublinhado)
VIDEO_ESCRITURA_GETTER(VIDEO_escritura_pegarTexto, engine_texto_registrar(e->Texto))

void VIDEO_tabelaEscritura(engine_getter *g, engine_setter *s)
{
    g[4] = VIDEO_escritura_pegarFonte, s[4] = VIDEO_escritura_mudarFonte;
    g[5] = VIDEO_escritura_pegarTamanho, s[5] = VIDEO_escritura_mudarTamanho;
    g[6] = VIDEO_escritura_pegarNegrito, s[6] = VIDEO_escritura_mudarNegrito;
    g[7] = VIDEO_escritura_pegarItalico, s[7] = VIDEO_escritura_mudarItalico;
    g[8] = VIDEO_escritura_pegarSublinhado, s[8] = VIDEO_escritura_mudarSublinhado;
    g[9] = VIDEO_escritura_pegarTexto, s[9] = VIDEO_escritura_mudarTexto;
}

/* ---- drawing ------------------------------------------------------------------------ */
/* What decides a drawn text's pixels, for the held frame's notes. */
static void VIDEO_escritura_anotar(const sf::Text &t, const sf::Transform &onde, int vista, int32_t corte)
{
    VIDEO_retrato_anotarValor(t.getFont());
    VIDEO_retrato_anotarValor(t.getCharacterSize());
    VIDEO_retrato_anotarValor(t.getStyle());
    VIDEO_retrato_anotarValor(t.getFillColor());
    VIDEO_retrato_anotarValor(vista);
    VIDEO_retrato_anotarValor(corte);
    VIDEO_retrato_anotarValor(t.getString().getSize());
    // The whole 4x4 matrix of 16 floats is noted, not just the position.
    VIDEO_retrato_anotar(onde.getMatrix(), 16 * sizeof(float));
    VIDEO_retrato_anotar(t.getString().getData(), t.getString().getSize() * sizeof(sf::Uint32));
}

// Stretches the measured text to the impression's box, scaled by the body, and returns 0 on every
// path. sf::Transform combines each step on the right, so a point gets the offset X,Y first, then
// the impression's rotation, then the stretch. final then rotates the result and places it at the
// body's x,y.
int VIDEO_desenharEscritura(_video_impressao *i, _video_escritura *e, int32_t x, int32_t y, int32_t rotacao,
                            int32_t escalaX, int32_t escalaY, int32_t alturaPeca, int32_t corte)
{
    /* A closed font draws nothing (its glyphs stay valid, but it is gone). */
    if (!videoJanela || !e || !VIDEO_fonte(e->fonte))
        return 0;
    sf::FloatRect limites = e->objetoTexto->getLocalBounds();
    float bw = limites.width, bh = limites.height;
    // An empty string has zero bounds: nothing is drawn, and the divisions below never see zero.
    if (bw <= 0.f || bh <= 0.f)
        return 0;
    // Largura is in tenths and escalaX in thousandths, so 1234 at scale 1000 asks for 123.4
    // pixels; sx / bw is then the stretch factor.
    float sx = (float)i->Largura * (float)escalaX * 1e-4f;
    // A non-zero alturaPeca replaces the impression's own height. Either way the height is
    // truncated to whole pixels, so 305 at scale 1000 gives 30.
    float sy = alturaPeca ? (float)(int32_t)((float)alturaPeca * (float)escalaY * 1e-4f)
                          : (float)(int32_t)((float)i->Altura * 1e-4f * (float)escalaY);
    sf::Transform T;
    T.scale(sx / bw, sy / bh);
    T.rotate((float)i->Rotacao * 0.1f);
    T.translate((float)i->X * (float)escalaX * 1e-4f, (float)i->Y * (float)escalaY * 1e-4f);
    e->objetoTexto->setFillColor(VIDEO_cor(i));

    sf::Transform final;
    final.translate((float)x * 0.1f, (float)y * 0.1f);
    final.rotate((float)rotacao * 0.1f);

    if (corte == 0) {
        sf::RenderStates estados(final * T);
        VIDEO_porRegiao(i, [&](int vista) {
            VIDEO_usarVista(vista);
            VIDEO_escritura_anotar(*e->objetoTexto, estados.transform, vista, 0);
            // In test mode the text is still noted but never drawn.
            if (!videoEnsaio)
                videoJanela->draw(*e->objetoTexto, estados);
        });
        return 0;
    }
    /* Cut: the text, centred on the middle of a 2d square, is rendered into a
       target that leaves out the square's bottom corte / 10 pixels. */
    float d = std::sqrt(sx * sx + sy * sy) / 2.f + 1.f;
    int lado = (int)std::lround(2.f * d);
    int altura = (int)std::lround(2.f * d - (float)corte * 0.1f);
    // A cut that covers the whole square draws nothing. A negative cut would make altura exceed
    // lado, so it is clamped to the square.
    if (lado <= 0 || altura <= 0)
        return 0;
    if (altura > lado)
        altura = lado;
    // Polygons already queued are flushed first, so they are drawn before this text, which goes
    // straight to the window.
    VIDEO_lote_descarregar();
    if (videoEnsaio) {
        VIDEO_porRegiao(i, [&](int vista) {
            VIDEO_usarVista(vista);
            VIDEO_escritura_anotar(*e->objetoTexto, final * T, vista, corte);
        });
        return 0;
    }
    sf::RenderTexture alvo;
    // A render texture is created for every cut text in every frame; if creation fails, nothing is
    // drawn.
    if (!alvo.create((unsigned)lado, (unsigned)altura))
        return 0;
    alvo.clear(sf::Color::Transparent);
    sf::Transform centro;
    centro.translate(d, d);
    // Only T is applied inside the square, with the text's origin at its centre; rotation and
    // placement come from colocar.
    alvo.draw(*e->objetoTexto, sf::RenderStates(centro * T));
    alvo.display();
    sf::Sprite figura(alvo.getTexture());
    sf::Transform colocar = final;
    // Moving back by d puts the square's centre on the body's point, which is where the uncut text
    // would be.
    colocar.translate(-d, -d);
    VIDEO_porRegiao(i, [&](int vista) {
        VIDEO_usarVista(vista);
        VIDEO_escritura_anotar(*e->objetoTexto, final * T, vista, corte);
        videoJanela->draw(figura, sf::RenderStates(colocar));
    });
    return 0;
}
