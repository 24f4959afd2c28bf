/*
 * The whole headless engine, twice: time on the simulated clock, data,
 * entities, physics with collision handlers that schedule timed events and
 * draw random numbers. Each run happens in a fresh child process (modules
 * cannot be restarted in one process); the two traces must be identical, and
 * must show that something happened.
 */
#include "core/engine.h"
#include "data/dados.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "time/tempo.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string trace;
int colisoes = 0;
int eventos = 0;
uint32_t sorteio = 0;

void *caixa_inicio(uint32_t e)
{
    fisica_anexarFigura(e, fisica_criarRetangulo(100, 100), -50, -50);
    engine_propriedade_mudarValor(2, 1, FISICA_CORPO_MASSA, e, 1000);
    engine_propriedade_mudarValor(2, 1, FISICA_CORPO_DINAMICO, e, 'S');
    fisica_tratarColisoes(e, e, "tocar");
    return nullptr;
}

void *caixa_tocar(uint32_t e)
{
    if (fisica_iniciandoColisao() == 'S') {
        colisoes++;
        /* A nudge of random size, half a second later. */
        tempo_criarEvento(e, "empurrar", 500);
    }
    return nullptr;
}

void *caixa_empurrar(uint32_t e)
{
    eventos++;
    engine_propriedade_mudarValor(2, 1, FISICA_CORPO_IMPULSO_X, e, dados_numeroAleatorio_pegarValor(sorteio) / 100);
    return nullptr;
}

void *chao_inicio(uint32_t e)
{
    /* Tiled like a level: one figure per 50 px tile. */
    for (int32_t x = -10000; x < 10000; x += 500)
        fisica_anexarFigura(e, fisica_criarRetangulo(500, 200), x, -100);
    return nullptr;
}

/* Runs the scenario and returns its trace: per frame the elapsed ticks, the
   clock and every box's position and rotation. */
std::string rodar()
{
    srand(7);
    engine_iniciar(false);
    tempo_iniciar('N', 1000);
    tempo_usarRelogioSimulado(0);
    fisica_iniciar('N', 1000);
    dados_iniciar('N');
    entidades_iniciar('N');
    sorteio = dados_criarNumeroAleatorio(-3000, 3000);

    uint32_t caixa = entidades_criarModelo(caixa_inicio);
    entidades_modelo_criarFuncao(caixa, "tocar", caixa_tocar);
    entidades_modelo_criarFuncao(caixa, "empurrar", caixa_empurrar);
    uint32_t chao = entidades_criarModelo(chao_inicio);
    entidades_criarEntidade(chao, 0, 3000);

    uint32_t caixas[6];
    for (uint32_t &c : caixas)
        c = entidades_criarEntidade(caixa, dados_numeroAleatorio_pegarValor(sorteio), 0);

    for (int frame = 0; frame < 240; frame++) {
        tempo_avancarSimulado(16000 + (frame % 3) * 700); /* an uneven frame rate */
        uint32_t d = tempo_aguardar();
        dados_atualizar((int32_t)d);
        fisica_atualizar((int)d);
        char linha[64];
        snprintf(linha, sizeof linha, "%u %u|", d, tempo_tempoAtual());
        trace += linha;
        for (uint32_t c : caixas) {
            snprintf(linha, sizeof linha, "%d,%d,%d ", engine_propriedade_pegarValor(2, 1, FISICA_CORPO_X, c, nullptr),
                     engine_propriedade_pegarValor(2, 1, FISICA_CORPO_Y, c, nullptr),
                     engine_propriedade_pegarValor(2, 1, FISICA_CORPO_ROTACAO, c, nullptr));
            trace += linha;
        }
        trace += '\n';
    }
    char fim[64];
    snprintf(fim, sizeof fim, "colisoes=%d eventos=%d\n", colisoes, eventos);
    return trace + fim;
}

std::string rodarEmFilho()
{
    int canal[2];
    if (pipe(canal) != 0)
        return "pipe failed";
    pid_t pid = fork();
    if (pid == 0) {
        close(canal[0]);
        std::string t = rodar();
        size_t feito = 0;
        while (feito < t.size()) {
            ssize_t n = write(canal[1], t.data() + feito, t.size() - feito);
            if (n <= 0)
                _exit(2);
            feito += (size_t)n;
        }
        _exit(0);
    }
    close(canal[1]);
    std::string t;
    char buf[4096];
    for (ssize_t n; (n = read(canal[0], buf, sizeof buf)) > 0;)
        t.append(buf, (size_t)n);
    close(canal[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return t;
}

TEST(Determinismo, MesmaEntradaMesmoEstado)
{
    std::string a = rodarEmFilho();
    std::string b = rodarEmFilho();
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);

    /* The run did something worth comparing: boxes fell and met the floor,
       handlers scheduled events that fired, and the clock followed the frames. */
    int colisoesVistas = 0, eventosVistos = 0;
    ASSERT_EQ(2, sscanf(a.c_str() + a.rfind("colisoes="), "colisoes=%d eventos=%d", &colisoesVistas, &eventosVistos));
    EXPECT_GE(colisoesVistas, 6);
    EXPECT_GE(eventosVistos, 6);

    /* The boxes fell onto the floor (its top at y 2900; boxes 100 tall). */
    std::string primeira = a.substr(0, a.find('\n'));
    size_t fimUltima = a.rfind("colisoes") - 1;
    std::string ultima = a.substr(a.rfind('\n', fimUltima - 1) + 1, fimUltima - a.rfind('\n', fimUltima - 1) - 1);
    int x = 0, y = 0, r = 0;
    unsigned d = 0, agora = 0;
    ASSERT_EQ(2, sscanf(ultima.c_str(), "%u %u|", &d, &agora));
    EXPECT_EQ(agora, 240u * 16 + 80u * 2100 / 1000); /* 3840 ms plus the uneven 0.7/1.4 ms, 168 ms */
    /* Every box ends resting on the floor or on other boxes, having started above it. */
    const char *c = ultima.c_str() + ultima.find('|') + 1;
    for (int i = 0, n = 0; i < 6; i++, c += n) {
        ASSERT_EQ(3, sscanf(c, "%d,%d,%d %n", &x, &y, &r, &n)) << ultima;
        EXPECT_GT(y, 2900 - 6 * 100) << ultima;
        EXPECT_LT(y, 2900) << ultima;
        EXPECT_LT(abs(x), 10000) << ultima;
    }
    ASSERT_EQ(3, sscanf(primeira.c_str() + primeira.find('|') + 1, "%d,%d,%d", &x, &y, &r));
    EXPECT_LT(y, 100) << primeira;
}

} // namespace
