/* The engine-wide text table: one handle per distinct text, stable, usable
 * from several threads at once. */
#include "core/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

TEST(TabelaDeTextos, TextosIguaisMesmoHandle)
{
    std::string a = "personagem.png", b = "personagem.png";
    uint32_t h = engine_texto_registrar(a.c_str());
    ASSERT_NE(h, 0u);
    EXPECT_EQ(engine_texto_registrar(b.c_str()), h); /* equal contents, different pointers */
    EXPECT_NE(engine_texto_registrar("personagem.PNG"), h);
    const char *guardado = engine_texto_pegar(h);
    EXPECT_STREQ(guardado, "personagem.png");
    a[0] = 'X'; /* the table kept its own copy */
    EXPECT_STREQ(engine_texto_pegar(h), "personagem.png");
    EXPECT_EQ(engine_texto_pegar(h), guardado);
    engine_iniciar(false); /* a restart of the core keeps the table */
    EXPECT_EQ(engine_texto_pegar(h), guardado);
}

TEST(TabelaDeTextos, NuloEHandlesDesconhecidos)
{
    EXPECT_EQ(engine_texto_registrar(NULL), 0u);
    EXPECT_EQ(engine_texto_pegar(0), nullptr);
    EXPECT_EQ(engine_texto_pegar(0xFFFFFFFFu), nullptr);
    uint32_t vazio = engine_texto_registrar("");
    EXPECT_NE(vazio, 0u);
    EXPECT_STREQ(engine_texto_pegar(vazio), "");
}

TEST(TabelaDeTextosConcurrency, VariasThreadsConcordamNosHandles)
{
    const int threads = 4, textos = 500;
    std::vector<std::vector<uint32_t>> handles(threads, std::vector<uint32_t>(textos));
    std::vector<std::thread> ts;
    for (int t = 0; t < threads; t++)
        ts.emplace_back([&, t] {
            for (int i = 0; i < textos; i++) {
                const int passos[] = {1, 3, 7, 9}; /* coprime with the count: each thread its own order */
                int k = (i * passos[t]) % textos;
                std::string s = "concorrente-" + std::to_string(k);
                uint32_t h = engine_texto_registrar(s.c_str());
                handles[t][k] = h;
                const char *lido = engine_texto_pegar(h);
                if (!lido || s != lido)
                    handles[t][k] = 0;
            }
        });
    for (auto &t : ts)
        t.join();
    for (int i = 0; i < textos; i++) {
        ASSERT_NE(handles[0][i], 0u) << i;
        for (int t = 1; t < threads; t++)
            ASSERT_EQ(handles[t][i], handles[0][i]) << i;
    }
}
