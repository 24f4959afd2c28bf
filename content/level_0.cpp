/*
 * level_0 — the one level: the background picture, both grids and every
 * object at its fixed place, all relative to the level's own position.
 */
#include "content/conteudo_interno.h"
#include "data/dados.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "video/video.h"

typedef struct {
    int32_t x, y;
    const char *imagem;
    int32_t tamanho; /* the largest character size it carries */
} _conteudo_ponte;

static const _conteudo_ponte levelPontes[] = {
    {24500, 9100, "ponte.png", 1},  {21700, 14000, "ponte.png", 1},  {12600, 11900, "ponte.png", 1},
    {11200, 11900, "ponte.png", 1}, {28700, 20300, "ponte2.png", 2}, {30800, 20300, "ponte.png", 1},
    {5600, 12600, "ponte.png", 1},
};

typedef struct {
    uint32_t *modelo;
    int32_t x, y;
} _conteudo_objeto;

/* Created in this order: money, the player controller, the end zone, ducks. */
static const _conteudo_objeto levelObjetos[] = {
    {&conteudoDinheiro, 19000, 6850}, {&conteudoDinheiro, 24850, 7150}, {&conteudoDinheiro, 7250, 12250},
    {&conteudoDinheiro, 14950, 10850}, {&conteudoDinheiro, 28950, 19950}, {&conteudoJogador, 16150, 7000},
    {&conteudoFim, 30800, 21700},      {&conteudoPato, 5600, 16800},      {&conteudoPato, 23100, 25200},
    {&conteudoPato, 28700, 23800},
};

void *CONTEUDO_level_0_inicio(uint32_t e)
{
    int32_t x = CONTEUDO_corpo(e, FISICA_CORPO_X), y = CONTEUDO_corpo(e, FISICA_CORPO_Y);

    CONTEUDO_criarImpressao(video_abrirImagem("fundo.png", 1, 1), 0, 1000);

    entidades_criarEntidade(conteudoTiles, x, y);
    entidades_criarEntidade(conteudoFundo, x, y);

    for (const _conteudo_ponte &p : levelPontes) {
        uint32_t ponte = entidades_criarEntidade(conteudoPonte, x + p.x, y + p.y);
        dados_mudarTexto(ponte, "imagem", p.imagem);
        CONTEUDO_mudarVar(ponte, "tamanho", p.tamanho);
        entidades_entidade_chamarFuncao(ponte, "iniciar");
    }

    for (const _conteudo_objeto &o : levelObjetos)
        entidades_criarEntidade(*o.modelo, x + o.x, y + o.y);
    return nullptr;
}

void *CONTEUDO_level_0_gambiarra(uint32_t e)
{
    (void)e;
    entidades_criarEntidade(conteudoPersonagem, 0, 0);
    entidades_criarEntidade(conteudoVazio, 0, 0);
    entidades_criarEntidade(conteudoBengala, 0, 0);
    entidades_criarEntidade(conteudoGameover, 0, 0);
    return nullptr;
}
