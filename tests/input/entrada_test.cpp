/* Delivery, the current event, text rules and polling, through the scripted source. */
#include "tests/input/ambiente.h"

#include "core/engine.h"
#include "video/video.h"

#include <SFML/Window/Keyboard.hpp>

#include <climits>

typedef std::vector<std::string> Linhas;

/* One entity registered for every kind; each case is one update. */
struct CasoEntrega {
    const char *nome;
    std::vector<entrada_evento> eventos;
    Linhas esperado;
};

TEST_F(Entrada, EachEventKindReachesItsFunctionsWithItsDeviceAndElement)
{
    // Each row is one update. The wheel turns each notch into a press and a release on device 1,
    // element 5 forward and 6 back, so a delta of −2 gives four calls on 1/6.
    const CasoEntrega casos[] = {
        {"key", {ev(ENTRADA_PRESSIONAR, 0, 72), ev(ENTRADA_SOLTAR, 0, 72)}, {"pressionar@2 0/72", "soltar@2 0/72"}},
        {"mouse button", {ev(ENTRADA_PRESSIONAR, 1, 1), ev(ENTRADA_SOLTAR, 1, 4)}, {"pressionar@2 1/1", "soltar@2 1/4"}},
        {"wheel back two notches",
         {ev(ENTRADA_RODA, 0, -2)},
         {"pressionar@2 1/6", "soltar@2 1/6", "pressionar@2 1/6", "soltar@2 1/6"}},
        {"wheel forward one notch", {ev(ENTRADA_RODA, 0, 1)}, {"pressionar@2 1/5", "soltar@2 1/5"}},
        {"three moves give one x and one y",
         {ev(ENTRADA_MOVER, 0, 0, 5, 5), ev(ENTRADA_MOVER, 0, 0, 6, 6), ev(ENTRADA_MOVER, 0, 0, 7, 7)},
         {"eixo@2 1/0", "eixo@2 1/1"}},
        {"joystick button", {ev(ENTRADA_PRESSIONAR, 3, 31), ev(ENTRADA_SOLTAR, 9, 0)},
         {"pressionar@2 3/31", "soltar@2 9/0"}},
        {"joystick axis", {ev(ENTRADA_EIXO, 2, 7, -500)}, {"eixo@2 2/7"}},
        /* A connection sets only the device: the element is still the axis's 7. */
        {"joystick connection", {ev(ENTRADA_CONECTAR, 4), ev(ENTRADA_DESCONECTAR, 4)},
         {"dispositivos@2 4/7", "dispositivos@2 4/7"}},
        {"focus", {ev(ENTRADA_FOCO, 0, 'N'), ev(ENTRADA_FOCO, 0, 'S')}, {"foco@2 N", "foco@2 S"}},
        {"text, then backspace", {ev(ENTRADA_TEXTO, 0, 'a'), ev(ENTRADA_TEXTO, 0, 'b'), ev(ENTRADA_TEXTO, 0, 8)},
         {"texto@2 a", "texto@2 ab", "texto@2 a"}},
        {"two-byte character, then backspace", {ev(ENTRADA_TEXTO, 0, 0xE9), ev(ENTRADA_TEXTO, 0, 8)},
         {"texto@2 \xC3\xA9", "texto@2 "}},
        /* The whole three-byte character goes, not a lone lead byte left behind. */
        {"three-byte character, then backspace", {ev(ENTRADA_TEXTO, 0, 0x20AC), ev(ENTRADA_TEXTO, 0, 8)},
         {"texto@2 \xE2\x82\xAC", "texto@2 "}},
        {"backspace alone stays", {ev(ENTRADA_TEXTO, 0, 8)}, {"texto@2 \b"}},
        {"surrogate encodes to nothing", {ev(ENTRADA_TEXTO, 0, 'x'), ev(ENTRADA_TEXTO, 0, 0xD800)},
         {"texto@2 x", "texto@2 x"}},
        {"unknown key still delivered", {ev(ENTRADA_PRESSIONAR, 0, -1)}, {"pressionar@2 0/-1"}},
    };
    // The expected lines name entity 2, so the test stops here if a fresh setup numbers its first
    // new entity otherwise.
    uint32_t e = entidade_nova();
    ASSERT_EQ(2u, e);
    EXPECT_NE(0u, entrada_criarEventoFoco(e, "foco"));
    EXPECT_NE(0u, entrada_criarEventoTexto(e, "texto"));
    EXPECT_NE(0u, entrada_criarEventoPressionar(e, "pressionar"));
    EXPECT_NE(0u, entrada_criarEventoSoltar(e, "soltar"));
    EXPECT_NE(0u, entrada_criarEventoEixo(e, "eixo"));
    EXPECT_NE(0u, entrada_criarEventoDispositivos(e, "dispositivos"));
    // Text starts empty in each update that carries text: the two-byte case shows é alone, not
    // after the earlier a, and a backspace with nothing to remove is kept as a character.
    for (const CasoEntrega &c : casos)
        EXPECT_EQ(c.esperado, atualizar(c.eventos)) << c.nome;
}

// Both extreme deltas are capped at 100 notches, which is 200 calls as press and release pairs;
// the last call's element shows that the direction kept its sign.
TEST_F(Entrada, AWildWheelDeltaDeliversAtMostAHundredNotches)
{
    uint32_t e = entidade_nova();
    entrada_criarEventoPressionar(e, "pressionar");
    entrada_criarEventoSoltar(e, "soltar");
    for (int32_t delta : {INT32_MIN, INT32_MAX}) {
        Linhas v = atualizar({ev(ENTRADA_RODA, 0, delta)});
        ASSERT_EQ(200u, v.size()) << delta;
        EXPECT_EQ(delta < 0 ? "soltar@2 1/6" : "soltar@2 1/5", v.back());
    }
}

TEST_F(Entrada, HigherRegistrationNumbersAreCalledFirstAndEmptiedSlotsSkipped)
{
    uint32_t a = entidade_nova(), b = entidade_nova(), c = entidade_nova();
    uint32_t na = entrada_criarEventoPressionar(a, "pressionar");
    uint32_t nb = entrada_criarEventoPressionar(b, "pressionar");
    uint32_t nc = entrada_criarEventoPressionar(c, "pressionar");
    EXPECT_LT(na, nb);
    EXPECT_LT(nb, nc);
    // Delivery runs from the highest registration number down, so entity 4, registered last, is
    // seen first.
    EXPECT_EQ((Linhas{"pressionar@4 0/0", "pressionar@3 0/0", "pressionar@2 0/0"}),
              atualizar({ev(ENTRADA_PRESSIONAR, 0, 0)}));

    /* The first function called destroys a lower registration: it is not called. */
    aoChamar = [nb](uint32_t) { EXPECT_EQ(nullptr, entrada_destruirEventoPressionar(nb)); };
    // Entity 4's call removes nb before it is reached, so entity 3 is skipped in the same update.
    EXPECT_EQ((Linhas{"pressionar@4 0/1", "pressionar@2 0/1"}), atualizar({ev(ENTRADA_PRESSIONAR, 0, 1)}));
    // A second destroy, the number 0, or a number that exists only for presses each return an
    // error instead of null.
    EXPECT_NE(nullptr, entrada_destruirEventoPressionar(nb));
    EXPECT_NE(nullptr, entrada_destruirEventoPressionar(0));
    EXPECT_NE(nullptr, entrada_destruirEventoSoltar(na));
    /* The freed number is reused. */
    EXPECT_EQ(nb, entrada_criarEventoPressionar(b, "pressionar"));
}

TEST_F(Entrada, CloseWithNoRegistrationClosesWithOneOnlyCallsIt)
{
    atualizar({ev(ENTRADA_FECHAR)});
    // With no close registration, the scripted source counts one real close.
    EXPECT_EQ(1u, entrada_roteiro_fechamentos());

    uint32_t e = entidade_nova();
    uint32_t n = entrada_criarEventoFechar(e, "fechar");
    EXPECT_EQ((Linhas{"fechar@2 0/0"}), atualizar({ev(ENTRADA_FECHAR)}));
    // With a registration, the function is called instead and the count stays at 1.
    EXPECT_EQ(1u, entrada_roteiro_fechamentos());

    /* The function may close it itself. */
    aoChamar = [](uint32_t) { EXPECT_EQ(0, entrada_fechar()); };
    atualizar({ev(ENTRADA_FECHAR)});
    // The count rises here only because the function called entrada_fechar itself.
    EXPECT_EQ(2u, entrada_roteiro_fechamentos());

    /* Registration gone: closing closes again. */
    ASSERT_EQ(nullptr, entrada_destruirEventoFechar(n));
    EXPECT_TRUE(atualizar({ev(ENTRADA_FECHAR)}).empty());
    EXPECT_EQ(3u, entrada_roteiro_fechamentos());
}

TEST_F(Entrada, DeviceAndElementStayUntilTheNextEvent)
{
    atualizar({ev(ENTRADA_PRESSIONAR, 5, 12)});
    atualizar({ev(ENTRADA_TEXTO, 0, 'q'), ev(ENTRADA_FOCO, 0, 'N')});
    // The text and focus events of the second update leave device 5 and element 12 from the
    // earlier press in place.
    EXPECT_EQ(5u, entrada_pegarDispositivo());
    EXPECT_EQ(12, entrada_pegarElemento());
    EXPECT_EQ('N', entrada_pegarFoco());
    EXPECT_STREQ("q", entrada_pegarTexto());
    atualizar();
    EXPECT_STREQ("q", entrada_pegarTexto()) << "the text of the last text event is kept";
}

TEST_F(Entrada, PointerMovesBodyOneAndScalesToPlusMinusThousand)
{
    struct {
        int32_t x, y, valorX, valorY;
    } casos[] = {{320, 180, 0, 0}, {0, 0, -1000, -1000}, {640, 360, 1000, 1000}, {160, 270, -500, 500},
                 {-64, 0, -1200, -1000}};
    for (auto &c : casos) {
        atualizar({ev(ENTRADA_PONTEIRO, 0, 0, c.x, c.y)});
        EXPECT_EQ(c.x * 10, engine_propriedade_pegarValor(2, 1, 1, 1, nullptr));
        EXPECT_EQ(c.y * 10, engine_propriedade_pegarValor(2, 1, 2, 1, nullptr));
        // Values map the 640 × 360 size onto ±1000 around the centre with no clamp: x 160 gives
        // (160 − 320) × 1000 / 320 = −500, and x −64 gives −1200. The engine property holds the
        // raw position times ten.
        EXPECT_EQ(c.valorX, entrada_pegarValor(1, 0)) << c.x;
        EXPECT_EQ(c.valorY, entrada_pegarValor(1, 1)) << c.y;
        EXPECT_EQ(0, entrada_pegarValor(1, 2));
        EXPECT_EQ(0, entrada_pegarValor(0, 57));
    }
    /* A move leaves the pointer there for the next update's reading. */
    atualizar({ev(ENTRADA_MOVER, 0, 0, 480, 90)});
    // The move is delivered, but the reading still shows the last pointer event; the next update
    // takes 480 and 90, giving 500 and −500.
    EXPECT_EQ(-1200, entrada_pegarValor(1, 0));
    atualizar();
    EXPECT_EQ(500, entrada_pegarValor(1, 0));
    EXPECT_EQ(-500, entrada_pegarValor(1, 1));
}

TEST_F(Entrada, HeldStateFollowsDeliveredPressesAndReleases)
{
    uint32_t e = entidade_nova();
    entrada_criarEventoPressionar(e, "pressionar");
    char durante = 0;
    aoChamar = [&](uint32_t) { durante = entrada_pegarBotaoPressionado(0, 3); };
    atualizar({ev(ENTRADA_PRESSIONAR, 0, 3), ev(ENTRADA_PRESSIONAR, 1, 0), ev(ENTRADA_PRESSIONAR, 2, 31),
               ev(ENTRADA_EIXO, 9, 1, -1000), ev(ENTRADA_CONECTAR, 9)});
    // The hook runs inside the first delivered call, the key 0/3 press, so that key's held state
    // is already set when functions are called.
    EXPECT_EQ('S', durante) << "held while its own press is handled";
    EXPECT_EQ('S', entrada_pegarBotaoPressionado(0, 3));
    EXPECT_EQ('N', entrada_pegarBotaoPressionado(0, 0));
    EXPECT_EQ('S', entrada_pegarBotaoPressionado(1, 0));
    EXPECT_EQ('S', entrada_pegarBotaoPressionado(2, 31));
    EXPECT_EQ(-1000, entrada_pegarValor(9, 1));
    EXPECT_EQ('S', entrada_pegarDispositivoConectado(9));
    // Device 2 stays unconnected though its button 31 is held, while devices 0 and 1 answer
    // connected with no connect event.
    EXPECT_EQ('N', entrada_pegarDispositivoConectado(2));
    EXPECT_EQ('S', entrada_pegarDispositivoConectado(0));
    EXPECT_EQ('S', entrada_pegarDispositivoConectado(1));

    /* A press waiting for a later update is not held yet. */
    atualizar({ev(ENTRADA_SOLTAR, 0, 3), ev(ENTRADA_SOLTAR, 1, 0), ev(ENTRADA_DESCONECTAR, 9),
               ev(ENTRADA_PRESSIONAR, 0, 4, 0, 0, entrada_roteiro_quadro() + 1)});
    EXPECT_EQ('N', entrada_pegarBotaoPressionado(0, 3));
    EXPECT_EQ('N', entrada_pegarBotaoPressionado(1, 0));
    EXPECT_EQ('N', entrada_pegarDispositivoConectado(9));
    // The press dated for the next frame is held back, so element 4 is not down until the
    // following update.
    EXPECT_EQ('N', entrada_pegarBotaoPressionado(0, 4));
    atualizar();
    EXPECT_EQ('S', entrada_pegarBotaoPressionado(0, 4));
}

/* A source that answers yes to everything and counts how often it is asked. */
static int perguntas = 0;
static void p_ponteiro(int32_t *x, int32_t *y) { *x = *y = 0; }
static bool p_evento(sf::Event *) { return false; }
static bool p_tecla(int32_t) { return ++perguntas, true; }
static bool p_botao(int32_t) { return ++perguntas, true; }
static bool p_conectado(uint32_t) { return ++perguntas, true; }
static bool p_jbotao(uint32_t, uint32_t) { return ++perguntas, true; }
static float p_eixo(uint32_t, uint32_t) { return ++perguntas, 1e9f; }
static void p_fechar(void) {}
// Every device query says yes and counts itself, and the axis returns 1e9, which reads back capped
// at 1000; perguntas shows whether a query reached the source.
static const entrada_fonte sim = {p_ponteiro, p_evento, p_tecla, p_botao, p_conectado, p_jbotao, p_eixo, p_fechar};

TEST_F(Entrada, OutOfRangeNumbersAnswerNoWithoutAskingTheDevices)
{
    entrada_mudarFonte(&sim);
    struct {
        uint32_t dispositivo;
        int32_t elemento;
        char esperado;
    } botoes[] = {{0, (int32_t)sf::Keyboard::KeyCount - 1, 'S'}, {0, (int32_t)sf::Keyboard::KeyCount, 'N'},
                  {0, -1, 'N'},  {1, 4, 'S'},  {1, 5, 'N'},  {1, 6, 'N'},  {2, 31, 'S'},
                  {2, 32, 'N'},  {9, 0, 'S'},  {10, 0, 'N'}, {3, -5, 'N'}, {0xFFFFFFFFu, 0, 'N'}};
    // Only in-range numbers reach the source: keyboard elements below KeyCount, mouse buttons up
    // to 4, devices up to 9 with buttons up to 31. Anything else, negatives included, answers 'N'
    // with zero queries.
    for (auto &c : botoes) {
        perguntas = 0;
        EXPECT_EQ(c.esperado, entrada_pegarBotaoPressionado(c.dispositivo, c.elemento))
            << c.dispositivo << "/" << c.elemento;
        EXPECT_EQ(c.esperado == 'S' ? 1 : 0, perguntas) << c.dispositivo << "/" << c.elemento;
    }
    struct {
        uint32_t dispositivo;
        int32_t elemento;
        int32_t esperado;
    } valores[] = {{2, 0, 1000}, {9, 7, 1000}, {2, 8, 0}, {2, -1, 0}, {10, 0, 0}, {0, 0, 0}};
    // Axes accept elements 0 to 7 on devices 2 to 9; device 0 reads 0 without a query even for
    // element 0.
    for (auto &c : valores) {
        perguntas = 0;
        EXPECT_EQ(c.esperado, entrada_pegarValor(c.dispositivo, c.elemento)) << c.dispositivo << "/" << c.elemento;
        EXPECT_EQ(c.esperado ? 1 : 0, perguntas);
    }
    perguntas = 0;
    EXPECT_EQ('S', entrada_pegarDispositivoConectado(9));
    EXPECT_EQ('N', entrada_pegarDispositivoConectado(10));
    // Only device 9 is asked; device 10 is refused before the source is queried.
    EXPECT_EQ(1, perguntas);
}

TEST_F(Entrada, PointerValueWithNoWindowSizeIsZero)
{
    atualizar({ev(ENTRADA_PONTEIRO, 0, 0, 100, 100)});
    video_mudarLargura(0);
    // With width 0 the x reading is 0, while y still uses the 360 height: (100 − 180) × 1000 / 180
    // is −444.4, read back as −445.
    EXPECT_EQ(0, entrada_pegarValor(1, 0));
    EXPECT_EQ(-445, entrada_pegarValor(1, 1));
}
