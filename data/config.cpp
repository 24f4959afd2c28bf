/*
 * config — timed changes of variables: the engine's configs on model 6/1,
 * applied to a variable's top-level value on the data module's clock.
 */
#include "data/dados_interno.h"

#include "core/engine.h"

// Each config is made on model 1 of the data module, so its points and its applications act on a
// variable's top-level value, never on its elements.
uint32_t dados_configurarVariavel(void)
{
    DADOS_logar("Configurando variavel", -1);
    return engine_criarConfig(ENGINE_MODULO_DADOS, 1);
}

uint32_t dados_config_criarPonto(uint32_t config, uint32_t a, int32_t b)
{
    DADOS_logar("Criando ponto para a configura\xE7\xE3o de variavel", (int32_t)config);
    return engine_config_criarPonto(ENGINE_MODULO_DADOS, 1, config, a, b);
}

const char *dados_config_passarTempo(uint32_t config, int32_t tempo)
{
    DADOS_logar("Passando", tempo);
    DADOS_logar("...na configura\xE7\xE3o", (int32_t)config);
    return engine_config_passarTempo(ENGINE_MODULO_DADOS, 1, config, tempo);
}

const char *dados_config_mudarValor(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeContinua(ENGINE_MODULO_DADOS, 1, config, 1, valor);
}

uint32_t dados_aplicarConfigVariavel(uint32_t config, uint32_t entidade, const char *nome)
{
    // A missing name is created at 0 by dados_variavel_pegarPosicao, so 0 comes back only when the
    // entity is out of range, the name is null or the creation fails.
    uint32_t posicao = dados_variavel_pegarPosicao(entidade, nome);
    if (!posicao)
        return 0;
    // The module clock dadosTempo, advanced by dados_atualizar, is given as the moment the config
    // starts.
    return engine_config_aplicar(ENGINE_MODULO_DADOS, 1, config, posicao, dadosTempo);
}

const char *dados_cancelarConfigVariavel(uint32_t config)
{
    return engine_config_cancelar(ENGINE_MODULO_DADOS, 1, config);
}
