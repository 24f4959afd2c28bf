/*
 * Builds a fresh input world for each test and records what reaches entity functions.
 * Entrada::preparar restarts the engine, physics and entities. It makes one model whose seven
 * functions all go through ver, sets a 640 × 360 size, and picks the scripted source when there is
 * no window. ver appends one line describing the current event to vistos and fires aoChamar once.
 * atualizar queues events into the script, clears vistos, runs one update and returns that
 * update's lines.
 */
#include "tests/input/ambiente.h"

#include "core/engine.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "video/video.h"

std::vector<std::string> vistos;
std::function<void(uint32_t)> aoChamar;
static uint32_t modelo = 0;
static bool fisicaIniciada = false;

static void ver(const char *funcao, uint32_t e)
{
    std::string s = std::string(funcao) + "@" + std::to_string(e) + " ";
    if (std::string(funcao) == "texto")
        s += entrada_pegarTexto();
    else if (std::string(funcao) == "foco")
        s += entrada_pegarFoco();
    else
        s += std::to_string(entrada_pegarDispositivo()) + "/" + std::to_string(entrada_pegarElemento());
    vistos.push_back(s);
    // aoChamar is copied and cleared before it runs, so it fires only once and may install a new
    // hook that is not wiped afterwards.
    if (aoChamar) {
        auto f = aoChamar;
        aoChamar = nullptr;
        f(e);
    }
}

#define FUNCAO(nome) \
    static void *f_##nome(uint32_t e) { ver(#nome, e); return nullptr; }
FUNCAO(fechar)
FUNCAO(foco)
FUNCAO(texto)
FUNCAO(pressionar)
FUNCAO(soltar)
FUNCAO(eixo)
FUNCAO(dispositivos)

uint32_t entidade_nova()
{
    return entidades_criarEntidade(modelo, 0, 0);
}

entrada_evento ev(int tipo, uint32_t dispositivo, int32_t elemento, int32_t x, int32_t y, uint32_t quadro)
{
    entrada_evento e;
    e.quadro = quadro;
    e.tipo = tipo;
    e.dispositivo = dispositivo;
    e.elemento = elemento;
    e.x = x;
    e.y = y;
    return e;
}

std::vector<std::string> atualizar(const std::vector<entrada_evento> &eventos)
{
    for (const entrada_evento &e : eventos)
        entrada_roteiro_adicionar(&e);
    // Cleared after queueing and before the update, so only the calls made by this update are
    // returned.
    vistos.clear();
    EXPECT_EQ(1, entrada_atualizar());
    return vistos;
}

void Entrada::preparar(sf::Window *janela)
{
    engine_iniciar(false);
    // The flag outlives each test, so physics left from the previous test is finalized before
    // starting again.
    if (fisicaIniciada)
        fisica_finalizar();
    ASSERT_EQ(1, fisica_iniciar('N', 1000));
    fisicaIniciada = true;
    ASSERT_EQ(nullptr, entidades_iniciar('N'));
    modelo = entidades_criarModelo(nullptr);
    entidades_modelo_criarFuncao(modelo, "fechar", f_fechar);
    entidades_modelo_criarFuncao(modelo, "foco", f_foco);
    entidades_modelo_criarFuncao(modelo, "texto", f_texto);
    entidades_modelo_criarFuncao(modelo, "pressionar", f_pressionar);
    entidades_modelo_criarFuncao(modelo, "soltar", f_soltar);
    entidades_modelo_criarFuncao(modelo, "eixo", f_eixo);
    entidades_modelo_criarFuncao(modelo, "dispositivos", f_dispositivos);
    /* No window in these tests: only the size matters, for pointer values. */
    video_mudarLargura(640);
    video_mudarAltura(360);
    if (janela)
        entrada_mudarFonte(nullptr);
    else
        entrada_usarRoteiro();
    ASSERT_EQ(1, entrada_iniciar('N', janela));
    vistos.clear();
    aoChamar = nullptr;
}

void Entrada::TearDown()
{
    entrada_mudarGravador(nullptr);
    entrada_mudarFonte(nullptr);
}
