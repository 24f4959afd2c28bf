/* A stand-in module for the core's tests: plain arrays behind getters and
 * setters that count their calls and log every write. */
#ifndef OLVO_TESTS_CORE_MODULO_FALSO_H
#define OLVO_TESTS_CORE_MODULO_FALSO_H

#include "core/engine.h"

#include <cstdlib>
#include <cstring>
#include <vector>

struct EscritaFalsa {
    int propriedade;
    uint32_t posicao;
    int32_t valor;
};

struct ModuloFalso {
    int32_t valores[8][64];
    int leituras[8];
    int escritas[8];
    std::vector<EscritaFalsa> log;
};

inline ModuloFalso falso;

template <int P> int32_t FALSO_pegar(uint32_t posicao)
{
    falso.leituras[P]++;
    return posicao < 64 ? falso.valores[P][posicao] : 0;
}

template <int P> const char *FALSO_mudar(uint32_t posicao, int32_t valor)
{
    falso.escritas[P]++;
    falso.log.push_back({P, posicao, valor});
    if (posicao < 64)
        falso.valores[P][posicao] = valor;
    return posicao == 63 ? "Erro do modulo falso" : NULL;
}

/* A draw that changes at every getter call, like a random number. */
inline int32_t falsoSorteio = 0;
inline int32_t FALSO_sortear(uint32_t) { return ++falsoSorteio; }
inline const char *FALSO_naoMudar(uint32_t, int32_t) { return NULL; }

/* Property numbering of the fake: module 2, model 1: property 1 push 'S',
 * property 2 push 'N'; module 3, model 1: properties 1, 2 push 'S' (indices
 * 3, 4), property 3 push 'N' (index 5); module 6, model 2, property 1: draws. */
inline void falso_iniciar()
{
    memset(falso.valores, 0, sizeof falso.valores);
    memset(falso.leituras, 0, sizeof falso.leituras);
    memset(falso.escritas, 0, sizeof falso.escritas);
    falso.log.clear();
    falsoSorteio = 0;
    engine_iniciar(false);
    free((void *)engine_registrarModulo(2));
    free((void *)engine_registrarModelo(2, 1));
    free((void *)engine_registrarPropriedade(2, 1, 1, FALSO_pegar<1>, FALSO_mudar<1>, 'S'));
    free((void *)engine_registrarPropriedade(2, 1, 2, FALSO_pegar<2>, FALSO_mudar<2>, 'N'));
    free((void *)engine_registrarModulo(3));
    free((void *)engine_registrarModelo(3, 1));
    free((void *)engine_registrarPropriedade(3, 1, 1, FALSO_pegar<3>, FALSO_mudar<3>, 'S'));
    free((void *)engine_registrarPropriedade(3, 1, 2, FALSO_pegar<4>, FALSO_mudar<4>, 'S'));
    free((void *)engine_registrarPropriedade(3, 1, 3, FALSO_pegar<5>, FALSO_mudar<5>, 'N'));
    free((void *)engine_registrarModulo(6));
    free((void *)engine_registrarModelo(6, 2));
    free((void *)engine_registrarPropriedade(6, 2, 1, FALSO_sortear, FALSO_naoMudar, 'N'));
}

#endif
