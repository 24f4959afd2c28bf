/*
 * Gives the time tests one process-wide engine, a fake microsecond clock and an entity model whose
 * functions only record their calls. ambiente_iniciar runs once and keeps the time module's
 * startup log. ambiente_zerar calls it, empties the event and chronometer vectors, resets the
 * pacer globals, installs relogio_ler and relogio_dormir as the clock and clears chamadas.
 * ambiente_quadro then moves that clock forward and runs one tempo_aguardar.
 */
#include "ambiente.h"

#include "core/engine.h"
#include "entities/entidades.h"
#include "tests/data/captura_log.h"
#include "time/tempo_interno.h"

uint64_t relogioAgora = 0;
int64_t relogioDormido = 0;
std::vector<std::string> chamadas;
std::string logDoInicio;

uint64_t relogio_ler() { return relogioAgora; }

void relogio_dormir(int64_t us)
{
    // Sleeping both sums the total and moves the clock, so a pacer that sleeps up to a tick
    // boundary reads that boundary next.
    relogioDormido += us;
    relogioAgora += (uint64_t)us;
}

static uint32_t ambienteModelo = 0;

static void *AMBIENTE_registrar(uint32_t entidade, const char *nome)
{
    chamadas.push_back(std::to_string(entidade) + ":" + nome);
    return nullptr;
}
static void *AMBIENTE_a(uint32_t e) { return AMBIENTE_registrar(e, "a"); }
static void *AMBIENTE_b(uint32_t e) { return AMBIENTE_registrar(e, "b"); }

void ambiente_iniciar()
{
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    engine_iniciar(false);
    logDoInicio = captura_log(tempoLog, [] { tempo_iniciar('S', 1000); });
    entidades_iniciar('N');
    ambienteModelo = entidades_criarModelo(nullptr);
    entidades_modelo_criarFuncao(ambienteModelo, "a", AMBIENTE_a);
    entidades_modelo_criarFuncao(ambienteModelo, "b", AMBIENTE_b);
}

uint32_t ambiente_entidade() { return entidades_criarEntidade(ambienteModelo, 0, 0); }

static void AMBIENTE_esvaziar(uint32_t vetor)
{
    // Positions are 1-based: this removes from the last down to 1, and an empty vector (size 0)
    // skips the loop.
    for (uint32_t h = engine_vetorPersistente_pegarTamanho(ENGINE_MODULO_TEMPO, vetor); h >= 1; h--)
        engine_vetorPersistente_removerPosicao(ENGINE_MODULO_TEMPO, vetor, h);
}

void ambiente_zerar(uint64_t inicio, uint32_t tempo)
{
    ambiente_iniciar();
    AMBIENTE_esvaziar(tempoEventos);
    AMBIENTE_esvaziar(tempoCronometros);
    relogioAgora = inicio;
    relogioDormido = 0;
    tempo_mudarRelogio(relogio_ler, relogio_dormir);
    tempoResto = 0;
    tempoTick = 0;
    tempoContadorVelocidade = 0;
    tempoFPS = 0;
    tempoVelocidade = 0;
    tempoTempo = tempo;
    chamadas.clear();
}

uint32_t ambiente_quadro(uint32_t ms)
{
    // Whole milliseconds become microseconds before the wait, so with the 1 ms tick a 700 ms frame
    // counts 700 ticks.
    relogioAgora += (uint64_t)ms * 1000;
    return tempo_aguardar();
}
