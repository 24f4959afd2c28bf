/*
 * texto — the engine-wide text table: texts that travel as 32-bit property
 * values travel as handles of this table.
 *
 * Equal texts share one handle; a handle and its text live as long as the
 * process. Safe from any thread (the audio threads use it).
 */
#include "core/engine.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _engine_tabelaTextos {
    std::vector<char *> textos; /* handle h is textos[h - 1]; each text its own allocation, so it never moves */
    std::unordered_map<std::string, uint32_t> indice;
} _engine_tabelaTextos;

static std::mutex engineTextosTrava;

/* Built on first use and never destroyed: a static initialiser elsewhere, or a
 * thread still running at exit, may use it. */
static _engine_tabelaTextos *ENGINE_tabelaTextos(void)
{
    static _engine_tabelaTextos *tabela = new _engine_tabelaTextos;
    return tabela;
}

uint32_t engine_texto_registrar(const char *text)
{
    if (!text)
        return 0;
    std::lock_guard<std::mutex> trava(engineTextosTrava);
    _engine_tabelaTextos *t = ENGINE_tabelaTextos();
    auto achado = t->indice.find(text);
    if (achado != t->indice.end())
        return achado->second;
    if (t->textos.size() >= UINT32_MAX)
        return 0;
    size_t tamanho = strlen(text) + 1;
    char *copia = (char *)malloc(tamanho);
    memcpy(copia, text, tamanho);
    t->textos.push_back(copia);
    uint32_t handle = (uint32_t)t->textos.size();
    t->indice.emplace(copia, handle);
    return handle;
}

const char *engine_texto_pegar(uint32_t handle)
{
    std::lock_guard<std::mutex> trava(engineTextosTrava);
    _engine_tabelaTextos *t = ENGINE_tabelaTextos();
    return (handle && handle <= t->textos.size()) ? t->textos[handle - 1] : NULL;
}
