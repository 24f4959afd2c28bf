/*
 * impressao — the common part of every impression (entity, layer, position,
 * size, rotation, colour, transparency), copying and destroying impressions,
 * and the dispatch of one drawing to its kind.
 */
#include "video/video_interno.h"

#include "data/dados_texto.h"

#include <cstdlib>

// Looks a handle up among the impressions; every caller here treats a null result as an unknown or
// destroyed handle.
_video_impressao *VIDEO_impressao(uint32_t h)
{
    return (_video_impressao *)engine_vetorPersistente_pegarPonteiro(VIDEO_MODULO, videoImpressoes, h);
}

// Puts the common part into its defaults: full white (1000 is a full component), no transparency,
// no body, on the initial layer, and not held by a link, a system or any user. The handle is then
// appended to that layer's list, and registro is left as it is.
const char *VIDEO_construirImpressao(_video_impressao *i, int32_t tipo, uint32_t handle)
{
    i->entidade = 0;
    i->camada = VIDEO_CAMADA_INICIAL;
    i->X = i->Y = i->Largura = i->Altura = i->Rotacao = 0;
    i->Vermelho = i->Verde = i->Azul = 1000;
    i->Transparencia = 0;
    i->sistema = i->ligacao = i->usos = 0;
    i->proprio = handle;
    i->tipo = tipo;
    _video_camada *c = VIDEO_pegarCamada(VIDEO_CAMADA_INICIAL);
    if (!c)
        return "Camada invalida";
    // Layer lists hold handles, so construction needs the handle the vector has already given.
    engine_vetorInteiro_adicionarNumero(VIDEO_MODULO, c->impressoes, (int32_t)handle);
    return nullptr;
}

// Takes ownership of registro. When no handle can be had, both records are freed and 0 is
// returned, so a caller never frees registro after this call.
uint32_t VIDEO_novaImpressao(int32_t tipo, void *registro)
{
    _video_impressao *i = (_video_impressao *)calloc(1, sizeof *i);
    uint32_t h = engine_vetorPersistente_adicionarPonteiro(VIDEO_MODULO, videoImpressoes, i);
    if (!h) {
        free(i);
        free(registro);
        return 0;
    }
    i->registro = registro;
    VIDEO_construirImpressao(i, tipo, h);
    return h;
}

/* ---- colour codes ----------------------------------------------------------------- */
int32_t VIDEO_valorHex(char c)
{
    // Only digits and upper-case A to F count; 'a', 'g' or a space read as 0.
    int32_t v = c - '0';
    if (v >= 0 && v <= 9)
        return v;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

char VIDEO_charHex(int32_t valor)
{
    // Only the low four bits choose the digit.
    return "0123456789ABCDEF"[valor & 15];
}

char *VIDEO_codigoHex(int32_t valor)
{
    // Values are clamped to 0..255 and written as two upper-case digits; the caller frees the
    // result.
    if (valor < 0)
        valor = 0;
    if (valor > 255)
        valor = 255;
    char *a = dados_texto_caractereParaTexto(VIDEO_charHex(valor / 16));
    char *b = dados_texto_caractereParaTexto(VIDEO_charHex(valor % 16));
    char *t = dados_texto_concatenar(a, b);
    free(a);
    free(b);
    return t;
}

/* Components go back to 0..255 rounded to nearest, so FF8000 reads back as FF8000. */
static int32_t VIDEO_para255(int32_t v)
{
    // Example: 501 gives (127755 + 500) / 1000 = 128, which is 80, where plain truncation would
    // give 127, which is 7F.
    return (int32_t)(((int64_t)v * 255 + 500) / 1000);
}

char *VIDEO_codigoCor(int32_t vermelho, int32_t verde, int32_t azul)
{
    char *r = VIDEO_codigoHex(VIDEO_para255(vermelho));
    char *g = VIDEO_codigoHex(VIDEO_para255(verde));
    char *b = VIDEO_codigoHex(VIDEO_para255(azul));
    char *rg = dados_texto_concatenar(r, g);
    char *rgb = dados_texto_concatenar(rg, b);
    free(r);
    free(g);
    free(b);
    free(rg);
    return rgb;
}

static int32_t VIDEO_componente8(int32_t v)
{
    // Drawing truncates instead of rounding and clamps values outside 0..1000: 501 gives 127, 1500
    // gives 255, and -3 gives 0.
    int64_t c = (int64_t)v * 255 / 1000;
    return c < 0 ? 0 : c > 255 ? 255 : (int32_t)c;
}

sf::Color VIDEO_cor(const _video_impressao *i)
{
    // Alpha is inverted: Transparencia 0 is opaque and 1000 is fully transparent.
    return sf::Color((sf::Uint8)VIDEO_componente8(i->Vermelho), (sf::Uint8)VIDEO_componente8(i->Verde),
                     (sf::Uint8)VIDEO_componente8(i->Azul),
                     (sf::Uint8)(255 - VIDEO_componente8(i->Transparencia)));
}

/* ---- layers ------------------------------------------------------------------------- */
_video_camada *VIDEO_pegarCamada(uint32_t numero)
{
    // Layers are made on first use, and layer n lives at position n + 1 so that layer 0 has a
    // slot. Numbers above the maximum give null, as does a slot that cannot be stored, in which
    // case the half-made layer is taken apart again.
    if (numero > VIDEO_CAMADA_MAXIMA)
        return nullptr;
    _video_camada *c = (_video_camada *)engine_vetorPonteiro_pegarPonteiro(VIDEO_MODULO, videoCamadas, numero + 1);
    if (c)
        return c;
    c = (_video_camada *)calloc(1, sizeof *c);
    c->numero = numero;
    c->impressoes = engine_criarVetorInteiro(VIDEO_MODULO);
    c->ligacoes = engine_criarVetorInteiro(VIDEO_MODULO);
    if (engine_vetorPonteiro_adicionarPonteiroEm(VIDEO_MODULO, videoCamadas, c, numero + 1)) {
        engine_destruirVetorInteiro(VIDEO_MODULO, c->impressoes);
        engine_destruirVetorInteiro(VIDEO_MODULO, c->ligacoes);
        free(c);
        return nullptr;
    }
    return c;
}

// Works like VIDEO_pegarCamada but never creates, so asking about a layer does not bring it back.
static _video_camada *VIDEO_camadaExistente(uint32_t numero)
{
    if (numero > VIDEO_CAMADA_MAXIMA)
        return nullptr;
    return (_video_camada *)engine_vetorPonteiro_pegarPonteiro(VIDEO_MODULO, videoCamadas, numero + 1);
}

void VIDEO_soltarCamadaVazia(_video_camada *c)
{
    // A layer is let go only when it has neither impressions nor links. Its slot is cleared, so
    // the next VIDEO_pegarCamada of that number builds a new one.
    if (!c || engine_vetorInteiro_pegarTamanho(VIDEO_MODULO, c->impressoes) ||
        engine_vetorInteiro_pegarTamanho(VIDEO_MODULO, c->ligacoes))
        return;
    engine_destruirVetorInteiro(VIDEO_MODULO, c->impressoes);
    engine_destruirVetorInteiro(VIDEO_MODULO, c->ligacoes);
    engine_vetorPonteiro_limparPonteiro(VIDEO_MODULO, videoCamadas, c->numero + 1);
}

int VIDEO_retirarNumero(uint32_t vetor, int32_t valor)
{
    // Searches from the end and removes only the last match, returning 1, or 0 when the value is
    // absent.
    for (uint32_t p = engine_vetorInteiro_pegarTamanho(VIDEO_MODULO, vetor); p >= 1; p--)
        if (engine_vetorInteiro_pegarNumero(VIDEO_MODULO, vetor, p) == valor) {
            engine_vetorInteiro_removerNumero(VIDEO_MODULO, vetor, p);
            return 1;
        }
    return 0;
}

/* Takes h out of its layer's list; the layer goes when nothing is left in it. */
static int VIDEO_retirarDaCamada(_video_impressao *i)
{
    // Returns 0 without touching any layer when the impression is not in its layer's list, as
    // happens with one that is held as a model.
    _video_camada *c = VIDEO_camadaExistente(i->camada);
    if (!c || !VIDEO_retirarNumero(c->impressoes, (int32_t)i->proprio))
        return 0;
    VIDEO_soltarCamadaVazia(c);
    return 1;
}

void VIDEO_tomarModelo(_video_impressao *modelo)
{
    // The first user takes the model out of its layer, so it is drawn only through its users;
    // later users only raise the count. For example, usos going from 0 to 1 removes it from the
    // layer, and from 1 to 2 changes nothing else.
    if (modelo->usos == 0)
        VIDEO_retirarDaCamada(modelo);
    modelo->usos++;
}

void VIDEO_soltarModelo(uint32_t h)
{
    // Only lowers the count and puts the model back into no layer; an unknown handle or a count of
    // 0 is ignored.
    _video_impressao *m = VIDEO_impressao(h);
    if (m && m->usos > 0)
        m->usos--;
}

static const char *VIDEO_moverCamada(_video_impressao *i, uint32_t numero)
{
    if (numero > VIDEO_CAMADA_MAXIMA)
        return "Camada invalida";
    // A listed impression moves from the old list, which may free the old layer, to the new one;
    // an unlisted one only records the number.
    if (VIDEO_retirarDaCamada(i)) {
        i->camada = numero;
        _video_camada *c = VIDEO_pegarCamada(numero);
        if (c)
            engine_vetorInteiro_adicionarNumero(VIDEO_MODULO, c->impressoes, (int32_t)i->proprio);
    } else {
        i->camada = numero;
    }
    return nullptr;
}

/* ---- properties 26..38 -------------------------------------------------------------- */
static void VIDEO_desatualizar(_video_impressao *i)
{
    // Any change to a common property marks an animation's texture stale; other kinds have nothing
    // to mark.
    if (i->tipo == VIDEO_TIPO_ANIMACAO && i->registro)
        ((_video_animacao *)i->registro)->texturaEmDia = 'N';
}

// Generated getters return 0 for an unknown handle.
#define VIDEO_PEGAR(nome, campo)                                                                                   \
    static int32_t VIDEO_impressao_pegar##nome(uint32_t h)                                                         \
    {                                                                                                              \
        _video_impressao *i = VIDEO_impressao(h);                                                                  \
        return i ? (int32_t)i->campo : 0;                                                                          \
    }
// Generated setters store the value as given, with no range check, and then mark the impression
// stale.
#define VIDEO_PROPRIEDADE(campo)                                                                                   \
    VIDEO_PEGAR(campo, campo)                                                                                      \
    static const char *VIDEO_impressao_mudar##campo(uint32_t h, int32_t v)                                         \
    {                                                                                                              \
        _video_impressao *i = VIDEO_impressao(h);                                                                  \
        if (!i)                                                                                                    \
            return "Impressao invalida";                                                                           \
        i->campo = v;                                                                                              \
        VIDEO_desatualizar(i);                                                                                     \
        return nullptr;                                                                                            \
    }
VIDEO_PROPRIEDADE(X)
VIDEO_PROPRIEDADE(Y)
VIDEO_PROPRIEDADE(Largura)
VIDEO_PROPRIEDADE(Altura)
VIDEO_PROPRIEDADE(Rotacao)
VIDEO_PROPRIEDADE(Vermelho)
VIDEO_PROPRIEDADE(Verde)
VIDEO_PROPRIEDADE(Azul)
VIDEO_PROPRIEDADE(Transparencia)
VIDEO_PEGAR(Entidade, entidade)
VIDEO_PEGAR(Camada, camada)

static const char *VIDEO_impressao_mudarEntidade(uint32_t h, int32_t v)
{
    _video_impressao *i = VIDEO_impressao(h);
    if (!i)
        return "Impressao invalida";
    // 0 means no body, and the layer then draws the impression at the origin. A particle system
    // also moves its origin, with a negative value counting as none.
    i->entidade = (uint32_t)v;
    if (i->tipo == VIDEO_TIPO_PARTICULAS)
        VIDEO_particulas_origem((_video_particulas *)i->registro, v > 0 ? (uint32_t)v : 0);
    return nullptr;
}

static const char *VIDEO_impressao_mudarCamada(uint32_t h, int32_t v)
{
    _video_impressao *i = VIDEO_impressao(h);
    if (!i)
        return "Impressao invalida";
    // A negative value turns into a number above the maximum and is refused as an invalid layer.
    return VIDEO_moverCamada(i, (uint32_t)v);
}

static int32_t VIDEO_impressao_pegarCor(uint32_t h)
{
    _video_impressao *i = VIDEO_impressao(h);
    if (!i)
        return 0;
    // The colour is returned as a registered text of six hex digits, rounded back from the 0..1000
    // components.
    char *t = VIDEO_codigoCor(i->Vermelho, i->Verde, i->Azul);
    uint32_t handle = engine_texto_registrar(t);
    free(t);
    return (int32_t)handle;
}

static const char *VIDEO_impressao_mudarCor(uint32_t h, int32_t v)
{
    _video_impressao *i = VIDEO_impressao(h);
    if (!i)
        return "Impressao invalida";
    const char *t = engine_texto_pegar((uint32_t)v);
    // The text needs at least two characters, and missing digits count as 0, so "FF" gives pure
    // red.
    if (!t || !t[0] || !t[1])
        return "Texto usado como cor com menos de 2 caracteres";
    int32_t d[6] = {0, 0, 0, 0, 0, 0};
    // Only the first six characters are read.
    for (int k = 0; k < 6 && t[k]; k++)
        d[k] = VIDEO_valorHex(t[k]);
    // Each pair of digits becomes a 0..1000 component by truncation, so FF8000 gives 1000, 501 and
    // 0.
    i->Vermelho = (16 * d[0] + d[1]) * 1000 / 255;
    i->Verde = (16 * d[2] + d[3]) * 1000 / 255;
    i->Azul = (16 * d[4] + d[5]) * 1000 / 255;
    VIDEO_desatualizar(i);
    return nullptr;
}

static const char *VIDEO_impressao_destruir(uint32_t h, int32_t)
{
    // Property 38's setter ignores its value and destroys the impression.
    return video_destruirImpressao(h);
}

void VIDEO_tabelaImpressao(engine_getter *g, engine_setter *s)
{
    // Fills slots 26 to 38 of the given tables; slot 33 reads and writes all three colour
    // components as one text.
    g[26] = VIDEO_impressao_pegarEntidade, s[26] = VIDEO_impressao_mudarEntidade;
    g[27] = VIDEO_impressao_pegarCamada, s[27] = VIDEO_impressao_mudarCamada;
    g[28] = VIDEO_impressao_pegarX, s[28] = VIDEO_impressao_mudarX;
    g[29] = VIDEO_impressao_pegarY, s[29] = VIDEO_impressao_mudarY;
    g[30] = VIDEO_impressao_pegarLargura, s[30] = VIDEO_impressao_mudarLargura;
    g[31] = VIDEO_impressao_pegarAltura, s[31] = VIDEO_impressao_mudarAltura;
    g[32] = VIDEO_impressao_pegarRotacao, s[32] = VIDEO_impressao_mudarRotacao;
    g[33] = VIDEO_impressao_pegarCor, s[33] = VIDEO_impressao_mudarCor;
    g[34] = VIDEO_impressao_pegarVermelho, s[34] = VIDEO_impressao_mudarVermelho;
    g[35] = VIDEO_impressao_pegarVerde, s[35] = VIDEO_impressao_mudarVerde;
    g[36] = VIDEO_impressao_pegarAzul, s[36] = VIDEO_impressao_mudarAzul;
    g[37] = VIDEO_impressao_pegarTransparencia, s[37] = VIDEO_impressao_mudarTransparencia;
    g[38] = VIDEO_pegar, s[38] = VIDEO_impressao_destruir;
}

/* ---- copy and destroy ---------------------------------------------------------------- */
uint32_t video_copiarImpressao(uint32_t h)
{
    // Copies an impression into a new handle. The slot is taken first, so a failure leaves nothing
    // behind. The byte copy then has its holders and user count cleared so the copy stands alone,
    // gets its own handle, and has its record duplicated by kind; unknown kinds get no record.
    _video_impressao *o = VIDEO_impressao(h);
    if (!o)
        return 0;
    _video_impressao *i = (_video_impressao *)calloc(1, sizeof *i);
    uint32_t nova = engine_vetorPersistente_adicionarPonteiro(VIDEO_MODULO, videoImpressoes, i);
    if (!nova) {
        free(i);
        return 0;
    }
    *i = *o;
    i->sistema = i->ligacao = i->usos = 0;
    i->proprio = nova;
    switch (o->tipo) {
    case VIDEO_TIPO_ANIMACAO: i->registro = VIDEO_animacao_copiar((_video_animacao *)o->registro); break;
    case VIDEO_TIPO_ESCRITURA: i->registro = VIDEO_escritura_copiar((_video_escritura *)o->registro); break;
    case VIDEO_TIPO_PARTICULAS:
        // A particle copy also gets the source's body.
        i->registro = VIDEO_particulas_copiar((_video_particulas *)o->registro, o->entidade);
        break;
    default: i->registro = nullptr;
    }
    return nova;
}

const char *video_destruirImpressao(uint32_t h)
{
    // Destruction runs in stages, and held impressions are refused. A piece of a link or a
    // particle of a system is first taken out of its holder and inherits the holder's layer. A
    // particle system that is not yet dying is only told to die and stays. A later call destroys
    // it, as does the layer drawing once it is dying and empty.
    _video_impressao *i = VIDEO_impressao(h);
    if (!i)
        return "Impressao invalida";
    if (i->usos > 0)
        return "Proibido destruir impressoes usadas em ligacoes ou particulas";
    _video_particulas *sis = i->tipo == VIDEO_TIPO_PARTICULAS ? (_video_particulas *)i->registro : nullptr;
    bool solta = false;
    if (i->ligacao) {
        if (_video_ligacao *l = VIDEO_ligacao(i->ligacao)) {
            i->camada = l->camada;
            VIDEO_retirarNumero(l->pecas, (int32_t)h);
        }
        i->ligacao = 0;
        solta = true;
    } else if (i->sistema) {
        _video_impressao *dono = VIDEO_impressao(i->sistema);
        if (dono && dono->tipo == VIDEO_TIPO_PARTICULAS) {
            i->camada = dono->camada;
            _video_particulas *p = (_video_particulas *)dono->registro;
            for (uint32_t k = engine_vetorPonteiro_pegarTamanho(VIDEO_MODULO, p->particulas); k >= 1; k--) {
                _video_particula *q =
                    (_video_particula *)engine_vetorPonteiro_pegarPonteiro(VIDEO_MODULO, p->particulas, k);
                if (q && q->impressao == h) {
                    engine_vetorPonteiro_removerPonteiro(VIDEO_MODULO, p->particulas, k);
                    break;
                }
            }
        }
        i->sistema = 0;
        solta = true;
    } else if (sis && sis->morrendo != 'S') {
        VIDEO_particulas_morrer(sis);
        return nullptr;
    }
    if (sis && solta) {
        /* A loose system keeps drawing its particles from its new layer. */
        if (_video_camada *c = VIDEO_pegarCamada(i->camada))
            engine_vetorInteiro_adicionarNumero(VIDEO_MODULO, c->impressoes, (int32_t)h);
        if (sis->morrendo != 'S') {
            VIDEO_particulas_morrer(sis);
            return nullptr;
        }
    }
    // From here the impression really goes: it leaves its layer, its record is freed by kind, and
    // its slot is removed, whose result is returned.
    VIDEO_retirarDaCamada(i);
    switch (i->tipo) {
    case VIDEO_TIPO_ANIMACAO: VIDEO_animacao_liberar((_video_animacao *)i->registro); break;
    case VIDEO_TIPO_ESCRITURA: VIDEO_escritura_liberar((_video_escritura *)i->registro); break;
    case VIDEO_TIPO_PARTICULAS: VIDEO_particulas_liberar(sis); break;
    default: free(i->registro);
    }
    i->registro = nullptr;
    return engine_vetorPersistente_removerPosicao(VIDEO_MODULO, videoImpressoes, h);
}

/* ---- drawing ---------------------------------------------------------------------------- */
void VIDEO_lerCorpo(uint32_t e, int32_t *x, int32_t *y, int32_t *rotacao, int32_t *escalaX, int32_t *escalaY)
{
    *x = engine_propriedade_pegarValor(2, 1, 1, e, nullptr);
    *y = engine_propriedade_pegarValor(2, 1, 2, e, nullptr);
    *rotacao = engine_propriedade_pegarValor(2, 1, 3, e, nullptr);
    *escalaX = engine_propriedade_pegarValor(2, 1, 4, e, nullptr);
    *escalaY = engine_propriedade_pegarValor(2, 1, 5, e, nullptr);
}

// Sends one drawing to its kind's routine; a writing's result is dropped, and unknown kinds draw
// nothing.
const char *VIDEO_desenharImpressao(_video_impressao *i, int32_t x, int32_t y, int32_t rotacao, int32_t escalaX,
                                    int32_t escalaY, int32_t alturaPeca, int32_t corte, int32_t decorrido)
{
    switch (i->tipo) {
    case VIDEO_TIPO_ANIMACAO:
        engine_propriedade_pegarValor(VIDEO_MODULO, VIDEO_MODELO_IMPRESSAO, VIDEO_ANIMACAO_TEXTURA, i->proprio, nullptr);
        /* The read may have run a setter that destroyed or changed the impression. */
        i = VIDEO_impressao(i->proprio);
        if (!i || i->tipo != VIDEO_TIPO_ANIMACAO)
            return nullptr;
        return VIDEO_desenharAnimacao(i, (_video_animacao *)i->registro, x, y, rotacao, escalaX, escalaY, alturaPeca,
                                      (float)corte);
    case VIDEO_TIPO_ESCRITURA:
        VIDEO_desenharEscritura(i, (_video_escritura *)i->registro, x, y, rotacao, escalaX, escalaY, alturaPeca, corte);
        return nullptr;
    case VIDEO_TIPO_PARTICULAS:
        return VIDEO_desenharParticulas(i, (_video_particulas *)i->registro, x, y, rotacao, escalaX, escalaY,
                                        alturaPeca, corte, decorrido);
    default: return nullptr;
    }
}

// Draws a layer's links and then its impressions, in list order, and returns 0 on every path.
int VIDEO_desenharCamada(_video_camada *c, int32_t decorrido)
{
    uint32_t numero = c->numero;
    VIDEO_logar("Imprimindo camada", (int32_t)numero);
    /* Drawing may destroy things (a dying system, a config's setter): the
       lists are re-read at every step, and the layer itself may go. */
    for (uint32_t k = 1; k <= engine_vetorInteiro_pegarTamanho(VIDEO_MODULO, c->ligacoes); k++) {
        uint32_t l = (uint32_t)engine_vetorInteiro_pegarNumero(VIDEO_MODULO, c->ligacoes, k);
        if (VIDEO_ligacao(l))
            VIDEO_desenharLigacao(l, decorrido);
        if (VIDEO_camadaExistente(numero) != c)
            return 0;
    }
    // n is read once, and positions past the list's current size are skipped.
    uint32_t n = engine_vetorInteiro_pegarTamanho(VIDEO_MODULO, c->impressoes);
    for (uint32_t k = 1; k <= n; k++) {
        if (VIDEO_camadaExistente(numero) != c)
            break;
        if (k > engine_vetorInteiro_pegarTamanho(VIDEO_MODULO, c->impressoes))
            continue;
        uint32_t h = (uint32_t)engine_vetorInteiro_pegarNumero(VIDEO_MODULO, c->impressoes, k);
        _video_impressao *i = VIDEO_impressao(h);
        if (!i)
            continue;
        if (i->tipo == VIDEO_TIPO_PARTICULAS) {
            _video_particulas *p = (_video_particulas *)i->registro;
            // A dying system with no particles left is destroyed here instead of drawn.
            if (p->morrendo == 'S' && engine_vetorPonteiro_pegarTamanho(VIDEO_MODULO, p->particulas) == 0) {
                video_destruirImpressao(h);
                /* The next impression moved into this position: draw it this
                   frame rather than skip it. */
                if (VIDEO_camadaExistente(numero) == c &&
                    engine_vetorInteiro_pegarNumero(VIDEO_MODULO, c->impressoes, k) != (int32_t)h)
                    k--, n--;
                continue;
            }
        }
        // An impression without a body is drawn at the origin, at unit scale (1000) and with no
        // rotation.
        if (i->entidade == 0) {
            VIDEO_desenharImpressao(i, 0, 0, 0, 1000, 1000, 0, 0, decorrido);
        } else {
            int32_t x, y, r, ex, ey;
            // Reading the body's properties may run setters, so the impression is looked up again
            // before it is drawn.
            VIDEO_lerCorpo(i->entidade, &x, &y, &r, &ex, &ey);
            if ((i = VIDEO_impressao(h)))
                VIDEO_desenharImpressao(i, x, y, r, ex, ey, 0, 0, decorrido);
        }
    }
    VIDEO_logar("Camada impressa", (int32_t)numero);
    return 0;
}
