/*
 * conversao — an item's samples in the list's format.
 *
 * A list plays in one format (that of its first item) because the audio
 * library's stream cannot change format safely while its thread runs: its
 * initialize writes the fields the streaming thread reads, unlocked. Items
 * of another channel count are mixed down (average) or spread (copies);
 * items of another sample rate are resampled by linear interpolation, the
 * phase carried from one block to the next so block edges do not click.
 */
#ifndef OLVO_AUDIO_CONVERSAO_H
#define OLVO_AUDIO_CONVERSAO_H

#include <cstddef>
#include <cstdint>
#include <vector>

typedef struct {
    unsigned canaisOrigem, taxaOrigem;
    unsigned canais, taxa;
    double fase;                  /* next output frame, in source frames after `anterior` */
    std::vector<double> anterior; /* the last source frame of the previous block, mapped */
} _audio_conversao;

void AUDIO_conversao_iniciar(_audio_conversao *c, unsigned canaisOrigem, unsigned taxaOrigem,
                             unsigned canais, unsigned taxa);
/* Output samples at most produced from n source samples. */
size_t AUDIO_conversao_maximo(const _audio_conversao *c, size_t n);
/* Converts n source samples (whole frames) into destino; returns the samples
   written (whole frames). destino holds AUDIO_conversao_maximo(c, n). `fim`:
   the item ends with this block. */
size_t AUDIO_converter(_audio_conversao *c, const int16_t *origem, size_t n, int16_t *destino, bool fim);

#endif
