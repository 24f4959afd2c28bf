/*
 * video_interno — the video module's records, its state and the VIDEO_
 * functions its files share. Not for other modules; tests may use it.
 */
#ifndef OLVO_VIDEO_INTERNO_H
#define OLVO_VIDEO_INTERNO_H

#include "core/engine.h"
#include "video/video.h"

#include <SFML/Graphics.hpp>
#include <cstdint>
#include <vector>

static const double VIDEO_PI = 3.14159265358979323846;
static const float VIDEO_PIF = (float)VIDEO_PI; /* the same float as 3.14159265358979f */

#define VIDEO_MODULO 3u
/* Highest layer number accepted: the layer vector holds one slot per number,
   so a number from a script must not be able to ask for gigabytes. */
#define VIDEO_CAMADA_MAXIMA 1000000u
#define VIDEO_CAMADA_INICIAL 10000u

/* ---- records --------------------------------------------------------------- */
typedef struct {
    int32_t Zoom, X, Y;
    uint32_t referencias; /* integer vector of reference handles */
    /* working fields of one layout */
    int32_t caixaEsq, caixaDir, caixaCim, caixaBai, caixaLargura, caixaAltura;
    int32_t larguraMax, alturaMax, desvioX, desvioY;
    float vistaEsq, vistaDir, vistaCim, vistaBai;
    char marcada;
} _video_camera;

typedef struct {
    int32_t MargemEsq, MargemDir, MargemCim, MargemBai;
    uint32_t entidade;
} _video_referencia;

typedef struct {
    sf::View *vista;
    float esquerda, direita, cima, baixo;
} _video_regiao;

/* A rectangle of texels, x0 <= x < x1, y0 <= y < y1; empty when x0 >= x1. */
typedef struct {
    int32_t x0, y0, x1, y1;
} _video_opaco;

struct _video_tarefa;

/* Pixels live in main memory only from decoding until the GPU texture is
   made from them: nothing reads them after that. */
typedef struct {
    sf::Image *imagem;             /* decoded, not yet on the GPU; else NULL */
    struct _video_tarefa *tarefa;  /* decode not yet collected; else NULL */
    sf::Texture *gpu;              /* made once, when first drawn (or ahead, between frames) */
    char *caminho;
    uint32_t quadrosX, quadrosY;
    int32_t usos;
    uint32_t largura, altura;      /* image size: from the file's header at opening */
    _video_opaco opaco;            /* fully opaque part of a one-frame picture */
    char mipmap;                   /* 'S' once mipmaps are built */
    int nivel;                     /* with mipmaps: the one level sampled (GL's base level), -1 before set */
    int exato;                     /* filters: 1 nearest (VIDEO_textura_exato), 0 bilinear, -1 unknown */
    bool liso;                     /* every pixel one colour: drawn without a texture */
    sf::Color cor;                 /* that colour */
} _video_textura;

typedef struct {
    sf::Font *fonte;
    sf::InputStream *fluxo; /* the font reads glyphs from it for its whole life */
    char *caminho;
    int32_t usos;
} _video_fonte;

typedef struct {
    uint32_t numero;
    uint32_t impressoes; /* integer vector */
    uint32_t ligacoes;   /* integer vector */
} _video_camada;

enum { VIDEO_TIPO_ANIMACAO = 0, VIDEO_TIPO_ESCRITURA = 1, VIDEO_TIPO_PARTICULAS = 2 };

typedef struct {
    uint32_t entidade, camada;
    int32_t X, Y, Largura, Altura, Rotacao;
    int32_t Vermelho, Verde, Azul, Transparencia;
    int32_t tipo;
    void *registro;
    uint32_t sistema, ligacao, proprio, usos;
} _video_impressao;

typedef struct {
    uint32_t textura;
    int32_t QuadroX, QuadroY;
    char texturaEmDia;
} _video_animacao;

typedef struct {
    sf::Text *objetoTexto;
    uint32_t fonte;
    uint32_t Tamanho;
    char Negrito, Italico, Sublinhado;
    char *Texto;
} _video_escritura;

typedef struct {
    uint32_t Impressao;
    uint32_t configuracoes; /* integer vector */
    int32_t Tipo, Centralidade;
    int32_t origemX, origemY, origemRotacao;
    int32_t VelocidadeX, VelocidadeY, MargemVelocidadeX, MargemVelocidadeY;
    int32_t Estagnacao, AceleracaoX, AceleracaoY, Frequencia, Constancia;
    int32_t acumulador;
    uint32_t particulas; /* pointer vector of _video_particula */
    char morrendo;
} _video_particulas;

typedef struct {
    uint32_t impressao;
    float rotacao, x, y;
    int32_t vx, vy, escalaX, escalaY;
} _video_particula;

typedef struct {
    uint32_t corpoA, corpoB;
    int32_t formaPreenchimento;
    uint32_t valorPreenchimento;
    uint32_t impressao;
    uint32_t pecas; /* integer vector */
    uint32_t camada;
    uint32_t proprio;
} _video_ligacao;

/* ---- module state (video/modulo.cpp) ----------------------------------------- */
extern char videoLog, videoTelaCheia, videoVSync, videoCursor;
extern int32_t videoLargura, videoAltura, videoLarguraInterna, videoAlturaInterna;
extern const char *videoTitulo;
extern sf::RenderWindow *videoJanela;
extern int32_t videoTempo;
extern uint32_t videoCameras, videoReferencias, videoRegioes, videoTexturas, videoFontes,
    videoCamadas, videoImpressoes, videoLigacoes;
extern video_abridorRecurso videoAbridor;
extern video_consultaCorpo videoExisteCorpo;

int VIDEO_logar(const char *mensagem, int32_t valor);
/* Clears the window and draws every layer, without showing the frame
   (video_atualizar shows it; tests read the pixels back before that). */
int VIDEO_desenharQuadro(int32_t decorrido);
/* The shell's overlay (video_mudarSobreposicao), if any. */
void VIDEO_sobrepor(void);
/* The ghost (video_mudarFantasma): asked once at the start of a frame's
   drawing (true when there is one, and its layer); drawn into the batch
   just before that layer's first picture. */
bool VIDEO_fantasma_pedir(uint32_t *camada);
void VIDEO_fantasma_desenhar(void);
/* The base view: the internal screen over the whole window. */
sf::View VIDEO_vistaBase();

/* ---- the held frame (video/retrato.cpp) ------------------------------------------- */
/* A dry run: draw calls are noted (VIDEO_retrato_anotar), nothing is drawn. */
extern bool videoEnsaio;
/* The layers of a paused frame: drawn, or the copy of the last one shown
   when the same calls would draw it again. */
int VIDEO_retrato_desenharCena(void);
/* Adds to the notes of the frame being drawn (nothing outside a paused frame);
   values one at a time, as a record's padding bytes are not its value. */
void VIDEO_retrato_anotar(const void *dados, size_t n);
template <typename T> void VIDEO_retrato_anotarValor(const T &v) { VIDEO_retrato_anotar(&v, sizeof v); }
/* The copy no longer stands for anything (see the file's invariant). */
void VIDEO_retrato_esquecer(void);
/* Whether the last paused frame showed the copy. */
bool VIDEO_retrato_usado(void);

/* ---- record lookups (NULL when the handle names nothing) ---------------------- */
_video_impressao *VIDEO_impressao(uint32_t h);
_video_textura *VIDEO_textura(uint32_t h);
_video_fonte *VIDEO_fonte(uint32_t h);
_video_camera *VIDEO_camera(uint32_t h);
_video_referencia *VIDEO_referencia(uint32_t h);
_video_ligacao *VIDEO_ligacao(uint32_t h);
_video_regiao *VIDEO_regiao(uint32_t posicao);
uint32_t VIDEO_numeroRegioes();

/* ---- cameras --------------------------------------------------------------- */
int VIDEO_configurarCameras();

/* ---- layers and impressions ---------------------------------------------------- */
_video_camada *VIDEO_pegarCamada(uint32_t numero);
/* Drops the layer from the layer vector when both its lists are empty. */
void VIDEO_soltarCamadaVazia(_video_camada *camada);
/* Removes the last occurrence of valor from an integer vector; 1 when found. */
int VIDEO_retirarNumero(uint32_t vetor, int32_t valor);
/* A particle system or a link takes the impression as its model: the first
   taker also takes it out of its layer's list, as from then on it is drawn
   only through its copies. Soltar gives one use back. */
void VIDEO_tomarModelo(_video_impressao *modelo);
void VIDEO_soltarModelo(uint32_t impressao);
const char *VIDEO_construirImpressao(_video_impressao *impressao, int32_t tipo, uint32_t handle);
/* Allocates an impression of the kind, adds it and builds its common part;
   0 (the kind record freed) when the vector refuses it. */
uint32_t VIDEO_novaImpressao(int32_t tipo, void *registro);
int VIDEO_desenharCamada(_video_camada *camada, int32_t decorrido);
const char *VIDEO_desenharImpressao(_video_impressao *impressao, int32_t x, int32_t y, int32_t rotacao,
                                    int32_t escalaX, int32_t escalaY, int32_t alturaPeca, int32_t corte,
                                    int32_t decorrido);
/* Reads body properties 1..5 (X, Y, rotation, scales) of an entity. */
void VIDEO_lerCorpo(uint32_t entidade, int32_t *x, int32_t *y, int32_t *rotacao, int32_t *escalaX,
                    int32_t *escalaY);
/* Screen-fixed (entity 0 or 1) or world: draws through every region. */
template <typename F> void VIDEO_porRegiao(const _video_impressao *impressao, F desenhar);

char *VIDEO_codigoHex(int32_t valor);
char *VIDEO_codigoCor(int32_t vermelho, int32_t verde, int32_t azul);
int32_t VIDEO_valorHex(char c);
char VIDEO_charHex(int32_t valor);
sf::Color VIDEO_cor(const _video_impressao *impressao);

/* ---- textures (video/textura.cpp, video/decodificacao.cpp) ------------------------ */
/* Collects the decode (waiting for it if need be); false when the image has
   no pixels. */
bool VIDEO_textura_decodificada(_video_textura *t);
/* The GPU texture, made (and the pixels let go) on first use; NULL when
   there is nothing to draw. */
const sf::Texture *VIDEO_textura_gpu(_video_textura *t);
/* Builds mipmaps the first time the picture is drawn well below its pixels. */
void VIDEO_textura_mipmap(_video_textura *t);
/* The mipmap level to read for a picture drawn at reducao texels per pixel
   (0 when no reduction calls for one), and makes level nivel the one read. */
int VIDEO_textura_nivelPara(const _video_textura *t, float reducao);
void VIDEO_textura_nivel(_video_textura *t, int nivel);
/* Nearest sampling for a draw whose texels land one per pixel on the pixel
   grid (VIDEO_oclusao_exato), bilinear otherwise. */
void VIDEO_textura_exato(_video_textura *t, bool exato);
/* Between frames: makes the GPU textures of the pictures decoded so far,
   ahead of need, so the frame that first shows them does not pay for it. */
void VIDEO_texturas_adiantar();
_video_tarefa *VIDEO_decodificar_pedir(sf::InputStream *fluxo, bool medirOpaco);
bool VIDEO_decodificar_pronta(const _video_tarefa *t);
/* The decoded image (NULL when it did not decode), its opaque part and
   whether all its pixels are one colour (*cor); the job is gone afterwards. */
sf::Image *VIDEO_decodificar_esperar(_video_tarefa *t, _video_opaco *opaco, bool *liso, sf::Color *cor);

/* Batches consecutive animation polygons that share texture and view. */
void VIDEO_lote_adicionar(_video_textura *textura, int vista, const sf::Vertex *vertices, size_t n);

/* ---- occlusion (video/oclusao.cpp) ---------------------------------------------- */
/* How a view lands in the window: px = ax * x + bx, py = ay * y + by, clipped
   to the viewport's pixels; reta false for a view this cannot describe. */
typedef struct {
    float ax, bx, ay, by;
    struct { int32_t x0, y0, x1, y1; } viewport;
    bool reta;
} _video_tela;
_video_tela VIDEO_tela(int vista);
/* Window pixels x0 <= x < x1, y0 <= y < y1. */
typedef struct {
    int32_t x0, y0, x1, y1;
} _video_pixels;
/* A batched polygon: its points are vertices[primeiro .. primeiro + n). */
typedef struct {
    _video_textura *textura;
    int vista;
    uint32_t primeiro, n;
} _video_poligono;
enum { VIDEO_INTEIRO, VIDEO_OCULTO, VIDEO_EM_PECAS };
typedef struct {
    int modo;
    uint32_t primeira, quantas; /* pieces, for VIDEO_EM_PECAS */
    bool opaco;                 /* every pixel it draws is opaque: no blending needed */
} _video_decisao;
/* telas[vista + 1] for every view the polygons name. */
void VIDEO_oclusao_decidir(const _video_poligono *poligonos, size_t n, const sf::Vertex *vertices,
                           const _video_tela *telas, std::vector<_video_decisao> *decisoes,
                           std::vector<_video_pixels> *pecas);
/* An upright rectangle whose texels of mipmap level `nivel` land one per
   window pixel, edge on edge: each pixel centre falls on a texel centre, so
   nearest sampling shows what bilinear would, at a fraction of its cost on a
   software renderer. */
bool VIDEO_oclusao_exato(const sf::Vertex *v, int n, const _video_tela &tela, const _video_textura *t, int nivel);
/* Two triangles: the part of an upright rectangle over the piece's pixels. */
size_t VIDEO_oclusao_peca(const sf::Vertex *v, int n, const _video_tela &tela, const _video_pixels &peca,
                          sf::Vertex *saida);
void VIDEO_lote_descarregar();
/* Makes a view current for drawing outside the batch (flushes it first);
   vista -1 is the base view, k >= 1 the k-th region. */
void VIDEO_usarVista(int vista);

/* ---- kinds ------------------------------------------------------------------ */
void VIDEO_animacao_liberar(_video_animacao *a);
void *VIDEO_animacao_copiar(const _video_animacao *a);
/* The polygon (4 or 5 points, returned) of frame (qx, qy) of sheet t laid out
   as impression i at (x, y): what an animation and the ghost both draw. */
int VIDEO_animacao_vertices(const _video_impressao *i, const _video_textura *t, int32_t qx, int32_t qy, int32_t x,
                            int32_t y, int32_t rotacao, int32_t escalaX, int32_t escalaY, int32_t alturaPeca,
                            float corte, sf::Color cor, sf::Vertex *v);
const char *VIDEO_desenharAnimacao(_video_impressao *impressao, _video_animacao *animacao, int32_t x, int32_t y,
                                   int32_t rotacao, int32_t escalaX, int32_t escalaY, int32_t alturaPeca,
                                   float corte);

void VIDEO_escritura_liberar(_video_escritura *e);
void *VIDEO_escritura_copiar(const _video_escritura *e);
/* Rebuilds the laid-out text and resets the box to its natural size. */
void VIDEO_escritura_construir(_video_impressao *impressao, _video_escritura *e);
int VIDEO_desenharEscritura(_video_impressao *impressao, _video_escritura *escritura, int32_t x, int32_t y,
                            int32_t rotacao, int32_t escalaX, int32_t escalaY, int32_t alturaPeca,
                            int32_t corte);

void *VIDEO_particulas_copiar(const _video_particulas *p, uint32_t entidade);
void VIDEO_particulas_origem(_video_particulas *p, uint32_t entidade);
void VIDEO_particulas_morrer(_video_particulas *p);
/* Releases the list of configs, every particle and the list of particles. */
void VIDEO_particulas_liberar(_video_particulas *p);
/* Particle count of one frame from the accumulator and the regularity. */
int64_t VIDEO_particulas_contar(_video_particulas *p, int32_t decorrido);
const char *VIDEO_desenharParticulas(_video_impressao *impressao, _video_particulas *particulas, int32_t x,
                                     int32_t y, int32_t rotacao, int32_t escalaX, int32_t escalaY,
                                     int32_t alturaPeca, int32_t corte, int32_t decorrido);

const char *VIDEO_desenharLigacao(uint32_t ligacao, int32_t decorrido);
/* Pieces, step and cut of a link for the bodies' distance (no drawing). */
typedef struct {
    int64_t n;
    int32_t sx, sy, alturaPeca, corte, rotacao;
} _video_medida;
_video_medida VIDEO_ligacao_medir(const _video_ligacao *l, int32_t dx, int32_t dy);

/* ---- property registration (one function per model group) ----------------------- */
/* Each file fills the getters and setters of the properties it owns
   (index = property number); unset entries stay VIDEO_pegar / VIDEO_mudar. */
void VIDEO_tabelaImpressao(engine_getter *g, engine_setter *s);
void VIDEO_tabelaAnimacao(engine_getter *g, engine_setter *s);
void VIDEO_tabelaEscritura(engine_getter *g, engine_setter *s);
void VIDEO_tabelaParticulas(engine_getter *g, engine_setter *s);
void VIDEO_tabelaReferencia(engine_getter *g, engine_setter *s);
void VIDEO_tabelaCamera(engine_getter *g, engine_setter *s);
int32_t VIDEO_pegar(uint32_t posicao);
const char *VIDEO_mudar(uint32_t posicao, int32_t valor);

/* ---- template body ----------------------------------------------------------- */
template <typename F> void VIDEO_porRegiao(const _video_impressao *impressao, F desenhar)
{
    uint32_t n = VIDEO_numeroRegioes();
    if (impressao->entidade <= 1 || n == 0) {
        desenhar(-1);
        return;
    }
    for (uint32_t r = 1; r <= n; r++)
        desenhar((int)r);
}

#endif
