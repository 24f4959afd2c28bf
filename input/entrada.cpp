/*
 * entrada — the input module's state, start-up, the per-frame update that
 * turns window events into calls of registered entity functions, the
 * registrations themselves and device polling.
 *
 * Delivery walks a vector from its highest registration number down, reading
 * each slot afresh: a called function may create or destroy registrations,
 * and a slot emptied under the walk is simply skipped.
 */
#include "input/entrada_interno.h"

#include "core/engine.h"
#include "core/log.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "video/video.h"

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <cassert>
#include <cmath>
#include <cstdlib>
#include <vector>

// The log flag passed to every engine_log_escreverUtf8 call this module makes.
char entradaLog = 'N';
sf::Window *entradaJanela = nullptr;
// One vector per event kind. Each slot holds an _entrada_evento, an entity number and a function
// name, which delivery calls by name.
uint32_t entradaEventosFechar, entradaEventosFoco, entradaEventosTexto, entradaEventosPressionar,
    entradaEventosSoltar, entradaEventosEixo, entradaEventosDispositivos;
char entradaFoco = 'S';
_entrada_texto entradaTexto;
// Device numbering: 0 is the keyboard, 1 the mouse, and a joystick is its id + 2. For the mouse,
// elements 0 and 1 are its x and y axes and 5 and 6 are wheel up and down.
uint32_t entradaDispositivo = 0;
int32_t entradaElemento = 0;
/* Set by the update's first text event, which starts the text afresh. */
static bool entradaTextoDestaAtualizacao = false;

/* Delivery reads each vector through a plain copy of its slots, rebuilt
 * whenever a registration was created or destroyed since it was taken (the
 * engine vectors stay the truth; reading them slot by slot is most of an
 * update's cost). Debug builds check every read against the vector. */
struct _entrada_copia {
    // Vector 0 marks a copy slot that no vector has claimed yet.
    uint32_t vetor = 0;
    // Compared with entradaGeracao. That counter starts at 1 and only grows, so a geracao of 0
    // always forces a rebuild.
    uint64_t geracao = 0;
    std::vector<_entrada_evento *> slots;
};
static uint64_t entradaGeracao = 1;
static _entrada_copia entradaCopias[7];


int ENTRADA_logar(const char *mensagem, int32_t valor)
{
    return engine_log_escreverUtf8(entradaLog, "ENTRADA - %s", mensagem, valor);
}

/* Pixels × 10 without overflowing on a wild pointer. */
static int32_t ENTRADA_decimos(int32_t pixels)
{
    // For example, 300000000 px gives 3000000000, above INT32_MAX, so the result is 2147483647.
    int64_t v = (int64_t)pixels * 10;
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : (int32_t)v;
}

int entrada_iniciar(char log, sf::Window *janela)
{
    entradaLog = log;
    ENTRADA_logar("Iniciando módulo de entrada", -1);
    // On failure the error text is logged and then freed, and no vectors are created.
    if (const char *erro = engine_registrarModulo(ENTRADA_MODULO)) {
        ENTRADA_logar("Falha ao iniciar módulo de entrada", -1);
        ENTRADA_logar(erro, -1);
        free((void *)erro);
        return 0;
    }
    entradaJanela = janela;
    int32_t x = 0, y = 0;
    entradaFonte->ponteiro(&x, &y);
    // Body 1 is the pointer's own body, placed in tenths of a pixel as every other position is.
    fisica_criarCorpo(1, ENTRADA_decimos(x), ENTRADA_decimos(y));

    // A restart can give out vector handles that a copy from an earlier start still names. Raising
    // the generation and clearing every copy stops those stale slots from being read.
    entradaGeracao++;
    for (_entrada_copia &c : entradaCopias)
        c = _entrada_copia();
    entradaEventosFechar = engine_criarVetorPersistente(ENTRADA_MODULO);
    entradaEventosFoco = engine_criarVetorPersistente(ENTRADA_MODULO);
    entradaEventosTexto = engine_criarVetorPersistente(ENTRADA_MODULO);
    entradaEventosPressionar = engine_criarVetorPersistente(ENTRADA_MODULO);
    entradaEventosSoltar = engine_criarVetorPersistente(ENTRADA_MODULO);
    entradaEventosEixo = engine_criarVetorPersistente(ENTRADA_MODULO);
    entradaEventosDispositivos = engine_criarVetorPersistente(ENTRADA_MODULO);
    entradaFoco = 'S';
    entradaDispositivo = 0;
    entradaElemento = 0;
    entradaTexto.bytes.clear();
    entradaTexto.sujo = false;
    ENTRADA_logar("Módulo de entrada iniciado com sucesso", -1);
    return 1;
}

static void ENTRADA_copiar(_entrada_copia *c)
{
    c->geracao = entradaGeracao;
    // Slots are numbered from 1, so slots[i - 1] holds registration i.
    uint32_t n = engine_vetorPersistente_pegarTamanho(ENTRADA_MODULO, c->vetor);
    c->slots.resize(n);
    for (uint32_t i = 1; i <= n; i++)
        c->slots[i - 1] = (_entrada_evento *)engine_vetorPersistente_pegarPonteiro(ENTRADA_MODULO, c->vetor, i);
}

static void ENTRADA_entregar(uint32_t vetor)
{
    // Finds this vector's copy, or the first unclaimed one. If all seven are held by other
    // vectors, the search stops at the last copy, which is then taken over.
    _entrada_copia *c = entradaCopias;
    while (c->vetor != vetor && c->vetor != 0 && c + 1 < entradaCopias + 7)
        c++;
    // A copy just taken over for a new vector gets generation 0, which forces a rebuild below.
    if (c->vetor != vetor) {
        c->vetor = vetor;
        c->geracao = 0;
    }
    if (c->geracao != entradaGeracao)
        ENTRADA_copiar(c);
    for (uint32_t n = (uint32_t)c->slots.size(); n >= 1; n--) {
        /* The previous call may have created or destroyed registrations. */
        if (c->geracao != entradaGeracao)
            ENTRADA_copiar(c);
        // A rebuild can shrink the copy when high registrations are removed. Numbers past its end
        // then read as empty and are skipped.
        _entrada_evento *r = n <= c->slots.size() ? c->slots[n - 1] : nullptr;
        assert(r == engine_vetorPersistente_pegarPonteiro(ENTRADA_MODULO, vetor, n));
        if (r)
            entidades_entidade_chamarFuncao(r->entidade, r->funcao);
    }
}

static void ENTRADA_tratar(const sf::Event &e, bool *movido)
{
    switch (e.type) {
    case sf::Event::Closed:
        /* The highest handle is 0 exactly when no registration is live. */
        if (engine_vetorPersistente_pegarTamanho(ENTRADA_MODULO, entradaEventosFechar))
            ENTRADA_entregar(entradaEventosFechar);
        else
            entradaFonte->fechar();
        break;
    case sf::Event::LostFocus:
    case sf::Event::GainedFocus:
        entradaFoco = e.type == sf::Event::LostFocus ? 'N' : 'S';
        ENTRADA_entregar(entradaEventosFoco);
        break;
    case sf::Event::TextEntered:
        // The update's first text event clears the text; later ones append. A function called for
        // a second character therefore sees both characters.
        if (!entradaTextoDestaAtualizacao) {
            entradaTexto.bytes.clear();
            entradaTexto.sujo = false;
            entradaTextoDestaAtualizacao = true;
        }
        ENTRADA_texto_adicionar(entradaTexto, e.text.unicode);
        ENTRADA_entregar(entradaEventosTexto);
        break;
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
        entradaDispositivo = 0;
        entradaElemento = (int32_t)e.key.code;
        ENTRADA_entregar(e.type == sf::Event::KeyPressed ? entradaEventosPressionar : entradaEventosSoltar);
        break;
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
        entradaDispositivo = 1;
        entradaElemento = (int32_t)e.mouseButton.button;
        ENTRADA_entregar(e.type == sf::Event::MouseButtonPressed ? entradaEventosPressionar
                                                                 : entradaEventosSoltar);
        break;
    /* SFML 2.5 reports every vertical notch twice, as this (whole notches)
       and as MouseWheelScrolled; only this one counts. */
    case sf::Event::MouseWheelMoved: {
        int64_t delta = e.mouseWheel.delta;
        entradaDispositivo = 1;
        // A delta of 0 selects element 5, but the loop below then runs zero times, so nothing is
        // delivered.
        entradaElemento = delta >= 0 ? 5 : 6;
        if (delta < 0)
            delta = -delta;
        /* A wheel reports a notch or two per event; a wild delta (a corrupt
           replay) must not stall the frame. */
        if (delta > ENTRADA_RODA_MAXIMO)
            delta = ENTRADA_RODA_MAXIMO;
        // Each notch becomes a press followed by a release. For example, a delta of -3 gives
        // element 6 and three press/release pairs.
        for (int64_t i = 0; i < delta; i++) {
            ENTRADA_entregar(entradaEventosPressionar);
            ENTRADA_entregar(entradaEventosSoltar);
        }
        break;
    }
    case sf::Event::MouseMoved:
        // Only the first move of an update is delivered, first for axis 0 and then for axis 1. The
        // position itself was stored at the start of the update.
        if (*movido)
            break;
        *movido = true;
        entradaDispositivo = 1;
        entradaElemento = 0;
        ENTRADA_entregar(entradaEventosEixo);
        entradaDispositivo = 1;
        entradaElemento = 1;
        ENTRADA_entregar(entradaEventosEixo);
        break;
    case sf::Event::JoystickButtonPressed:
    case sf::Event::JoystickButtonReleased:
        entradaDispositivo = e.joystickButton.joystickId + 2;
        entradaElemento = (int32_t)e.joystickButton.button;
        ENTRADA_entregar(e.type == sf::Event::JoystickButtonPressed ? entradaEventosPressionar
                                                                    : entradaEventosSoltar);
        break;
    case sf::Event::JoystickMoved:
        entradaDispositivo = e.joystickMove.joystickId + 2;
        entradaElemento = (int32_t)e.joystickMove.axis;
        ENTRADA_entregar(entradaEventosEixo);
        break;
    case sf::Event::JoystickConnected:
    case sf::Event::JoystickDisconnected:
        // Only the device is set; the element keeps the previous event's value.
        entradaDispositivo = e.joystickConnect.joystickId + 2;
        ENTRADA_entregar(entradaEventosDispositivos);
        break;
    default:
        break;
    }
}

int entrada_atualizar()
{
    ENTRADA_logar("Atualizando modulo de entrada", -1);
    int32_t x = 0, y = 0;
    // The pointer is read once per update, before any event. It is stored in tenths in the
    // property that entrada_pegarValor reads for the mouse.
    entradaFonte->ponteiro(&x, &y);
    ENTRADA_gravarPonteiro(x, y);
    engine_propriedade_mudarValor(2, 1, 1, 1, ENTRADA_decimos(x));
    engine_propriedade_mudarValor(2, 1, 2, 1, ENTRADA_decimos(y));

    // Cleared here so that the first text event of this update starts the text afresh.
    entradaTextoDestaAtualizacao = false;
    bool movido = false;
    sf::Event e;
    while (entradaFonte->evento(&e)) {
        // Every event is recorded before it is handled, and one end-of-frame mark follows the
        // loop.
        ENTRADA_gravarEvento(e);
        ENTRADA_tratar(e, &movido);
    }
    ENTRADA_gravarFimDoQuadro();
    ENTRADA_logar("Modulo de entrada atualizaco com sucesso", -1);
    return 1;
}

int entrada_fechar()
{
    entradaFonte->fechar();
    return 0;
}

/* ---- registrations ------------------------------------------------------ */

static uint32_t ENTRADA_criar(uint32_t vetor, uint32_t entidade, const char *funcao)
{
    _entrada_evento *r = (_entrada_evento *)malloc(sizeof(_entrada_evento));
    if (!r)
        return 0;
    r->entidade = entidade;
    // The name pointer is stored, not copied, so the caller's text must stay valid for as long as
    // the registration lives.
    r->funcao = funcao;
    uint32_t n = engine_vetorPersistente_adicionarPonteiro(ENTRADA_MODULO, vetor, r);
    if (!n)
        free(r);
    // The generation is raised even when adding failed; that only costs one needless rebuild.
    entradaGeracao++;
    return n;
}

static const char *ENTRADA_destruir(uint32_t vetor, uint32_t numero)
{
    // Raised before the removal, so a delivery that is under way rebuilds its copy before its next
    // read.
    entradaGeracao++;
    return engine_vetorPersistente_removerPosicao(ENTRADA_MODULO, vetor, numero);
}

// Defines one create/destroy pair per vector. Each pair returns the registration number, or the
// removal's error text.
#define ENTRADA_REGISTRO(Nome, vetor)                                                                              \
    uint32_t entrada_criarEvento##Nome(uint32_t entidade, const char *funcao)                                    \
    {                                                                                                              \
        return ENTRADA_criar(vetor, entidade, funcao);                                                             \
    }                                                                                                              \
    const char *entrada_destruirEvento##Nome(uint32_t numero)                                                     \
    {                                                                                                              \
        return ENTRADA_destruir(vetor, numero);                                                                    \
    }
ENTRADA_REGISTRO(Fechar, entradaEventosFechar)
ENTRADA_REGISTRO(Foco, entradaEventosFoco)
ENTRADA_REGISTRO(Texto, entradaEventosTexto)
ENTRADA_REGISTRO(Pressionar, entradaEventosPressionar)
ENTRADA_REGISTRO(Soltar, entradaEventosSoltar)
ENTRADA_REGISTRO(Eixo, entradaEventosEixo)
ENTRADA_REGISTRO(Dispositivos, entradaEventosDispositivos)

/* ---- the current event -------------------------------------------------- */

char entrada_pegarFoco() { return entradaFoco; }
// The pointer stays valid only until the next update's text changes entradaTexto.
const char *entrada_pegarTexto() { return entradaTexto.bytes.c_str(); }
uint32_t entrada_pegarDispositivo() { return entradaDispositivo; }
int32_t entrada_pegarElemento() { return entradaElemento; }

/* ---- polling ------------------------------------------------------------
 * SFML indexes its own arrays with these numbers: every range is checked
 * here, before the source (and the library) is asked. */

static bool ENTRADA_joystick(uint32_t dispositivo, uint32_t *joystick)
{
    // Joysticks are devices 2 to Count + 1. The dispositivo < 2 test comes first, so dispositivo -
    // 2 cannot wrap.
    if (dispositivo < 2 || dispositivo - 2 >= sf::Joystick::Count)
        return false;
    *joystick = dispositivo - 2;
    return true;
}

int32_t entrada_pegarValor(uint32_t dispositivo, int32_t elemento)
{
    uint32_t j;
    if (dispositivo == 1) {
        if (elemento != 0 && elemento != 1)
            return 0;
        // Maps the pointer across the window onto -1000..1000. With width 800: x 400 px is stored
        // as 4000, and 4000 × 200 / 800 - 1000 = 0. x 0 gives -1000 and x 800 gives 1000.
        int64_t lado = elemento == 0 ? video_pegarLargura() : video_pegarAltura();
        /* No window size yet: no position to scale. */
        if (lado <= 0)
            return 0;
        int64_t p = engine_propriedade_pegarValor(2, 1, elemento == 0 ? 1 : 2, 1, nullptr);
        int64_t v = p * 200 / lado - 1000;
        return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : (int32_t)v;
    }
    if (ENTRADA_joystick(dispositivo, &j)) {
        if (elemento < 0 || elemento >= (int32_t)sf::Joystick::AxisCount)
            return 0;
        // SFML reports an axis from -100 to 100, so × 10 gives -1000..1000. v == v fails only for
        // NaN.
        float v = entradaFonte->joystickEixo(j, (uint32_t)elemento) * 10.0f;
        if (!(v == v))
            return 0;
        // Clamped, then truncated toward zero, so 999.9 gives 999.
        return v >= 1000.0f ? 1000 : v <= -1000.0f ? -1000 : (int32_t)std::trunc(v);
    }
    return 0;
}

char entrada_pegarBotaoPressionado(uint32_t dispositivo, int32_t elemento)
{
    uint32_t j;
    // Negative elements are refused before any index is built from them.
    if (elemento < 0)
        return 'N';
    if (dispositivo == 0)
        return elemento < (int32_t)sf::Keyboard::KeyCount && entradaFonte->tecla(elemento) ? 'S' : 'N';
    if (dispositivo == 1)
        return elemento < (int32_t)sf::Mouse::ButtonCount && entradaFonte->botao(elemento) ? 'S' : 'N';
    if (ENTRADA_joystick(dispositivo, &j))
        return elemento < (int32_t)sf::Joystick::ButtonCount && entradaFonte->joystickBotao(j, (uint32_t)elemento)
                   ? 'S'
                   : 'N';
    return 'N';
}

char entrada_pegarDispositivoConectado(uint32_t dispositivo)
{
    uint32_t j;
    // The keyboard and the mouse are always reported as connected.
    if (dispositivo == 0 || dispositivo == 1)
        return 'S';
    if (ENTRADA_joystick(dispositivo, &j))
        return entradaFonte->joystickConectado(j) ? 'S' : 'N';
    return 'N';
}
