/* The recording reader on untrusted bytes (recordings are files people send
 * each other): it must refuse or accept without crashing, and what it
 * accepts must be a game the replay can play: runs within their bounds,
 * totals that add up, events in order inside the recorded frames, each one
 * written by the recorder and read back unchanged. */
#include "jogo/gravacao.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t n) {
    _jogo_gravacao g;
    const std::string erro = jogo_lerGravacaoTexto(std::string((const char *)dados, n), &g);
    if (!erro.empty()) {
        if (erro.rfind("texto:", 0) != 0) __builtin_trap();
        return 0;
    }
    uint64_t quadros = 0, ms = 0;
    for (const _jogo_trecho &t : g.trechos) {
        if (!t.quadros || !t.decorrido || t.decorrido > JOGO_DECORRIDO_MAXIMO) __builtin_trap();
        quadros += t.quadros;
        ms += (uint64_t)t.quadros * t.decorrido;
    }
    if (!quadros || quadros != g.totalQuadros || ms != g.totalMs || quadros > JOGO_QUADROS_MAXIMO) __builtin_trap();
    uint32_t anterior = 0;
    for (const entrada_evento &e : g.eventos) {
        if (e.quadro < anterior || e.quadro >= quadros) __builtin_trap();
        anterior = e.quadro;
        char linha[128];
        entrada_evento f;
        if (entrada_evento_escrever(&e, linha, sizeof linha) >= (int)sizeof linha) __builtin_trap();
        if (entrada_evento_ler(linha, &f) != 1) __builtin_trap();
        if (f.quadro != e.quadro || f.tipo != e.tipo || f.dispositivo != e.dispositivo || f.elemento != e.elemento ||
            f.x != e.x || f.y != e.y)
            __builtin_trap();
    }
    if (g.linhaCortada && jogo_avisoDeCorte("texto", &g).rfind("texto:" + std::to_string(g.linhaCortada) + ":", 0) != 0)
        __builtin_trap();
    return 0;
}
