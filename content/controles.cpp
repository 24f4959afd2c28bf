/*
 * controles — what a key or a gamepad button means to the game, and the
 * direction the player holds now on the keyboard and the gamepad together.
 *
 * Only the keyboard and the gamepad (the first connected joystick) count: a
 * mouse button or a second joystick whose numbers happen to match a key's
 * does nothing. The gamepad follows the common layout of the windowing
 * library on Linux: A 0, Back 6, Start 7; its stick is axis X and its d-pad
 * the POV X axis, both -1000 (left) to 1000 (right).
 */
#include "content/conteudo_interno.h"
#include "input/entrada.h"

enum { DISPOSITIVO_TECLADO = 0, DISPOSITIVO_JOYSTICK = 2, JOYSTICKS = 8 };
enum {
    TECLA_A = 0, TECLA_D = 3, TECLA_P = 15, TECLA_R = 17, TECLA_ESC = 36, TECLA_ESPACO = 57,
    TECLA_ENTER = 58, TECLA_ESQUERDA = 71, TECLA_DIREITA = 72, TECLA_F11 = 95
};
enum { BOTAO_A = 0, BOTAO_BACK = 6, BOTAO_START = 7 };
enum { EIXO_X = 0, EIXO_POV_X = 6 };
/* Past 30 % of its travel a stick walks; closer to the middle it rests
   (worn sticks rarely come back to exactly 0). */
static const int32_t CONTROLES_ZONA_MORTA = 300;

uint32_t CONTEUDO_controle(void)
{
    for (uint32_t j = 0; j < JOYSTICKS; j++)
        if (entrada_pegarDispositivoConectado(DISPOSITIVO_JOYSTICK + j) == 'S')
            return DISPOSITIVO_JOYSTICK + j;
    return 0;
}

int CONTEUDO_comando(uint32_t dispositivo, int32_t elemento)
{
    static const struct {
        uint32_t teclado; /* 0: none */
        int32_t elemento;
        int comando;
    } tabela[] = {
        {1, TECLA_ESQUERDA, CONTEUDO_ESQUERDA}, {1, TECLA_A, CONTEUDO_ESQUERDA},
        {1, TECLA_DIREITA, CONTEUDO_DIREITA},   {1, TECLA_D, CONTEUDO_DIREITA},
        {1, TECLA_ESPACO, CONTEUDO_PULAR},      {1, TECLA_ENTER, CONTEUDO_CONFIRMAR},
        {1, TECLA_R, CONTEUDO_REINICIAR},       {1, TECLA_P, CONTEUDO_PAUSA},
        {1, TECLA_ESC, CONTEUDO_SAIR},          {1, TECLA_F11, CONTEUDO_TELA_CHEIA},
        {0, BOTAO_A, CONTEUDO_PULAR},           {0, BOTAO_START, CONTEUDO_START},
        {0, BOTAO_BACK, CONTEUDO_PAUSAR},
    };
    const bool teclado = dispositivo == DISPOSITIVO_TECLADO;
    if (!teclado && (dispositivo < DISPOSITIVO_JOYSTICK || dispositivo != CONTEUDO_controle()))
        return CONTEUDO_NADA;
    for (const auto &t : tabela)
        if ((t.teclado == 1) == teclado && t.elemento == elemento)
            return t.comando;
    return CONTEUDO_NADA;
}

int32_t CONTEUDO_direcaoDoControle(void)
{
    const uint32_t j = CONTEUDO_controle();
    if (!j)
        return 0;
    int32_t v = entrada_pegarValor(j, EIXO_X);
    if (v >= -CONTROLES_ZONA_MORTA && v <= CONTROLES_ZONA_MORTA)
        v = entrada_pegarValor(j, EIXO_POV_X);
    return v < -CONTROLES_ZONA_MORTA ? -1 : v > CONTROLES_ZONA_MORTA ? 1 : 0;
}

static bool CONTROLES_tecla(int32_t tecla) { return entrada_pegarBotaoPressionado(DISPOSITIVO_TECLADO, tecla) == 'S'; }

int32_t CONTEUDO_direcaoSegura(void)
{
    const int32_t controle = CONTEUDO_direcaoDoControle();
    /* Left wins when both directions are held, whichever device holds them. */
    if (CONTROLES_tecla(TECLA_ESQUERDA) || CONTROLES_tecla(TECLA_A) || controle < 0)
        return -1;
    if (CONTROLES_tecla(TECLA_D) || CONTROLES_tecla(TECLA_DIREITA) || controle > 0)
        return 1;
    return 0;
}

bool CONTEUDO_ehEixoDeAndar(uint32_t dispositivo, int32_t eixo)
{
    return dispositivo >= DISPOSITIVO_JOYSTICK && dispositivo == CONTEUDO_controle() &&
           (eixo == EIXO_X || eixo == EIXO_POV_X);
}
