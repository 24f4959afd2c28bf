/*
 * arquivo — the file module (module 10): its log flag and its start and stop.
 * The layers live in their own files; this one owns the module state and
 * the allocation of file objects.
 */
#include "arquivo/arquivo_interno.h"

#include <cstdlib>

#include "core/engine.h"
#include "core/log.h"

char arquivoLog = 'N';

int ARQUIVO_logar(const char *texto, int32_t valor) {
    return engine_log_escrever(arquivoLog, "ARQUIVO - %s", texto, valor);
}

_arquivo *arquivo_montar(const _arquivo *operacoes, void *estado) {
    _arquivo *a = (_arquivo *)malloc(sizeof(_arquivo));
    *a = *operacoes;
    a->estado = estado;
    return a;
}

void arquivo_iniciar(char log) {
    arquivoLog = log;
    ARQUIVO_logar("Iniciando m\xF3" "dulo de arquivo", -1);
    const char *erro = engine_registrarModulo(ENGINE_MODULO_ARQUIVO);
    if (!erro) {
        ARQUIVO_logar("M\xF3" "dulo de arquivo iniciado com sucesso", -1);
        return;
    }
    ARQUIVO_logar("Falha ao iniciar m\xF3" "dulo de arquivo", -1);
    ARQUIVO_logar(erro, -1);
    free((void *)erro); /* registration failures hand over a new text */
}

void arquivo_atualizar() {}

void arquivo_finalizar() {
    ARQUIVO_logar("Finalizando m\xF3" "dulo de arquivo", -1);
}
