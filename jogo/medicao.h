/*
 * medicao — what "-medir" adds to the module times: the wall time of every
 * frame after the first second (for its percentiles: start-up's own frames
 * are not play's hitches) and when the first frame with the hero on screen
 * ended (the intro's white page covers the level until it fades).
 */
#ifndef OLVO_JOGO_MEDICAO_H
#define OLVO_JOGO_MEDICAO_H

#include <chrono>
#include <cstdint>
#include <vector>

struct _jogo_medicao {
    std::vector<uint32_t> quadrosUs; /* wall time of each frame ending 1 s or more after the first, microseconds */
    std::chrono::steady_clock::time_point primeiro, anterior, heroi;
};

/* Called after every frame: closes its time (from the previous call) and notes the
 * first time the hero could be seen in it. */
void jogo_medicao_quadro(_jogo_medicao *m);
/* The p-th percentile (0..100) of the frame times, in milliseconds; 0 without frames. */
double jogo_medicao_percentil(const _jogo_medicao *m, double p);

#endif
