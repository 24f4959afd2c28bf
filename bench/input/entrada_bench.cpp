/*
 * Cost of one input update with 100 queued events and 8 registrations,
 * against a plain event loop that reads the same queue and calls the same
 * entity functions by name in the same order.
 *
 * Both sides read one prepared queue through the same tiny source, so what
 * differs is only the module: the registration vectors, the pointer body
 * update, the text buffer, the range checks. A real window's queue cannot be
 * filled with a chosen 100 events, and its own cost (X11 reads) would be the
 * same on both sides.
 */
#include <benchmark/benchmark.h>

#include "core/engine.h"
#include "entities/entidades.h"
#include "input/entrada.h"
#include "physics/fisica.h"
#include "video/video.h"

#include <SFML/Window/Event.hpp>

#include <vector>

static std::vector<sf::Event> fila;
static size_t lido = 0;
static uint64_t chamadas = 0;

static void *BENCH_funcao(uint32_t) { chamadas++; return nullptr; }

static bool BENCH_evento(sf::Event *e)
{
    if (lido == fila.size())
        return false;
    *e = fila[lido++];
    return true;
}
static void BENCH_ponteiro(int32_t *x, int32_t *y) { *x = 320; *y = 180; }
static bool BENCH_nao(int32_t) { return false; }
static bool BENCH_conectado(uint32_t) { return false; }
static bool BENCH_jbotao(uint32_t, uint32_t) { return false; }
static float BENCH_eixo(uint32_t, uint32_t) { return 0; }
static void BENCH_fechar(void) {}
static const entrada_fonte fonte = {BENCH_ponteiro, BENCH_evento, BENCH_nao, BENCH_nao,
                                    BENCH_conectado, BENCH_jbotao, BENCH_eixo, BENCH_fechar};

/* 100 events like a busy frame: keys down and up, typed text, mouse moves,
 * buttons and a joystick axis. */
static void BENCH_fila()
{
    fila.clear();
    for (int i = 0; i < 100; i++) {
        sf::Event e;
        switch (i % 5) {
        case 0: e.type = sf::Event::KeyPressed; e.key.code = (sf::Keyboard::Key)(i % 26); break;
        case 1: e.type = sf::Event::KeyReleased; e.key.code = (sf::Keyboard::Key)(i % 26); break;
        case 2: e.type = sf::Event::TextEntered; e.text.unicode = 'a' + i % 26; break;
        case 3: e.type = sf::Event::MouseMoved; e.mouseMove = {i, i}; break;
        default: e.type = sf::Event::JoystickMoved; e.joystickMove = {0, sf::Joystick::X, (float)i}; break;
        }
        fila.push_back(e);
    }
}

struct Registro { uint32_t entidade; const char *funcao; };
/* Two per kind that the queue holds: press, release, text, axis. */
static Registro pressionar[2], soltar[2], texto[2], eixo[2];

static void BENCH_preparar()
{
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    engine_iniciar(false);
    fisica_iniciar('N', 1000);
    entidades_iniciar('N');
    video_mudarLargura(640);
    video_mudarAltura(360);
    entrada_mudarFonte(&fonte);
    entrada_iniciar('N', nullptr);
    uint32_t modelo = entidades_criarModelo(nullptr);
    entidades_modelo_criarFuncao(modelo, "f", BENCH_funcao);
    for (int i = 0; i < 2; i++) {
        uint32_t e = entidades_criarEntidade(modelo, 0, 0);
        pressionar[i] = {e, "f"};
        soltar[i] = {e, "f"};
        texto[i] = {e, "f"};
        eixo[i] = {e, "f"};
        entrada_criarEventoPressionar(e, "f");
        entrada_criarEventoSoltar(e, "f");
        entrada_criarEventoTexto(e, "f");
        entrada_criarEventoEixo(e, "f");
    }
    BENCH_fila();
}

static void BM_entrada_atualizar(benchmark::State &state)
{
    BENCH_preparar();
    for (auto _ : state) {
        lido = 0;
        entrada_atualizar();
    }
    state.SetItemsProcessed(state.iterations() * 100);
    state.counters["chamadas"] = (double)chamadas / (double)state.iterations();
    chamadas = 0;
}
BENCHMARK(BM_entrada_atualizar);

static void BENCH_chamar(const Registro *r)
{
    for (int i = 1; i >= 0; i--)
        entidades_entidade_chamarFuncao(r[i].entidade, r[i].funcao);
}

/* The reference: poll, switch, call — the minimum any event loop does. */
static uint32_t refDispositivo;
static int32_t refElemento;
static void BM_laco_simples(benchmark::State &state)
{
    BENCH_preparar();
    for (auto _ : state) {
        lido = 0;
        bool movido = false;
        sf::Event e;
        while (BENCH_evento(&e)) {
            switch (e.type) {
            case sf::Event::KeyPressed:
            case sf::Event::KeyReleased:
                refDispositivo = 0;
                refElemento = e.key.code;
                BENCH_chamar(e.type == sf::Event::KeyPressed ? pressionar : soltar);
                break;
            case sf::Event::TextEntered:
                BENCH_chamar(texto);
                break;
            case sf::Event::MouseMoved:
                if (movido)
                    break;
                movido = true;
                refDispositivo = 1;
                refElemento = 0;
                BENCH_chamar(eixo);
                refElemento = 1;
                BENCH_chamar(eixo);
                break;
            case sf::Event::JoystickMoved:
                refDispositivo = e.joystickMove.joystickId + 2;
                refElemento = e.joystickMove.axis;
                BENCH_chamar(eixo);
                break;
            default:
                break;
            }
        }
        benchmark::DoNotOptimize(refDispositivo);
        benchmark::DoNotOptimize(refElemento);
    }
    state.SetItemsProcessed(state.iterations() * 100);
    state.counters["chamadas"] = (double)chamadas / (double)state.iterations();
    chamadas = 0;
}
BENCHMARK(BM_laco_simples);
