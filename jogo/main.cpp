/*
 * main — the whole life of the program: the switches, the random seed, and
 * the game (start-up, frame loop, shutdown: jogo/jogo.h), live, recorded
 * into a file, or replayed from one.
 */
#include "jogo/ajuda.h"
#include "jogo/argumentos.h"
#include "input/entrada.h"
#include "jogo/gravacao.h"
#include "jogo/jogo.h"
#include "jogo/medicao.h"
#include "jogo/opcoes.h"
#include "jogo/nivel.h"
#include "jogo/sinais.h"
#include "jogo/tela.h"
#include "jogo/telas.h"
#include "content/nivel.h"
#include "data/dados_texto.h"
#include "lingua/lingua.h"
#include "video/video.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

static _jogo_gravador mainGravador;

static void MAIN_gravarEvento(const entrada_evento *e) { jogo_gravador_evento(&mainGravador, e); }
static void MAIN_gravarQuadro(void *, uint32_t decorrido) { jogo_gravador_quadro(&mainGravador, decorrido); }
/* The display is gone: every finished frame is in the file already. */
static void MAIN_fecharGravacao(void) { jogo_gravador_fechar(&mainGravador); }

static std::chrono::steady_clock::time_point mainInicio, mainPrimeiroQuadro;
static _jogo_medicao mainMedicao;

static bool MAIN_primeiroQuadro(void *)
{
    if (mainPrimeiroQuadro == std::chrono::steady_clock::time_point())
        mainPrimeiroQuadro = std::chrono::steady_clock::now();
    jogo_medicao_quadro(&mainMedicao);
    return true;
}

/* Peak and current resident memory, from the kernel's account. */
static void MAIN_imprimirMemoria(void)
{
    FILE *f = fopen("/proc/self/status", "r");
    char linha[256];
    while (f && fgets(linha, sizeof linha, f))
        if (strncmp(linha, "VmHWM:", 6) == 0 || strncmp(linha, "VmRSS:", 6) == 0)
            printf("memoria residente %s", linha);
    if (f)
        fclose(f);
}

static void MAIN_imprimirMedidas(const _jogo_medidas *m, uint64_t quadros, uint64_t msJogo, double segundos)
{
    printf("%llu quadros, %llu ms de jogo em %.3f s: %.1f quadros/s\n", (unsigned long long)quadros,
           (unsigned long long)msJogo, segundos, segundos > 0 ? quadros / segundos : 0.0);
    if (!m->quadros)
        return;
    uint64_t semVideo = 0, total = 0;
    printf("tempo medio por quadro, por modulo:\n");
    for (int i = 0; i < JOGO_ETAPAS; i++) {
        printf("  %-10s %9.4f ms\n", jogoEtapas[i], m->ns[i] / 1e6 / (double)m->quadros);
        total += m->ns[i];
        if (i != JOGO_VIDEO)
            semVideo += m->ns[i];
    }
    printf("  %-10s %9.4f ms\n", "sem video", semVideo / 1e6 / (double)m->quadros);
    printf("  %-10s %9.4f ms\n", "total", total / 1e6 / (double)m->quadros);
    printf("do inicio ao primeiro quadro: %.0f ms\n",
           std::chrono::duration<double, std::milli>(mainPrimeiroQuadro - mainInicio).count());
    if (mainMedicao.heroi != std::chrono::steady_clock::time_point())
        printf("do inicio ao primeiro quadro com o heroi visivel: %.0f ms\n",
               std::chrono::duration<double, std::milli>(mainMedicao.heroi - mainInicio).count());
    printf("tempo de quadro: mediana %.2f ms, p99 %.2f ms\n", jogo_medicao_percentil(&mainMedicao, 50),
           jogo_medicao_percentil(&mainMedicao, 99));
    const std::vector<double> &trocas = jogo_telas_trocasMs();
    if (!trocas.empty()) {
        double maior = 0, soma = 0;
        for (double t : trocas)
            maior = t > maior ? t : maior, soma += t;
        printf("troca de fase (da escolha ao fim do primeiro quadro): %zu, media %.1f ms, a mais lenta %.1f ms\n",
               trocas.size(), soma / (double)trocas.size(), maior);
    }
    uint64_t nsFantasma, quadrosFantasma;
    video_fantasmaMedida(&nsFantasma, &quadrosFantasma);
    if (quadrosFantasma)
        printf("fantasma: desenhado em %llu quadros, media %.2f us por quadro\n", (unsigned long long)quadrosFantasma,
               nsFantasma / 1e3 / (double)quadrosFantasma);
    MAIN_imprimirMemoria();
}

static int MAIN_jogo(int argc, char **argv);

/* The game always ends with 0 (2 or 1 only for bad switches, a bad
 * recording, a recording file it cannot take, no display or a lost one;
 * killed by the signal when one ends the start-up). */
int main(int argc, char **argv)
{
#ifdef __GLIBC__
    /* Decoded pictures (up to 50 MB for the hero's sheet) are freed once on
       the GPU; as their own mappings they go back to the system at once
       instead of raising the heap that the next picture's peak stands on
       (peak resident memory over the end route: 303 MB -> 283 MB). */
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    return MAIN_jogo(argc, argv);
}

static int MAIN_jogo(int argc, char **argv)
{
    mainInicio = std::chrono::steady_clock::now();
    _jogo_argumentos args = jogo_lerArgumentos(argc, argv);
    /* Before any message, and before any other thread: the environment is written here once. */
    lingua_iniciar(jogo_opcoes_idiomaInicial(&args));
    if (jogo_responderAjuda(argc, argv))
        return 0;
    if (args.erro) {
        fprintf(stderr, "%s\n", _(args.erro));
        return 2;
    }
    if (args.verificarNivel)
        return jogo_nivel_verificar(args.verificarNivel);
    _jogo_gravacao g;
    if (args.reproduzir) {
        const std::string erro = jogo_lerGravacao(args.reproduzir, &g);
        if (!erro.empty()) {
            fprintf(stderr, "%s\n", erro.c_str());
            return 1;
        }
        const std::string corte = jogo_avisoDeCorte(args.reproduzir, &g);
        if (!corte.empty())
            fprintf(stderr, "%s\n", corte.c_str());
        /* The recording says where its game started; -fase may only agree. */
        if (args.fase && (g.versao < 2 || (int)g.comeco != args.fase)) {
            const std::string nome = dados_texto_mostrar(args.reproduzir);
            if (g.versao < 2)
                fprintf(stderr, "%s\n", lingua_formatar(_("%s: recorded without menus, not with -fase %d: replay it without -fase"), nome.c_str(), args.fase).c_str());
            else if (g.comeco)
                fprintf(stderr, "%s\n", lingua_formatar(_("%s: recorded with -fase %d, not with -fase %d: replay it without -fase"), nome.c_str(), (int)g.comeco, args.fase).c_str());
            else
                fprintf(stderr, "%s\n", lingua_formatar(_("%s: recorded from the menu, not with -fase %d: replay it without -fase"), nome.c_str(), args.fase).c_str());
            return 1;
        }
    }
    /* From here a signal ends even a long start-up at once. */
    jogo_sinais_instalar();
    /* Everything above runs without the windowing library, which aborts the
       process when it finds no display: ask first. */
    if (const char *erro = jogo_verificarTela()) {
        fprintf(stderr, "%s\n", erro);
        return 1;
    }
    jogo_tela_aoPerder(MAIN_fecharGravacao);

    /* Lives on main's stack: outlives every module that keeps its address and
       is destroyed after the physics module's shutdown. */
    sf::RenderWindow window;

    if (args.reproduzir) {
        _jogo_medidas medidas = {};
        const bool medir = args.medir == 'S';
        if (medir)
            args.vsync = 'N'; /* as fast as it can: nothing may wait for the screen */
        _jogo_conducao c = {&g, !medir, medir ? &medidas : nullptr, MAIN_primeiroQuadro, nullptr};
        const auto inicio = std::chrono::steady_clock::now();
        const int64_t quadros = jogo_conduzir(&args, &window, &c);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        if (quadros >= 0)
            printf("estado final: %s\n", jogo_estadoFinal().c_str());
        if (quadros >= 0 && medir)
            MAIN_imprimirMedidas(&medidas, (uint64_t)quadros, g.totalMs, s);
        return jogo_nivel_recusado() || jogo_telas_recusado() ? 1 : 0;
    }

    const uint32_t semente = (uint32_t)time(nullptr);
    srand(semente);
    (void)rand();
    jogo_telas_escolher(&args, nullptr);
    /* Taken (locked, the older file kept) before the window opens; a signal
       between creating the file and naming it for removal waits. */
    if (args.gravar) {
        sigset_t fim, antes;
        sigemptyset(&fim);
        for (int s : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&fim, s);
        pthread_sigmask(SIG_BLOCK, &fim, &antes);
        const bool aberto = jogo_gravador_abrir(&mainGravador, args.gravar, semente, jogo_telas_ligadas() ? 2 : 1);
        if (aberto && mainGravador.criado)
            jogo_sinais_apagarAoInterromper(args.gravar);
        pthread_sigmask(SIG_SETMASK, &antes, nullptr);
        if (!aberto) {
            fprintf(stderr, "%s\n", mainGravador.erro.c_str());
            return 1;
        }
        if (!mainGravador.aviso.empty())
            fprintf(stderr, "%s\n", mainGravador.aviso.c_str());
    }

    const bool comecou = jogo_iniciar(&args, &window);
    if (comecou) {
        _jogo_laco laco = {nullptr, nullptr, nullptr, nullptr};
        if (args.gravar) {
            /* A game with menus changes level as it goes: its start says it all. */
            if (jogo_telas_ligadas())
                jogo_telas_gravarComeco(&mainGravador);
            else
                jogo_gravador_nivel(&mainGravador, conteudo_nivel_hash());
            jogo_gravador_controles(&mainGravador, jogo_opcoes().controles);
            jogo_telas_mudarGravador(MAIN_gravarEvento);
            laco.depois = MAIN_gravarQuadro;
        }
        jogo_rodar(&window, &laco);
        jogo_telas_mudarGravador(nullptr);
        if (args.gravar)
            printf("estado final: %s\n", jogo_descreverEstado().c_str());
    }
    jogo_finalizar(comecou);
    if (args.gravar) {
        jogo_gravador_fechar(&mainGravador);
        /* A game that never started leaves no recording of nothing. */
        if (!comecou && mainGravador.criado)
            unlink(args.gravar);
    }
    return jogo_nivel_recusado() || jogo_telas_recusado() ? 1 : 0;
}
