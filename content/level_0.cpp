/*
 * level_0 — the level entity: the background picture the level names, both
 * grids and every object of the kept level (content/nivel.h), in the level
 * file's order and relative to the level's own position.
 *
 * Built from the level already parsed, so a rebuild of the level reads and
 * parses nothing.
 */
#include "content/conteudo_interno.h"
#include "content/nivel_interno.h"
#include "data/dados.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "video/video.h"

/* A bridge's picture by the largest size it carries. */
static const char *const levelPontes[3] = {nullptr, "ponte.png", "ponte2.png"};

void *CONTEUDO_level_0_inicio(uint32_t e)
{
    int32_t x = CONTEUDO_corpo(e, FISICA_CORPO_X), y = CONTEUDO_corpo(e, FISICA_CORPO_Y);

    const _conteudo_nivel *nivel = CONTEUDO_nivel_atual();
    CONTEUDO_criarImpressao(video_abrirImagem(conteudoFundos[nivel ? nivel->fundo : 0], 1, 1), 0, 1000);

    entidades_criarEntidade(conteudoTiles, x, y);
    entidades_criarEntidade(conteudoFundo, x, y);

    if (!nivel)
        return nullptr;
    const uint32_t modelos[] = {conteudoPonte, conteudoDinheiro, conteudoJogador, conteudoFim, conteudoPato};
    for (const _conteudo_objeto &o : nivel->objetos) {
        uint32_t objeto = entidades_criarEntidade(modelos[o.tipo], x + o.x, y + o.y);
        if (o.tipo == CONTEUDO_PONTE) {
            dados_mudarTexto(objeto, "imagem", levelPontes[o.tamanho]);
            CONTEUDO_mudarVar(objeto, "tamanho", o.tamanho);
            entidades_entidade_chamarFuncao(objeto, "iniciar");
        }
    }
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
