/*
 * controles — what a key or a gamepad button means to the game, and the
 * direction the player holds now on the keyboard and the gamepad together.
 *
 * The bindings are data: up to two keys and one button for each action the
 * player may change (walk left, walk right, jump, pause, confirm), set by the
 * game shell from the options or from a recording. Until it sets them they
 * are the keys the game always had, so a game without options plays as it
 * always did. The keys around play stay fixed: R (a new game), Escape, F11
 * and the gamepad's Start. Bindings are looked up before the fixed keys, and
 * the actions of play before confirm (Space jumps rather than confirms).
 *
 * Only the keyboard and the gamepad (the first connected joystick) count: a
 * mouse button or a second joystick whose numbers happen to match a key's
 * does nothing. The gamepad follows the common layout of the windowing
 * library on Linux: A 0, Back 6, Start 7; its stick is axis X and its d-pad
 * the POV X axis, both -1000 (left) to 1000 (right).
 */
#include "content/conteudo.h"
#include "content/conteudo_interno.h"
#include "input/entrada.h"

enum { DISPOSITIVO_TECLADO = 0, DISPOSITIVO_JOYSTICK = 2, JOYSTICKS = 8 };
enum {
    TECLA_A = 0, TECLA_D = 3, TECLA_P = 15, TECLA_R = 17, TECLA_ESC = 36, TECLA_ESPACO = 57,
    TECLA_ENTER = 58, TECLA_ESQUERDA = 71, TECLA_DIREITA = 72, TECLA_F11 = 95
};
enum { BOTAO_A = 0, BOTAO_BACK = 6, BOTAO_START = 7, NENHUM = -1 };
enum { EIXO_X = 0, EIXO_POV_X = 6 };
/* Past 30 % of its travel a stick walks; closer to the middle it rests
   (worn sticks rarely come back to exactly 0). */
static const int32_t CONTROLES_ZONA_MORTA = 300;

struct _conteudo_atalho {
    int32_t teclas[2];
    int32_t botao;
};
/* By action; what a press of each gives. The keys: pause is P's (pauses or
   resumes), its button Back's (pauses only), as they always were. */
static _conteudo_atalho conteudoAtalhos[CONTEUDO_ATALHOS] = {
    {{TECLA_ESQUERDA, TECLA_A}, NENHUM}, {{TECLA_DIREITA, TECLA_D}, NENHUM}, {{TECLA_ESPACO, NENHUM}, BOTAO_A},
    {{TECLA_P, NENHUM}, BOTAO_BACK},     {{TECLA_ENTER, NENHUM}, NENHUM},
};
static const int conteudoComandoDoAtalho[CONTEUDO_ATALHOS] = {CONTEUDO_ESQUERDA, CONTEUDO_DIREITA, CONTEUDO_PULAR,
                                                              CONTEUDO_PAUSA, CONTEUDO_CONFIRMAR};

void conteudo_controles_mudar(int atalho, int32_t tecla1, int32_t tecla2, int32_t botao)
{
    if (atalho >= 0 && atalho < CONTEUDO_ATALHOS)
        conteudoAtalhos[atalho] = {{tecla1, tecla2}, botao};
}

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
        uint32_t teclado; /* 0: a gamepad button */
        int32_t elemento;
        int comando;
    } fixos[] = {
        {1, TECLA_R, CONTEUDO_REINICIAR}, {1, TECLA_ESC, CONTEUDO_SAIR}, {1, TECLA_F11, CONTEUDO_TELA_CHEIA},
        {0, BOTAO_START, CONTEUDO_START},
    };
    const bool teclado = dispositivo == DISPOSITIVO_TECLADO;
    if (!teclado && (dispositivo < DISPOSITIVO_JOYSTICK || dispositivo != CONTEUDO_controle()))
        return CONTEUDO_NADA;
    if (elemento < 0)
        return CONTEUDO_NADA;
    for (int a = 0; a < CONTEUDO_ATALHOS; a++) {
        const _conteudo_atalho &t = conteudoAtalhos[a];
        if (teclado ? elemento == t.teclas[0] || elemento == t.teclas[1] : elemento == t.botao)
            return !teclado && a == CONTEUDO_ATALHO_PAUSA ? CONTEUDO_PAUSAR : conteudoComandoDoAtalho[a];
    }
    for (const auto &f : fixos)
        if ((f.teclado == 1) == teclado && f.elemento == elemento)
            return f.comando;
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

/* Whether a key or the gamepad button of the action is held. */
static bool CONTROLES_segura(int atalho)
{
    const _conteudo_atalho &t = conteudoAtalhos[atalho];
    for (int32_t tecla : t.teclas)
        if (tecla >= 0 && entrada_pegarBotaoPressionado(DISPOSITIVO_TECLADO, tecla) == 'S')
            return true;
    const uint32_t j = CONTEUDO_controle();
    return j && t.botao >= 0 && entrada_pegarBotaoPressionado(j, t.botao) == 'S';
}

int32_t CONTEUDO_direcaoSegura(void)
{
    const int32_t controle = CONTEUDO_direcaoDoControle();
    /* Left wins when both directions are held, whichever device holds them. */
    if (CONTROLES_segura(CONTEUDO_ATALHO_ESQUERDA) || controle < 0)
        return -1;
    if (CONTROLES_segura(CONTEUDO_ATALHO_DIREITA) || controle > 0)
        return 1;
    return 0;
}

bool CONTEUDO_ehEixoDeAndar(uint32_t dispositivo, int32_t eixo)
{
    return dispositivo >= DISPOSITIVO_JOYSTICK && dispositivo == CONTEUDO_controle() &&
           (eixo == EIXO_X || eixo == EIXO_POV_X);
}
