/*
 * fisica_config — the physics module's entry points to the engine's configs
 * (timed property changes): body configs (model 1) and figure configs
 * (model 2), applied at the physics clock. A body also remembers the configs
 * applied to it, so that cancelling one can find and forget it.
 */
#include "physics/fisica_interno.h"
#include "core/engine.h"
#include "data/dados_texto.h"

// Logs the message with no number attached (-1), then has the engine create a config of the given
// model under the physics module and returns the engine's id for it.
static uint32_t FISICA_criarConfig(uint32_t modelo, const char *mensagem) {
    FISICA_logar(mensagem, -1);
    return engine_criarConfig(FISICA_MODULO, modelo);
}

// Logs the config's id alongside the message, then has the engine add a point of the given target
// and mode to that config of the given model.
static uint32_t FISICA_criarPonto(uint32_t modelo, const char *mensagem, uint32_t config, uint32_t target,
                                  int32_t mode) {
    FISICA_logar(mensagem, (int32_t)config);
    return engine_config_criarPonto(FISICA_MODULO, modelo, config, target, mode);
}

/* ---- bodies ------------------------------------------------------------------ */

uint32_t fisica_configurarCorpo() { return FISICA_criarConfig(FISICA_MODELO_CORPO, "Configurando corpo"); }

uint32_t fisica_config_criarPonto(uint32_t config, uint32_t target, int32_t mode) {
    return FISICA_criarPonto(FISICA_MODELO_CORPO, "Criando ponto para a configura\xE7\xE3o de corpo", config, target,
                             mode);
}

const char *fisica_config_passarTempo(uint32_t config, int32_t time) {
    return engine_config_passarTempo(FISICA_MODULO, FISICA_MODELO_CORPO, config, time);
}

// The body is checked first, so a missing body returns 0 without touching the engine. The config
// is applied at the current physics clock, fisicaTempo.
uint32_t fisica_aplicarConfiguracao(uint32_t config, uint32_t body) {
    _fisica_corpo *c = fisica_corpo(body);
    if (!c) return 0;
    uint32_t aplicada = engine_config_aplicar(FISICA_MODULO, FISICA_MODELO_CORPO, config, body, fisicaTempo);
    /* A failed application is not remembered on the body. */
    if (aplicada) engine_vetorInteiro_adicionarNumero(FISICA_MODULO, c->configuracoes, (int32_t)aplicada);
    return aplicada;
}

// The body is read before the cancel, while the engine still holds the applied config. An engine
// error is returned with a prefix, and the body's list is left untouched.
const char *fisica_cancelarConfiguracao(uint32_t applied) {
    uint32_t body = engine_configAplicada_pegarPosicao(FISICA_MODULO, FISICA_MODELO_CORPO, applied);
    const char *e = engine_config_cancelar(FISICA_MODULO, FISICA_MODELO_CORPO, applied);
    if (e) return dados_texto_concatenar((char *)"Erro ao cancelar configuracao: ", e);
    _fisica_corpo *c = fisica_corpo(body);
    if (!c) return "Corpo configurado inexistente";
    // The body's list is 1-based and is searched from its end down to 1. The first entry that
    // matches is removed, and the removal's result is returned. An empty list skips the loop and
    // reports not found.
    for (uint32_t k = engine_vetorInteiro_pegarTamanho(FISICA_MODULO, c->configuracoes); k >= 1; k--)
        if ((uint32_t)engine_vetorInteiro_pegarNumero(FISICA_MODULO, c->configuracoes, k) == applied)
            return engine_vetorInteiro_removerNumero(FISICA_MODULO, c->configuracoes, k);
    return "Configuracao cancelada nao encontrada no corpo";
}

/* ---- figures ----------------------------------------------------------------- */

uint32_t fisica_configurarFigura() { return FISICA_criarConfig(FISICA_MODELO_FIGURA, "Configurando figura"); }

uint32_t fisica_configFigura_criarPonto(uint32_t config, uint32_t target, int32_t mode) {
    return FISICA_criarPonto(FISICA_MODELO_FIGURA, "Criando ponto para a configura\xE7\xE3o de figura", config, target,
                             mode);
}

const char *fisica_configFigura_passarTempo(uint32_t config, int32_t time) {
    return engine_config_passarTempo(FISICA_MODULO, FISICA_MODELO_FIGURA, config, time);
}

// Figures keep no list of applied configs, so cancelling one later is a plain engine call with no
// bookkeeping.
uint32_t fisica_aplicarConfigFigura(uint32_t config, uint32_t figure) {
    if (!FISICA_figura(figure)) return 0;
    return engine_config_aplicar(FISICA_MODULO, FISICA_MODELO_FIGURA, config, figure, fisicaTempo);
}

const char *fisica_cancelarConfigFigura(uint32_t applied) {
    return engine_config_cancelar(FISICA_MODULO, FISICA_MODELO_FIGURA, applied);
}
