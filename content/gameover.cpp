/*
 * gameover — one per game-over event (a duck, or a cane on the smallest
 * character): the white screen over 2000 ms, then "game over.png".
 *
 * In play the props make no game over once an ending has begun
 * (CONTEUDO_terminou); one made regardless (by a test, or a future prop)
 * must not pile up: once a game over's picture is opaque, every earlier game
 * over goes whole (entity, body, picture, configs, variables): its picture
 * lies under an identical opaque one on the same layer, so nothing on screen
 * changes. Until then both stay.
 *
 * The game overs form a chain, newest in the game-wide "gameover", each
 * holding the one before it in "anterior"; removing walks the chain. The
 * model's only function, "inicio", is called a second time by a timed event
 * when the picture is opaque: "evento" set tells that call from the start.
 */
#include "content/conteudo_interno.h"
#include "core/engine.h"
#include "data/dados.h"
#include "entities/entidades.h"
#include "time/tempo.h"
#include "video/video.h"

static const int32_t GAMEOVER_BRANCO = 2000;

static const char *const gameoverVariaveis[] = {"anm", "config", "config branco", "anterior", "evento"};

static void GAMEOVER_remover(uint32_t g)
{
    /* A pending call would land on whatever entity gets this number next. */
    if (uint32_t evento = (uint32_t)CONTEUDO_var(g, "evento"))
        tempo_destruirEvento(evento);
    engine_destruirConfig(ENGINE_MODULO_VIDEO, VIDEO_MODELO_IMPRESSAO, (uint32_t)CONTEUDO_var(g, "config branco"));
    engine_destruirConfig(ENGINE_MODULO_VIDEO, VIDEO_MODELO_IMPRESSAO, (uint32_t)CONTEUDO_var(g, "config"));
    video_destruirImpressao((uint32_t)CONTEUDO_var(g, "anm"));
    entidades_destruirEntidade(g);
    for (const char *nome : gameoverVariaveis)
        dados_destruirVariavel(g, nome, 0);
}

/* Its picture is opaque: the earlier game overs are hidden under it. */
static void GAMEOVER_cobrir(uint32_t e)
{
    CONTEUDO_mudarVar(e, "evento", 0);
    uint32_t g = (uint32_t)CONTEUDO_var(e, "anterior");
    while (g) {
        uint32_t antes = (uint32_t)CONTEUDO_var(g, "anterior");
        GAMEOVER_remover(g);
        g = antes;
    }
    CONTEUDO_mudarVar(e, "anterior", 0);
}

void *CONTEUDO_gameover_inicio(uint32_t e)
{
    if (CONTEUDO_var(e, "evento")) {
        GAMEOVER_cobrir(e);
        return nullptr;
    }
    _conteudo_tela tela = CONTEUDO_telaFinal(GAMEOVER_BRANCO, "img game over");
    CONTEUDO_mudarVar(e, "anm", (int32_t)tela.figura);
    CONTEUDO_mudarVar(e, "config", (int32_t)tela.configFigura);
    CONTEUDO_mudarVar(e, "config branco", (int32_t)tela.configBranco);
    CONTEUDO_mudarVar(e, "anterior", CONTEUDO_var(0, "gameover"));
    CONTEUDO_mudarVar(0, "gameover", (int32_t)e);
    CONTEUDO_mudarVar(e, "evento", (int32_t)tempo_criarEvento(e, "inicio", tela.opaca));
    return nullptr;
}
