/*
 * conversao — channel mapping and linear resampling of one item's samples
 * (why a list has one format: conversao.h).
 */
#include "audio/conversao.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void AUDIO_conversao_iniciar(_audio_conversao *c, unsigned canaisOrigem, unsigned taxaOrigem,
                             unsigned canais, unsigned taxa)
{
    c->canaisOrigem = canaisOrigem;
    c->taxaOrigem = taxaOrigem;
    c->canais = canais;
    c->taxa = taxa;
    c->fase = 0;
    c->anterior.assign(canais, 0.0);
}

size_t AUDIO_conversao_maximo(const _audio_conversao *c, size_t n)
{
    size_t quadros = n / c->canaisOrigem;
    if (c->taxaOrigem == c->taxa)
        return quadros * c->canais;
    return ((quadros + 1) * (size_t)c->taxa / c->taxaOrigem + 2) * c->canais;
}

/* Channel `canal` of source frame q, in the list's channel count. */
static double AUDIO_canal(const _audio_conversao *c, const int16_t *q, unsigned canal)
{
    if (c->canais == 1 && c->canaisOrigem > 1) {
        double soma = 0;
        for (unsigned k = 0; k < c->canaisOrigem; k++)
            soma += q[k];
        return soma / c->canaisOrigem;
    }
    return q[std::min(canal, c->canaisOrigem - 1)];
}

size_t AUDIO_converter(_audio_conversao *c, const int16_t *origem, size_t n, int16_t *destino, bool fim)
{
    const size_t quadros = n / c->canaisOrigem;
    if (c->canaisOrigem == c->canais && c->taxaOrigem == c->taxa) {
        memcpy(destino, origem, quadros * c->canais * sizeof *origem);
        return quadros * c->canais;
    }
    const double passo = (double)c->taxaOrigem / c->taxa;
    size_t escritos = 0;
    auto amostra = [&](long i, unsigned canal) {
        return i < 0 ? c->anterior[canal] : AUDIO_canal(c, origem + (size_t)i * c->canaisOrigem, canal);
    };
    /* At the item's end the last frame is held for the outputs that fall
       after it, so the item lasts as long in the list's rate as in its own. */
    const double ultimo = fim ? (double)quadros : (double)quadros - 1;
    while (quadros > 0 && (c->fase <= (double)quadros - 1 || c->fase < ultimo)) {
        long i = (long)std::floor(c->fase);
        double f = c->fase - (double)i;
        for (unsigned canal = 0; canal < c->canais; canal++) {
            double a = amostra(i, canal);
            double b = f > 0 && (size_t)(i + 1) < quadros ? amostra(i + 1, canal) : a;
            destino[escritos++] = (int16_t)std::lround(a + (b - a) * f);
        }
        c->fase += passo;
    }
    if (quadros > 0) {
        for (unsigned canal = 0; canal < c->canais; canal++)
            c->anterior[canal] = amostra((long)quadros - 1, canal);
        c->fase -= (double)quadros;
    }
    return escritos;
}
