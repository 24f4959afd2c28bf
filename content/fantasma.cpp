/*
 * fantasma — the ghost (conteudo.h): the hero as drawn, noted frame by
 * frame through a timed run, and a kept run drawn back beside the hero.
 *
 * What is kept is the picture, not the keys: the body's position, the
 * size, the facing and the sheet frame the video module drew. A ghost so
 * kept replays the same whatever the canes, bridges and ducks do, and
 * drawing it needs nothing of the game's state but the run's time.
 *
 * The ghost is no entity, body or impression: the video module asks for it
 * while drawing (video_mudarFantasma) and draws it outside its tables, so
 * nothing the game counts, collides or numbers changes with one. Recording
 * only reads what the hero's own drawing has just read.
 */
#include "content/conteudo.h"
#include "content/conteudo_interno.h"
#include "perfil/perfil.h"
#include "physics/fisica.h"
#include "time/tempo.h"
#include "video/video.h"

#include <algorithm>

/* About 40 % opaque, and bluish: never mistaken for the orange hero. */
static const int32_t FANTASMA_TRANSPARENCIA = 600;
static const int32_t FANTASMA_VERMELHO = 450, FANTASMA_VERDE = 800, FANTASMA_AZUL = 1000;
/* Its track over, it stays where it ended and fades out over this long. */
static const uint32_t FANTASMA_SUMIR_MS = 1000;

namespace {
struct _conteudo_fantasma {
    bool ligado = true;
    _perfil_fantasma corrida;     /* raced; no frames: none */
    uint32_t fimDaCorrida = 0;    /* when its track ends, ms of the run */
    _perfil_fantasma gravacao;    /* the run under way */
    uint32_t gravacaoInicio = 0;  /* the unlock it started at */
    bool gravacaoLonga = false;   /* past the frames a ghost holds: not kept */
    bool desenhado = false;
    _perfil_fantasma_quadro ultimo = {};
    int32_t ultimaTransparencia = 0;
};
_conteudo_fantasma conteudoFantasma;
} // namespace

/* The hero and its picture; false before the level has one. */
static bool FANTASMA_heroi(uint32_t *heroi, uint32_t *animacao)
{
    const uint32_t jogador = (uint32_t)CONTEUDO_var(0, "jogador");
    *heroi = jogador ? (uint32_t)CONTEUDO_var(jogador, "personagem") : 0;
    *animacao = *heroi ? (uint32_t)CONTEUDO_var(*heroi, "animacao") : 0;
    return *heroi && *animacao;
}

static bool FANTASMA_pedir(_video_fantasma *v, void *)
{
    _conteudo_fantasma &f = conteudoFantasma;
    f.desenhado = false;
    uint32_t heroi, animacao;
    if (!f.ligado || f.corrida.quadros.empty() || !conteudoTelasInicio || !FANTASMA_heroi(&heroi, &animacao))
        return false;
    const uint32_t ms = tempo_tempoAtual() - conteudoTelasInicio;
    const _perfil_fantasma_quadro *q = perfil_fantasma_em(f.corrida, ms);
    if (!q)
        return false;
    int32_t transparencia = FANTASMA_TRANSPARENCIA;
    if (ms > f.fimDaCorrida) {
        const uint32_t passou = ms - f.fimDaCorrida;
        if (passou >= FANTASMA_SUMIR_MS)
            return false;
        transparencia += (int32_t)((1000 - FANTASMA_TRANSPARENCIA) * passou / FANTASMA_SUMIR_MS);
    }
    v->textura = (uint32_t)CONTEUDO_impressao(animacao, VIDEO_ANIMACAO_TEXTURA);
    v->quadro = q->quadro;
    v->x = q->x;
    v->y = q->y;
    v->escala = CONTEUDO_personagem_escala(q->tamanho);
    v->lado = q->lado;
    v->vermelho = FANTASMA_VERMELHO, v->verde = FANTASMA_VERDE, v->azul = FANTASMA_AZUL;
    v->transparencia = transparencia;
    v->camada = (uint32_t)CONTEUDO_impressao(animacao, VIDEO_IMPRESSAO_CAMADA);
    f.desenhado = true;
    f.ultimo = *q;
    f.ultimaTransparencia = transparencia;
    return true;
}

void conteudo_fantasma_ligar(bool ligado) { conteudoFantasma.ligado = ligado; }
bool conteudo_fantasma_ligado(void) { return conteudoFantasma.ligado; }
bool conteudo_fantasma_correndo(void) { return conteudoFantasma.ligado && !conteudoFantasma.corrida.quadros.empty(); }

uint32_t conteudo_fantasma_tempo(void)
{
    return conteudoFantasma.corrida.quadros.empty() ? 0 : conteudoFantasma.corrida.tempoMs;
}

void conteudo_fantasma_correr(const _perfil_fantasma *f)
{
    _conteudo_fantasma &c = conteudoFantasma;
    c.corrida = f ? *f : _perfil_fantasma();
    c.fimDaCorrida = c.corrida.quadros.empty() ? 0 : std::max(c.corrida.tempoMs, c.corrida.quadros.back().ms);
    c.desenhado = false;
    video_mudarFantasma(c.corrida.quadros.empty() ? nullptr : FANTASMA_pedir, nullptr);
}

bool conteudo_fantasma_desenhado(_perfil_fantasma_quadro *q, int32_t *transparencia)
{
    if (!conteudoFantasma.desenhado)
        return false;
    *q = conteudoFantasma.ultimo;
    *transparencia = conteudoFantasma.ultimaTransparencia;
    return true;
}

void conteudo_fantasma_gravarQuadro(void)
{
    _conteudo_fantasma &f = conteudoFantasma;
    const uint32_t inicio = conteudoTelasInicio, agora = tempo_tempoAtual();
    if (!inicio)
        return;
    if (inicio != f.gravacaoInicio) {
        /* A new run: a level begun, restarted or played again after a game over. */
        f.gravacao.quadros.clear();
        f.gravacaoInicio = inicio;
        f.gravacaoLonga = false;
    }
    /* Up to the frame that reached the end zone. */
    if (f.gravacaoLonga || agora < inicio || (conteudoTelasFim && agora > conteudoTelasFim))
        return;
    uint32_t heroi, animacao;
    if (!FANTASMA_heroi(&heroi, &animacao))
        return;
    _perfil_fantasma_quadro q;
    q.ms = agora - inicio;
    q.x = CONTEUDO_corpo(heroi, FISICA_CORPO_X);
    q.y = CONTEUDO_corpo(heroi, FISICA_CORPO_Y);
    q.tamanho = std::min(3, std::max(1, CONTEUDO_var(heroi, "tamanho")));
    q.lado = CONTEUDO_impressao(animacao, VIDEO_IMPRESSAO_LARGURA) < 0 ? -1 : 1;
    q.quadro = video_quadroDaFolha((uint32_t)CONTEUDO_impressao(animacao, VIDEO_ANIMACAO_TEXTURA),
                                   CONTEUDO_impressao(animacao, VIDEO_ANIMACAO_QUADROX),
                                   CONTEUDO_impressao(animacao, VIDEO_ANIMACAO_QUADROY));
    std::vector<_perfil_fantasma_quadro> &v = f.gravacao.quadros;
    if (!v.empty()) {
        const _perfil_fantasma_quadro &a = v.back();
        /* A held frame (a pause, a screen) adds no time; one drawn as the one before adds nothing to see. */
        if (q.ms <= a.ms || (q.x == a.x && q.y == a.y && q.tamanho == a.tamanho && q.lado == a.lado &&
                             q.quadro == a.quadro))
            return;
    }
    if (v.size() >= PERFIL_FANTASMA_QUADROS) {
        f.gravacaoLonga = true;
        v.clear();
        v.shrink_to_fit();
        return;
    }
    v.push_back(q);
}

const _perfil_fantasma *conteudo_fantasma_gravado(void)
{
    return conteudoFantasma.gravacaoLonga ? nullptr : &conteudoFantasma.gravacao;
}
