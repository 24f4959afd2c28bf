/*
 * grade — what the tile map and the scenery share: drawing one row of the
 * game-wide "tiles" list at the grid entity's "x", "y" and "camada", and
 * changing that list from one row of a grid to the next.
 *
 * A grid entity's body has scale 100, so impression offsets here are ten
 * times the grid's own units (a 700 cell is 7000 wide).
 */
#include "content/conteudo_interno.h"
#include "content/nivel_interno.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "video/video.h"

#include <initializer_list>

void CONTEUDO_grade_animar(uint32_t e, int32_t celula)
{
    uint32_t n = CONTEUDO_tamanhoLista(0, "tiles");
    int32_t camada = CONTEUDO_var(e, "camada");
    int32_t x = CONTEUDO_var(e, "x"), y = CONTEUDO_var(e, "y");
    for (uint32_t k = 1; k <= n; k++) {
        uint32_t img = (uint32_t)CONTEUDO_elem(0, "tiles", k);
        if (!img)
            continue;
        uint32_t i = video_criarAnimacao(img);
        CONTEUDO_mudarImpressao(i, VIDEO_IMPRESSAO_CAMADA, camada);
        CONTEUDO_mudarImpressao(i, VIDEO_IMPRESSAO_X, x * 10 + (int32_t)(k - 1) * celula * 10);
        CONTEUDO_mudarImpressao(i, VIDEO_IMPRESSAO_Y, y * 10);
        CONTEUDO_mudarImpressao(i, VIDEO_IMPRESSAO_ENTIDADE, (int32_t)e);
    }
}

/* The "tiles" elements where `linha` differs from `anterior` (NULL: an empty
 * row; '.' is empty) become the image of the letter, or 0. */
static void CONTEUDO_grade_mudarLinha(const std::string &linha, const std::string *anterior,
                                      const _conteudo_peca *pecas, int quantas)
{
    for (uint32_t k = 1; k <= linha.size(); k++) {
        char c = linha[k - 1];
        if (c == (anterior ? (*anterior)[k - 1] : '.'))
            continue;
        uint32_t img = 0;
        for (int p = 0; p < quantas; p++)
            if (pecas[p].letra == c)
                img = pecas[p].imagem;
        CONTEUDO_mudarElem(0, "tiles", k, (int32_t)img);
    }
}

void CONTEUDO_grade_construir(uint32_t e, const _conteudo_grade &g, const _conteudo_peca *pecas, int quantas,
                              _conteudo_fisicaDaLinha fisica, void *ctx)
{
    CONTEUDO_mudarVar(e, "x", g.x);
    CONTEUDO_mudarVar(e, "y", g.y);
    const uint32_t n = CONTEUDO_tamanhoLista(0, "tiles");
    for (uint32_t k = 1; k <= n; k++)
        CONTEUDO_mudarElem(0, "tiles", k, 0);
    const std::string *anterior = nullptr;
    for (const std::string &linha : g.linhas) {
        CONTEUDO_grade_mudarLinha(linha, anterior, pecas, quantas);
        if (fisica)
            fisica(e, g, linha, CONTEUDO_var(e, "y"), ctx);
        entidades_entidade_chamarFuncao(e, "animar_tiles");
        CONTEUDO_mudarVar(e, "y", CONTEUDO_var(e, "y") + g.celula);
        anterior = &linha;
    }
}

void CONTEUDO_grade_escalar(uint32_t e, const uint32_t sensores[3])
{
    for (uint32_t corpo : {e, sensores[0], sensores[1], sensores[2]}) {
        CONTEUDO_mudarCorpo(corpo, FISICA_CORPO_ESCALA_X, 100);
        CONTEUDO_mudarCorpo(corpo, FISICA_CORPO_ESCALA_Y, 100);
    }
}
