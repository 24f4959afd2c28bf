/*
 * novo_jogo — a new game in the same process. A player asks for it from an
 * ending (Enter, R or Start once the picture is opaque); the game shell
 * releases the finished game between frames and starts the entities module's
 * content again, which builds the level, the hero and the props as at the
 * start, with the models of the first game, without the intro, and with the
 * music list playing on.
 */
#include "content/conteudo.h"
#include "content/conteudo_interno.h"

bool conteudoNovoJogoPedido = false;
bool conteudoNovoJogo = false;
uint32_t conteudoMusicaMantida = 0;

bool conteudo_novoJogoPedido(void) { return conteudoNovoJogoPedido; }

uint32_t conteudo_musica(void) { return (uint32_t)CONTEUDO_var(0, "musica"); }

void conteudo_prepararNovoJogo(uint32_t musica)
{
    conteudoNovoJogoPedido = false;
    conteudoNovoJogo = true;
    conteudoMusicaMantida = musica;
    CONTEUDO_som_esquecerPlano(); /* every list config goes with the game */
}
