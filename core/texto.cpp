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

static std::mutex engineTextosTrava;
/* Handle h is engineTextos[h - 1]; each text is its own allocation, so it never moves. */
static std::vector<char *> engineTextos;
static std::unordered_map<std::string, uint32_t> engineTextosIndice;

uint32_t engine_texto_registrar(const char *text)
{
    if (!text)
        return 0;
    std::lock_guard<std::mutex> trava(engineTextosTrava);
    auto achado = engineTextosIndice.find(text);
    if (achado != engineTextosIndice.end())
        return achado->second;
    if (engineTextos.size() >= UINT32_MAX)
        return 0;
    size_t tamanho = strlen(text) + 1;
    char *copia = (char *)malloc(tamanho);
    memcpy(copia, text, tamanho);
    engineTextos.push_back(copia);
    uint32_t handle = (uint32_t)engineTextos.size();
    engineTextosIndice.emplace(copia, handle);
    return handle;
}

const char *engine_texto_pegar(uint32_t handle)
{
    std::lock_guard<std::mutex> trava(engineTextosTrava);
    return (handle && handle <= engineTextos.size()) ? engineTextos[handle - 1] : NULL;
}
