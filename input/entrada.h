/*
 * entrada — engine module 9: window, keyboard, mouse and joystick input.
 *
 * Reads the window's event queue once per frame and calls the entity
 * functions registered for seven kinds of events (close, focus, text, press,
 * release, axis, joystick connection), highest registration number first.
 * A called function learns what happened from entrada_pegarFoco / Texto /
 * Dispositivo / Elemento and may poll any device at any time. The mouse
 * pointer is physics body 1, created at start and moved to the pointer at
 * every update.
 *
 * Devices: 0 keyboard, 1 mouse, j + 2 joystick j (0..7).
 * Elements: keyboard — SFML's key codes (A = 0 … Z = 25, Space = 57,
 * Left = 71, Right = 72, …); mouse — buttons 0..4, wheel 5 (forward) and
 * 6 (back), each notch a press then a release; axes 0 (x) and 1 (y);
 * joystick — buttons 0..31, axes 0..7 (X Y Z R U V PovX PovY).
 * Mouse and joystick values run from -1000 to 1000.
 *
 * Everything is read through one replaceable source (below): the real window
 * and devices by default, or a scripted list of timed events for tests,
 * replays and the headless driver. Main thread only.
 */
#ifndef OLVO_ENTRADA_H
#define OLVO_ENTRADA_H

#include <cstddef>
#include <cstdint>

namespace sf {
class Window;
class Event;
}

/* ---- module ------------------------------------------------------------ */
/* Returns 1, or 0 when module 9 cannot be registered. janela may be NULL
 * (headless): the pointer then reads (0, 0) unless a source says otherwise. */
int entrada_iniciar(char log, sf::Window *janela);
/* Reads this frame's events and delivers them; returns 1. */
int entrada_atualizar();
/* Closes the window; returns 0. */
int entrada_fechar();

/* ---- registrations ------------------------------------------------------
 * Each returns the registration number, 0 when it cannot be stored. funcao
 * is not copied: it must outlive the registration (string literals do).
 * The destroyers return NULL, or the vector's message for a number that is
 * not live. */
uint32_t entrada_criarEventoFechar(uint32_t entidade, const char *funcao);
uint32_t entrada_criarEventoFoco(uint32_t entidade, const char *funcao);
uint32_t entrada_criarEventoTexto(uint32_t entidade, const char *funcao);
uint32_t entrada_criarEventoPressionar(uint32_t entidade, const char *funcao);
uint32_t entrada_criarEventoSoltar(uint32_t entidade, const char *funcao);
uint32_t entrada_criarEventoEixo(uint32_t entidade, const char *funcao);
uint32_t entrada_criarEventoDispositivos(uint32_t entidade, const char *funcao);
const char *entrada_destruirEventoFechar(uint32_t numero);
const char *entrada_destruirEventoFoco(uint32_t numero);
const char *entrada_destruirEventoTexto(uint32_t numero);
const char *entrada_destruirEventoPressionar(uint32_t numero);
const char *entrada_destruirEventoSoltar(uint32_t numero);
const char *entrada_destruirEventoEixo(uint32_t numero);
const char *entrada_destruirEventoDispositivos(uint32_t numero);
/* A new game: every registration above goes. */
void entrada_esvaziar(void);

/* ---- the current event ---------------------------------------------------
 * Device and element keep the last event's values until the next event.
 * The text (UTF-8: everything typed so far in this update, pastes and
 * backspaces applied) stays readable until the next text event; it never
 * grows past 1 MiB in one update (what would pass that is dropped). */
char entrada_pegarFoco();
const char *entrada_pegarTexto();
uint32_t entrada_pegarDispositivo();
int32_t entrada_pegarElemento();

/* ---- polling -------------------------------------------------------------
 * Out-of-range devices or elements answer 0 / 'N' without asking SFML. */
int32_t entrada_pegarValor(uint32_t dispositivo, int32_t elemento);
char entrada_pegarBotaoPressionado(uint32_t dispositivo, int32_t elemento);
char entrada_pegarDispositivoConectado(uint32_t dispositivo);

/* ---- input source --------------------------------------------------------
 * Every read of the window and the devices goes through these calls. The
 * module checks ranges before asking, so a source sees only valid numbers
 * (keys 0..KeyCount-1, buttons 0..4, joysticks 0..7, their buttons 0..31,
 * axes 0..7). */
struct entrada_fonte {
    /* Pointer position relative to the window, in window pixels. */
    void (*ponteiro)(int32_t *x, int32_t *y);
    /* The next pending event; false when none is left. The module drains the
     * queue exactly once per update. */
    bool (*evento)(sf::Event *evento);
    bool (*tecla)(int32_t tecla);
    bool (*botao)(int32_t botao);
    bool (*joystickConectado)(uint32_t joystick);
    bool (*joystickBotao)(uint32_t joystick, uint32_t botao);
    float (*joystickEixo)(uint32_t joystick, uint32_t eixo); /* -100 .. 100 */
    /* Closing the window (entrada_fechar, or a close with no registration). */
    void (*fechar)(void);
};
/* Installs a source (the module keeps the pointer); NULL restores the real
 * window and devices. */
void entrada_mudarFonte(const entrada_fonte *fonte);

/* ---- scripted source -----------------------------------------------------
 * A timed list of events in the module's own numbers. Updates are counted
 * from 0 at entrada_usarRoteiro; update n delivers, in the order added, every
 * event whose quadro is <= n that is still waiting (a late event is
 * delivered at the next update, never lost). Held keys and buttons answer
 * from the presses and releases delivered so far, joystick axes and
 * connections likewise, so a function that polls held state behaves in a
 * replay as it did live.
 *
 * Pointer: ENTRADA_PONTEIRO puts the pointer at (x, y) for the position read
 * at the start of its update, without an event; ENTRADA_MOVER is a
 * mouse-moved event and leaves the pointer at (x, y) for later updates.
 *
 * Feeding frame by frame: before each frame, add that frame's events with
 * quadro = entrada_roteiro_quadro() (or 0: anything already due). */
enum {
    ENTRADA_PRESSIONAR = 1, /* dispositivo, elemento */
    ENTRADA_SOLTAR,         /* dispositivo, elemento */
    ENTRADA_TEXTO,          /* elemento: the character (Unicode code point) */
    ENTRADA_RODA,           /* elemento: wheel delta in notches, + forward */
    ENTRADA_MOVER,          /* x, y: window pixels */
    ENTRADA_PONTEIRO,       /* x, y: window pixels */
    ENTRADA_FECHAR,
    ENTRADA_FOCO,           /* elemento: 'S' gained, 'N' lost */
    ENTRADA_EIXO,           /* dispositivo (a joystick), elemento: axis, x: -1000..1000 */
    ENTRADA_CONECTAR,       /* dispositivo (a joystick) */
    ENTRADA_DESCONECTAR     /* dispositivo (a joystick) */
};
struct entrada_evento {
    uint32_t quadro;
    int tipo;
    uint32_t dispositivo;
    int32_t elemento;
    int32_t x;
    int32_t y;
};

/* Installs the scripted source, empty: update 0 next, nothing held, pointer
 * at (0, 0), no joystick connected. Calling it again starts afresh. */
void entrada_usarRoteiro(void);
void entrada_roteiro_adicionar(const entrada_evento *evento);
/* The number of the next update. */
uint32_t entrada_roteiro_quadro(void);
/* How many times the window was closed through the scripted source. */
uint32_t entrada_roteiro_fechamentos(void);

/* ---- recording and the line format ---------------------------------------
 * A recorder is called for every event the module handles, from any source,
 * already in the scripted form, with quadro counted from 0 at
 * entrada_mudarGravador; pointer positions that a replay would not otherwise
 * reproduce come as ENTRADA_PONTEIRO. Feeding a recording back through the
 * scripted source replays the same deliveries. NULL stops recording. */
typedef void (*entrada_gravador)(const entrada_evento *evento);
void entrada_mudarGravador(entrada_gravador gravador);

/* One event per line: "<quadro> <kind> <arguments>", kinds and arguments
 *   pressionar <dispositivo> <elemento>   soltar <dispositivo> <elemento>
 *   texto <code point>   roda <delta>   mover <x> <y>   ponteiro <x> <y>
 *   fechar   foco S|N   eixo <dispositivo> <eixo> <valor>
 *   conectar <dispositivo>   desconectar <dispositivo>
 * '#' starts a comment; blank lines are allowed.
 * ler: 1 and the event, 0 for a blank or comment line, -1 for anything else.
 * escrever: the line without a newline; returns what snprintf returns. */
int entrada_evento_ler(const char *linha, entrada_evento *evento);
int entrada_evento_escrever(const entrada_evento *evento, char *linha, size_t tamanho);

#endif
