/*
 * telas — what the content and the game shell's screens share (conteudo.h):
 * whether screens are on, what the content asks of them, and the two
 * moments of a run (controls unlocked, end zone reached) the timer needs.
 * The shell acts on a request between frames; the content never opens a
 * screen itself.
 */
#include "content/conteudo.h"
#include "content/conteudo_interno.h"
#include "entities/entidades.h"

bool conteudoTelas = false, conteudoTelasUltima = false, conteudoTelasAberta = false;
int conteudoTelasPedido = CONTEUDO_PEDIDO_NADA, conteudoTelasComeco = CONTEUDO_COMECO_ABERTURA;
uint32_t conteudoTelasInicio = 0, conteudoTelasFim = 0;

void conteudo_telas_ligar(bool ligadas) { conteudoTelas = ligadas; }
void conteudo_telas_mudarUltima(bool ultima) { conteudoTelasUltima = ultima; }
void conteudo_telas_mudarComeco(int comeco) { conteudoTelasComeco = comeco; }
void conteudo_telas_mudarAberta(bool aberta) { conteudoTelasAberta = aberta; }

int conteudo_telas_pedido(void)
{
    const int p = conteudoTelasPedido;
    conteudoTelasPedido = CONTEUDO_PEDIDO_NADA;
    return p;
}

void conteudo_telas_retomar(void)
{
    if (uint32_t jogador = (uint32_t)CONTEUDO_var(0, "jogador"))
        entidades_entidade_chamarFuncao(jogador, "retomar");
}

uint32_t conteudo_telas_inicioCorrida(void) { return conteudoTelasInicio; }
uint32_t conteudo_telas_fimCorrida(void) { return conteudoTelasFim; }
