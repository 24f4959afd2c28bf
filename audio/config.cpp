/*
 * config — timed changes of lists (model 2): the config entry points and
 * the record of configs applied to each list, so destroying a list cancels
 * them.
 */
#include "audio/audio_interno.h"

#include "core/engine.h"

// Creates a config of model 2 (lists) in the engine; its number feeds the audio_config_ calls and
// audio_aplicarConfigLista, and 0 means none was made.
uint32_t audio_configurarLista()
{
    AUDIO_logar("Configurando lista", -1);
    return engine_criarConfig(AUDIO_MODULO, AUDIO_MODELO_LISTA);
}

uint32_t audio_config_criarPonto(uint32_t config, uint32_t alvo, int32_t modo)
{
    AUDIO_logar("Criando ponto para a configura\xE7\xE3o de lista", (int32_t)config);
    return engine_config_criarPonto(AUDIO_MODULO, AUDIO_MODELO_LISTA, config, alvo, modo);
}

// Two log lines, as AUDIO_logar takes one number each.
const char *audio_config_passarTempo(uint32_t config, int32_t tempo)
{
    AUDIO_logar("Passando", tempo);
    AUDIO_logar("...na configura\xE7\xE3o", (int32_t)config);
    return engine_config_passarTempo(AUDIO_MODULO, AUDIO_MODELO_LISTA, config, tempo);
}

// Volume, speed, X, Y, depth and distance change through this continuous form; the entity and the
// action use AUDIO_discreta, since a handle or a command has no in-between value.
static const char *AUDIO_continua(uint32_t config, uint32_t propriedade, int32_t valor)
{
    return engine_config_mudarPropriedadeContinua(AUDIO_MODULO, AUDIO_MODELO_LISTA, config, propriedade, valor);
}

static const char *AUDIO_discreta(uint32_t config, uint32_t propriedade, int32_t valor)
{
    return engine_config_mudarPropriedadeDiscreta(AUDIO_MODULO, AUDIO_MODELO_LISTA, config, propriedade, valor);
}

const char *audio_config_mudarVolume(uint32_t config, int32_t valor) { return AUDIO_continua(config, AUDIO_LISTA_VOLUME, valor); }
const char *audio_config_mudarVelocidade(uint32_t config, int32_t valor) { return AUDIO_continua(config, AUDIO_LISTA_VELOCIDADE, valor); }
const char *audio_config_mudarX(uint32_t config, int32_t valor) { return AUDIO_continua(config, AUDIO_LISTA_X, valor); }
const char *audio_config_mudarY(uint32_t config, int32_t valor) { return AUDIO_continua(config, AUDIO_LISTA_Y, valor); }
const char *audio_config_mudarProfundidade(uint32_t config, int32_t valor) { return AUDIO_continua(config, AUDIO_LISTA_PROFUNDIDADE, valor); }
const char *audio_config_mudarDistancia(uint32_t config, int32_t valor) { return AUDIO_continua(config, AUDIO_LISTA_DISTANCIA, valor); }
const char *audio_config_mudarLocal(uint32_t config, int32_t entidade) { return AUDIO_discreta(config, AUDIO_LISTA_LOCAL, entidade); }
// An action is stored as property 8 holding the command, which AUDIO_lista_mudarAcao turns back
// into the play, pause or stop call.
const char *audio_config_reproduzir(uint32_t config) { return AUDIO_discreta(config, AUDIO_LISTA_ACAO, AUDIO_ACAO_REPRODUZIR); }
const char *audio_config_pausar(uint32_t config) { return AUDIO_discreta(config, AUDIO_LISTA_ACAO, AUDIO_ACAO_PAUSAR); }
const char *audio_config_parar(uint32_t config) { return AUDIO_discreta(config, AUDIO_LISTA_ACAO, AUDIO_ACAO_PARAR); }

uint32_t audio_aplicarConfigLista(uint32_t config, uint32_t lista)
{
    Lista *l = AUDIO_lista(lista);
    // An unknown list returns 0 before the engine is asked.
    if (!l)
        return 0;
    // Applied at the module's current audioTempo; only a nonzero handle is recorded in the list,
    // so audio_destruirLista can cancel it.
    uint32_t aplicada = engine_config_aplicar(AUDIO_MODULO, AUDIO_MODELO_LISTA, config, lista, audioTempo);
    if (aplicada)
        engine_vetorInteiro_adicionarNumero(AUDIO_MODULO, l->configuracoes, (int32_t)aplicada);
    return aplicada;
}

const char *audio_cancelarConfigLista(uint32_t aplicada)
{
    // The application's engine position is its list number.
    uint32_t lista = engine_configAplicada_pegarPosicao(AUDIO_MODULO, AUDIO_MODELO_LISTA, aplicada);
    // Every matching entry goes, walking from the last index down to 1 so a removal never shifts
    // one still unchecked.
    if (Lista *l = AUDIO_lista(lista))
        for (uint32_t i = engine_vetorInteiro_pegarTamanho(AUDIO_MODULO, l->configuracoes); i >= 1; i--)
            if ((uint32_t)engine_vetorInteiro_pegarNumero(AUDIO_MODULO, l->configuracoes, i) == aplicada)
                engine_vetorInteiro_removerNumero(AUDIO_MODULO, l->configuracoes, i);
    // The engine cancel runs even when the list is gone, and its message is the result.
    return engine_config_cancelar(AUDIO_MODULO, AUDIO_MODELO_LISTA, aplicada);
}
