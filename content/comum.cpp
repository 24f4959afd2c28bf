/*
 * comum — the small accessors every model uses: variables, list elements,
 * body and impression properties, and the "is this the player's character"
 * test each collision handler makes.
 */
#include "content/conteudo_interno.h"
#include "core/engine.h"
#include "data/dados.h"

int32_t CONTEUDO_var(uint32_t e, const char *nome) { return dados_pegarVariavel(e, nome, 0); }
void CONTEUDO_mudarVar(uint32_t e, const char *nome, int32_t valor) { dados_mudarVariavel(e, nome, valor, 0); }
int32_t CONTEUDO_elem(uint32_t e, const char *nome, uint32_t k) { return dados_pegarVariavel(e, nome, 1, k); }
void CONTEUDO_mudarElem(uint32_t e, const char *nome, uint32_t k, int32_t valor)
{
    dados_mudarVariavel(e, nome, valor, 1, k);
}
uint32_t CONTEUDO_tamanhoLista(uint32_t e, const char *nome) { return dados_variavel_pegarTamanho(e, nome, 0); }

int32_t CONTEUDO_corpo(uint32_t e, uint32_t p)
{
    return engine_propriedade_pegarValor(ENGINE_MODULO_FISICA, 1, p, e, nullptr);
}
void CONTEUDO_mudarCorpo(uint32_t e, uint32_t p, int32_t valor)
{
    engine_propriedade_mudarValor(ENGINE_MODULO_FISICA, 1, p, e, valor);
}
int32_t CONTEUDO_impressao(uint32_t i, uint32_t p)
{
    return engine_propriedade_pegarValor(ENGINE_MODULO_VIDEO, 1, p, i, nullptr);
}
void CONTEUDO_mudarImpressao(uint32_t i, uint32_t p, int32_t valor)
{
    engine_propriedade_mudarValor(ENGINE_MODULO_VIDEO, 1, p, i, valor);
}

bool CONTEUDO_ehJogador(uint32_t corpo) { return CONTEUDO_var(corpo, "jogador") == 'S'; }
