/*
 * conteudo_interno — what the content's files share: the model handles, every
 * model function, and the few helpers they all use.
 *
 * Every content function takes the entity number and returns 0; they are
 * reached by name through the entities module, never called across models
 * directly except through these declarations where a model builds another.
 */
#ifndef OLVO_CONTEUDO_INTERNO_H
#define OLVO_CONTEUDO_INTERNO_H

#include <cstdint>
#include <string>

/* ---- model handles (1 to 13 in this order when registered first) -------- */
extern uint32_t conteudoGameover;
extern uint32_t conteudoBengala;
extern uint32_t conteudoVazio;
extern uint32_t conteudoPersonagem;
extern uint32_t conteudoPato;
extern uint32_t conteudoFim;
extern uint32_t conteudoJogador;
extern uint32_t conteudoDinheiro;
extern uint32_t conteudoPonte;
extern uint32_t conteudoFundo;
extern uint32_t conteudoSensor;
extern uint32_t conteudoTiles;
extern uint32_t conteudoLevel_0;

/* A new game was asked for (registro.cpp; read by conteudo_novoJogoPedido). */
extern bool conteudoNovoJogoPedido;
/* While a new game is built: that it is one, and the music list that plays on. */
extern bool conteudoNovoJogo;
extern uint32_t conteudoMusicaMantida;

/* The shell's screens (telas.cpp; conteudo.h). */
extern bool conteudoTelas, conteudoTelasUltima, conteudoTelasAberta;
extern int conteudoTelasPedido, conteudoTelasComeco;
extern uint32_t conteudoTelasInicio, conteudoTelasFim;

/* The thirteen models alone, without the level (tests build their own
 * scenes from them). */
void CONTEUDO_registrarModelos(void);

/* ---- model functions ------------------------------------------------------ */
void *CONTEUDO_gameover_inicio(uint32_t e);

void *CONTEUDO_bengala_iniciar(uint32_t e);
void *CONTEUDO_bengala_colisao(uint32_t e);
void *CONTEUDO_bengala_sumir(uint32_t e);

void *CONTEUDO_personagem_iniciar(uint32_t e);
void *CONTEUDO_personagem_colisao(uint32_t e);
void *CONTEUDO_personagem_virar(uint32_t e);
void *CONTEUDO_personagem_virou(uint32_t e);
void *CONTEUDO_personagem_desvirar(uint32_t e);
void *CONTEUDO_personagem_desvirou(uint32_t e);
void *CONTEUDO_personagem_pular(uint32_t e);
void *CONTEUDO_personagem_pulou(uint32_t e);
void *CONTEUDO_personagem_andar(uint32_t e);
void *CONTEUDO_personagem_parar(uint32_t e);
void *CONTEUDO_personagem_ligar(uint32_t e);
void *CONTEUDO_personagem_desligar(uint32_t e);
void *CONTEUDO_personagem_crescer(uint32_t e);
void *CONTEUDO_personagem_diminuir(uint32_t e);
void *CONTEUDO_personagem_mudar_tamanho(uint32_t e);
void *CONTEUDO_personagem_mudou_tamanho(uint32_t e);

void *CONTEUDO_pato_inicio(uint32_t e);
void *CONTEUDO_pato_colisao(uint32_t e);

void *CONTEUDO_fim_inicio(uint32_t e);
void *CONTEUDO_fim_colisao(uint32_t e);
void *CONTEUDO_fim_fim(uint32_t e);

void *CONTEUDO_jogador_inicio(uint32_t e);
void *CONTEUDO_jogador_pressionar(uint32_t e);
void *CONTEUDO_jogador_soltar(uint32_t e);
void *CONTEUDO_jogador_parar(uint32_t e);
void *CONTEUDO_jogador_continuar(uint32_t e);
void *CONTEUDO_jogador_bengalada(uint32_t e);
void *CONTEUDO_jogador_eixo(uint32_t e);
void *CONTEUDO_jogador_foco(uint32_t e);
void *CONTEUDO_jogador_retomar(uint32_t e);

void *CONTEUDO_dinheiro_inicio(uint32_t e);
void *CONTEUDO_dinheiro_colisao(uint32_t e);
void *CONTEUDO_dinheiro_voltar(uint32_t e);

void *CONTEUDO_ponte_iniciar(uint32_t e);
void *CONTEUDO_ponte_colisao(uint32_t e);
void *CONTEUDO_ponte_mudou_tamanho(uint32_t e);
void *CONTEUDO_ponte_voltar(uint32_t e);

void *CONTEUDO_fundo_inicio(uint32_t e);
void *CONTEUDO_fundo_animar_tiles(uint32_t e);

void *CONTEUDO_sensor_inicio(uint32_t e);
void *CONTEUDO_sensor_colisao(uint32_t e);

void *CONTEUDO_tiles_inicio(uint32_t e);
void *CONTEUDO_tiles_animar_tiles(uint32_t e);

void *CONTEUDO_level_0_inicio(uint32_t e);
void *CONTEUDO_level_0_gambiarra(uint32_t e);

/* The hero's body scale at a size (1 to 3), as drawn (personagem.cpp). */
int32_t CONTEUDO_personagem_escala(int32_t tamanho);

/* ---- shared helpers ------------------------------------------------------- */

/* (a × b) ÷ c formed in 64 bits, truncated toward zero: every product the
 * game marks 64-bit goes through here, so those places read as such. */
inline int32_t CONTEUDO_64(int64_t a, int64_t b, int64_t c)
{
    return c == 0 ? 0 : (int32_t)(a * b / c);
}

/* An entity's plain variable, and element k of its list. */
int32_t CONTEUDO_var(uint32_t e, const char *nome);
void CONTEUDO_mudarVar(uint32_t e, const char *nome, int32_t valor);
int32_t CONTEUDO_elem(uint32_t e, const char *nome, uint32_t k);
void CONTEUDO_mudarElem(uint32_t e, const char *nome, uint32_t k, int32_t valor);
uint32_t CONTEUDO_tamanhoLista(uint32_t e, const char *nome);

/* Body property p (module 2, model 1) of entity e's body. */
int32_t CONTEUDO_corpo(uint32_t e, uint32_t p);
void CONTEUDO_mudarCorpo(uint32_t e, uint32_t p, int32_t valor);
/* Impression property p (module 3, model 1). */
int32_t CONTEUDO_impressao(uint32_t i, uint32_t p);
void CONTEUDO_mudarImpressao(uint32_t i, uint32_t p, int32_t valor);

/* The flag test every collision handler makes on the other body. */
bool CONTEUDO_ehJogador(uint32_t corpo);
/* Marks the collision of the event being delivered as cancelled. */
void CONTEUDO_cancelarColisao(void);
/* The other body of the event's collision: the first, or the second when
 * the first is `meu`. */
uint32_t CONTEUDO_outroCorpo(uint32_t meu);

/* An impression of `textura` linked to entity e on `camada`. */
uint32_t CONTEUDO_criarImpressao(uint32_t textura, uint32_t e, int32_t camada);
/* A sensor entity at (0, 0) whose body follows e's body position. */
uint32_t CONTEUDO_criarSensorSeguidor(uint32_t e);
/* Three sensors at e's position, sensor s marked as a platform for size s. */
void CONTEUDO_criarPlataformas(uint32_t e, uint32_t sensores[3]);
/* A body config: after `atraso`, property p continuous to `valor`, applied
 * to body e at the physics clock's now. Returns the config. */
uint32_t CONTEUDO_configurarCorpo(uint32_t e, int32_t atraso, uint32_t p, int32_t valor);

/* The ending screens: the white fade over `branco` ms, then the picture
 * `imagem` (a global image variable) fading in over the next 2000 ms.
 * Returns what it made, for an ending that later removes its own. */
typedef struct {
    uint32_t configBranco, figura, configFigura;
    int32_t opaca; /* ms from the call until the picture is opaque */
} _conteudo_tela;
_conteudo_tela CONTEUDO_telaFinal(int32_t branco, const char *imagem);
/* Whether an ending (the end zone's or a game over) has begun: from its
 * fade on, the props and the controls leave the hero alone. */
bool CONTEUDO_terminou(void);

/* ---- the sound's levels (som.cpp) ------------------------------------------ */
/* The music list's plan: from `depois` ms on, playing and fading in to its level; the applied config. */
uint32_t CONTEUDO_som_musica(uint32_t lista, int32_t depois);
/* The plan's config cancelled (the intro skipped). */
void CONTEUDO_som_cancelarMusica(void);
/* A new game: the plan's config is gone with every other (its number may come back as another's). */
void CONTEUDO_som_esquecerPlano(void);
/* The jingle's volume at the player's share. */
int32_t CONTEUDO_som_volumeEfeitos(void);

/* ---- controls (controles.cpp) -------------------------------------------- */
enum {
    CONTEUDO_NADA, CONTEUDO_ESQUERDA, CONTEUDO_DIREITA, CONTEUDO_PULAR,
    CONTEUDO_CONFIRMAR,  /* Enter: skips the intro, starts a new game */
    CONTEUDO_REINICIAR,  /* R: starts a new game */
    CONTEUDO_START,      /* Start: resumes, or does what Enter does */
    CONTEUDO_PAUSA,      /* P: pauses or resumes */
    CONTEUDO_PAUSAR,     /* Back: pauses */
    CONTEUDO_SAIR, CONTEUDO_TELA_CHEIA
};
/* What the element of a device means to the game (a CONTEUDO_ command). */
int CONTEUDO_comando(uint32_t dispositivo, int32_t elemento);
/* The gamepad: the first connected joystick's device number, 0 if none. */
uint32_t CONTEUDO_controle(void);
/* -1, 1 or 0: the direction the gamepad holds, and the one held on the
 * keyboard and the gamepad together (left wins). */
int32_t CONTEUDO_direcaoDoControle(void);
int32_t CONTEUDO_direcaoSegura(void);
/* Whether an axis event is the gamepad's stick or d-pad across. */
bool CONTEUDO_ehEixoDeAndar(uint32_t dispositivo, int32_t eixo);

/* Draws the current row of the shared "tiles" list for grid entity e, whose
 * cells are `celula` wide (body units). */
void CONTEUDO_grade_animar(uint32_t e, int32_t celula);
/* One grid cell letter and the image it stands for. */
typedef struct {
    char letra;
    uint32_t imagem;
} _conteudo_peca;
struct _conteudo_grade;
/* Builds grid g on grid entity e row by row from a blank "tiles" list
 * (whatever the last grid, or the last build of the level, left in it): the
 * row's changed elements, then `fisica` (may be NULL) with the row and its
 * "y", then "animar_tiles", then "y" one cell down. */
typedef void (*_conteudo_fisicaDaLinha)(uint32_t e, const _conteudo_grade &g, const std::string &linha, int32_t y,
                                        void *ctx);
void CONTEUDO_grade_construir(uint32_t e, const _conteudo_grade &g, const _conteudo_peca *pecas, int quantas,
                              _conteudo_fisicaDaLinha fisica, void *ctx);
/* The grid's last step: scale 100 on the grid entity and its three platform
 * sensors, set after every figure is attached. */
void CONTEUDO_grade_escalar(uint32_t e, const uint32_t sensores[3]);

#endif
