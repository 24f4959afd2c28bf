/* The real window under Xvfb: real X11 key presses (xdotool) and a window
 * manager's close request reach the module with the numbers the game uses. */
#include "tests/input/ambiente.h"
#include "tests/input/fechar_janela.h"
#include "tests/input/ouvir_teclas.h"

#include <SFML/Window/Window.hpp>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

typedef std::vector<std::string> Linhas;

class JanelaReal : public Entrada {
protected:
    sf::Window janela;
    void SetUp() override
    {
        if (!getenv("DISPLAY") || system("command -v xdotool >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "needs an X display and xdotool";
        janela.create(sf::VideoMode(640, 360), "entrada");
        janela.setKeyRepeatEnabled(false);
        preparar(&janela);
    }
    /* Updates until `esperados` calls matching `tipo` (a prefix; "" for all)
     * have arrived, then a little longer so that a surplus shows; returns
     * everything seen. With esperados 0 it only empties what is queued. The
     * 30 s bound is a failure, never the expected way out. */
    Linhas drenar(size_t esperados = 0, const std::string &tipo = "")
    {
        Linhas todos;
        size_t vistos = 0;
        auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int depois = 0; depois < 20 && std::chrono::steady_clock::now() < fim;) {
            Linhas v = atualizar();
            for (const std::string &s : v)
                if (s.rfind(tipo, 0) == 0)
                    vistos++;
            todos.insert(todos.end(), v.begin(), v.end());
            if (vistos >= esperados)
                depois++;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return todos;
    }
    int xdotool(const std::string &argumentos)
    {
        return system(("xdotool " + argumentos + " >/dev/null 2>&1").c_str());
    }
};

TEST_F(JanelaReal, RealKeysGiveTheElementNumbersTheGameUses)
{
    uint32_t e = entidade_nova();
    entrada_criarEventoPressionar(e, "pressionar");
    entrada_criarEventoSoltar(e, "soltar");
    entrada_criarEventoTexto(e, "texto");
    std::string id = std::to_string((unsigned long)janela.getSystemHandle());
    drenar(); /* whatever the window's creation queued */
    ASSERT_EQ(0, xdotool("windowfocus --sync " + id));
    drenar();

    ASSERT_EQ(0, xdotool("key --delay 30 a d space Left Right"));
    Linhas teclas;
    for (const std::string &s : drenar(5, "soltar"))
        if (s.rfind("texto", 0) != 0)
            teclas.push_back(s);
    EXPECT_EQ((Linhas{"pressionar@2 0/0", "soltar@2 0/0", "pressionar@2 0/3", "soltar@2 0/3", "pressionar@2 0/57",
                      "soltar@2 0/57", "pressionar@2 0/71", "soltar@2 0/71", "pressionar@2 0/72", "soltar@2 0/72"}),
              teclas);

    /* Typed all before one update, so the three characters share its text. */
    _ouvir_teclas *ouvinte = ouvir_teclas_comecar(janela.getSystemHandle());
    ASSERT_NE(nullptr, ouvinte);
    ASSERT_EQ(0, xdotool("key --delay 30 a b BackSpace"));
    const bool chegaram = ouvir_teclas_esperarSolturas(ouvinte, 3, 30);
    ouvir_teclas_terminar(ouvinte);
    ASSERT_TRUE(chegaram);
    Linhas textos;
    for (const std::string &s : atualizar())
        if (s.rfind("texto", 0) == 0)
            textos.push_back(s);
    EXPECT_EQ((Linhas{"texto@2 a", "texto@2 ab", "texto@2 a"}), textos);
    EXPECT_STREQ("a", entrada_pegarTexto());
}

TEST_F(JanelaReal, RealClicksAndWheelNotchesCountOnce)
{
    uint32_t e = entidade_nova();
    entrada_criarEventoPressionar(e, "pressionar");
    entrada_criarEventoSoltar(e, "soltar");
    std::string id = std::to_string((unsigned long)janela.getSystemHandle());
    drenar();
    ASSERT_EQ(0, xdotool("mousemove --window " + id + " 100 50"));
    drenar();
    ASSERT_EQ(0, xdotool("click --delay 50 1 click --delay 50 4 click --delay 50 5"));
    /* SFML reports each notch as two events; only one may count. */
    EXPECT_EQ((Linhas{"pressionar@2 1/0", "soltar@2 1/0", "pressionar@2 1/5", "soltar@2 1/5", "pressionar@2 1/6",
                      "soltar@2 1/6"}),
              drenar(6));
    EXPECT_EQ(100 * 10 * 200 / 640 - 1000, entrada_pegarValor(1, 0)) << "pointer at x = 100 of 640";
}

TEST_F(JanelaReal, CloseRequestClosesTheWindowUnlessSomeoneRegistered)
{
    uint32_t e = entidade_nova();
    uint32_t n = entrada_criarEventoFechar(e, "fechar");
    ASSERT_TRUE(fechar_janela(nullptr, janela.getSystemHandle()));
    Linhas vistos = drenar(1);
    EXPECT_EQ((Linhas{"fechar@2 0/0"}), vistos);
    EXPECT_TRUE(janela.isOpen());

    ASSERT_EQ(nullptr, entrada_destruirEventoFechar(n));
    ASSERT_TRUE(fechar_janela(nullptr, janela.getSystemHandle()));
    auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (janela.isOpen() && std::chrono::steady_clock::now() < fim) {
        entrada_atualizar();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(janela.isOpen());
}
