/*
 * decodificacao — sheet images decoded off the main thread. The level opens
 * every picture while it is built, long before most are drawn; decoding them
 * (the hero's sheet alone took 0.4 s) on two workers lets start-up go on
 * meanwhile. The stream is opened on the main thread, so the pack's openings
 * (and the random reseed each one does) keep their order; the worker only
 * reads it, which resource streams allow from any thread.
 *
 * A job is queued, then taken by a worker or, when the main thread needs it
 * first, run right there; the main thread never waits for a job that has not
 * started. Workers are detached and sleep on the queue when it is empty.
 */
#include "video/video_interno.h"

#include <algorithm>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

struct _video_tarefa {
    sf::InputStream *fluxo;
    sf::Image *imagem;
    _video_opaco opaco;
    bool medirOpaco;
    bool liso;
    sf::Color cor;
    int estado; /* VIDEO_TAREFA_* */
    bool ok;
};
enum { VIDEO_TAREFA_NA_FILA, VIDEO_TAREFA_RODANDO, VIDEO_TAREFA_FEITA };

/* Two workers: the machines this matters for have few cores, and each
   decode holds a whole picture twice while it runs. */
static const unsigned VIDEO_TRABALHADORES = 2;

/* Never destroyed: workers still wait on them while the process exits, and
   destroying a condition variable with waiters blocks for ever. */
struct _video_fila {
    std::mutex trava;
    std::condition_variable sinal, feita;
    std::deque<_video_tarefa *> tarefas;
    unsigned trabalhadores = 0;
};
static _video_fila &videoFila = *new _video_fila;

/* The largest rectangle of fully opaque pixels (alpha 255), by the histogram
   of opaque runs ending at each row. */
static _video_opaco VIDEO_medirOpaco(const sf::Image &imagem)
{
    const unsigned w = imagem.getSize().x, h = imagem.getSize().y;
    const sf::Uint8 *p = imagem.getPixelsPtr();
    _video_opaco melhor = {0, 0, 0, 0};
    std::vector<unsigned> altura(w + 1, 0), pilha;
    uint64_t melhorArea = 0;
    for (unsigned y = 0; y < h; y++) {
        for (unsigned x = 0; x < w; x++)
            altura[x] = p[((size_t)y * w + x) * 4 + 3] == 255 ? altura[x] + 1 : 0;
        pilha.clear();
        for (unsigned x = 0; x <= w; x++) {
            const unsigned a = x < w ? altura[x] : 0;
            while (!pilha.empty() && altura[pilha.back()] >= a) {
                const unsigned topo = altura[pilha.back()];
                pilha.pop_back();
                const unsigned esq = pilha.empty() ? 0 : pilha.back() + 1;
                const uint64_t area = (uint64_t)topo * (x - esq);
                if (area > melhorArea) {
                    melhorArea = area;
                    melhor = {(int32_t)esq, (int32_t)(y + 1 - topo), (int32_t)x, (int32_t)(y + 1)};
                }
            }
            pilha.push_back(x);
        }
    }
    return melhor;
}

/* Whether all pixels are one colour; most pictures answer at their second pixel. */
static bool VIDEO_liso(const sf::Image &imagem, sf::Color *cor)
{
    const size_t n = (size_t)imagem.getSize().x * imagem.getSize().y;
    const sf::Uint8 *p = imagem.getPixelsPtr();
    if (n == 0)
        return false;
    for (size_t i = 1; i < n; i++)
        if (memcmp(p, p + i * 4, 4) != 0)
            return false;
    *cor = sf::Color(p[0], p[1], p[2], p[3]);
    return true;
}

static void VIDEO_executar(_video_tarefa *t)
{
    t->imagem = new sf::Image();
    t->ok = t->imagem->loadFromStream(*t->fluxo);
    delete t->fluxo;
    t->fluxo = nullptr;
    if (t->ok && t->medirOpaco)
        t->opaco = VIDEO_medirOpaco(*t->imagem);
    t->liso = t->ok && VIDEO_liso(*t->imagem, &t->cor);
}

static void VIDEO_trabalhar()
{
    for (;;) {
        std::unique_lock<std::mutex> trava(videoFila.trava);
        videoFila.sinal.wait(trava, [] { return !videoFila.tarefas.empty(); });
        _video_tarefa *t = videoFila.tarefas.front();
        videoFila.tarefas.pop_front();
        t->estado = VIDEO_TAREFA_RODANDO;
        trava.unlock();
        VIDEO_executar(t);
        trava.lock();
        t->estado = VIDEO_TAREFA_FEITA;
        videoFila.feita.notify_all();
    }
}

_video_tarefa *VIDEO_decodificar_pedir(sf::InputStream *fluxo, bool medirOpaco)
{
    _video_tarefa *t = new _video_tarefa{fluxo, nullptr, {0, 0, 0, 0}, medirOpaco, false, sf::Color(),
                                         VIDEO_TAREFA_NA_FILA, false};
    std::lock_guard<std::mutex> trava(videoFila.trava);
    videoFila.tarefas.push_back(t);
    if (videoFila.trabalhadores < VIDEO_TRABALHADORES) {
        videoFila.trabalhadores++;
        std::thread(VIDEO_trabalhar).detach();
    }
    videoFila.sinal.notify_one();
    return t;
}

bool VIDEO_decodificar_pronta(const _video_tarefa *t)
{
    std::lock_guard<std::mutex> trava(videoFila.trava);
    return t->estado == VIDEO_TAREFA_FEITA;
}

sf::Image *VIDEO_decodificar_esperar(_video_tarefa *t, _video_opaco *opaco, bool *liso, sf::Color *cor)
{
    std::unique_lock<std::mutex> trava(videoFila.trava);
    if (t->estado == VIDEO_TAREFA_NA_FILA) {
        videoFila.tarefas.erase(std::find(videoFila.tarefas.begin(), videoFila.tarefas.end(), t));
        t->estado = VIDEO_TAREFA_RODANDO;
        trava.unlock();
        VIDEO_executar(t);
        trava.lock();
        t->estado = VIDEO_TAREFA_FEITA;
    }
    videoFila.feita.wait(trava, [t] { return t->estado == VIDEO_TAREFA_FEITA; });
    trava.unlock();
    sf::Image *imagem = t->imagem;
    if (!t->ok) {
        delete imagem;
        imagem = nullptr;
    }
    *opaco = t->opaco;
    *liso = imagem && t->liso;
    *cor = t->cor;
    delete t;
    return imagem;
}
