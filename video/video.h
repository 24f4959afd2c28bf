/*
 * video — engine module 3: the window and everything drawn into it.
 *
 * Owns the window settings, textures and fonts (opened from the resource
 * pack), cameras and the references they follow, the per-frame screen
 * regions, layers, impressions (animations, writings, particle systems) and
 * links. Objects are named by handles (1-based, 0 = none); integer attributes
 * are published to the engine core as module 3: model 1 impressions
 * (properties 1..38), model 2 references (1..4), model 3 cameras (1..3).
 *
 * Units: world positions and sizes in tenths of an internal pixel, angles in
 * tenths of a degree (clockwise), zoom, scales and colours in thousandths,
 * transparency 0 (opaque) .. 1000 (invisible). Texts that travel as property
 * values (a writing's text, the colour text) are handles of the engine text
 * table (engine_texto_registrar / engine_texto_pegar).
 *
 * Main thread only.
 */
#ifndef OLVO_VIDEO_H
#define OLVO_VIDEO_H

#include <cstdint>

namespace sf {
class RenderWindow;
class InputStream;
}

/* Property numbers of model 1 (impressions). */
enum {
    VIDEO_ANIMACAO_TEXTURA = 1, VIDEO_ANIMACAO_QUADROX = 2, VIDEO_ANIMACAO_QUADROY = 3,
    VIDEO_ESCRITURA_FONTE = 4, VIDEO_ESCRITURA_TAMANHO = 5, VIDEO_ESCRITURA_NEGRITO = 6,
    VIDEO_ESCRITURA_ITALICO = 7, VIDEO_ESCRITURA_SUBLINHADO = 8, VIDEO_ESCRITURA_TEXTO = 9,
    VIDEO_PARTICULAS_IMPRESSAO = 10, VIDEO_PARTICULAS_ADICIONARCONFIGURACAO = 11,
    VIDEO_PARTICULAS_REMOVERCONFIGURACAO = 12, VIDEO_PARTICULAS_LIMPARCONFIGURACOES = 13,
    VIDEO_PARTICULAS_TIPO = 14, VIDEO_PARTICULAS_CENTRALIDADE = 15,
    VIDEO_PARTICULAS_VELOCIDADEX = 16, VIDEO_PARTICULAS_VELOCIDADEY = 17,
    VIDEO_PARTICULAS_MARGEMVELOCIDADEX = 18, VIDEO_PARTICULAS_MARGEMVELOCIDADEY = 19,
    VIDEO_PARTICULAS_ESTAGNACAO = 20, VIDEO_PARTICULAS_ACELERACAOX = 21,
    VIDEO_PARTICULAS_ACELERACAOY = 22, VIDEO_PARTICULAS_FREQUENCIA = 23,
    VIDEO_PARTICULAS_CONSTANCIA = 24, VIDEO_PARTICULAS_NUMEROPARTICULAS = 25,
    VIDEO_IMPRESSAO_ENTIDADE = 26, VIDEO_IMPRESSAO_CAMADA = 27, VIDEO_IMPRESSAO_X = 28,
    VIDEO_IMPRESSAO_Y = 29, VIDEO_IMPRESSAO_LARGURA = 30, VIDEO_IMPRESSAO_ALTURA = 31,
    VIDEO_IMPRESSAO_ROTACAO = 32, VIDEO_IMPRESSAO_COR = 33, VIDEO_IMPRESSAO_VERMELHO = 34,
    VIDEO_IMPRESSAO_VERDE = 35, VIDEO_IMPRESSAO_AZUL = 36, VIDEO_IMPRESSAO_TRANSPARENCIA = 37,
    VIDEO_IMPRESSAO_DESTRUIR = 38
};
/* Models of module 3. */
enum { VIDEO_MODELO_IMPRESSAO = 1, VIDEO_MODELO_REFERENCIA = 2, VIDEO_MODELO_CAMERA = 3 };

/* ---- module, window, textures, fonts ------------------------------------ */
const char *video_iniciar(char log, char telaCheia, char vsync, sf::RenderWindow *janela);
int video_criarJanela();
int video_mudarTelaCheia(char telaCheia);
int video_mudarLargura(int32_t largura);
int video_mudarAltura(int32_t altura);
int video_mudarLarguraInterna(int32_t largura);
int video_mudarAlturaInterna(int32_t altura);
int32_t video_pegarLargura();
int32_t video_pegarAltura();
int32_t video_pegarLarguraInterna();
int32_t video_pegarAlturaInterna();
char video_pegarTelaCheia();
/* F11: the window becomes full screen, or full screen a window again. */
int video_alternarTelaCheia(void);
/* Vertical sync 'S' on or 'N' off, now and for every window made later. */
void video_mudarVsync(char vsync);
char video_pegarVsync(void);
/* A new game: every link, impression, camera and reference goes, with their
 * configs and stored values; textures and fonts stay. */
void video_esvaziar(void);
/* A paused frame: the scene as it stands, nothing advanced, dimmed under the
 * word "Pausa"; displayed. Returns the layers drawn. */
int video_desenharPausa(void);
/* Drawn over every frame (the layers, then this, then the display), in
 * internal pixels; NULL: nothing. The game shell's timer and menus. */
typedef void (*video_sobreposicao)(sf::RenderWindow *janela, void *ctx);
void video_mudarSobreposicao(video_sobreposicao desenhar, void *ctx);
/* A frame held still under a menu: the scene as it stands, nothing
 * advanced, with the overlay above; displayed. Returns the layers drawn. */
int video_desenharParado(void);
/* A ghost: a see-through copy of one frame of a sheet, drawn in world
 * coordinates just under a layer, in every frame the scene is drawn (held
 * and paused ones too). Nothing of it lives in the module's tables, so a
 * game with a ghost keeps the very handles, layers and state of one
 * without; a new game's release leaves it alone. pedir (NULL: none) fills
 * the ghost of the frame being drawn, or returns false for none. */
typedef struct {
    uint32_t textura;   /* an opened sheet: the GPU texture its animations share */
    int32_t quadro;     /* the sheet's frame, row by row (video_quadroDaFolha) */
    int32_t x, y;       /* the centre, world units */
    int32_t escala;     /* thousandths, both axes */
    int32_t lado;       /* 1, or -1: mirrored left to right */
    int32_t vermelho, verde, azul, transparencia; /* as an impression's */
    uint32_t camada;    /* drawn just under this layer's pictures */
} _video_fantasma;
typedef bool (*video_fantasma)(_video_fantasma *f, void *ctx);
void video_mudarFantasma(video_fantasma pedir, void *ctx);
/* Frame (quadroX, quadroY) of a sheet as one number: quadroY × its frames
 * across + quadroX (0 for no such sheet). */
int32_t video_quadroDaFolha(uint32_t textura, int32_t quadroX, int32_t quadroY);
/* Wall time spent on the ghost (asking and laying it out), summed over the
 * frames it was drawn in, and those frames (-medir). */
void video_fantasmaMedida(uint64_t *ns, uint64_t *quadros);
int video_atualizar(int32_t decorrido);
int video_finalizar();

uint32_t video_abrirImagem(const char *caminho, uint32_t quadrosX, uint32_t quadrosY);
const char *video_destruirTextura(uint32_t textura);
uint32_t video_abrirFonte(const char *caminho);
const char *video_fecharFonte(uint32_t fonte);

/* Where images and fonts are read from: plataforma_pegarRecurso unless a
 * test serves its own streams (a new stream per call; size <= 0 = missing;
 * the module deletes it). NULL restores the pack. */
typedef sf::InputStream *(*video_abridorRecurso)(const char *nome);
void video_mudarAbridorRecurso(video_abridorRecurso abridor);
/* Whether a physics body exists ('S'/'N'): fisica_existeCorpo unless a test
 * answers for its own bodies. NULL restores it. */
typedef char (*video_consultaCorpo)(uint32_t corpo);
void video_mudarConsultaCorpo(video_consultaCorpo consulta);

/* ---- cameras and references --------------------------------------------- */
typedef struct {
    int32_t x, y, z, volume;
} _video_som;

uint32_t video_criarCamera();
uint32_t video_criarReferencia(uint32_t entidade);
uint32_t video_camera_adicionarReferencia(uint32_t camera, uint32_t referencia);
const char *video_destruirCamera(uint32_t camera);
const char *video_destruirReferencia(uint32_t referencia);
const char *video_camera_mudarX(uint32_t camera, int32_t valor);
const char *video_camera_mudarY(uint32_t camera, int32_t valor);
const char *video_camera_mudarZoom(uint32_t camera, int32_t valor);
const char *video_referencia_mudarMargemEsq(uint32_t referencia, int32_t valor);
const char *video_referencia_mudarMargemDir(uint32_t referencia, int32_t valor);
const char *video_referencia_mudarMargemCim(uint32_t referencia, int32_t valor);
const char *video_referencia_mudarMargemBai(uint32_t referencia, int32_t valor);
/* A new record the caller releases with free(). */
_video_som *video_calcularAudio(int32_t x, int32_t y, int32_t z, int alcance, char posicional);

/* ---- impressions ---------------------------------------------------------- */
uint32_t video_criarAnimacao(uint32_t textura);
uint32_t video_criarEscritura(uint32_t fonte, const char *texto, uint32_t tamanho);
uint32_t video_criarParticulas(uint32_t modelo);
uint32_t video_copiarImpressao(uint32_t impressao);
const char *video_destruirImpressao(uint32_t impressao);

/* ---- links ---------------------------------------------------------------- */
uint32_t video_criarLigacao(uint32_t corpoA, uint32_t corpoB, uint32_t base);
const char *video_ligacao_mudarPreenchimento(uint32_t ligacao, int32_t forma, uint32_t valor);
int32_t video_ligacao_pegarFormaPreenchimento(uint32_t ligacao);
uint32_t video_ligacao_pegarValorPreenchimento(uint32_t ligacao);
uint32_t video_ligacao_pegarImpressao(uint32_t ligacao);
const char *video_ligacao_mudarImpressao(uint32_t ligacao, uint32_t impressao);
const char *video_destruirLigacao(uint32_t ligacao);

/* ---- configs (timed changes) of impressions and cameras -------------------- */
uint32_t video_configurarImpressao();
uint32_t video_aplicarConfiguracaoImpressao(uint32_t config, uint32_t impressao);
const char *video_cancelarConfiguracaoImpressao(uint32_t reproducao);
uint32_t video_configuracao_impressao_criarPonto(uint32_t config, uint32_t alvo, int32_t modo);
const char *video_configuracao_impressao_passarTempo(uint32_t config, int32_t tempo);

const char *video_configuracao_impressao_mudarX(uint32_t config, int32_t valor);
const char *video_configuracao_impressao_mudarY(uint32_t config, int32_t valor);
const char *video_configuracao_impressao_mudarCamada(uint32_t config, int32_t valor);
const char *video_configuracao_impressao_mudarRotacao(uint32_t config, int32_t valor);
const char *video_configuracao_impressao_mudarVermelho(uint32_t config, int32_t valor);
const char *video_configuracao_impressao_mudarVerde(uint32_t config, int32_t valor);
const char *video_configuracao_impressao_mudarAzul(uint32_t config, int32_t valor);
const char *video_configuracao_impressao_mudarTransparencia(uint32_t config, int32_t valor);
const char *video_configuracao_impressao_mudarEntidade(uint32_t config, int32_t valor);
/* The colour text (six hex digits) is registered in the engine text table. */
const char *video_configuracao_impressao_mudarCor(uint32_t config, const char *cor);
const char *video_configuracao_impressao_destruirImpressao(uint32_t config);

const char *video_configuracao_animacao_mudarQuadroX(uint32_t config, int32_t valor);
const char *video_configuracao_animacao_mudarQuadroY(uint32_t config, int32_t valor);
const char *video_configuracao_animacao_mudarTextura(uint32_t config, int32_t valor);

const char *video_configuracao_escritura_mudarTamanho(uint32_t config, int32_t valor);
const char *video_configuracao_escritura_mudarFonte(uint32_t config, int32_t valor);
const char *video_configuracao_escritura_mudarNegrito(uint32_t config, char valor);
const char *video_configuracao_escritura_mudarItalico(uint32_t config, char valor);
const char *video_configuracao_escritura_mudarSublinhado(uint32_t config, char valor);

const char *video_configuracao_particulas_mudarImpressao(uint32_t config, int32_t valor);
const char *video_configuracao_particulas_adicionarConfiguracao(uint32_t config, int32_t valor);
const char *video_configuracao_particulas_removerConfiguracao(uint32_t config, int32_t valor);
const char *video_configuracao_particulas_limparConfiguracoes(uint32_t config);
const char *video_configuracao_particulas_mudarTipo(uint32_t config, int32_t valor);
const char *video_configuracao_particulas_mudarCentralidade(uint32_t config, int32_t valor);
const char *video_configuracao_particulas_mudarVelocidadeX(uint32_t config, int32_t valor);
const char *video_configuracao_particulas_mudarVelocidadeY(uint32_t config, int32_t valor);
const char *video_configuracao_particulas_mudarMargemVelocidadeX(uint32_t config, int32_t valor);
const char *video_configuracao_particulas_mudarMargemVelocidadeY(uint32_t config, int32_t valor);
const char *video_configuracao_particulas_mudarEstagnacao(uint32_t config, int32_t valor);
const char *video_configuracao_particulas_mudarAceleracaoX(uint32_t config, int32_t valor);
const char *video_configuracao_particulas_mudarAceleracaoY(uint32_t config, int32_t valor);
const char *video_configuracao_particulas_mudarFrequencia(uint32_t config, int32_t valor);
const char *video_configuracao_particulas_mudarConstancia(uint32_t config, int32_t valor);

/* Camera configs are configs of model 3 (create them with engine_criarConfig). */
const char *video_configuracao_camera_mudarX(uint32_t config, int32_t valor);
const char *video_configuracao_camera_mudarY(uint32_t config, int32_t valor);
const char *video_configuracao_camera_mudarZoom(uint32_t config, int32_t valor);

#endif
