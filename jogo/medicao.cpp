/* medicao — per-frame times and the hero's first frame of a measured replay. */
#include "jogo/medicao.h"

#include "core/engine.h"
#include "data/dados.h"
#include "video/video.h"

#include <algorithm>
#include <cmath>

/* The white page is the top layer until it starts to fade; the hero stands
   in the level from the start. */
static bool JOGO_heroiVisivel()
{
    const int32_t branco = dados_pegarVariavel(0, "anm branco", 0);
    return branco && engine_propriedade_pegarValor(ENGINE_MODULO_VIDEO, 1, VIDEO_IMPRESSAO_TRANSPARENCIA,
                                                   (uint32_t)branco, nullptr) > 0;
}

void jogo_medicao_quadro(_jogo_medicao *m)
{
    const std::chrono::steady_clock::time_point agora = std::chrono::steady_clock::now();
    if (m->primeiro == std::chrono::steady_clock::time_point())
        m->primeiro = agora;
    if (m->anterior != std::chrono::steady_clock::time_point()) {
        /* Counted from the first frame's end, the window's first picture. */
        if (agora - m->primeiro >= std::chrono::seconds(1))
            m->quadrosUs.push_back(
                (uint32_t)std::chrono::duration_cast<std::chrono::microseconds>(agora - m->anterior).count());
        if (m->heroi == std::chrono::steady_clock::time_point() && JOGO_heroiVisivel())
            m->heroi = agora;
    }
    m->anterior = agora;
}

double jogo_medicao_percentil(const _jogo_medicao *m, double p)
{
    if (m->quadrosUs.empty())
        return 0;
    std::vector<uint32_t> t = m->quadrosUs;
    /* Nearest rank: the smallest time that p % of the frames do not exceed. */
    size_t k = (size_t)std::ceil(p / 100.0 * (double)t.size());
    k = std::min(std::max(k, (size_t)1), t.size()) - 1;
    std::nth_element(t.begin(), t.begin() + (long)k, t.end());
    return t[k] / 1000.0;
}
