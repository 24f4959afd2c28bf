/*
 * roteiro — the scripted input source, the recorder and the one-line text
 * form of an event, so that a game played live can be recorded and replayed
 * with the same deliveries.
 *
 * Held state is answered from what the script has delivered, never from the
 * devices: a function that polls a key while handling its press sees it
 * held, as it would live. The pointer read at the start of an update is the
 * one thing a recording must carry apart from the events (a real pointer can
 * move without a queued event reaching this update), hence ENTRADA_PONTEIRO.
 */
#include "input/entrada_interno.h"

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <cstdio>
#include <cstring>
#include <deque>

/* ---- scripted source ------------------------------------------------------
 * Waiting events are kept in delivery order: by update, then in the order
 * added (an event added late is moved up to the next update). */
struct _entrada_roteiro {
    // Kept sorted by quadro, nondecreasing, with events of the same quadro in the order added (see
    // entrada_roteiro_adicionar), so the due events are always a prefix of the queue.
    std::deque<entrada_evento> fila;
    // The number of the current update; it advances only when the event call finds no due event
    // left.
    uint32_t quadro = 0;
    // The pointer a replay holds, set by ENTRADA_PONTEIRO and ENTRADA_MOVER records.
    int32_t x = 0, y = 0;
    bool teclas[sf::Keyboard::KeyCount] = {};
    bool botoes[sf::Mouse::ButtonCount] = {};
    bool conectados[sf::Joystick::Count] = {};
    bool botoesJoystick[sf::Joystick::Count][sf::Joystick::ButtonCount] = {};
    // Stored in SFML's -100..100 scale, the one the source returns.
    float eixos[sf::Joystick::Count][sf::Joystick::AxisCount] = {};
    // Counts calls to ENTRADA_roteiro_fechar, whether or not a window exists.
    uint32_t fechamentos = 0;
};
// entrada_usarRoteiro resets all of this by assigning a fresh value.
static _entrada_roteiro entradaRoteiro;

static void ENTRADA_roteiro_ponteiro(int32_t *x, int32_t *y)
{
    /* Position-only records of this update apply before it reads the pointer. */
    for (entrada_evento &e : entradaRoteiro.fila) {
        // Sorted order means the first later event ends the due part.
        if (e.quadro > entradaRoteiro.quadro)
            break;
        if (e.tipo == ENTRADA_PONTEIRO) {
            entradaRoteiro.x = e.x;
            entradaRoteiro.y = e.y;
            // Marks the record consumed: tipo 0 has no SFML form and nothing to remember, so the
            // event pass later pops it silently. With two records (10, 20) then (30, 40) in one
            // update, the pointer reads (30, 40).
            e.tipo = 0;
        }
    }
    *x = entradaRoteiro.x;
    *y = entradaRoteiro.y;
}

static bool ENTRADA_joystickValido(uint32_t dispositivo)
{
    // Joysticks are devices 2 and up; testing >= 2 first keeps the unsigned subtraction from
    // wrapping for devices 0 and 1. With Count 8 the valid devices are 2..9.
    return dispositivo >= 2 && dispositivo - 2 < sf::Joystick::Count;
}

/* What a delivered event leaves held, moved or connected. */
static void ENTRADA_roteiro_lembrar(const entrada_evento &e)
{
    _entrada_roteiro &r = entradaRoteiro;
    bool pressionado = e.tipo == ENTRADA_PRESSIONAR;
    switch (e.tipo) {
    case ENTRADA_PRESSIONAR:
    case ENTRADA_SOLTAR:
        // A negative element or one beyond its device's range changes nothing, so it never indexes
        // outside the arrays.
        if (e.elemento < 0)
            break;
        if (e.dispositivo == 0 && e.elemento < (int32_t)sf::Keyboard::KeyCount)
            r.teclas[e.elemento] = pressionado;
        else if (e.dispositivo == 1 && e.elemento < (int32_t)sf::Mouse::ButtonCount)
            r.botoes[e.elemento] = pressionado;
        else if (ENTRADA_joystickValido(e.dispositivo) && e.elemento < (int32_t)sf::Joystick::ButtonCount)
            r.botoesJoystick[e.dispositivo - 2][e.elemento] = pressionado;
        break;
    case ENTRADA_MOVER:
    case ENTRADA_PONTEIRO:
        r.x = e.x;
        r.y = e.y;
        break;
    case ENTRADA_EIXO:
        if (ENTRADA_joystickValido(e.dispositivo) && e.elemento >= 0 &&
            e.elemento < (int32_t)sf::Joystick::AxisCount)
            r.eixos[e.dispositivo - 2][e.elemento] = (float)e.x / 10.0f;
        break;
    case ENTRADA_CONECTAR:
    case ENTRADA_DESCONECTAR:
        if (ENTRADA_joystickValido(e.dispositivo))
            r.conectados[e.dispositivo - 2] = e.tipo == ENTRADA_CONECTAR;
        break;
    }
}

// Pops due events in order, remembering each one before it is returned, so a handler that polls
// held state while handling a press already sees it held. Events with no SFML form are dropped.
static bool ENTRADA_roteiro_evento(sf::Event *saida)
{
    _entrada_roteiro &r = entradaRoteiro;
    while (!r.fila.empty() && r.fila.front().quadro <= r.quadro) {
        entrada_evento e = r.fila.front();
        r.fila.pop_front();
        // A position record not already consumed by a pointer read still moves the pointer here,
        // so later button and wheel events of the same update carry the new position.
        if (e.tipo == ENTRADA_PONTEIRO)
            ENTRADA_roteiro_lembrar(e);
        // A position record returns false here (paraSfml has no case for it), so it is applied
        // above and then dropped.
        bool temEvento = ENTRADA_paraSfml(e, r.x, r.y, saida);
        if (temEvento)
            ENTRADA_roteiro_lembrar(e);
        if (temEvento)
            return true;
    }
    /* The queue of this update is drained: the next call belongs to the next. */
    r.quadro++;
    return false;
}

// No bounds checks here; these rely on the module passing only numbers already checked.
static bool ENTRADA_roteiro_tecla(int32_t tecla) { return entradaRoteiro.teclas[tecla]; }
static bool ENTRADA_roteiro_botao(int32_t botao) { return entradaRoteiro.botoes[botao]; }
static bool ENTRADA_roteiro_conectado(uint32_t j) { return entradaRoteiro.conectados[j]; }
static bool ENTRADA_roteiro_joystickBotao(uint32_t j, uint32_t b) { return entradaRoteiro.botoesJoystick[j][b]; }
static float ENTRADA_roteiro_eixo(uint32_t j, uint32_t eixo) { return entradaRoteiro.eixos[j][eixo]; }

static void ENTRADA_roteiro_fechar(void)
{
    // Counted even without a window, so a headless test can see that a close happened.
    entradaRoteiro.fechamentos++;
    if (entradaJanela)
        entradaJanela->close();
}

// Positional, in the field order of entrada_fonte.
static const entrada_fonte entradaFonteRoteiro = {
    ENTRADA_roteiro_ponteiro, ENTRADA_roteiro_evento,       ENTRADA_roteiro_tecla,
    ENTRADA_roteiro_botao,    ENTRADA_roteiro_conectado,    ENTRADA_roteiro_joystickBotao,
    ENTRADA_roteiro_eixo,     ENTRADA_roteiro_fechar};

void entrada_usarRoteiro(void)
{
    // Clears the queue, held state, pointer, update count and close count; the recorder is left as
    // it is.
    entradaRoteiro = _entrada_roteiro();
    entrada_mudarFonte(&entradaFonteRoteiro);
}

void entrada_roteiro_adicionar(const entrada_evento *evento)
{
    if (!evento)
        return;
    entrada_evento e = *evento;
    // A late event is clamped to the current update so the next drain delivers it: at update 5, an
    // event for update 2 becomes update 5.
    if (e.quadro < entradaRoteiro.quadro)
        e.quadro = entradaRoteiro.quadro;
    std::deque<entrada_evento> &fila = entradaRoteiro.fila;
    auto pos = fila.end();
    // Walks back past events of later updates only, so an event joins the end of its own update's
    // group. With queued updates [1, 3, 3, 7], adding update 3 inserts before the 7; adding in
    // order costs one comparison.
    while (pos != fila.begin() && (pos - 1)->quadro > e.quadro)
        --pos;
    fila.insert(pos, e);
}

uint32_t entrada_roteiro_quadro(void) { return entradaRoteiro.quadro; }
uint32_t entrada_roteiro_fechamentos(void) { return entradaRoteiro.fechamentos; }

/* ---- scripted form ↔ SFML events ---------------------------------------- */

bool ENTRADA_paraSfml(const entrada_evento &e, int32_t x, int32_t y, sf::Event *s)
{
    *s = sf::Event();
    bool pressionar = e.tipo == ENTRADA_PRESSIONAR;
    switch (e.tipo) {
    case ENTRADA_PRESSIONAR:
    case ENTRADA_SOLTAR:
        if (e.dispositivo == 0) {
            s->type = pressionar ? sf::Event::KeyPressed : sf::Event::KeyReleased;
            s->key.code = (sf::Keyboard::Key)e.elemento;
        } else if (e.dispositivo == 1) {
            s->type = pressionar ? sf::Event::MouseButtonPressed : sf::Event::MouseButtonReleased;
            s->mouseButton.button = (sf::Mouse::Button)e.elemento;
            // The scripted form has no coordinates for buttons or the wheel, so they take the
            // pointer passed in, the scripted one.
            s->mouseButton.x = x;
            s->mouseButton.y = y;
        } else if (ENTRADA_joystickValido(e.dispositivo) && e.elemento >= 0) {
            s->type = pressionar ? sf::Event::JoystickButtonPressed : sf::Event::JoystickButtonReleased;
            s->joystickButton.joystickId = e.dispositivo - 2;
            s->joystickButton.button = (unsigned)e.elemento;
        } else {
            return false;
        }
        return true;
    case ENTRADA_TEXTO:
        s->type = sf::Event::TextEntered;
        s->text.unicode = (sf::Uint32)e.elemento;
        return true;
    case ENTRADA_RODA:
        s->type = sf::Event::MouseWheelMoved;
        s->mouseWheel.delta = e.elemento;
        s->mouseWheel.x = x;
        s->mouseWheel.y = y;
        return true;
    case ENTRADA_MOVER:
        s->type = sf::Event::MouseMoved;
        s->mouseMove.x = e.x;
        s->mouseMove.y = e.y;
        return true;
    case ENTRADA_FECHAR:
        s->type = sf::Event::Closed;
        return true;
    case ENTRADA_FOCO:
        // Anything other than 'N' counts as focus gained.
        s->type = e.elemento == 'N' ? sf::Event::LostFocus : sf::Event::GainedFocus;
        return true;
    case ENTRADA_EIXO:
        if (!ENTRADA_joystickValido(e.dispositivo) || e.elemento < 0 || e.elemento >= (int32_t)sf::Joystick::AxisCount)
            return false;
        s->type = sf::Event::JoystickMoved;
        s->joystickMove.joystickId = e.dispositivo - 2;
        s->joystickMove.axis = (sf::Joystick::Axis)e.elemento;
        // The same -1000..1000 to -100..100 scaling as in ENTRADA_roteiro_lembrar.
        s->joystickMove.position = (float)e.x / 10.0f;
        return true;
    case ENTRADA_CONECTAR:
    case ENTRADA_DESCONECTAR:
        if (!ENTRADA_joystickValido(e.dispositivo))
            return false;
        s->type = e.tipo == ENTRADA_CONECTAR ? sf::Event::JoystickConnected : sf::Event::JoystickDisconnected;
        s->joystickConnect.joystickId = e.dispositivo - 2;
        return true;
    }
    // Reached by tipo 0, ENTRADA_PONTEIRO and unknown kinds.
    return false;
}

// The output starts zeroed, so keyboard events keep device 0 and unused fields stay 0. SFML events
// with no scripted form return false and are not recorded.
bool ENTRADA_deSfml(const sf::Event &s, entrada_evento *e)
{
    *e = entrada_evento();
    switch (s.type) {
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
        e->tipo = s.type == sf::Event::KeyPressed ? ENTRADA_PRESSIONAR : ENTRADA_SOLTAR;
        e->elemento = (int32_t)s.key.code;
        return true;
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
        e->tipo = s.type == sf::Event::MouseButtonPressed ? ENTRADA_PRESSIONAR : ENTRADA_SOLTAR;
        e->dispositivo = 1;
        e->elemento = (int32_t)s.mouseButton.button;
        return true;
    case sf::Event::JoystickButtonPressed:
    case sf::Event::JoystickButtonReleased:
        e->tipo = s.type == sf::Event::JoystickButtonPressed ? ENTRADA_PRESSIONAR : ENTRADA_SOLTAR;
        e->dispositivo = s.joystickButton.joystickId + 2;
        e->elemento = (int32_t)s.joystickButton.button;
        return true;
    case sf::Event::TextEntered:
        e->tipo = ENTRADA_TEXTO;
        e->elemento = (int32_t)s.text.unicode;
        return true;
    case sf::Event::MouseWheelMoved:
        e->tipo = ENTRADA_RODA;
        e->elemento = s.mouseWheel.delta;
        return true;
    case sf::Event::MouseMoved:
        e->tipo = ENTRADA_MOVER;
        e->x = s.mouseMove.x;
        e->y = s.mouseMove.y;
        return true;
    case sf::Event::Closed:
        e->tipo = ENTRADA_FECHAR;
        return true;
    case sf::Event::LostFocus:
    case sf::Event::GainedFocus:
        e->tipo = ENTRADA_FOCO;
        e->elemento = s.type == sf::Event::LostFocus ? 'N' : 'S';
        return true;
    case sf::Event::JoystickMoved: {
        e->tipo = ENTRADA_EIXO;
        e->dispositivo = s.joystickMove.joystickId + 2;
        e->elemento = (int32_t)s.joystickMove.axis;
        float v = s.joystickMove.position * 10.0f;
        // NaN is the only value for which v == v is false; it becomes 0. Other values are clamped
        // to ±1000, then truncated toward zero: 55.37 gives 553.7, then 553; -100.2 gives -1002,
        // then -1000.
        e->x = !(v == v) ? 0 : v >= 1000.0f ? 1000 : v <= -1000.0f ? -1000 : (int32_t)v;
        return true;
    }
    case sf::Event::JoystickConnected:
    case sf::Event::JoystickDisconnected:
        e->tipo = s.type == sf::Event::JoystickConnected ? ENTRADA_CONECTAR : ENTRADA_DESCONECTAR;
        e->dispositivo = s.joystickConnect.joystickId + 2;
        return true;
    default:
        return false;
    }
}

/* ---- recorder -------------------------------------------------------------
 * Mirrors the pointer a replay would hold, so that only the positions a
 * replay could not work out from the moves are written. */
static entrada_gravador entradaGravador = nullptr;
// Advanced by ENTRADA_gravarFimDoQuadro, so recorded quadros line up with a replay's update count.
static uint32_t entradaGravadorQuadro = 0;
// Starts at (0, 0), the pointer a fresh entrada_usarRoteiro begins with.
static int32_t entradaGravadorX = 0, entradaGravadorY = 0;

void entrada_mudarGravador(entrada_gravador gravador)
{
    entradaGravador = gravador;
    // A new recorder starts at update 0 with the pointer at (0, 0), matching a fresh scripted
    // source.
    entradaGravadorQuadro = 0;
    entradaGravadorX = entradaGravadorY = 0;
}

void ENTRADA_gravarPonteiro(int32_t x, int32_t y)
{
    // Writes a position only when it differs from what a replay would already hold: mirror (10,
    // 10), read (10, 10), nothing is written.
    if (!entradaGravador || (x == entradaGravadorX && y == entradaGravadorY))
        return;
    entrada_evento e = entrada_evento();
    e.quadro = entradaGravadorQuadro;
    e.tipo = ENTRADA_PONTEIRO;
    e.x = entradaGravadorX = x;
    e.y = entradaGravadorY = y;
    entradaGravador(&e);
}

void ENTRADA_gravarEvento(const sf::Event &evento)
{
    entrada_evento e;
    // Events with no scripted form (resizes, for example) are not recorded.
    if (!entradaGravador || !ENTRADA_deSfml(evento, &e))
        return;
    e.quadro = entradaGravadorQuadro;
    // A replayed move leaves the pointer there, so the mirror follows it and the next pointer read
    // writes nothing unless the pointer moved again.
    if (e.tipo == ENTRADA_MOVER) {
        entradaGravadorX = e.x;
        entradaGravadorY = e.y;
    }
    entradaGravador(&e);
}

void ENTRADA_gravarFimDoQuadro(void)
{
    // Counts only while recording.
    if (entradaGravador)
        entradaGravadorQuadro++;
}

/* ---- one line per event --------------------------------------------------- */

static const char *const entradaNomes[] = {"",      "pressionar", "soltar", "texto",   "roda",       "mover",
                                           "ponteiro", "fechar",  "foco",   "eixo",    "conectar",   "desconectar"};
// 12 entries: tipo 0 plus the eleven kinds.
enum { ENTRADA_TIPOS = sizeof entradaNomes / sizeof entradaNomes[0] };

int entrada_evento_ler(const char *linha, entrada_evento *evento)
{
    if (!linha || !evento)
        return -1;
    while (*linha == ' ' || *linha == '\t')
        linha++;
    // A blank or comment line returns 0 and leaves the output untouched.
    if (*linha == '\0' || *linha == '\n' || *linha == '\r' || *linha == '#')
        return 0;
    entrada_evento e = entrada_evento();
    char nome[16];
    int usados = 0;
    unsigned quadro = 0;
    // %15s fits nome with its terminator; %n records where the arguments begin, after the blanks.
    // Fewer than two conversions (no update number or no kind) answer -1.
    if (sscanf(linha, "%u %15s %n", &quadro, nome, &usados) < 2)
        return -1;
    e.quadro = quadro;
    // An unknown name leaves tipo 0, which the switch rejects.
    for (int t = 1; t < ENTRADA_TIPOS; t++)
        if (strcmp(nome, entradaNomes[t]) == 0)
            e.tipo = t;
    const char *resto = linha + usados;
    // fim stays -1 unless sscanf reached its %n, that is, unless every argument matched. "4
    // pressionar 0" leaves it at -1 and answers -1; "4 pressionar 0 57 # space" passes.
    int fim = -1;
    char flag = 0;
    unsigned dispositivo = 0;
    switch (e.tipo) {
    case ENTRADA_PRESSIONAR:
    case ENTRADA_SOLTAR:
        sscanf(resto, "%u %d %n", &dispositivo, &e.elemento, &fim);
        break;
    case ENTRADA_TEXTO:
    case ENTRADA_RODA:
        sscanf(resto, "%d %n", &e.elemento, &fim);
        break;
    case ENTRADA_MOVER:
    case ENTRADA_PONTEIRO:
        sscanf(resto, "%d %d %n", &e.x, &e.y, &fim);
        break;
    case ENTRADA_FECHAR:
        // fechar takes no arguments; " %n" always sets fim.
        sscanf(resto, " %n", &fim);
        break;
    case ENTRADA_FOCO:
        // Resto already starts past the blanks, so %c reads the first character of the argument.
        // "foco Sx" fails at the end check, since fim points at 'x'.
        if (sscanf(resto, "%c %n", &flag, &fim) >= 1 && flag != 'S' && flag != 'N')
            fim = -1;
        e.elemento = flag;
        break;
    case ENTRADA_EIXO:
        sscanf(resto, "%u %d %d %n", &dispositivo, &e.elemento, &e.x, &fim);
        break;
    case ENTRADA_CONECTAR:
    case ENTRADA_DESCONECTAR:
        sscanf(resto, "%u %n", &dispositivo, &fim);
        break;
    default:
        return -1;
    }
    e.dispositivo = dispositivo;
    // The trailing " %n" has already skipped blanks and newlines, so only the end of the string or
    // a comment may follow.
    if (fim < 0 || (resto[fim] != '\0' && resto[fim] != '#'))
        return -1;
    *evento = e;
    return 1;
}

int entrada_evento_escrever(const entrada_evento *e, char *linha, size_t tamanho)
{
    // Unknown kinds answer -1 without writing to linha.
    if (!e || e->tipo < 1 || e->tipo >= ENTRADA_TIPOS)
        return -1;
    const char *nome = entradaNomes[e->tipo];
    switch (e->tipo) {
    case ENTRADA_PRESSIONAR:
    case ENTRADA_SOLTAR:
        return snprintf(linha, tamanho, "%u %s %u %d", e->quadro, nome, e->dispositivo, e->elemento);
    case ENTRADA_TEXTO:
    case ENTRADA_RODA:
        return snprintf(linha, tamanho, "%u %s %d", e->quadro, nome, e->elemento);
    case ENTRADA_MOVER:
    case ENTRADA_PONTEIRO:
        return snprintf(linha, tamanho, "%u %s %d %d", e->quadro, nome, e->x, e->y);
    case ENTRADA_FOCO:
        // Any element other than 'N' is written as S, the same reading ENTRADA_paraSfml gives it.
        return snprintf(linha, tamanho, "%u %s %c", e->quadro, nome, e->elemento == 'N' ? 'N' : 'S');
    case ENTRADA_EIXO:
        return snprintf(linha, tamanho, "%u %s %u %d %d", e->quadro, nome, e->dispositivo, e->elemento, e->x);
    case ENTRADA_CONECTAR:
    case ENTRADA_DESCONECTAR:
        return snprintf(linha, tamanho, "%u %s %u", e->quadro, nome, e->dispositivo);
    default:
        // Only ENTRADA_FECHAR reaches here, and it has no arguments.
        return snprintf(linha, tamanho, "%u %s", e->quadro, nome);
    }
}
