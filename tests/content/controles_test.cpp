/*
 * The controls beyond the keyboard's three: the gamepad's stick, d-pad and
 * buttons beside the keyboard, and the pause from a key, a button or the
 * window's focus. The level is built headless; input comes from the script.
 */
#include "tests/content/cena.h"
#include "tests/content/partida.h"

#include "data/dados.h"
#include "input/entrada.h"
#include "physics/fisica.h"
#include "time/tempo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/* The events of one frame, written as in a recording, then the frame. */
void quadroCom(const std::vector<const char *> &linhas)
{
    for (const char *l : linhas) {
        entrada_evento e;
        ASSERT_EQ(entrada_evento_ler(("0 " + std::string(l)).c_str(), &e), 1) << l;
        e.quadro = entrada_roteiro_quadro();
        entrada_roteiro_adicionar(&e);
    }
    cena_quadro(16);
}

uint32_t controlador() { return (uint32_t)dados_pegarVariavel(0, "jogador", 0); }
uint32_t heroi() { return (uint32_t)dados_pegarVariavel(controlador(), "personagem", 0); }

TEST(Controles, OGamepadAndaAoLadoDoTecladoEAEsquerdaVence)
{
    struct {
        const char *caso;
        std::vector<const char *> eventos;
        int32_t forca; /* sign of the hero's force X: -1, 0, 1 */
    } casos[] = {
        {"stick inside the dead zone", {"conectar 2", "eixo 2 0 250"}, 0},
        {"stick past it", {"conectar 2", "eixo 2 0 350"}, 1},
        {"d-pad left", {"conectar 2", "eixo 2 6 -1000"}, -1},
        {"stick back to the middle", {"conectar 2", "eixo 2 0 1000", "eixo 2 0 100"}, 0},
        {"a second joystick is not the gamepad", {"conectar 2", "conectar 3", "eixo 3 0 1000"}, 0},
        {"no gamepad connected", {"eixo 2 0 1000"}, 0},
        {"a mouse button is no key", {"pressionar 1 0"}, 0},
        {"the newest press wins", {"conectar 2", "pressionar 0 72", "eixo 2 0 -1000"}, -1},
        {"held on both, left wins", {"conectar 2", "pressionar 0 71", "eixo 2 0 1000", "pressionar 0 3", "soltar 0 3"}, -1},
        {"the keyboard picks up what the pad holds", {"conectar 2", "eixo 2 0 1000", "pressionar 0 71", "soltar 0 71"}, 1},
    };
    for (const auto &k : casos) {
        const bool limpo = emProcessoNovo([&k] {
            cena_iniciar(true);
            quadroCom({"pressionar 0 58", "soltar 0 58"}); /* Enter: the intro skipped */
            ASSERT_EQ(dados_pegarVariavel(controlador(), "parado", 0), 'N') << k.caso;
            for (const char *l : k.eventos)
                quadroCom({l});
            const int32_t f = corpo(heroi(), FISICA_CORPO_FORCA_X);
            EXPECT_EQ((f > 0) - (f < 0), k.forca) << k.caso;
        });
        EXPECT_TRUE(limpo) << k.caso;
    }
}

TEST(Controles, PausaDeTeclaBotaoOuFocoEQuemAVolta)
{
    const bool limpo = emProcessoNovo([] {
        cena_iniciar(true);
        struct {
            const char *evento;
            char pausa; /* asked for after the event */
        } passos[] = {
            {"foco N", 'S'}, {"foco S", 'N'},                                    /* the focus undoes its own */
            {"pressionar 0 15", 'S'}, {"foco N", 'S'}, {"foco S", 'S'},           /* not a key's */
            {"pressionar 0 15", 'N'},                                             /* P again */
            {"conectar 2", 'N'}, {"pressionar 2 6", 'S'}, {"pressionar 2 6", 'S'}, /* Back only pauses */
            {"pressionar 2 7", 'N'},                                              /* Start goes on */
            {"pressionar 3 6", 'N'},                                              /* not the gamepad */
        };
        for (const auto &p : passos) {
            quadroCom({p.evento});
            EXPECT_EQ(tempo_pegarPausaPedida(), p.pausa) << p.evento;
        }
    });
    EXPECT_TRUE(limpo);
}

} // namespace
