/*
 * A level written by hand, played with -nivel: the hero walks over the money
 * into the end zone, and the recording of it names that level. The pack's
 * later levels, each finished by its recording.
 */
#include "tests/game/cenario.h"

#include "content/conteudo_interno.h"

#include <gtest/gtest.h>

namespace {

TEST(Nivel, AHandWrittenLevelIsPlayedToItsEndZone)
{
    Cenario c;
    c.nivel = OLVO_DIR_NIVEIS "/chao.txt";
    c.vigias.push_back({"cresceu", [] { return varDe(jogoPersonagem(), "tamanho") == 2; }});
    c.vigias.push_back({"chegou", [] {
                            const uint32_t fim = ultimaEntidade(conteudoFim);
                            return fim && varDe(fim, "terminou") == 'S';
                        }});
    c.leituras.push_back({18500, "gameovers", [] { return (int64_t)contarEntidades(conteudoGameover); }});
    c.leituras.push_back({18500, "chegadas", [] { return (int64_t)contarEntidades(conteudoFim); }});
    c.leituras.push_back({18500, "x", [] { return (int64_t)corpoDe(jogoPersonagem(), 1); }});

    const Resultado r = rodarCenario(OLVO_DIR_NIVEIS "/chao-ate-a-chegada.txt", c);
    ASSERT_EQ(r.erro, "");
    /* The level's own objects: one end zone, the hero at its start walking
       right after the unlock at 12.5 s. */
    EXPECT_EQ(r["chegadas"], 1);
    ASSERT_TRUE(r.tem("cresceu"));
    ASSERT_TRUE(r.tem("chegou"));
    EXPECT_GT(r["cresceu"], 12500);
    EXPECT_GT(r["chegou"], r["cresceu"]);
    EXPECT_LT(r["chegou"], 18500);
    EXPECT_EQ(r["gameovers"], 0);
    EXPECT_GT(r["x"], 16800 - 1000);
}

/* Each later level played to its end picture by a committed recording: no
 * game over on the way, the end zone reached, and the final state line the
 * recording was made with. */
TEST(Nivel, TheLaterLevelsAreFinishedByTheirRecordings)
{
    struct {
        const char *nivel, *gravacao, *estado;
    } casos[] = {
        {"fase2.txt", "fase2.txt", "tempo 53980 personagem 176310 7995 velocidade 0 0 tamanho 2 branco 0 tela fim fase 2"},
        {"fase3.txt", "fase3.txt", "tempo 57440 personagem 181970 13865 velocidade 0 0 tamanho 1 branco 0 tela fim fase 3"},
    };
    for (const auto &k : casos) {
        Cenario c;
        c.nivel = std::string(OLVO_DIR_GRAVACOES "/../../../assets/") + k.nivel;
        c.vigias.push_back({"chegou", [] {
                                const uint32_t fim = ultimaEntidade(conteudoFim);
                                return fim && varDe(fim, "terminou") == 'S';
                            }});
        c.vigias.push_back({"gameover", [] { return contarEntidades(conteudoGameover) > 0; }});
        const Resultado r = rodarCenario(k.gravacao, c);
        ASSERT_EQ(r.erro, "") << k.nivel;
        EXPECT_FALSE(r.tem("gameover")) << k.nivel << " at " << r["gameover"];
        ASSERT_TRUE(r.tem("chegou")) << k.nivel;
        /* A good player's time: between 45 s and two minutes. */
        EXPECT_GT(r["chegou"], 45000) << k.nivel;
        EXPECT_LT(r["chegou"], 120000) << k.nivel;
        EXPECT_EQ(r.estado, k.estado) << k.nivel;
    }
}

} // namespace
