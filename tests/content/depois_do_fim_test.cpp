/*
 * After an ending has begun (the end zone's or a game over) the props leave
 * the hero alone: no money, no cane, no duck, no end zone. The same scene
 * without an ending shows that each touch would have counted.
 */
#include "tests/content/cena.h"

#include "content/conteudo.h"
#include "content/conteudo_interno.h"
#include "data/dados.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "time/tempo.h"
#include "video/video.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The props are built around (DX, DY), away from the origin where a game over is created; the
// extra end zone in comecarFinal goes to (-DX, -DY), on the opposite side.
const int32_t DX = 50000, DY = 50000;

// The ending begun before the prop is touched; NENHUM is the control that shows the touch counts
// when no ending is under way.
enum Final { NENHUM, GAMEOVER, FIM };
// The prop the hero meets; the two cane cases differ only in the hero's starting size, 1 or 2.
enum Objeto { DINHEIRO, PATO, CHEGADA, BENGALA_PEQUENO, BENGALA_GRANDE };

/* What the touch did: the hero's size, game overs, and the prop's flag. */
struct Efeito {
    // The hero's "tamanho" after the touch.
    int32_t tamanho;
    // How many game-over entities are alive at the end, including one made by comecarFinal itself.
    size_t gameovers;
    // For money and canes this is true when "pronto" is no longer 'S'; for the duck and end zone
    // it is true when "terminou" is 'S'.
    bool marcado;
};

// Nothing here moves the hero. A game over is begun by creating its entity at the origin; the end
// is begun by calling "fim" on a fresh end zone directly. NENHUM does nothing.
void comecarFinal(Final f)
{
    if (f == GAMEOVER)
        entidades_criarEntidade(conteudoGameover, 0, 0);
    else if (f == FIM)
        /* A second end zone far from the scene, reached first. */
        entidades_entidade_chamarFuncao(entidades_criarEntidade(conteudoFim, -DX, -DY), "fim");
}

// Builds one prop and a hero placed to meet it, lets the scene run, then reads the hero, the live
// game overs and the prop's flag. Every case returns inside the switch.
Efeito tocar(Objeto o)
{
    uint32_t prop = 0, h = 0;
    switch (o) {
    case DINHEIRO:
        prop = entidades_criarEntidade(conteudoDinheiro, DX, DY);
        h = heroi_preparar(FIGURANTE, 1);
        // The hero is dropped from 600 above and 130 right of the money, so gravity carries it
        // through the money.
        heroi_soltar(h, DX + 130, DY - 600);
        cena_passar(1500);
        return {dados_pegarVariavel(h, "tamanho", 0), entidades_doModelo(conteudoGameover).size(),
                dados_pegarVariavel(prop, "pronto", 0) != 'S'};
    case PATO:
    case CHEGADA:
        prop = entidades_criarEntidade(o == PATO ? conteudoPato : conteudoFim, DX, DY);
        // The duck hero starts 700 to the duck's right at the same height. The end-zone hero
        // starts 5000 to the right and 300 up.
        h = heroi_criar(DX + (o == PATO ? 700 : 5000), DY - (o == PATO ? 0 : 300), 1);
        cena_passar(1500);
        return {dados_pegarVariavel(h, "tamanho", 0), entidades_doModelo(conteudoGameover).size(),
                dados_pegarVariavel(prop, "terminou", 0) == 'S'};
    case BENGALA_PEQUENO:
    case BENGALA_GRANDE: {
        // The tiles give the cane hero a floor. It is dropped 1500 above Y_CHAO and settles for
        // 1500 ms, so the cane is thrown from the hero's resting position, 5000 to its left and 50
        // lower.
        entidades_criarEntidade(conteudoTiles, 0, 0);
        h = heroi_preparar(FIGURANTE, o == BENGALA_PEQUENO ? 1 : 2);
        heroi_soltar(h, X_LIVRE, Y_CHAO - 1500);
        cena_passar(1500);
        prop = entidades_criarEntidade(conteudoBengala, corpo(h, FISICA_CORPO_X) - 5000,
                                       corpo(h, FISICA_CORPO_Y) + 50);
        // The cane gets its picture before "iniciar" is called.
        dados_mudarVariavel(prop, "imagem", (int32_t)video_abrirImagem("bengala.png", 1, 1), 0);
        entidades_entidade_chamarFuncao(prop, "iniciar");
        cena_passar(8000); /* past the hero, before the sweep ends */
        return {dados_pegarVariavel(h, "tamanho", 0), entidades_doModelo(conteudoGameover).size(),
                dados_pegarVariavel(prop, "pronto", 0) != 'S'};
    }
    }
    // Reached only for a value outside Objeto.
    return {};
}

TEST(DepoisDoFim, OsObjetosDeixamOHeroiEmPaz)
{
    // Indexed by Objeto and Final in declaration order, so the enums and these names must stay
    // aligned.
    static const char *const objetos[] = {"money", "duck", "end zone", "cane on size 1", "cane on size 2"};
    static const char *const finais[] = {"no ending", "a game over", "the end"};
    struct Caso {
        Objeto objeto;
        Final final;
        Efeito esperado; /* game overs counted with the ending's own */
        const char *tela;
    } casos[] = {
        {DINHEIRO, NENHUM, {2, 0, true}, "jogo"},
        {DINHEIRO, GAMEOVER, {1, 1, false}, "gameover"},
        {DINHEIRO, FIM, {1, 0, false}, "fim"},
        {PATO, NENHUM, {1, 1, true}, "gameover"},
        {PATO, FIM, {1, 0, false}, "fim"},
        {PATO, GAMEOVER, {1, 1, false}, "gameover"},
        {CHEGADA, NENHUM, {1, 0, true}, "fim"},
        {CHEGADA, GAMEOVER, {1, 1, false}, "gameover"},
        {BENGALA_PEQUENO, NENHUM, {1, 1, true}, "gameover"},
        {BENGALA_PEQUENO, GAMEOVER, {1, 1, false}, "gameover"},
        {BENGALA_PEQUENO, FIM, {1, 0, false}, "fim"},
        {BENGALA_GRANDE, NENHUM, {1, 0, true}, "jogo"},
        {BENGALA_GRANDE, FIM, {2, 0, false}, "fim"},
    };
    // Each case runs through emProcessoNovo, so one case's entities and screen never leak into the
    // next; its result must be true.
    for (const Caso &c : casos) {
        const std::string nome = std::string(objetos[c.objeto]) + " after " + finais[c.final];
        bool limpo = emProcessoNovo([&c, &nome] {
            cena_iniciar(false);
            telas_preparar();
            comecarFinal(c.final);
            // Checking the screen name before the touch confirms that the ending really began.
            EXPECT_STREQ(conteudo_nomeDaTela(), c.final == NENHUM ? "jogo" : c.final == FIM ? "fim" : "gameover") << nome;
            const Efeito e = tocar(c.objeto);
            EXPECT_EQ(e.tamanho, c.esperado.tamanho) << nome;
            EXPECT_EQ(e.gameovers, c.esperado.gameovers) << nome;
            EXPECT_EQ(e.marcado, c.esperado.marcado) << nome;
            EXPECT_STREQ(conteudo_nomeDaTela(), c.tela) << nome;
        });
        EXPECT_TRUE(limpo) << nome;
    }
}

/* The pause names the screen over whatever lies under it. */
TEST(DepoisDoFim, APausaNomeiaATela)
{
    bool limpo = emProcessoNovo([] {
        cena_iniciar(false);
        telas_preparar();
        entidades_criarEntidade(conteudoGameover, 0, 0);
        // The paused frame must report "pausa" even with a game over live. One frame after
        // unpausing, the name falls back to the screen underneath.
        tempo_mudarPausa('S');
        cena_quadro(16);
        EXPECT_STREQ(conteudo_nomeDaTela(), "pausa");
        tempo_mudarPausa('N');
        cena_quadro(16);
        EXPECT_STREQ(conteudo_nomeDaTela(), "gameover");
    });
    EXPECT_TRUE(limpo);
}

} // namespace
