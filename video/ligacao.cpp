/*
 * ligacao — links: a base impression repeated along the straight line
 * between two physics bodies (a rope, a chain, a beam), with the pieces made
 * and dropped every frame to fit the distance, and the last one cut.
 */
#include "video/video_interno.h"

#include <cmath>
#include <cstdlib>

/* However far apart the bodies, a link never holds more pieces than this:
   each piece is a whole impression. */
#define VIDEO_LIGACAO_MAXIMO_PECAS 10000

_video_ligacao *VIDEO_ligacao(uint32_t h)
{
    return (_video_ligacao *)engine_vetorPersistente_pegarPonteiro(VIDEO_MODULO, videoLigacoes, h);
}

uint32_t video_criarLigacao(uint32_t corpoA, uint32_t corpoB, uint32_t base)
{
    _video_camada *c = VIDEO_pegarCamada(VIDEO_CAMADA_INICIAL);
    if (!c)
        return 0;
    _video_impressao *b = VIDEO_impressao(base);
    if (!b || videoExisteCorpo(corpoA) != 'S' || videoExisteCorpo(corpoB) != 'S') {
        VIDEO_soltarCamadaVazia(c);
        return 0;
    }
    _video_ligacao *l = (_video_ligacao *)calloc(1, sizeof *l);
    uint32_t h = engine_vetorPersistente_adicionarPonteiro(VIDEO_MODULO, videoLigacoes, l);
    if (!h) {
        free(l);
        VIDEO_soltarCamadaVazia(c);
        return 0;
    }
    engine_vetorInteiro_adicionarNumero(VIDEO_MODULO, c->ligacoes, (int32_t)h);
    VIDEO_tomarModelo(b);
    l->corpoA = corpoA, l->corpoB = corpoB;
    l->formaPreenchimento = 1;
    l->valorPreenchimento = 1;
    l->impressao = base;
    l->pecas = engine_criarVetorInteiro(VIDEO_MODULO);
    l->camada = VIDEO_CAMADA_INICIAL;
    l->proprio = h;
    return h;
}

const char *video_ligacao_mudarPreenchimento(uint32_t ligacao, int32_t forma, uint32_t valor)
{
    _video_ligacao *l = VIDEO_ligacao(ligacao);
    if (!l)
        return "Ligacao invalida";
    if ((uint32_t)forma > 1)
        return "Forma de preenchimento invalida";
    l->formaPreenchimento = forma;
    l->valorPreenchimento = valor;
    return nullptr;
}

int32_t video_ligacao_pegarFormaPreenchimento(uint32_t ligacao)
{
    _video_ligacao *l = VIDEO_ligacao(ligacao);
    return l ? l->formaPreenchimento : 0;
}

uint32_t video_ligacao_pegarValorPreenchimento(uint32_t ligacao)
{
    _video_ligacao *l = VIDEO_ligacao(ligacao);
    return l ? l->valorPreenchimento : 0;
}

uint32_t video_ligacao_pegarImpressao(uint32_t ligacao)
{
    _video_ligacao *l = VIDEO_ligacao(ligacao);
    return l ? l->impressao : 0;
}

/* Drops the last piece; a piece that cannot be destroyed is let loose. */
static void VIDEO_tirarPeca(_video_ligacao *l)
{
    uint32_t n = engine_vetorInteiro_pegarTamanho(VIDEO_MODULO, l->pecas);
    uint32_t h = (uint32_t)engine_vetorInteiro_pegarNumero(VIDEO_MODULO, l->pecas, n);
    video_destruirImpressao(h);
    if (engine_vetorInteiro_pegarTamanho(VIDEO_MODULO, l->pecas) == n) {
        engine_vetorInteiro_removerNumero(VIDEO_MODULO, l->pecas, n);
        if (_video_impressao *i = VIDEO_impressao(h))
            i->ligacao = 0;
    }
}

const char *video_ligacao_mudarImpressao(uint32_t ligacao, uint32_t impressao)
{
    _video_ligacao *l = VIDEO_ligacao(ligacao);
    if (!l)
        return "Ligacao invalida";
    _video_impressao *b = VIDEO_impressao(impressao);
    if (!b)
        return "Impressao invalida";
    if (l->impressao == impressao)
        return nullptr;
    /* The new base is counted and taken out of its layer as at creation; the
       old one is released as when the link is destroyed. */
    VIDEO_soltarModelo(l->impressao);
    VIDEO_tomarModelo(b);
    l->impressao = impressao;
    while (engine_vetorInteiro_pegarTamanho(VIDEO_MODULO, l->pecas))
        VIDEO_tirarPeca(l);
    return nullptr;
}

const char *video_destruirLigacao(uint32_t ligacao)
{
    _video_ligacao *l = VIDEO_ligacao(ligacao);
    if (!l)
        return nullptr;
    while (engine_vetorInteiro_pegarTamanho(VIDEO_MODULO, l->pecas))
        VIDEO_tirarPeca(l);
    engine_destruirVetorInteiro(VIDEO_MODULO, l->pecas);
    VIDEO_soltarModelo(l->impressao);
    if (l->camada <= VIDEO_CAMADA_MAXIMA) {
        _video_camada *c =
            (_video_camada *)engine_vetorPonteiro_pegarPonteiro(VIDEO_MODULO, videoCamadas, l->camada + 1);
        if (c && VIDEO_retirarNumero(c->ligacoes, (int32_t)ligacao))
            VIDEO_soltarCamadaVazia(c);
    }
    return engine_vetorPersistente_removerPosicao(VIDEO_MODULO, videoLigacoes, ligacao);
}

_video_medida VIDEO_ligacao_medir(const _video_ligacao *l, int32_t dx, int32_t dy)
{
    _video_medida m = {0, 0, 0, 0, 0, 0};
    double theta;
    if (dx != 0)
        theta = std::atan((double)(float)((float)dy / (float)dx));
    else if (dy < 0)
        theta = 3 * VIDEO_PI / 2;
    else if (dy > 0)
        theta = VIDEO_PI / 2;
    else
        theta = 0; /* bodies at one place: the pieces lie along +x */
    float t = (float)theta;
    int64_t valor = l->valorPreenchimento;
    if (l->formaPreenchimento == 0) {
        /* A spacing of 0 makes no chain. */
        if (valor == 0)
            return m;
        int64_t passo = valor * 10;
        int64_t sx = dx == 0 ? 0 : (int64_t)((float)passo * std::cos(t));
        int64_t sy = dy == 0 ? 0 : (int64_t)((float)passo * std::sin(t));
        if (dx < 0)
            sx = -sx, sy = -sy;
        int64_t n;
        if (sx == 0 || std::llabs(sx) <= std::llabs(sy))
            n = sy == 0 ? 0 : std::llabs((sy - 1 + dy) / sy);
        else
            n = std::llabs((sx - 1 + dx) / sx);
        int64_t d = (int64_t)std::sqrt((double)dx * dx + (double)dy * dy);
        int64_t corte = d % passo;
        m.n = n;
        m.sx = (int32_t)sx, m.sy = (int32_t)sy;
        m.alturaPeca = 0;
        /* A whole multiple of the spacing would pass a cut of 0, which means
           "not cut": one tenth of a pixel keeps the last piece cut. */
        m.corte = corte == 0 ? 1 : (int32_t)corte;
    } else {
        /* No pieces asked for: nothing to divide the distance by. */
        if (valor == 0)
            return m;
        m.n = valor;
        m.sx = (int32_t)(dx / valor), m.sy = (int32_t)(dy / valor);
        m.alturaPeca = (int32_t)std::sqrt((double)m.sx * m.sx + (double)m.sy * m.sy);
        m.corte = 0;
    }
    if (m.n > VIDEO_LIGACAO_MAXIMO_PECAS)
        m.n = VIDEO_LIGACAO_MAXIMO_PECAS;
    float phi = t * 57.29578f + (dx < 0 ? 180.f : 0.f);
    m.rotacao = (int32_t)((phi + 90.f) * 10.f) + 1800;
    return m;
}

const char *VIDEO_desenharLigacao(uint32_t ligacao, int32_t decorrido)
{
    _video_ligacao *l = VIDEO_ligacao(ligacao);
    if (!l)
        return "Ligacao invalida";
    if (videoExisteCorpo(l->corpoA) != 'S' || videoExisteCorpo(l->corpoB) != 'S')
        return "Entidades da ligacao invalidas";
    if (!VIDEO_impressao(l->impressao))
        return "Impressao base de ligacao invalida";
    int32_t xa = engine_propriedade_pegarValor(2, 1, 1, l->corpoA, nullptr);
    int32_t ya = engine_propriedade_pegarValor(2, 1, 2, l->corpoA, nullptr);
    int32_t xb = engine_propriedade_pegarValor(2, 1, 1, l->corpoB, nullptr);
    int32_t yb = engine_propriedade_pegarValor(2, 1, 2, l->corpoB, nullptr);
    _video_medida m = VIDEO_ligacao_medir(l, (int32_t)((int64_t)xb - xa), (int32_t)((int64_t)yb - ya));

    while ((int64_t)engine_vetorInteiro_pegarTamanho(VIDEO_MODULO, l->pecas) < m.n) {
        uint32_t p = video_copiarImpressao(l->impressao);
        _video_impressao *i = VIDEO_impressao(p);
        if (!i)
            break;
        i->ligacao = ligacao;
        engine_vetorInteiro_adicionarNumero(VIDEO_MODULO, l->pecas, (int32_t)p);
    }
    while ((int64_t)engine_vetorInteiro_pegarTamanho(VIDEO_MODULO, l->pecas) > m.n)
        VIDEO_tirarPeca(l);
    uint32_t n = engine_vetorInteiro_pegarTamanho(VIDEO_MODULO, l->pecas);
    for (uint32_t k = 1; k <= n; k++) {
        _video_impressao *i = VIDEO_impressao((uint32_t)engine_vetorInteiro_pegarNumero(VIDEO_MODULO, l->pecas, k));
        if (!i)
            continue;
        int32_t x = (int32_t)(xa + (int64_t)(k - 1) * m.sx), y = (int32_t)(ya + (int64_t)(k - 1) * m.sy);
        if (k < n)
            VIDEO_desenharImpressao(i, x, y, m.rotacao, 1000, 1000, m.alturaPeca, 0, decorrido);
        else
            VIDEO_desenharImpressao(i, x, y, m.rotacao % 3600, 1000, 1000, m.alturaPeca, m.corte, decorrido);
        /* A piece's drawing may have destroyed the link. */
        if (!VIDEO_ligacao(ligacao))
            break;
    }
    return nullptr;
}
