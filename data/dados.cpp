/*
 * dados — the data module's state, start, per-frame update and log line.
 */
#include "data/dados_interno.h"

#include "core/engine.h"
#include "core/log.h"

// The log flag stays 'N' until dados_iniciar stores the caller's one; every module line goes
// through engine_log_escrever with it.
char dadosLog = 'N';
// Sum of every positive elapsed value given to dados_atualizar since the start; being unsigned
// 32-bit, it wraps instead of overflowing.
uint32_t dadosTempo = 0;
uint32_t dadosVariaveis = 0;
uint32_t dadosVariaveisIndice = 0;
uint32_t dadosNumerosAleatorios = 0;

int DADOS_logar(const char *texto, int32_t valor)
{
    return engine_log_escrever(dadosLog, "DADOS - %s", texto, valor);
}

const char *dados_iniciar(char log)
{
    dadosLog = log;
    DADOS_logar("Iniciando m\xF3" "dulo de dados", -1);
    // When the engine refuses the module, nothing is created and the vector handles keep their
    // earlier values.
    if (const char *erro = engine_registrarModulo(ENGINE_MODULO_DADOS)) {
        DADOS_logar("Falha ao iniciar m\xF3" "dulo de dados", -1);
        DADOS_logar(erro, -1);
        return erro;
    }
    dadosTempo = 0;
    dadosVariaveis = engine_criarVetorPersistente(ENGINE_MODULO_DADOS);
    dadosVariaveisIndice = engine_criarVetorPonteiro(ENGINE_MODULO_DADOS);
    dadosNumerosAleatorios = engine_criarVetorPersistente(ENGINE_MODULO_DADOS);
    // A model is registered before its property: 1/1 reads and writes variable records by
    // position, 2/1 draws random numbers by handle.
    engine_registrarModelo(ENGINE_MODULO_DADOS, 1);
    engine_registrarPropriedade(ENGINE_MODULO_DADOS, 1, 1, DADOS_variavel_pegarValor, DADOS_variavel_mudarValor, 'N');
    engine_registrarModelo(ENGINE_MODULO_DADOS, 2);
    engine_registrarPropriedade(ENGINE_MODULO_DADOS, 2, 1, DADOS_numeroAleatorio_pegarValor,
                                DADOS_numeroAleatorio_mudarValor, 'N');
    DADOS_logar("M\xF3" "dulo de dados iniciado com sucesso", -1);
    return nullptr;
}

int dados_atualizar(int32_t decorrido)
{
    // Zero or negative steps return at once, so the clock never goes back and configs are not
    // stepped.
    if (decorrido <= 0)
        return 0;
    dadosTempo += (uint32_t)decorrido;
    /* Bound random numbers are drawn again once per frame; for unbound ones
       the engine finds no position and every read draws anyway. */
    uint32_t n = engine_vetorPersistente_pegarTamanho(ENGINE_MODULO_DADOS, dadosNumerosAleatorios);
    // Handles are 1-based up to the vector size; slots of destroyed numbers hold null and are
    // skipped.
    for (uint32_t h = 1; h <= n; h++)
        if (engine_vetorPersistente_pegarPonteiro(ENGINE_MODULO_DADOS, dadosNumerosAleatorios, h))
            engine_propriedade_invalidar(ENGINE_MODULO_DADOS, 2, 1, h);
    // Configs are stepped after the clock moves, with the new time and this frame's step.
    engine_config_configurar(ENGINE_MODULO_DADOS, 1, dadosTempo, (uint32_t)decorrido);
    return 0;
}

int dados_finalizar(void) { return 0; }
