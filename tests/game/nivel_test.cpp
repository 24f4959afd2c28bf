/*
 * A level written by hand, played with -nivel: the hero walks over the money
 * into the end zone, and the recording of it names that level.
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

} // namespace
