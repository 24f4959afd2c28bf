/*
 * camera — cameras, the references they follow, the per-frame layout of the
 * cameras into screen regions, and where a sound is heard from.
 */
#include "video/video_interno.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

// Looks up a camera by handle in the persistent camera vector. Every caller here treats a null
// result as a handle with no camera behind it.
_video_camera *VIDEO_camera(uint32_t h)
{
    return (_video_camera *)engine_vetorPersistente_pegarPonteiro(VIDEO_MODULO, videoCameras, h);
}

_video_referencia *VIDEO_referencia(uint32_t h)
{
    return (_video_referencia *)engine_vetorPersistente_pegarPonteiro(VIDEO_MODULO, videoReferencias, h);
}

// Regions are read by position, from 1 up to VIDEO_numeroRegioes(), which is how
// VIDEO_limparRegioes and video_calcularAudio walk them.
_video_regiao *VIDEO_regiao(uint32_t posicao)
{
    return (_video_regiao *)engine_vetorPonteiro_pegarPonteiro(VIDEO_MODULO, videoRegioes, posicao);
}

uint32_t VIDEO_numeroRegioes()
{
    return engine_vetorPonteiro_pegarTamanho(VIDEO_MODULO, videoRegioes);
}

/* ---- objects ------------------------------------------------------------------- */
uint32_t video_criarCamera()
{
    // calloc starts position, offsets and layout fields at zero. Zoom 1000 is the scale at which a
    // view is exactly as large as its region's edges; see the region step of
    // VIDEO_configurarCameras.
    _video_camera *c = (_video_camera *)calloc(1, sizeof *c);
    c->Zoom = 1000;
    c->referencias = engine_criarVetorInteiro(VIDEO_MODULO);
    uint32_t h = engine_vetorPersistente_adicionarPonteiro(VIDEO_MODULO, videoCameras, c);
    // A handle of 0 means the camera was not stored, so its reference list and struct are released
    // here and 0 goes back to the caller.
    if (!h) {
        engine_destruirVetorInteiro(VIDEO_MODULO, c->referencias);
        free(c);
    }
    return h;
}

uint32_t video_criarReferencia(uint32_t entidade)
{
    // The margins start at zero, so a new reference bounds its camera's box at the entity's exact
    // position.
    _video_referencia *r = (_video_referencia *)calloc(1, sizeof *r);
    r->entidade = entidade;
    uint32_t h = engine_vetorPersistente_adicionarPonteiro(VIDEO_MODULO, videoReferencias, r);
    if (!h)
        free(r);
    return h;
}

uint32_t video_camera_adicionarReferencia(uint32_t camera, uint32_t referencia)
{
    _video_camera *c = VIDEO_camera(camera);
    // Both handles must resolve. A reference can be added more than once, which leaves the box
    // unchanged because VIDEO_caixa only takes minima and maxima.
    if (!c || !VIDEO_referencia(referencia))
        return 0;
    // The handle is stored as a signed number and cast back to a handle when VIDEO_caixa reads it.
    return engine_vetorInteiro_adicionarNumero(VIDEO_MODULO, c->referencias, (int32_t)referencia);
}

const char *video_destruirCamera(uint32_t camera)
{
    // The camera's reference list is destroyed before its slot is removed, while the lookup can
    // still find the camera.
    if (_video_camera *c = VIDEO_camera(camera))
        engine_destruirVetorInteiro(VIDEO_MODULO, c->referencias);
    return engine_vetorPersistente_removerPosicao(VIDEO_MODULO, videoCameras, camera);
}

const char *video_destruirReferencia(uint32_t referencia)
{
    // Cameras that hold this handle keep it in their lists; VIDEO_caixa skips it once the lookup
    // returns null.
    return engine_vetorPersistente_removerPosicao(VIDEO_MODULO, videoReferencias, referencia);
}

// Each generated setter writes the value unchecked and returns nullptr on success, or the given
// message when the handle does not resolve. A non-positive zoom is handled only when the layout
// reads it.
#define VIDEO_SETTER(nome, tipo, busca, campo, erro)                                                               \
    const char *nome(uint32_t h, int32_t valor)                                                                    \
    {                                                                                                              \
        tipo *o = busca(h);                                                                                        \
        if (!o)                                                                                                    \
            return erro;                                                                                           \
        o->campo = valor;                                                                                          \
        return nullptr;                                                                                            \
    }
// Generated getters are static and return 0 for a handle with no object, so a missing camera reads
// as position 0 and zoom 0.
#define VIDEO_GETTER(nome, tipo, busca, campo)                                                                     \
    static int32_t nome(uint32_t h)                                                                                \
    {                                                                                                              \
        tipo *o = busca(h);                                                                                        \
        return o ? o->campo : 0;                                                                                   \
    }

VIDEO_SETTER(video_camera_mudarX, _video_camera, VIDEO_camera, X, "Camera invalida")
VIDEO_SETTER(video_camera_mudarY, _video_camera, VIDEO_camera, Y, "Camera invalida")
VIDEO_SETTER(video_camera_mudarZoom, _video_camera, VIDEO_camera, Zoom, "Camera invalida")
VIDEO_SETTER(video_referencia_mudarMargemEsq, _video_referencia, VIDEO_referencia, MargemEsq, "Referencia invalida")
VIDEO_SETTER(video_referencia_mudarMargemDir, _video_referencia, VIDEO_referencia, MargemDir, "Referencia invalida")
VIDEO_SETTER(video_referencia_mudarMargemCim, _video_referencia, VIDEO_referencia, MargemCim, "Referencia invalida")
VIDEO_SETTER(video_referencia_mudarMargemBai, _video_referencia, VIDEO_referencia, MargemBai, "Referencia invalida")
VIDEO_GETTER(VIDEO_camera_pegarX, _video_camera, VIDEO_camera, X)
VIDEO_GETTER(VIDEO_camera_pegarY, _video_camera, VIDEO_camera, Y)
VIDEO_GETTER(VIDEO_camera_pegarZoom, _video_camera, VIDEO_camera, Zoom)
VIDEO_GETTER(VIDEO_referencia_pegarMargemEsq, _video_referencia, VIDEO_referencia, MargemEsq)
VIDEO_GETTER(VIDEO_referencia_pegarMargemDir, _video_referencia, VIDEO_referencia, MargemDir)
VIDEO_GETTER(VIDEO_referencia_pegarMargemCim, _video_referencia, VIDEO_referencia, MargemCim)
VIDEO_GETTER(VIDEO_referencia_pegarMargemBai, _video_referencia, VIDEO_referencia, MargemBai)

void VIDEO_tabelaCamera(engine_getter *g, engine_setter *s)
{
    // Slots 1 to 3 match the property numbers that video_configuracao_camera_mudarX, mudarY and
    // mudarZoom pass to the engine. Slot 0 is left untouched.
    g[1] = VIDEO_camera_pegarX, s[1] = video_camera_mudarX;
    g[2] = VIDEO_camera_pegarY, s[2] = video_camera_mudarY;
    g[3] = VIDEO_camera_pegarZoom, s[3] = video_camera_mudarZoom;
}

void VIDEO_tabelaReferencia(engine_getter *g, engine_setter *s)
{
    // Slots 1 to 4 hold the four margins in the order left, right, top, bottom.
    g[1] = VIDEO_referencia_pegarMargemEsq, s[1] = video_referencia_mudarMargemEsq;
    g[2] = VIDEO_referencia_pegarMargemDir, s[2] = video_referencia_mudarMargemDir;
    g[3] = VIDEO_referencia_pegarMargemCim, s[3] = video_referencia_mudarMargemCim;
    g[4] = VIDEO_referencia_pegarMargemBai, s[4] = video_referencia_mudarMargemBai;
}

/* ---- layout ------------------------------------------------------------------- */
static int32_t VIDEO_limitar(int64_t v)
{
    // Saturates a 64-bit intermediate into int32, so sums of large coordinates stop at the limits
    // instead of wrapping.
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : (int32_t)v;
}

/* A zoom of 0 or less would divide by zero in the view; it lays out as 1000. */
static int32_t VIDEO_zoom(const _video_camera *c)
{
    return c->Zoom > 0 ? c->Zoom : 1000;
}

// Builds the camera's box from the positions of its references, each widened by its margins times
// 10, then stretched by the camera's own X and Y. Box units are ten times the units that regions
// store.
static void VIDEO_caixa(_video_camera *c)
{
    int64_t esq = 0, dir = 0, cim = 0, bai = 0;
    int achadas = 0;
    uint32_t n = engine_vetorInteiro_pegarTamanho(VIDEO_MODULO, c->referencias);
    for (uint32_t i = 1; i <= n; i++) {
        /* A reference that no longer exists is left out of the box. */
        _video_referencia *r = VIDEO_referencia((uint32_t)engine_vetorInteiro_pegarNumero(VIDEO_MODULO, c->referencias, i));
        if (!r)
            continue;
        // Reads the x and y of the referenced entity. Negatives are raised to 0, so no reference
        // puts a box edge below 0.
        int64_t x = engine_propriedade_pegarValor(2, 1, 1, r->entidade, nullptr);
        int64_t y = engine_propriedade_pegarValor(2, 1, 2, r->entidade, nullptr);
        if (x < 0)
            x = 0;
        if (y < 0)
            y = 0;
        // Margins are scaled by 10 into box units. Example: x 500 with MargemEsq 20 and MargemDir
        // 30 gives edges 300 and 800. A left margin of 60 would give 0, since the left edge is
        // floored rather than going negative.
        int64_t me = 10 * (int64_t)r->MargemEsq, md = 10 * (int64_t)r->MargemDir;
        int64_t mc = 10 * (int64_t)r->MargemCim, mb = 10 * (int64_t)r->MargemBai;
        int64_t e = me >= x ? 0 : x - me, d = x + md, t = mc >= y ? 0 : y - mc, b = y + mb;
        // The first live reference sets the box; later ones only widen it.
        if (!achadas++) {
            esq = e, dir = d, cim = t, bai = b;
        } else {
            esq = std::min(esq, e), dir = std::max(dir, d), cim = std::min(cim, t), bai = std::max(bai, b);
        }
    }
    // With no live reference, the camera shows a fixed box of 10 times the internal size with its
    // top-left corner at X, Y.
    if (!achadas) {
        esq = c->X;
        dir = (int64_t)c->X + 10 * (int64_t)videoLarguraInterna;
        cim = c->Y;
        bai = (int64_t)c->Y + 10 * (int64_t)videoAlturaInterna;
    } else {
        // With references, a negative offset grows the box leftwards, never past 0, and a positive
        // one grows it rightwards. Example: X -100 moves a left edge of 300 to 200 and one of 50
        // to 0; X 100 pushes the right edge out by 100.
        if (c->X < 0)
            esq = esq < -(int64_t)c->X ? 0 : esq + c->X;
        else
            dir += c->X;
        if (c->Y < 0)
            cim = cim < -(int64_t)c->Y ? 0 : cim + c->Y;
        else
            bai += c->Y;
    }
    c->caixaEsq = VIDEO_limitar(esq), c->caixaDir = VIDEO_limitar(dir);
    c->caixaCim = VIDEO_limitar(cim), c->caixaBai = VIDEO_limitar(bai);
    // Width and height come from the clamped edges, so they agree with them.
    c->caixaLargura = VIDEO_limitar((int64_t)c->caixaDir - c->caixaEsq);
    c->caixaAltura = VIDEO_limitar((int64_t)c->caixaBai - c->caixaCim);
}

typedef std::vector<_video_camera *> _video_lista;

/* Each camera in turn moves towards the front past every camera with a
   greater zoom or a greater edge (the left one for the list, the top one
   for sharing out the window). */
static void VIDEO_ordenar(_video_lista &lista, int32_t _video_camera::*borda)
{
    // Insertion sort. The inner loop stops at the first left neighbour with neither a greater zoom
    // nor a greater edge, so equal cameras keep their order.
    for (size_t i = 1; i < lista.size(); i++)
        for (size_t j = i; j > 0; j--) {
            _video_camera *a = lista[j - 1], *b = lista[j];
            if (VIDEO_zoom(a) > VIDEO_zoom(b) || a->*borda > b->*borda)
                std::swap(lista[j - 1], lista[j]);
            else
                break;
        }
}

// Walks the list, already sorted by left edge, in runs. A run is a stretch of cameras with the
// same zoom as its first one, each with a left edge no further than the rightmost edge reached so
// far in the run. Inside a run, cameras are insertion-sorted by top edge. Example: same-zoom boxes
// spanning 0–100, 50–150 and 200–300 give the runs {first two} and {third}, since 200 exceeds 150.
static void VIDEO_corridas(_video_lista &lista)
{
    if (lista.empty())
        return;
    size_t inicio = 0;
    int32_t maiorDir = lista[0]->caixaDir;
    for (size_t i = 1; i < lista.size(); i++) {
        _video_camera *c = lista[i];
        if (VIDEO_zoom(c) == VIDEO_zoom(lista[inicio]) && c->caixaEsq <= maiorDir) {
            maiorDir = std::max(maiorDir, c->caixaDir);
            // The swap stops at inicio, so a camera never moves out of its own run.
            for (size_t j = i; j > inicio && lista[j - 1]->caixaCim > lista[j]->caixaCim; j--)
                std::swap(lista[j - 1], lista[j]);
        } else {
            inicio = i;
            maiorDir = c->caixaDir;
        }
    }
}

// Touch test for the first merge. i's left edge is compared only with h's right edge, and the
// vertical ranges must overlap; shared edges count as touching.
static bool VIDEO_tocamAntes(const _video_camera *h, const _video_camera *i)
{
    return i->caixaEsq <= h->caixaDir && i->caixaCim <= h->caixaBai && h->caixaCim <= i->caixaBai;
}

// Full rectangle overlap, edges included. It is used after the boxes have been grown.
static bool VIDEO_tocamDepois(const _video_camera *h, const _video_camera *i)
{
    return h->caixaEsq <= i->caixaDir && i->caixaEsq <= h->caixaDir && h->caixaCim <= i->caixaBai &&
           i->caixaCim <= h->caixaBai;
}

/* One merge pass: a camera whose box meets a kept one of the same zoom joins
   it. Returns whether anything was dropped. */
template <typename T, typename J>
static bool VIDEO_juntar(_video_lista &lista, T tocam, J unir)
{
    // mantidas collects the cameras kept in this pass. A dropped camera stays in the camera vector
    // but gets no region.
    _video_lista mantidas;
    bool caiu = false;
    for (size_t k = 0; k < lista.size(); k++) {
        _video_camera *i = lista[k];
        _video_camera *alvo = nullptr;
        // Scans kept cameras from the last back to index 1 and stops at the first one with a
        // different zoom. Index 0 is tried separately below, so the first kept camera is always a
        // candidate when its zoom matches.
        for (size_t j = mantidas.size(); j-- > 1;) {
            if (VIDEO_zoom(mantidas[j]) != VIDEO_zoom(i))
                break;
            if (tocam(mantidas[j], i)) {
                alvo = mantidas[j];
                break;
            }
        }
        if (!alvo && !mantidas.empty() && VIDEO_zoom(mantidas[0]) == VIDEO_zoom(i) && tocam(mantidas[0], i))
            alvo = mantidas[0];
        if (alvo) {
            // unir grows alvo to cover i, so a later camera in the same pass can meet the grown
            // box.
            unir(alvo, i);
            caiu = true;
        } else {
            mantidas.push_back(i);
        }
    }
    lista.swap(mantidas);
    // Callers repeat the pass until it returns false, because a grown box can now touch a camera
    // kept earlier. Each pass that returns true drops at least one camera, so the repetition ends.
    return caiu;
}

/*
 * Sharing the window among several cameras. Cameras are taken in the second
 * order (zoom, then top edge); a camera whose box overlaps the current row's
 * vertical extent joins the row (side by side), otherwise it opens a new row
 * below (stacked). Rows get heights in proportion to their vertical extents,
 * cameras in a row widths in proportion to their box widths, laid left to
 * right by left edge. A camera's world share is the internal size times its
 * window fractions, before zoom, exactly as for a camera alone; the view's
 * zoom is applied once, when the region is made. Offsets stay 0: every view
 * is centred on its own box.
 */
static void VIDEO_repartir(const _video_lista &lista)
{
    // The copy is sorted by top edge; the caller's list keeps its order.
    _video_lista ordem(lista);
    VIDEO_ordenar(ordem, &_video_camera::caixaCim);
    std::vector<_video_lista> linhas;
    std::vector<int64_t> alturas;
    int64_t linhaCim = 0, linhaBai = 0;
    for (_video_camera *c : ordem) {
        // A camera joins the current row when its box overlaps the row's vertical range so far,
        // which widens as cameras join.
        if (!linhas.empty() && c->caixaCim <= linhaBai && linhaCim <= c->caixaBai) {
            linhas.back().push_back(c);
            linhaCim = std::min<int64_t>(linhaCim, c->caixaCim);
            linhaBai = std::max<int64_t>(linhaBai, c->caixaBai);
            // Heights are at least 1, so somaAlturas is never 0 and a flat row still gets a share.
            alturas.back() = std::max<int64_t>(linhaBai - linhaCim, 1);
        } else {
            linhas.push_back(_video_lista(1, c));
            linhaCim = c->caixaCim;
            linhaBai = c->caixaBai;
            alturas.push_back(std::max<int64_t>(linhaBai - linhaCim, 1));
        }
    }
    int64_t somaAlturas = 0;
    for (int64_t a : alturas)
        somaAlturas += a;
    int64_t acumAltura = 0;
    for (size_t l = 0; l < linhas.size(); l++) {
        _video_lista &linha = linhas[l];
        // Ties in left edge keep the order from the top-edge sort.
        std::stable_sort(linha.begin(), linha.end(),
                         [](const _video_camera *a, const _video_camera *b) { return a->caixaEsq < b->caixaEsq; });
        int64_t somaLarguras = 0;
        for (_video_camera *c : linha)
            somaLarguras += std::max<int64_t>(c->caixaLargura, 1);
        float cim = (float)acumAltura / (float)somaAlturas;
        acumAltura += alturas[l];
        float bai = (float)acumAltura / (float)somaAlturas;
        // Example: rows of height 300 and 100 give viewport bands 0–0.75 and 0.75–1. With an
        // internal height of 600, the first row's alturaMax is 6000 × 300 / 400 = 4500.
        int64_t alturaMax = std::max<int64_t>(10 * (int64_t)videoAlturaInterna * alturas[l] / somaAlturas, 1);
        int64_t acumLargura = 0;
        for (_video_camera *c : linha) {
            int64_t w = std::max<int64_t>(c->caixaLargura, 1);
            // Example: widths 200 and 600 give viewport columns 0–0.25 and 0.25–1. With an
            // internal width of 800, they get larguraMax 2000 and 6000.
            c->vistaEsq = (float)acumLargura / (float)somaLarguras;
            acumLargura += w;
            c->vistaDir = (float)acumLargura / (float)somaLarguras;
            c->vistaCim = cim;
            c->vistaBai = bai;
            c->larguraMax = VIDEO_limitar(std::max<int64_t>(10 * (int64_t)videoLarguraInterna * w / somaLarguras, 1));
            c->alturaMax = VIDEO_limitar(alturaMax);
        }
    }
}

/* Grows one side of a box to its share, holding the near edge at 0 or more. */
static void VIDEO_crescer(int32_t *esq, int32_t *dir, int32_t maximo, int32_t desvio)
{
    // Both branches leave the side exactly maximo long, unless clamping intervenes. Example: edges
    // 100 and 800, maximo 1000, desvio 0 give extra 300 and metade 150. Since 100 is below 150,
    // the left edge goes to 0 and the right to 800 + 300 − 100 = 1000. Edges 300 and 800 give
    // extra 500 and metade 250, ending at 50 and 1050.
    int64_t tamanho = (int64_t)*dir - *esq;
    int64_t extra = (int64_t)maximo - tamanho;
    int64_t metade = extra / 2 - desvio; /* extra >= 0: the share never shrinks a box */
    int64_t usado;
    if (*esq < metade) {
        usado = *esq;
        *esq = 0;
    } else {
        usado = metade;
        *esq = VIDEO_limitar((int64_t)*esq - metade);
    }
    *dir = VIDEO_limitar((int64_t)*dir + extra - usado);
}

static void VIDEO_limparRegioes()
{
    /* Batched drawings name regions by position: they go out first. */
    VIDEO_lote_descarregar();
    // Removes from the last position so the remaining positions stay valid; the loop ends when the
    // vector is empty.
    while (uint32_t n = VIDEO_numeroRegioes()) {
        _video_regiao *r = VIDEO_regiao(n);
        if (r)
            delete r->vista;
        engine_vetorPonteiro_removerPonteiro(VIDEO_MODULO, videoRegioes, n);
    }
}

// Rebuilds every region from the live cameras on each call, in this order: clear regions, build
// boxes, order, merge touching boxes, share out the window, fit each box to its share, merge
// overlapping boxes, make one region per remaining camera. It returns 1 in every case, including
// with no camera, when no region is left.
int VIDEO_configurarCameras()
{
    VIDEO_limparRegioes();
    _video_lista lista;
    uint32_t n = engine_vetorPersistente_pegarTamanho(VIDEO_MODULO, videoCameras);
    for (uint32_t h = 1; h <= n; h++)
        if (_video_camera *c = VIDEO_camera(h)) {
            VIDEO_caixa(c);
            c->desvioX = c->desvioY = 0;
            c->marcada = 'N';
            lista.push_back(c);
        }
    if (lista.empty())
        return 1;

    // VIDEO_juntar meets cameras in list order and searches kept ones from the back, so this order
    // decides which camera absorbs which.
    VIDEO_ordenar(lista, &_video_camera::caixaEsq);
    VIDEO_corridas(lista);
    while (VIDEO_juntar(lista, VIDEO_tocamAntes, [](_video_camera *h, _video_camera *i) {
        h->caixaDir = std::max(h->caixaDir, i->caixaDir);
        h->caixaCim = std::min(h->caixaCim, i->caixaCim);
        h->caixaBai = std::max(h->caixaBai, i->caixaBai);
    }))
        ;
    // The first merge moves edges without updating width and height, so both are recomputed before
    // the sharing.
    for (_video_camera *c : lista) {
        c->caixaLargura = VIDEO_limitar((int64_t)c->caixaDir - c->caixaEsq);
        c->caixaAltura = VIDEO_limitar((int64_t)c->caixaBai - c->caixaCim);
    }

    if (lista.size() == 1) {
        _video_camera *c = lista[0];
        // A lone camera gets the whole window and a share of 10 times the internal size.
        c->larguraMax = std::max(10 * videoLarguraInterna, 1);
        c->alturaMax = std::max(10 * videoAlturaInterna, 1);
        c->vistaEsq = 0.f, c->vistaDir = 1.f, c->vistaCim = 0.f, c->vistaBai = 1.f;
    } else {
        VIDEO_repartir(lista);
    }

    for (_video_camera *c : lista) {
        // A box larger than its share raises the share while keeping its aspect. Example: a share
        // of 2000×1500 and a box 3000 wide give a share of 3000×2250. The second test then handles
        // a box that is still taller than that.
        if (c->larguraMax < c->caixaLargura) {
            c->alturaMax = VIDEO_limitar((int64_t)c->caixaLargura * c->alturaMax / c->larguraMax);
            c->larguraMax = c->caixaLargura;
        }
        if (c->alturaMax < c->caixaAltura) {
            c->larguraMax = VIDEO_limitar((int64_t)c->caixaAltura * c->larguraMax / c->alturaMax);
            c->alturaMax = c->caixaAltura;
        }
        // desvioX and desvioY are 0 here, so each box grows about evenly on both sides.
        VIDEO_crescer(&c->caixaEsq, &c->caixaDir, c->larguraMax, c->desvioX);
        c->caixaLargura = VIDEO_limitar((int64_t)c->caixaDir - c->caixaEsq);
        VIDEO_crescer(&c->caixaCim, &c->caixaBai, c->alturaMax, c->desvioY);
        // VIDEO_crescer leaves the side exactly alturaMax long, so the height is set directly.
        c->caixaAltura = c->alturaMax;
    }

    // Grown boxes can now overlap. Merged cameras share one region covering both boxes and both
    // viewports.
    while (VIDEO_juntar(lista, VIDEO_tocamDepois, [](_video_camera *h, _video_camera *i) {
        h->caixaEsq = std::min(h->caixaEsq, i->caixaEsq);
        h->caixaDir = std::max(h->caixaDir, i->caixaDir);
        h->caixaCim = std::min(h->caixaCim, i->caixaCim);
        h->caixaBai = std::max(h->caixaBai, i->caixaBai);
        h->vistaEsq = std::min(h->vistaEsq, i->vistaEsq);
        h->vistaDir = std::max(h->vistaDir, i->vistaDir);
        h->vistaCim = std::min(h->vistaCim, i->vistaCim);
        h->vistaBai = std::max(h->vistaBai, i->vistaBai);
    }))
        ;

    for (_video_camera *c : lista) {
        _video_regiao *r = (_video_regiao *)calloc(1, sizeof *r);
        // Example: Zoom 1000 gives 10, so a box 6400 wide makes a view 640 wide, matching the
        // region edges. Zoom 2000 halves the view to 320, so things appear twice as large.
        float zoom = (float)VIDEO_zoom(c) * 0.01f;
        r->vista = new sf::View();
        // Box units times 0.05 is the midpoint times 0.1, the same scale as the region edges
        // below.
        r->vista->setCenter(((float)c->caixaEsq + (float)c->caixaDir) * 0.05f,
                            ((float)c->caixaCim + (float)c->caixaBai) * 0.05f);
        r->vista->setSize(((float)c->caixaDir - (float)c->caixaEsq) / zoom,
                          ((float)c->caixaBai - (float)c->caixaCim) / zoom);
        r->vista->setViewport(sf::FloatRect(c->vistaEsq, c->vistaCim, c->vistaDir - c->vistaEsq, c->vistaBai - c->vistaCim));
        r->esquerda = (float)c->caixaEsq * 0.1f;
        r->direita = (float)c->caixaDir * 0.1f;
        r->cima = (float)c->caixaCim * 0.1f;
        r->baixo = (float)c->caixaBai * 0.1f;
        // If the region can't be stored, its view and struct are released and that camera has no
        // region this frame.
        if (!engine_vetorPonteiro_adicionarPonteiro(VIDEO_MODULO, videoRegioes, r)) {
            delete r->vista;
            free(r);
        }
    }
    return 1;
}

/* ---- positional audio ---------------------------------------------------------- */
static int64_t VIDEO_raiz(int64_t v)
{
    // Integer square root, truncated; non-positive input gives 0.
    return v > 0 ? (int64_t)std::sqrt((double)v) : 0;
}

// Returns a newly malloc'd position and volume for a sound, with 1000 as full volume. A
// non-positional sound is measured from the origin. A positional one is measured against the
// regions, or against the internal screen centre when there is no region.
_video_som *video_calcularAudio(int32_t x, int32_t y, int32_t z, int alcance, char posicional)
{
    // Sizes below 1 are taken as 1, since both are divisors below.
    const int64_t li = videoLarguraInterna > 0 ? videoLarguraInterna : 1;
    const int64_t ai = videoAlturaInterna > 0 ? videoAlturaInterna : 1;
    int64_t px = x, py = y, volume = 0;
    /* A range of 0 or less is full volume everywhere (below): never divide by it. */
    const bool comAlcance = alcance > 0;
    if (posicional != 'S') {
        // Example: x 300 and y 400 give d 50, and with alcance 100 a volume of 500; the position
        // is passed on unchanged.
        int64_t d = VIDEO_raiz(px * px / 100 + py * py / 100);
        if (comAlcance)
            volume = (alcance - d) * 1000 / alcance;
    } else if (uint32_t n = VIDEO_numeroRegioes()) {
        bool achou = false;
        px = py = 0;
        // Regions are walked from the last position down. Because i is unsigned, the loop stops
        // after position 1.
        for (uint32_t i = n; i >= 1; i--) {
            _video_regiao *r = VIDEO_regiao(i);
            if (!r || !comAlcance)
                continue;
            // The centre is scaled by 10 back to box units, so dx and dy point from the sound to
            // the region's centre.
            int64_t dx = (int64_t)(r->vista->getCenter().x * 10.f) - x;
            int64_t dy = (int64_t)(r->vista->getCenter().y * 10.f) - y;
            int64_t w = (int64_t)(r->direita - r->esquerda), h = (int64_t)(r->baixo - r->cima);
            int64_t diagonal = VIDEO_raiz(w * w + h * h);
            /* A region with no extent covers no sound. */
            if (diagonal <= 0)
                continue;
            // Example: a region 640×480 has a diagonal of 800. A sound 4000 box units from its
            // centre gives o 500, and with alcance 1000 a volume of 500.
            int64_t o = VIDEO_raiz(dx * dx + dy * dy) * 100 / diagonal;
            if (o >= alcance)
                continue;
            int64_t v = (alcance - o) * 1000 / alcance;
            /* Later regions in range only raise the volume; the position stays the first one's. */
            if (!achou)
                px = dx, py = dy, volume = v, achou = true;
            else
                volume = std::max(volume, v);
        }
    } else {
        // Distance from the internal screen centre is measured in screen sizes, with each term cut
        // by integer division. Example: li 800 and dx 1600 give 1600²/800² = 4, so d is 2.
        int64_t dx = li / 2 - x, dy = ai / 2 - y;
        int64_t d = VIDEO_raiz(dy * dy / (ai * ai) + dx * dx / (li * li));
        if (comAlcance && d < alcance) {
            px = dx, py = dy;
            volume = (alcance - d) * 1000 / alcance;
        }
    }
    // The position is pulled onto the edge of a box ±li by ±ai along whichever axis is larger
    // relative to the screen size, scaling the other two coordinates by the same ratio. Example:
    // li 800, ai 600, px 1600, py 400 compare 2000 with 666, giving rx 800, ry 200 and rz z0/2.
    // The division by px or py only happens when that value is beyond li or ai, which are at least
    // 1.
    int64_t z0 = (int64_t)z * li / 1000, rx = px, ry = py, rz = z0;
    if (std::llabs(px * 1000 / li) > std::llabs(py * 1000 / ai)) {
        if (px > li)
            rx = li, ry = li * py / px, rz = z0 * li / px;
        else if (px < -li)
            rx = -li, ry = -li * py / px, rz = z0 * -li / px;
    } else {
        if (py > ai)
            ry = ai, rx = ai * px / py, rz = z0 * ai / py;
        else if (py < -ai)
            ry = -ai, rx = -ai * px / py, rz = z0 * -ai / py;
    }
    // Without a range the volume is full, whatever the case above found.
    if (!comAlcance)
        volume = 1000;
    _video_som *s = (_video_som *)malloc(sizeof *s);
    s->x = VIDEO_limitar(rx), s->y = VIDEO_limitar(ry), s->z = VIDEO_limitar(rz), s->volume = VIDEO_limitar(volume);
    return s;
}
