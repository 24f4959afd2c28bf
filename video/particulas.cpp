/*
 * particulas — the impression that emits copies of a model impression at a
 * rate, places them in an elliptic or rectangular emitter, gives them a
 * velocity, starts its configs on them, moves and draws them; and the dying
 * of a system once it is asked to go.
 */
#include "video/video_interno.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

/* One frame never emits more than this: a rate from a script times a long
   frame must not create millions of impressions at once. */
#define VIDEO_PARTICULAS_MAXIMO_QUADRO 10000

// Particles sit 1-based in the pointer vector, since every loop in this file counts k from 1 to
// the size; an entry can come back null, which callers skip.
static _video_particula *VIDEO_particula(const _video_particulas *p, uint32_t k)
{
    return (_video_particula *)engine_vetorPonteiro_pegarPonteiro(VIDEO_MODULO, p->particulas, k);
}

// Sets where the last emission ended; emission spreads the next batch from here to the new
// position. Entity 0 leaves the origin at 0, 0, 0.
void VIDEO_particulas_origem(_video_particulas *p, uint32_t entidade)
{
    int32_t x = 0, y = 0, r = 0, ex, ey;
    if (entidade > 0)
        VIDEO_lerCorpo(entidade, &x, &y, &r, &ex, &ey);
    p->origemX = x, p->origemY = y, p->origemRotacao = r;
}

// Frequencia is left at zero by calloc, so a new system emits nothing until it is set; Constancia
// 1000 makes the count per frame exact rather than random.
uint32_t video_criarParticulas(uint32_t modelo)
{
    if (!VIDEO_impressao(modelo))
        return 0;
    _video_particulas *p = (_video_particulas *)calloc(1, sizeof *p);
    uint32_t h = VIDEO_novaImpressao(VIDEO_TIPO_PARTICULAS, p);
    if (!h)
        return 0;
    // The model is taken only after the handle exists, so a failed registration leaves the model's
    // hold as it was.
    VIDEO_tomarModelo(VIDEO_impressao(modelo));
    p->Impressao = modelo;
    p->Constancia = 1000;
    p->configuracoes = engine_criarVetorInteiro(VIDEO_MODULO);
    p->particulas = engine_criarVetorPonteiro(VIDEO_MODULO);
    p->morrendo = 'N';
    return h;
}

void *VIDEO_particulas_copiar(const _video_particulas *o, uint32_t entidade)
{
    // The struct copy first shares the original's vector handles; both are replaced below, so the
    // copy owns its configs and starts with no particles and no carried fraction.
    _video_particulas *p = (_video_particulas *)malloc(sizeof *p);
    *p = *o;
    if (_video_impressao *m = VIDEO_impressao(o->Impressao))
        m->usos++;
    p->configuracoes = engine_criarVetorInteiro(VIDEO_MODULO);
    uint32_t n = engine_vetorInteiro_pegarTamanho(VIDEO_MODULO, o->configuracoes);
    // Configs are copied one by one in their order, duplicates included.
    for (uint32_t k = 1; k <= n; k++)
        engine_vetorInteiro_adicionarNumero(VIDEO_MODULO, p->configuracoes,
                                            engine_vetorInteiro_pegarNumero(VIDEO_MODULO, o->configuracoes, k));
    p->particulas = engine_criarVetorPonteiro(VIDEO_MODULO);
    p->acumulador = 0;
    p->morrendo = 'N';
    VIDEO_particulas_origem(p, entidade);
    return p;
}

// Frequencia 0 makes the count zero, so no new particles come out while the existing ones keep
// moving and drawing; mudarFrequencia refuses once morrendo is 'S', so emission cannot restart.
void VIDEO_particulas_morrer(_video_particulas *p)
{
    p->morrendo = 'S';
    p->Frequencia = 0;
}

void VIDEO_particulas_liberar(_video_particulas *p)
{
    if (!p)
        return;
    engine_destruirVetorInteiro(VIDEO_MODULO, p->configuracoes);
    // Walks from last to first, so removing entry k never shifts an entry not yet visited; with an
    // empty vector k starts at 0 and the loop does not run.
    for (uint32_t k = engine_vetorPonteiro_pegarTamanho(VIDEO_MODULO, p->particulas); k >= 1; k--) {
        _video_particula *q = VIDEO_particula(p, k);
        if (!q)
            continue;
        // The handle is kept so the impression can still be looked up and detached if the destroy
        // call leaves it in place.
        uint32_t h = q->impressao;
        video_destruirImpressao(h);
        /* A particle that could not go (it is a model itself) is let loose. */
        if (k <= engine_vetorPonteiro_pegarTamanho(VIDEO_MODULO, p->particulas) && VIDEO_particula(p, k) == q) {
            engine_vetorPonteiro_removerPonteiro(VIDEO_MODULO, p->particulas, k);
            if (_video_impressao *i = VIDEO_impressao(h))
                i->sistema = 0;
        }
    }
    engine_destruirVetorPonteiro(VIDEO_MODULO, p->particulas);
    /* The model is free again once no system holds it. */
    VIDEO_soltarModelo(p->Impressao);
    free(p);
}

/* ---- properties 10..25 -------------------------------------------------------------- */
static _video_particulas *VIDEO_particulas(uint32_t h)
{
    // Null when the handle is not a live particle system; every getter and setter below goes
    // through this.
    _video_impressao *i = VIDEO_impressao(h);
    return i && i->tipo == VIDEO_TIPO_PARTICULAS ? (_video_particulas *)i->registro : nullptr;
}

// Setters store the value as given with no range check: out-of-range values are folded later,
// Constancia in VIDEO_particulas_contar and Centralidade and Estagnacao in VIDEO_centralidade.
// Getters return 0 for a bad handle.
#define VIDEO_CAMPO(campo)                                                                                         \
    static int32_t VIDEO_particulas_pegar##campo(uint32_t h)                                                       \
    {                                                                                                              \
        _video_particulas *p = VIDEO_particulas(h);                                                                \
        return p ? p->campo : 0;                                                                                   \
    }                                                                                                              \
    static const char *VIDEO_particulas_mudar##campo(uint32_t h, int32_t v)                                        \
    {                                                                                                              \
        _video_particulas *p = VIDEO_particulas(h);                                                                \
        if (!p)                                                                                                    \
            return "Sistema de particulas invalido";                                                               \
        p->campo = v;                                                                                              \
        return nullptr;                                                                                            \
    }
VIDEO_CAMPO(Tipo)
VIDEO_CAMPO(Centralidade)
VIDEO_CAMPO(VelocidadeX)
VIDEO_CAMPO(VelocidadeY)
VIDEO_CAMPO(MargemVelocidadeX)
VIDEO_CAMPO(MargemVelocidadeY)
VIDEO_CAMPO(Estagnacao)
VIDEO_CAMPO(AceleracaoX)
VIDEO_CAMPO(AceleracaoY)
VIDEO_CAMPO(Constancia)

static int32_t VIDEO_particulas_pegarFrequencia(uint32_t h)
{
    _video_particulas *p = VIDEO_particulas(h);
    return p ? p->Frequencia : 0;
}

// Refused while dying, so a system told to go cannot start emitting again.
static const char *VIDEO_particulas_mudarFrequencia(uint32_t h, int32_t v)
{
    _video_particulas *p = VIDEO_particulas(h);
    if (!p || p->morrendo == 'S')
        return "Sistema de particulas invalido";
    p->Frequencia = v;
    return nullptr;
}

static int32_t VIDEO_particulas_pegarImpressao(uint32_t h)
{
    _video_particulas *p = VIDEO_particulas(h);
    return p ? (int32_t)p->Impressao : 0;
}

// The old model is released before the new one is taken; both go through the model hold, so use
// counts stay paired.
static const char *VIDEO_particulas_mudarImpressao(uint32_t h, int32_t v)
{
    _video_particulas *p = VIDEO_particulas(h);
    if (!p)
        return "Sistema de particulas invalido";
    _video_impressao *m = VIDEO_impressao((uint32_t)v);
    /* A system cannot be its own model: it would copy itself every frame. */
    if (!m || (uint32_t)v == h)
        return "Impressao invalida";
    // Setting the model it already has returns before the release, so the hold is not dropped and
    // taken again.
    if (p->Impressao == (uint32_t)v)
        return nullptr;
    VIDEO_soltarModelo(p->Impressao);
    VIDEO_tomarModelo(m);
    p->Impressao = (uint32_t)v;
    return nullptr;
}

// Duplicates are kept and each is applied again to every particle emitted afterwards; particles
// already out are not touched.
static const char *VIDEO_particulas_adicionarConfiguracao(uint32_t h, int32_t v)
{
    _video_particulas *p = VIDEO_particulas(h);
    if (!p)
        return "Sistema de particulas invalido";
    engine_vetorInteiro_adicionarNumero(VIDEO_MODULO, p->configuracoes, v);
    return nullptr;
}

static const char *VIDEO_particulas_removerConfiguracao(uint32_t h, int32_t v)
{
    _video_particulas *p = VIDEO_particulas(h);
    if (!p)
        return "Sistema de particulas invalido";
    if (!VIDEO_retirarNumero(p->configuracoes, v))
        return "Configuracao nao encontrada no sistema de particulas";
    return nullptr;
}

// Removes from the end until the size is zero, so no index shifts while emptying.
static const char *VIDEO_particulas_limparConfiguracoes(uint32_t h, int32_t)
{
    _video_particulas *p = VIDEO_particulas(h);
    if (!p)
        return "Sistema de particulas invalido";
    while (uint32_t n = engine_vetorInteiro_pegarTamanho(VIDEO_MODULO, p->configuracoes))
        engine_vetorInteiro_removerNumero(VIDEO_MODULO, p->configuracoes, n);
    return nullptr;
}

static int32_t VIDEO_particulas_pegarNumeroParticulas(uint32_t h)
{
    _video_particulas *p = VIDEO_particulas(h);
    return p ? (int32_t)engine_vetorPonteiro_pegarTamanho(VIDEO_MODULO, p->particulas) : 0;
}

// Read-only in effect: a valid handle accepts the write and changes nothing.
static const char *VIDEO_particulas_mudarNumeroParticulas(uint32_t h, int32_t)
{
    return VIDEO_particulas(h) ? nullptr : "Sistema de particulas invalido";
}

// Slots 11 to 13 have only setters and act as commands; slot 25 reports the live particle count.
void VIDEO_tabelaParticulas(engine_getter *g, engine_setter *s)
{
    g[10] = VIDEO_particulas_pegarImpressao, s[10] = VIDEO_particulas_mudarImpressao;
    s[11] = VIDEO_particulas_adicionarConfiguracao;
    s[12] = VIDEO_particulas_removerConfiguracao;
    s[13] = VIDEO_particulas_limparConfiguracoes;
    g[14] = VIDEO_particulas_pegarTipo, s[14] = VIDEO_particulas_mudarTipo;
    g[15] = VIDEO_particulas_pegarCentralidade, s[15] = VIDEO_particulas_mudarCentralidade;
    g[16] = VIDEO_particulas_pegarVelocidadeX, s[16] = VIDEO_particulas_mudarVelocidadeX;
    g[17] = VIDEO_particulas_pegarVelocidadeY, s[17] = VIDEO_particulas_mudarVelocidadeY;
    g[18] = VIDEO_particulas_pegarMargemVelocidadeX, s[18] = VIDEO_particulas_mudarMargemVelocidadeX;
    g[19] = VIDEO_particulas_pegarMargemVelocidadeY, s[19] = VIDEO_particulas_mudarMargemVelocidadeY;
    g[20] = VIDEO_particulas_pegarEstagnacao, s[20] = VIDEO_particulas_mudarEstagnacao;
    g[21] = VIDEO_particulas_pegarAceleracaoX, s[21] = VIDEO_particulas_mudarAceleracaoX;
    g[22] = VIDEO_particulas_pegarAceleracaoY, s[22] = VIDEO_particulas_mudarAceleracaoY;
    g[23] = VIDEO_particulas_pegarFrequencia, s[23] = VIDEO_particulas_mudarFrequencia;
    g[24] = VIDEO_particulas_pegarConstancia, s[24] = VIDEO_particulas_mudarConstancia;
    g[25] = VIDEO_particulas_pegarNumeroParticulas, s[25] = VIDEO_particulas_mudarNumeroParticulas;
}

/* ---- emission ------------------------------------------------------------------------ */
int64_t VIDEO_particulas_contar(_video_particulas *p, int32_t decorrido)
{
    // Worked in units of 2^31 per particle, Frequencia times decorrido over 1000000 gives the
    // count, and the fraction left carries in acumulador. Example: Frequencia 30, decorrido 50000
    // gives 1.5, so 1 now with half kept; the next equal call gives 2 and clears it.
    if (p->Frequencia < 1 || decorrido <= 0)
        return 0;
    const int64_t um = (int64_t)1 << 31;
    __int128 a = (__int128)p->Frequencia * um * decorrido / 1000000 + p->acumulador;
    __int128 n128 = a / um;
    p->acumulador = (int32_t)(a % um);
    // The cap applies after the remainder is stored, so particles above 10000 are dropped, not
    // carried to later frames.
    int64_t n = n128 > VIDEO_PARTICULAS_MAXIMO_QUADRO ? VIDEO_PARTICULAS_MAXIMO_QUADRO : (int64_t)n128;
    /* Regularity outside 0..1000 counts as its nearest end. */
    int64_t c = std::min<int64_t>(std::max<int64_t>(p->Constancia, 0), 1000);
    // Constancia 0 picks uniformly from 0 to 2n-1; between, the result is c*n/1000 plus a draw
    // below (1000-c)*n/500. Example c 500, n 10: 5 plus 0..9, so 5 to 14.
    if (n > 0 && c != 1000) {
        if (c == 0) {
            n = (int64_t)((uint64_t)rand() % (uint64_t)(2 * n));
        } else {
            uint64_t faixa = (uint64_t)((1000 - c) * n / 500);
            /* No room to vary: emit the mean, n, exactly. */
            if (faixa > 0)
                n = (int64_t)((uint64_t)rand() % faixa + (uint64_t)(c * n / 1000));
        }
    }
    return n;
}

static float VIDEO_u()
{
    // rand() % 32767 spans 0..32766, so dividing by 32766 reaches both 0 and 1.
    return (float)(rand() % 32767) / 32766.f;
}

static float VIDEO_w()
{
    // Spans -16383..16383, scaled so both -1 and 1 are reachable.
    return (float)((rand() % 32767) - 16383) * 2.f / 32766.f;
}

/* Centrality / stagnation: 0 → 0, ≥1000 → 1, ≤−1000 → −1, else a random
   value in (0, 1) or (−1, 0) leaning to ±1 the larger |c|. */
static float VIDEO_centralidade(int32_t c)
{
    if (c == 0)
        return 0.f;
    if (c >= 1000)
        return 1.f;
    if (c <= -1000)
        return -1.f;
    // The exponent 10^(-0.0012c) is below 1 for c > 0 and pushes u towards 1, above 1 for c < 0
    // and pushes it towards 0. Example u 0.5: c 500 gives about 0.84, c -500 about 0.06, minus 1
    // is -0.94.
    float s = std::pow(VIDEO_u(), std::pow(10.f, -0.0012f * (float)c));
    return c < 0 ? s - 1.f : s;
}

/* A point of the unit disc's first quadrant, uniform over its area, moved to
   the centre by s > 0 or to the circle by s < 0; quadrant signs from r. */
static sf::Vector2f VIDEO_pontoElipse(float s, int r)
{
    // The square root makes the point uniform over the disc's area, not crowded at the centre.
    float rho = std::sqrt(VIDEO_u()), phi = VIDEO_u() * VIDEO_PIF / 2.f;
    sf::Vector2f borda(std::cos(phi), std::sin(phi)), p = borda * rho;
    // s = 1 lands on the centre, s = -1 on the circle at the same angle.
    if (s > 0)
        p *= 1.f - s;
    else if (s < 0)
        p += (borda - p) * -s;
    // r % 4 is 0..3 for a rand() value: 0 flips both axes, 1 only x, 2 only y, 3 neither.
    if (r % 4 == 0 || r % 4 == 2)
        p.y = -p.y;
    if (r % 4 == 0 || r % 4 == 1)
        p.x = -p.x;
    return p;
}

/* Emitter placement relative to the emitter's centre, in internal pixels.
   Rectangle: s > 0 pulls both offsets in, the one along the longer side only
   by the sides' ratio, so s = 1 lands on the long centre line; s < 0 pushes
   the point out along its ray to the outline. */
static sf::Vector2f VIDEO_colocar(const _video_particulas *p, float halfW, float halfH, int r)
{
    float s = VIDEO_centralidade(p->Centralidade);
    // Tipo 0 is the ellipse; any other value takes the rectangle path.
    if (p->Tipo == 0) {
        sf::Vector2f q = VIDEO_pontoElipse(s, r);
        return sf::Vector2f(q.x * halfW, q.y * halfH);
    }
    sf::Vector2f q(VIDEO_w(), VIDEO_w());
    float aw = std::fabs(halfW), ah = std::fabs(halfH);
    if (s > 0) {
        // Example halfW 40, halfH 10, s 1: razao 0.25, longo 0.25, curto 0, so x spans -10..10 and
        // y is 0.
        float razao = aw > ah ? (aw > 0 ? ah / aw : 1.f) : (ah > 0 ? aw / ah : 1.f);
        float longo = 1.f - s * (1.f - razao), curto = 1.f - s;
        q.x *= aw > ah ? longo : curto;
        q.y *= aw > ah ? curto : longo;
    } else if (s < 0) {
        // m is the larger of the two offsets, so q / m lies on the square's outline along the same
        // ray; a point at the exact centre is sent to (1, 0).
        float m = std::max(std::fabs(q.x), std::fabs(q.y));
        sf::Vector2f borda = m > 0 ? q / m : sf::Vector2f(1.f, 0.f);
        q += (borda - q) * -s;
    }
    return sf::Vector2f(q.x * halfW, q.y * halfH);
}

/* Velocity spread, in tenths of velocity units. e ≤ 0 as the ellipse
   placement; e > 0 pulls the whole velocity towards the base velocity held
   inside the spread ellipse, so e = 1 gives exactly the base when it lies
   inside, and the outline point on the base's ray when it lies outside. */
static sf::Vector2f VIDEO_espalhar(const _video_particulas *p, int r2)
{
    // The margins times 0.05 are half of each margin in velocity units, the semi-axes of the
    // spread ellipse; the sign of a margin does not matter.
    float a = (float)p->MargemVelocidadeX * 0.05f, b = (float)p->MargemVelocidadeY * 0.05f;
    a = std::fabs(a), b = std::fabs(b);
    float e = VIDEO_centralidade(p->Estagnacao);
    sf::Vector2f q = VIDEO_pontoElipse(e < 0 ? e : 0.f, r2);
    q.x *= a, q.y *= b;
    if (e > 0) {
        sf::Vector2f base((float)p->VelocidadeX * 0.1f, (float)p->VelocidadeY * 0.1f), dentro = base;
        if (a > 0 && b > 0) {
            // k above 1 means the base lies outside the ellipse, and dividing by its root moves it
            // onto the outline along its ray.
            float k = (base.x / a) * (base.x / a) + (base.y / b) * (base.y / b);
            if (k > 1.f)
                dentro = base / std::sqrt(k);
        } else {
            // With one axis zero the ellipse is a segment, so the base is clamped into the box
            // instead.
            dentro.x = std::max(-a, std::min(a, base.x));
            dentro.y = std::max(-b, std::min(b, base.y));
        }
        if (a > 0 || b > 0)
            q = q * (1.f - e) + (dentro - base) * e;
    }
    return q;
}

// Angles here are tenths of a degree, as callers multiply by pi/1800; results truncate towards
// zero.
static void VIDEO_girarInteiro(int32_t *vx, int32_t *vy, float angulo)
{
    float s = std::sin(angulo), c = std::cos(angulo);
    float x = (float)*vx, y = (float)*vy;
    *vx = (int32_t)(x * c - y * s);
    *vy = (int32_t)(y * c + x * s);
}

static void VIDEO_girarPonto(float *x, float *y, float angulo)
{
    float s = std::sin(angulo), c = std::cos(angulo);
    float nx = *x * c - *y * s, ny = *y * c + *x * s;
    *x = nx, *y = ny;
}

static void VIDEO_emitir(_video_impressao *sis, _video_particulas *p, int64_t n, float halfW, float halfH, float ox,
                         float oy, int32_t x, int32_t y, int32_t rotacao, int32_t escalaX, int32_t escalaY,
                         int32_t corte)
{
    int64_t m = engine_vetorPonteiro_pegarTamanho(VIDEO_MODULO, p->particulas);
    // New particles are appended after the m already alive, so their f values run only over this
    // batch.
    for (int64_t k = m; k < m + n; k++) {
        int r = rand();
        sf::Vector2f pos = VIDEO_colocar(p, halfW, halfH, r);
        if (sis->Rotacao != 0)
            VIDEO_girarPonto(&pos.x, &pos.y, (float)sis->Rotacao * VIDEO_PIF / 1800.f);
        pos.x += ox, pos.y += oy;
        // A point lower than the cut is skipped, but its slot in f is still used, so the others
        // keep their place along the path.
        if (corte != 0 && pos.y > (float)corte * 0.1f)
            continue;
        // f spreads the batch between the last origin (f near 0) and this frame's position (f near
        // 1): n 3 gives 0.25, 0.5 and 0.75, leaving a trail rather than a clump when the emitter
        // moves.
        float f = (float)(k + 1 - m) / (float)(n + 1);
        float rho = (float)rotacao * f + (float)p->origemRotacao * (1.f - f);
        int r2 = rand();
        sf::Vector2f dv = VIDEO_espalhar(p, r2);
        // dv and the base are in velocity units; times 10 brings them back to the tenths the
        // particle stores.
        int32_t vx = (int32_t)((dv.x + (float)p->VelocidadeX * 0.1f) * 10.f);
        int32_t vy = (int32_t)((dv.y + (float)p->VelocidadeY * 0.1f) * 10.f);
        if (sis->Rotacao != 0)
            VIDEO_girarInteiro(&vx, &vy, (float)sis->Rotacao * VIDEO_PIF / 1800.f);
        if (rho != 0.f) {
            VIDEO_girarPonto(&pos.x, &pos.y, rho * VIDEO_PIF / 1800.f);
            VIDEO_girarInteiro(&vx, &vy, rho * VIDEO_PIF / 1800.f);
        }
        pos.x += ((float)x * f + (float)p->origemX * (1.f - f)) * 0.1f;
        pos.y += ((float)y * f + (float)p->origemY * (1.f - f)) * 0.1f;

        uint32_t copia = video_copiarImpressao(p->Impressao);
        _video_impressao *ci = VIDEO_impressao(copia);
        if (!ci)
            continue;
        const uint32_t M = VIDEO_MODULO, I = VIDEO_MODELO_IMPRESSAO;
        // Colours scale the copy's own by the system's in thousandths, 1000 leaving it as is.
        // Transparency combines as 1000 - (1000-a)(1000-b)/1000: system 500 over copy 200 gives
        // 600.
        engine_propriedade_mudarValor(M, I, VIDEO_IMPRESSAO_VERMELHO, copia, (int32_t)((int64_t)ci->Vermelho * sis->Vermelho / 1000));
        engine_propriedade_mudarValor(M, I, VIDEO_IMPRESSAO_VERDE, copia, (int32_t)((int64_t)ci->Verde * sis->Verde / 1000));
        engine_propriedade_mudarValor(M, I, VIDEO_IMPRESSAO_AZUL, copia, (int32_t)((int64_t)ci->Azul * sis->Azul / 1000));
        engine_propriedade_mudarValor(
            M, I, VIDEO_IMPRESSAO_TRANSPARENCIA, copia,
            (int32_t)(1000 - (1000 - (int64_t)sis->Transparencia) * (1000 - (int64_t)ci->Transparencia) / 1000));
        ci = VIDEO_impressao(copia);
        if (!ci)
            continue;
        // The copy is marked as this system's; liberar clears the mark on any particle it has to
        // let loose.
        ci->sistema = sis->proprio;

        _video_particula *q = (_video_particula *)calloc(1, sizeof *q);
        q->impressao = copia;
        q->rotacao = rho;
        q->x = pos.x, q->y = pos.y;
        q->vx = vx, q->vy = vy;
        q->escalaX = escalaX, q->escalaY = escalaY;
        engine_vetorPonteiro_adicionarPonteiro(VIDEO_MODULO, p->particulas, q);
        uint32_t nc = engine_vetorInteiro_pegarTamanho(VIDEO_MODULO, p->configuracoes);
        // Configs start at the current videoTempo, after the particle is already in the list.
        for (uint32_t c = 1; c <= nc; c++)
            engine_config_aplicar(M, I, (uint32_t)engine_vetorInteiro_pegarNumero(M, p->configuracoes, c), copia,
                                  (uint32_t)videoTempo);
    }
}

const char *VIDEO_desenharParticulas(_video_impressao *sis, _video_particulas *p, int32_t x, int32_t y,
                                     int32_t rotacao, int32_t escalaX, int32_t escalaY, int32_t alturaPeca,
                                     int32_t corte, int32_t decorrido)
{
    if (!VIDEO_impressao(p->Impressao))
        return "Impresao do sistema invalida";
    // Half sizes in internal pixels: Largura 200 at escalaX 1000 gives halfW 10. A nonzero
    // alturaPeca replaces the system's own height.
    float halfH = (float)((int64_t)(alturaPeca ? alturaPeca : sis->Altura) * escalaY) * 5e-5f;
    float halfW = (float)sis->Largura * 5e-5f * (float)escalaX;
    float ox = (float)sis->X * 1e-4f * (float)escalaX, oy = (float)sis->Y * 1e-4f * (float)escalaY;
    // Kept as a handle because a nested drawing may destroy the system and sis with it.
    uint32_t proprio = sis->proprio;

    if (p->Frequencia >= 1) {
        int64_t n = VIDEO_particulas_contar(p, decorrido);
        VIDEO_emitir(sis, p, n, halfW, halfH, ox, oy, x, y, rotacao, escalaX, escalaY, corte);
        // Updated only when emitting, as the start of the next batch's path.
        p->origemX = x, p->origemY = y, p->origemRotacao = rotacao;
    }

    // The size is read again each pass because drawing a particle may change the list.
    for (uint32_t k = 1; k <= engine_vetorPonteiro_pegarTamanho(VIDEO_MODULO, p->particulas); k++) {
        _video_particula *q = VIDEO_particula(p, k);
        if (!q)
            continue;
        // Velocity changes before position; integer division drops small steps, so decorrido 1000
        // with acceleration 50 adds nothing.
        q->vx += (int32_t)((int64_t)decorrido * p->AceleracaoX / 100000);
        q->x += (float)q->vx * (float)decorrido * 1e-5f;
        q->vy += (int32_t)((int64_t)decorrido * p->AceleracaoY / 100000);
        q->y += (float)q->vy * (float)decorrido * 1e-5f;
        _video_impressao *i = VIDEO_impressao(q->impressao);
        if (!i)
            continue;
        // Positions are stored in internal pixels and passed in tenths; each particle keeps the
        // scale and rotation it was emitted with.
        VIDEO_desenharImpressao(i, (int32_t)(q->x * 10.f), (int32_t)(q->y * 10.f), (int32_t)q->rotacao, q->escalaX,
                                q->escalaY, 0, 0, decorrido);
        /* A nested drawing may have destroyed this system. */
        if (!VIDEO_impressao(proprio))
            break;
    }
    return nullptr;
}
