/*
 * olvo-longo — a long simulated game in the headless driver: the hero idle
 * where it starts, canes thrown all along, N minutes of game time in frames
 * of F ms. Prints, for every simulated minute, the mean wall time per frame
 * of the engine update without drawing, of the video update, and the
 * resident memory, so growth over the hour shows as a trend.
 *
 *   olvo-longo [minutes=60] [frame-ms=100]
 */
#include "content/conteudo_interno.h"
#include "jogo/argumentos.h"
#include "core/engine.h"
#include "entities/entidades_interno.h"
#include "jogo/jogo.h"
#include "time/tempo.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>

static _jogo_medidas longoMedidas, longoAnterior;
static uint32_t longoMinuto = 0;

static long LONGO_residenteKb(void)
{
    FILE *f = fopen("/proc/self/status", "r");
    char linha[256];
    long kb = -1;
    while (f && fgets(linha, sizeof linha, f))
        if (strncmp(linha, "VmRSS:", 6) == 0)
            kb = atol(linha + 6);
    if (f)
        fclose(f);
    return kb;
}

/* Live entities: all, canes, game overs. */
static void LONGO_contar(uint32_t *todas, uint32_t *bengalas, uint32_t *gameovers)
{
    *todas = *bengalas = *gameovers = 0;
    const uint32_t n = engine_vetorPersistente_pegarTamanho(ENGINE_MODULO_ENTIDADES, entidadesEntidades);
    for (uint32_t h = 1; h <= n; h++) {
        const _entidades_entidade *e =
            (const _entidades_entidade *)engine_vetorPersistente_pegarPonteiro(ENGINE_MODULO_ENTIDADES, entidadesEntidades, h);
        if (!e)
            continue;
        (*todas)++;
        *bengalas += e->modelo == conteudoBengala;
        *gameovers += e->modelo == conteudoGameover;
    }
}

static bool LONGO_quadro(void *)
{
    const uint32_t minuto = tempo_tempoAtual() / 60000;
    if (minuto == longoMinuto)
        return true;
    longoMinuto = minuto;
    const double q = (double)(longoMedidas.quadros - longoAnterior.quadros);
    uint64_t semVideo = 0;
    for (int i = 0; i < JOGO_ETAPAS; i++)
        if (i != JOGO_VIDEO)
            semVideo += longoMedidas.ns[i] - longoAnterior.ns[i];
    uint32_t todas, bengalas, gameovers;
    LONGO_contar(&todas, &bengalas, &gameovers);
    printf("minuto %3u  motor sem video %8.4f ms/quadro  fisica %8.4f  video %8.3f ms/quadro  residente %ld kB"
           "  entidades %u (bengalas %u, game overs %u)\n",
           minuto, semVideo / 1e6 / q, (longoMedidas.ns[JOGO_FISICA] - longoAnterior.ns[JOGO_FISICA]) / 1e6 / q,
           (longoMedidas.ns[JOGO_VIDEO] - longoAnterior.ns[JOGO_VIDEO]) / 1e6 / q, LONGO_residenteKb(),
           todas, bengalas, gameovers);
    fflush(stdout);
    longoAnterior = longoMedidas;
    return true;
}

int main(int argc, char **argv)
{
    const uint32_t minutos = argc > 1 ? (uint32_t)atoi(argv[1]) : 60;
    const uint32_t ms = argc > 2 ? (uint32_t)atoi(argv[2]) : 100;
    _jogo_gravacao g;
    g.semente = 1;
    g.temSemente = true;
    g.trechos.push_back({minutos * 60000u / ms + 1, ms});
    g.totalQuadros = g.trechos[0].quadros;
    g.totalMs = (uint64_t)g.totalQuadros * ms;
    _jogo_argumentos a = {'N', 'N', 'N', nullptr, nullptr, 'N', nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr};
    sf::RenderWindow janela;
    _jogo_conducao c = {&g, false, &longoMedidas, LONGO_quadro, nullptr};
    return jogo_conduzir(&a, &janela, &c) < 0 ? 1 : 0;
}
