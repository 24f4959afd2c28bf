/*
 * partida — the modules started as the game starts them, and timed frames
 * (see partida.h); shared by the content tests and benchmark.
 */
#include "tests/content/partida.h"

#include "audio/audio.h"
#include "content/conteudo.h"
#include "content/conteudo_interno.h"
#include "content/nivel.h"
#include "core/engine.h"
#include "data/dados.h"
#include "entities/entidades.h"
#include "input/entrada.h"
#include "physics/fisica.h"
#include "tests/video/memoria.h"
#include "time/tempo.h"
#include "video/video.h"

#include <SFML/Graphics.hpp>

#include <chrono>
#include <fstream>
#include <sstream>

// Starts the engine's modules the way the game does, on a simulated clock with scripted input,
// then drives timed frames through them. cena_iniciar must run first: it loads the level file,
// picks the entity registration and stores in cenaRegistroSegundos how long entidades_iniciar
// took. cena_quadro advances the clock and updates the modules in a fixed order, adding each
// stage's nanoseconds to the caller's counters. cena_passar repeats it in 16 ms steps.
double cenaRegistroSegundos = 0;

// Stage names in the order cena_quadro times the stages.
const char *const cenaEtapas[CENA_ETAPAS] = {"tempo", "entrada", "dados", "fisica", "video", "audio"};

std::string cena_imagem(const char *nome)
{
    std::ifstream f(std::string(OLVO_FONTE) + "/assets/" + nome, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

sf::RenderWindow *cena_janela()
{
    // Made once and kept for the process, so every start with a window reuses the same one.
    static sf::RenderWindow *j = new sf::RenderWindow();
    return j;
}

static sf::InputStream *CENA_abrir(const char *nome) { return new FluxoMemoria(cena_imagem(nome)); }

// Registers the models only and creates no level entities; used when cena_iniciar is asked for no
// level.
static const char *CENA_soModelos(void)
{
    CONTEUDO_registrarModelos();
    return nullptr;
}

void cena_iniciar(bool nivel, bool janela, const char *arquivoNivel)
{
    sf::RenderWindow *j = janela ? cena_janela() : nullptr;
    engine_iniciar(false);
    tempo_iniciar('N', 1000);
    tempo_usarRelogioSimulado(0);
    fisica_iniciar('N', 1000);
    video_iniciar('N', 'N', 'N', j);
    video_mudarAbridorRecurso(CENA_abrir);
    audio_iniciar('N');
    dados_iniciar('N');
    entrada_iniciar('N', j);
    /* No real device reaches the scene: an empty script is the input. */
    entrada_usarRoteiro();
    /* The level the grids build, from assets/ as the images are. */
    const std::string erro = conteudo_nivel_carregar(arquivoNivel ? arquivoNivel : OLVO_FONTE "/assets/nivel.txt");
    // A failed load is only printed, and the start goes on.
    if (!erro.empty())
        fprintf(stderr, "%s\n", erro.c_str());
    entidades_mudarRegistro(nivel ? conteudo_registrar_entidades : CENA_soModelos);
    std::chrono::steady_clock::time_point antes = std::chrono::steady_clock::now();
    entidades_iniciar('N');
    cenaRegistroSegundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - antes).count();
    if (janela)
        video_criarJanela();
}

void cena_quadro(uint32_t ms, uint64_t *ns)
{
    typedef std::chrono::steady_clock relogio;
    relogio::time_point antes = relogio::now();
    auto marcar = [&](int etapa) {
        relogio::time_point agora = relogio::now();
        // Times are added, not stored, so the counters sum over frames and must start at zero. A
        // null ns skips the counting, and the frame still runs.
        if (ns)
            ns[etapa] += (uint64_t)std::chrono::duration_cast<std::chrono::nanoseconds>(agora - antes).count();
        antes = agora;
    };
    // The product is widened to 64 bits before the multiply by 1000.
    tempo_avancarSimulado((uint64_t)ms * 1000);
    uint32_t d = tempo_aguardar();
    marcar(CENA_TEMPO);
    entrada_atualizar();
    marcar(CENA_ENTRADA);
    dados_atualizar((int32_t)d);
    marcar(CENA_DADOS);
    fisica_atualizar((int)d);
    marcar(CENA_FISICA);
    video_atualizar((int32_t)d);
    marcar(CENA_VIDEO);
    audio_atualizar((int32_t)d);
    marcar(CENA_AUDIO);
}

void cena_passar(uint32_t ms)
{
    // Runs whole 16 ms frames until ms is covered: 40 runs frames at t = 0, 16 and 32, so 48 ms
    // pass. 0 runs none.
    for (uint32_t t = 0; t < ms; t += 16)
        cena_quadro(16);
}
