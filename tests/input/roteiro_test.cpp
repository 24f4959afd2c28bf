/* The scripted source's timing, the line format, recording and replaying,
 * and the log lines. */
#include "tests/input/ambiente.h"
#include "tests/data/captura_log.h"

#include "core/engine.h"
#include "input/entrada_interno.h"

#include <cstdlib>

typedef std::vector<std::string> Linhas;

TEST_F(Entrada, EventsWaitForTheirUpdateAndLateOnesComeNextInTheOrderAdded)
{
    entrada_criarEventoPressionar(entidade_nova(), "pressionar");
    // These are added out of update order: e2 is due at update 2 and e1 at update 1, so delivery
    // follows the update each one names.
    entrada_evento e2 = ev(ENTRADA_PRESSIONAR, 0, 2, 0, 0, 2), e1 = ev(ENTRADA_PRESSIONAR, 0, 1, 0, 0, 1);
    entrada_roteiro_adicionar(&e2);
    entrada_roteiro_adicionar(&e1);
    EXPECT_EQ(0u, entrada_roteiro_quadro());
    EXPECT_TRUE(atualizar().empty());
    EXPECT_EQ((Linhas{"pressionar@2 0/1"}), atualizar());
    /* Added after the update-2 event but marked for update 0 (already past). */
    entrada_evento tarde = ev(ENTRADA_PRESSIONAR, 0, 9, 0, 0, 0);
    entrada_roteiro_adicionar(&tarde);
    // Update 2 delivers its own event first and then the late one, because the late one was added
    // after it; three updates have now run.
    EXPECT_EQ((Linhas{"pressionar@2 0/2", "pressionar@2 0/9"}), atualizar());
    EXPECT_EQ(3u, entrada_roteiro_quadro());
    EXPECT_TRUE(atualizar().empty());
}

TEST(LinhaDeEvento, ReadsWhatItWritesAndRefusesTheRest)
{
    // Each good line is read and written back, and the written text must equal the input, so these
    // lines are already in canonical form.
    const char *boas[] = {"0 pressionar 0 72", "3 soltar 1 4",   "7 texto 233",      "8 roda -2",
                          "9 mover 320 -5",    "9 ponteiro 1 2", "10 fechar",        "11 foco N",
                          "12 eixo 2 7 -1000", "13 conectar 9",  "14 desconectar 2"};
    for (const char *l : boas) {
        entrada_evento e;
        ASSERT_EQ(1, entrada_evento_ler(l, &e)) << l;
        char linha[64];
        entrada_evento_escrever(&e, linha, sizeof linha);
        EXPECT_STREQ(l, linha);
    }
    entrada_evento e;
    // Leading spaces, a trailing comment and the newline are ignored.
    EXPECT_EQ(1, entrada_evento_ler("  5 texto 97   # a\n", &e));
    EXPECT_EQ(5u, e.quadro);
    EXPECT_EQ(97, e.elemento);
    // Blank and comment-only lines give 0, which means nothing to read, and differs from the -1 of
    // a malformed line.
    for (const char *l : {"", "   \n", "# only a comment"})
        EXPECT_EQ(0, entrada_evento_ler(l, &e)) << l;
    // These lack the update number, name an unknown kind, carry too few or too many fields, or
    // hold an invalid value.
    for (const char *l : {"pressionar 0 1", "1 pular 0 1", "1 pressionar 0", "1 texto", "1 foco X",
                          "1 fechar agora", "1 mover 3 4 5", "x roda 1"})
        EXPECT_EQ(-1, entrada_evento_ler(l, &e)) << l;
}

/* A stand-in for the real window: per update, where the pointer is and which
 * events are queued; keys held as a real keyboard would report them. */
struct QuadroVivo {
    int32_t x, y;
    std::vector<sf::Event> eventos;
};
// v_evento walks vivo, with vivoQuadro pointing at the current update and vivoEvento at the next
// event within it.
static std::vector<QuadroVivo> vivo;
static size_t vivoQuadro = 0, vivoEvento = 0;
static bool vivoTeclaA = false;

static void v_ponteiro(int32_t *x, int32_t *y)
{
    *x = vivo[vivoQuadro].x;
    *y = vivo[vivoQuadro].y;
}
static bool v_evento(sf::Event *e)
{
    // It returns false once an update's events are used up and moves to the next list, so a reader
    // polling until false consumes exactly one entry of vivo per update.
    if (vivoEvento == vivo[vivoQuadro].eventos.size()) {
        vivoQuadro++;
        vivoEvento = 0;
        return false;
    }
    *e = vivo[vivoQuadro].eventos[vivoEvento++];
    // A key press sets the held state that v_tecla reports for key 0, and a key release clears it.
    if (e->type == sf::Event::KeyPressed || e->type == sf::Event::KeyReleased)
        vivoTeclaA = e->type == sf::Event::KeyPressed;
    return true;
}
static bool v_tecla(int32_t t) { return t == 0 && vivoTeclaA; }
static bool v_nao(int32_t) { return false; }
static bool v_conectado(uint32_t) { return false; }
static bool v_jbotao(uint32_t, uint32_t) { return false; }
static float v_eixo(uint32_t, uint32_t) { return 0; }
static void v_fechar(void) {}
static const entrada_fonte fonteViva = {v_ponteiro, v_evento, v_tecla, v_nao, v_conectado, v_jbotao, v_eixo, v_fechar};

// Sets only the type; callers fill the union member that type needs.
static sf::Event sfml(sf::Event::EventType tipo)
{
    sf::Event e;
    e.type = tipo;
    return e;
}

static Linhas gravadas;
// The recorder hook turns each event it receives into a text line and keeps that line for parsing
// back later.
static void gravar(const entrada_evento *e)
{
    char linha[80];
    entrada_evento_escrever(e, linha, sizeof linha);
    gravadas.push_back(linha);
}

/* What one update shows: the deliveries, the pointer body and a held key. */
static Linhas observar()
{
    Linhas v = atualizar();
    // Reads two properties of entity 2 after the update; at update 2, pointer (50, 60) shows as
    // 500,600.
    v.push_back("corpo " + std::to_string(engine_propriedade_pegarValor(2, 1, 1, 1, nullptr)) + "," +
                std::to_string(engine_propriedade_pegarValor(2, 1, 2, 1, nullptr)));
    v.push_back(std::string("A ") + entrada_pegarBotaoPressionado(0, 0));
    return v;
}

TEST_F(Entrada, ARecordedGameReplaysTheSameDeliveries)
{
    sf::Event a = sfml(sf::Event::KeyPressed), m1 = sfml(sf::Event::MouseMoved), m2 = m1, t1 = sfml(sf::Event::TextEntered),
              t2 = t1, bs = t1, roda = sfml(sf::Event::MouseWheelMoved), solta = sfml(sf::Event::KeyReleased),
              jm = sfml(sf::Event::JoystickMoved), jb = sfml(sf::Event::JoystickButtonPressed);
    a.key.code = sf::Keyboard::A;
    solta.key.code = sf::Keyboard::A;
    m1.mouseMove = {20, 20};
    m2.mouseMove = {30, 35};
    t1.text.unicode = 'h';
    t2.text.unicode = 0xE9;
    // Code 8 is a backspace, which removes the typed character before it.
    bs.text.unicode = 8;
    roda.mouseWheel = {-1, 0, 0};
    jm.joystickMove = {1, sf::Joystick::Z, 55.5f};
    jb.joystickButton = {1, 3};
    // Five updates: A pressed with two moves, three characters, a move with no event, a batch
    // ending in close, and a resize.
    vivo = {
        {10, 10, {a, m1, m2}},
        {30, 35, {t1, t2, bs}},
        {50, 60, {}}, /* moved with no event reaching this update */
        {50, 60, {roda, solta, sfml(sf::Event::LostFocus), jm, jb, sfml(sf::Event::Closed)}},
        {0, 0, {sfml(sf::Event::Resized)}},
    };
    uint32_t e = entidade_nova();
    entrada_criarEventoFechar(e, "fechar");
    entrada_criarEventoFoco(e, "foco");
    entrada_criarEventoTexto(e, "texto");
    entrada_criarEventoPressionar(e, "pressionar");
    entrada_criarEventoSoltar(e, "soltar");
    entrada_criarEventoEixo(e, "eixo");

    vivoQuadro = vivoEvento = 0;
    vivoTeclaA = false;
    gravadas.clear();
    entrada_mudarFonte(&fonteViva);
    // While the recorder is set, every event of the live run is appended to gravadas.
    entrada_mudarGravador(gravar);
    std::vector<Linhas> aoVivo;
    for (size_t q = 0; q < vivo.size(); q++)
        aoVivo.push_back(observar());
    entrada_mudarGravador(nullptr);
    // Update 2 has no events but the body moved, so the replay can only match if the pointer
    // position was recorded without an event.
    EXPECT_EQ("corpo 500,600", aoVivo[2][0]) << "the pointer moved with no event";
    EXPECT_EQ("texto@2 h", aoVivo[1][0]);

    // Replay runs on the scripted source: each recorded line is parsed and queued, and every
    // update must match, including the pointer and the held key.
    entrada_usarRoteiro();
    for (const std::string &l : gravadas) {
        entrada_evento lido;
        ASSERT_EQ(1, entrada_evento_ler(l.c_str(), &lido)) << l;
        entrada_roteiro_adicionar(&lido);
    }
    for (size_t q = 0; q < vivo.size(); q++)
        EXPECT_EQ(aoVivo[q], observar()) << "update " << q;
}

TEST_F(Entrada, LogLinesOfUpdateAndOfAFailedStart)
{
    EXPECT_EQ("ENTRADA - Atualizando modulo de entrada\n"
              "ENTRADA - Modulo de entrada atualizaco com sucesso\n",
              captura_log(entradaLog, [] { entrada_atualizar(); }));

    /* Module 9 is taken already: the start fails with the registry's message. */
    const char *mensagem = engine_registrarModulo(9);
    ASSERT_NE(nullptr, mensagem);
    int r = -1;
    EXPECT_EQ(std::string("ENTRADA - Iniciando módulo de entrada\n"
                          "ENTRADA - Falha ao iniciar módulo de entrada\n"
                          "ENTRADA - ") + mensagem + "\n",
              captura_log(entradaLog, [&] { r = entrada_iniciar('S', nullptr); }));
    EXPECT_EQ(0, r);
    free((void *)mensagem);
}

/* On its own engine: nothing else started, so nothing is left unreachable. */
TEST(EntradaInicio, LogLinesOfAStart)
{
    engine_iniciar(false);
    entrada_usarRoteiro();
    int r = -1;
    EXPECT_EQ("ENTRADA - Iniciando módulo de entrada\n"
              "ENTRADA - Módulo de entrada iniciado com sucesso\n",
              captura_log(entradaLog, [&] { r = entrada_iniciar('S', nullptr); }));
    EXPECT_EQ(1, r);
    // The focus passed to the start is what entrada_pegarFoco reports, and the typed text starts
    // empty.
    EXPECT_EQ('S', entrada_pegarFoco());
    EXPECT_STREQ("", entrada_pegarTexto());
    entrada_mudarFonte(nullptr);
}
