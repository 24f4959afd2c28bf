/*
 * entidades — the entities module: its state, its start (which hands over to
 * the game content) and its log line.
 */
#include "entities/entidades_interno.h"

#include "core/engine.h"
#include "core/log.h"
#include "data/dados_texto.h"

#include <cstdlib>

char entidadesLog = 'N';
uint32_t entidadesModelos = 0;
uint32_t entidadesEntidades = 0;
entidades_registro entidadesRegistro = nullptr;

/* The content library may be missing (tests, tools). A weak reference links
 * without it; but a weak reference never pulls an object out of a static
 * library, so main also installs the hook explicitly when content exists. */
const char *conteudo_registrar_entidades(void) __attribute__((weak));

int ENTIDADES_logar(const char *mensagem, int32_t valor)
{
    return engine_log_escrever(entidadesLog, "ENTIDADES - %s", mensagem, valor);
}

static void ENTIDADES_registrarConteudo(void)
{
    entidades_registro registro = entidadesRegistro ? entidadesRegistro : conteudo_registrar_entidades;
    if (registro) {
        const char *erro = registro();
        if (erro)
            ENTIDADES_logar(erro, -1);
    }
}

void entidades_mudarRegistro(entidades_registro registro) { entidadesRegistro = registro; }

const char *entidades_iniciar(char log)
{
    entidadesLog = log;
    ENTIDADES_logar("Iniciando m\xF3" "dulo de entidades", -1);
    if (const char *erro = engine_registrarModulo(ENGINE_MODULO_ENTIDADES)) {
        char *mensagem = dados_texto_concatenar((char *)"N\xE3o foi possivel registrar o modulo de entidades: ", erro);
        free((void *)erro); /* a new text we own, copied into ours */
        return mensagem;
    }
    entidadesModelos = engine_criarVetorPersistente(ENGINE_MODULO_ENTIDADES);
    entidadesEntidades = engine_criarVetorPersistente(ENGINE_MODULO_ENTIDADES);
    ENTIDADES_registrarConteudo();
    return nullptr;
}

int entidades_reiniciar(void)
{
    /* From the highest number down: the vector ends as a fresh one, and the
       new game's entities get the numbers the first game's got. */
    for (uint32_t h = engine_vetorPersistente_pegarTamanho(ENGINE_MODULO_ENTIDADES, entidadesEntidades); h >= 1; h--)
        entidades_destruirEntidade(h + 1);
    ENTIDADES_registrarConteudo();
    return 0;
}

int entidades_finalizar(void) { return 0; }
