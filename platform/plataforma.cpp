/*
 * plataforma — the platform module: its log flag, the resource pack's
 * archive index and the pack key (where the pack is looked for:
 * busca_pacote.cpp). The key comes from the build
 * (OLVO_PACK_KEY), never from a literal here, and is never logged.
 */
#include "platform/plataforma_interno.h"

#include "core/log.h"

#ifndef OLVO_CHAVE_RECURSOS
#error "OLVO_CHAVE_RECURSOS must be defined by the build (platform/CMakeLists.txt)"
#endif

char plataformaLog = 'N';
uint32_t plataformaRecursos = 0;
/* the last start failure: the places the pack was looked for */
static std::string plataformaErro;

namespace {
const unsigned char plataformaChave[16] = {OLVO_CHAVE_RECURSOS};
}

int PLATAFORMA_logar(const char *texto, int32_t valor) {
    return engine_log_escrever(plataformaLog, "PLATAFORMA - %s", texto, valor);
}

const unsigned char *plataforma_chaveRecursos() { return plataformaChave; }

uint32_t PLATAFORMA_abrirPacote(_arquivo *host, const unsigned char *chave) {
    _arquivo *aes = arquivo_lerAES(host, chave);
    _arquivo *xz = arquivo_lerXZ(aes);
    uint32_t arquivos = arquivo_lerArquivos(xz);
    /* a refused upper layer leaves the ones below unowned: close them */
    if (!arquivos) {
        if (xz) xz->fechar(xz);
        else if (aes) aes->fechar(aes);
        else if (host) host->fechar(host);
    }
    return arquivos;
}

const char *plataforma_iniciar(char log) {
    plataformaLog = log;
    PLATAFORMA_logar("Iniciando m\xF3" "dulo de plataforma", -1);
    _arquivo *host = PLATAFORMA_abrirPacoteProcurado(&plataformaErro);
    if (!host) {
        PLATAFORMA_logar("Erro ao abrir arquivo de recursos", -1);
        return plataformaErro.c_str();
    }
    plataformaRecursos = PLATAFORMA_abrirPacote(host, plataformaChave);
    PLATAFORMA_logar("M\xF3" "dulo de plataforma iniciado com sucesso", -1);
    return nullptr;
}

void plataforma_atualizar() {}

void plataforma_finalizar() {}
