/*
 * Registration: the thirteen models take the handles 1 to 13 in the table's
 * order, each with its start function and exactly its named functions, each
 * name bound to the CONTEUDO_ function of that model and name.
 */
#include "tests/content/cena.h"

#include "content/conteudo_interno.h"
#include "core/engine.h"
#include "entities/entidades_interno.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The functions a model is expected to carry, each name paired with the pointer it must be bound
// to; each name is looked up on its own, so the order of the pairs only shapes the failure
// messages.
typedef std::vector<std::pair<const char *, entidades_funcao>> Funcoes;

TEST(Registro, TrezeModelosNaOrdemComSuasFuncoes)
{
    // All checks run inside the lambda handed to emProcessoNovo, and the bool it returns is
    // asserted once the lambda is done.
    bool limpo = emProcessoNovo([] {
        // Started without a level, so only the models are registered; the count of 13 checked at
        // the end depends on this.
        cena_iniciar(false);
        // One row per model: a label for messages, the handle the content stored, the handle
        // expected from the table's order, the expected start function (nullptr for models that
        // have none) and the exact set of named functions.
        struct {
            const char *caso;
            uint32_t modelo, handle;
            entidades_funcao inicio;
            Funcoes funcoes;
        } casos[] = {
            {"gameover", conteudoGameover, 1, CONTEUDO_gameover_inicio, {{"inicio", CONTEUDO_gameover_inicio}}},
            {"bengala", conteudoBengala, 2, nullptr,
             {{"iniciar", CONTEUDO_bengala_iniciar}, {"colisao", CONTEUDO_bengala_colisao},
              {"sumir", CONTEUDO_bengala_sumir}}},
            {"vazio", conteudoVazio, 3, nullptr, {}},
            {"personagem", conteudoPersonagem, 4, nullptr,
             {{"iniciar", CONTEUDO_personagem_iniciar},       {"colisao", CONTEUDO_personagem_colisao},
              {"virar", CONTEUDO_personagem_virar},           {"virou", CONTEUDO_personagem_virou},
              {"desvirar", CONTEUDO_personagem_desvirar},     {"desvirou", CONTEUDO_personagem_desvirou},
              {"pular", CONTEUDO_personagem_pular},           {"pulou", CONTEUDO_personagem_pulou},
              {"andar", CONTEUDO_personagem_andar},           {"parar", CONTEUDO_personagem_parar},
              {"ligar", CONTEUDO_personagem_ligar},           {"desligar", CONTEUDO_personagem_desligar},
              {"crescer", CONTEUDO_personagem_crescer},       {"diminuir", CONTEUDO_personagem_diminuir},
              {"mudar_tamanho", CONTEUDO_personagem_mudar_tamanho},
              {"mudou_tamanho", CONTEUDO_personagem_mudou_tamanho}}},
            {"pato", conteudoPato, 5, CONTEUDO_pato_inicio,
             {{"inicio", CONTEUDO_pato_inicio}, {"colisao", CONTEUDO_pato_colisao}}},
            {"fim", conteudoFim, 6, CONTEUDO_fim_inicio,
             {{"inicio", CONTEUDO_fim_inicio}, {"colisao", CONTEUDO_fim_colisao}, {"fim", CONTEUDO_fim_fim}}},
            {"jogador", conteudoJogador, 7, CONTEUDO_jogador_inicio,
             {{"inicio", CONTEUDO_jogador_inicio},
              {"pressionar", CONTEUDO_jogador_pressionar},
              {"soltar", CONTEUDO_jogador_soltar},
              {"parar", CONTEUDO_jogador_parar},
              {"continuar", CONTEUDO_jogador_continuar},
              {"bengalada", CONTEUDO_jogador_bengalada},
              {"eixo", CONTEUDO_jogador_eixo},
              {"foco", CONTEUDO_jogador_foco},
              {"retomar", CONTEUDO_jogador_retomar}}},
            {"dinheiro", conteudoDinheiro, 8, CONTEUDO_dinheiro_inicio,
             {{"inicio", CONTEUDO_dinheiro_inicio}, {"colisao", CONTEUDO_dinheiro_colisao},
              {"voltar", CONTEUDO_dinheiro_voltar}}},
            {"ponte", conteudoPonte, 9, nullptr,
             {{"iniciar", CONTEUDO_ponte_iniciar}, {"colisao", CONTEUDO_ponte_colisao},
              {"mudou_tamanho", CONTEUDO_ponte_mudou_tamanho}, {"voltar", CONTEUDO_ponte_voltar}}},
            {"fundo", conteudoFundo, 10, CONTEUDO_fundo_inicio,
             {{"inicio", CONTEUDO_fundo_inicio}, {"animar_tiles", CONTEUDO_fundo_animar_tiles}}},
            {"sensor", conteudoSensor, 11, CONTEUDO_sensor_inicio,
             {{"inicio", CONTEUDO_sensor_inicio}, {"colisao", CONTEUDO_sensor_colisao}}},
            {"tiles", conteudoTiles, 12, CONTEUDO_tiles_inicio,
             {{"inicio", CONTEUDO_tiles_inicio}, {"animar_tiles", CONTEUDO_tiles_animar_tiles}}},
            {"level_0", conteudoLevel_0, 13, CONTEUDO_level_0_inicio,
             {{"inicio", CONTEUDO_level_0_inicio}, {"gambiarra", CONTEUDO_level_0_gambiarra}}},
        };
        // The stored handle must equal its position in the order; the model record is then fetched
        // by that handle from the persistent vector entidadesModelos, and its start pointer and
        // function table are compared.
        for (const auto &k : casos) {
            EXPECT_EQ(k.modelo, k.handle) << k.caso;
            auto *m = (_entidades_modelo *)engine_vetorPersistente_pegarPonteiro(ENGINE_MODULO_ENTIDADES,
                                                                                entidadesModelos, k.modelo);
            // ASSERT ends the lambda when a model is missing, so m is never dereferenced as null
            // below.
            ASSERT_NE(m, nullptr) << k.caso;
            EXPECT_EQ(m->inicio, k.inicio) << k.caso;
            // Comparing the table's size first is what makes the set exact: the lookups below only
            // prove that the expected names are present, while the count also rejects extra ones.
            EXPECT_EQ(engine_vetorPonteiro_pegarTamanho(ENGINE_MODULO_ENTIDADES, m->funcoes), k.funcoes.size())
                << k.caso;
            // Each name is looked up by string in the model's function vector, and the pointer is
            // cast back to entidades_funcao before it is compared, so a name bound to another
            // model's function of the same name fails.
            for (const auto &f : k.funcoes)
                EXPECT_EQ((entidades_funcao)engine_vetorPonteiro_indice_pegarPonteiro(ENGINE_MODULO_ENTIDADES,
                                                                                      m->funcoes, f.first),
                          f.second)
                    << k.caso << " " << f.first;
        }
        /* Without the level, nothing but the models exists. */
        EXPECT_EQ(engine_vetorPersistente_pegarTamanho(ENGINE_MODULO_ENTIDADES, entidadesModelos), 13u);
    });
    // A false result fails the test even when every expectation inside the lambda passed.
    EXPECT_TRUE(limpo);
}

} // namespace
