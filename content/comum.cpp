/*
 * comum — the small accessors every model uses: variables, list elements,
 * body and impression properties, and the "is this the player's character"
 * test each collision handler makes.
 */
#include "content/conteudo_interno.h"
#include "core/engine.h"
#include "data/dados.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "video/video.h"

// Passes 0 where CONTEUDO_elem passes 1 and the index k, so the same dados call reads either the
// plain variable or element k of a list variable.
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

// True only when the body's "jogador" variable holds 'S'.
bool CONTEUDO_ehJogador(uint32_t corpo) { return CONTEUDO_var(corpo, "jogador") == 'S'; }

// Acts on the collision of the event being handled, so it belongs inside a collision handler such
// as the cane's.
void CONTEUDO_cancelarColisao(void) { fisica_colisao_mudarCancelada(fisica_colisaoDoEvento(), 'S'); }

// If meu is the first body, the answer is the second; in every other case, including meu being
// neither body, it is the first.
uint32_t CONTEUDO_outroCorpo(uint32_t meu)
{
    uint32_t n = fisica_colisaoDoEvento();
    uint32_t primeiro = fisica_colisao_pegarPrimeiroCorpo(n);
    return primeiro == meu ? fisica_colisao_pegarSegundoCorpo(n) : primeiro;
}

uint32_t CONTEUDO_criarImpressao(uint32_t textura, uint32_t e, int32_t camada)
{
    uint32_t i = video_criarAnimacao(textura);
    CONTEUDO_mudarImpressao(i, VIDEO_IMPRESSAO_CAMADA, camada);
    CONTEUDO_mudarImpressao(i, VIDEO_IMPRESSAO_ENTIDADE, (int32_t)e);
    return i;
}

// The sensor starts at (0, 0) but its X and Y are bound to references to e's X and Y, so it
// follows e; the cane unbinds these positions before destroying the sensor.
uint32_t CONTEUDO_criarSensorSeguidor(uint32_t e)
{
    uint32_t s = entidades_criarEntidade(conteudoSensor, 0, 0);
    engine_propriedade_mudarRecurso(ENGINE_MODULO_FISICA, 1, FISICA_CORPO_X, s,
                                    engine_criarReferencia(ENGINE_MODULO_FISICA, 1, FISICA_CORPO_X, e));
    engine_propriedade_mudarRecurso(ENGINE_MODULO_FISICA, 1, FISICA_CORPO_Y, s,
                                    engine_criarReferencia(ENGINE_MODULO_FISICA, 1, FISICA_CORPO_Y, e));
    return s;
}

// The caller's array must hold three handles; sensor s (1 to 3) gets element s of its "plataforma"
// list set to 'S'.
void CONTEUDO_criarPlataformas(uint32_t e, uint32_t sensores[3])
{
    int32_t x = CONTEUDO_corpo(e, FISICA_CORPO_X), y = CONTEUDO_corpo(e, FISICA_CORPO_Y);
    for (uint32_t s = 1; s <= 3; s++) {
        sensores[s - 1] = entidades_criarEntidade(conteudoSensor, x, y);
        CONTEUDO_mudarElem(sensores[s - 1], "plataforma", s, 'S');
    }
}

// The handle is returned so the caller can destroy it later; with the cane's numbers, X moves from
// x to x + 10000 over 10000 ms.
uint32_t CONTEUDO_configurarCorpo(uint32_t e, int32_t atraso, uint32_t p, int32_t valor)
{
    uint32_t c = fisica_configurarCorpo();
    fisica_config_passarTempo(c, atraso);
    engine_config_mudarPropriedadeContinua(ENGINE_MODULO_FISICA, 1, c, p, valor);
    fisica_aplicarConfiguracao(c, e);
    return c;
}
