/*
 * laco — start-up, the frame and its loop, shutdown. The order of every step
 * is binding: later modules register with the engine core and use earlier
 * ones, and within a frame each update sees what the previous ones did.
 */
#include "jogo/jogo.h"
#include "jogo/sinais.h"
#include "jogo/nivel.h"
#include "jogo/opcoes.h"
#include "jogo/telas.h"

#include "arquivo/arquivo.h"
#include "audio/audio.h"
#include "content/conteudo.h"
#include "core/engine.h"
#include "data/dados.h"
#include "entities/entidades.h"
#include "input/entrada.h"
#include "physics/fisica.h"
#include "platform/plataforma.h"
#include "time/tempo.h"
#include "video/video.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <chrono>
#include <cstdio>

const char *const jogoEtapas[JOGO_ETAPAS] = {"tempo", "plataforma", "entrada", "dados",
                                             "fisica", "video", "audio"};

/* The pause the sound is under: it follows the clock's at the frame's start. */
static char jogoPausaDoSom = 'N';

bool jogo_iniciar(const _jogo_argumentos *a, sf::RenderWindow *janela)
{
    const char log = a->log;
    /* The options decide the window, unless a switch did. */
    _jogo_argumentos janelaDe = *a;
    jogo_opcoes_carregar(&janelaDe);
    engine_iniciar(true);
    tempo_iniciar(log, 1000);
    fisica_iniciar(log, 1000);
    video_iniciar(log, janelaDe.telaCheia, janelaDe.vsync, janela);
    audio_iniciar(log);
    dados_iniciar(log);
    entrada_iniciar(log, janela);
    arquivo_iniciar(log);
    if (const char *erro = plataforma_iniciar(log)) {
        fprintf(stderr, "%s\n", erro);
        return false;
    }
    if (!jogo_telas_carregar(a, nullptr) || (!jogo_telas_ligadas() && !jogo_nivel_carregar(a)))
        return false;
    jogoPausaDoSom = 'N';
    entidades_mudarRegistro(conteudo_registrar_entidades);
    entidades_iniciar(log);
    jogo_opcoes_aplicar();
    /* From the window on a signal is only noted: the loop, which follows at
       once, ends the game in order (a player or a script that sees the window
       sees a game in play). */
    jogo_sinais_comecarLaco();
    video_criarJanela();
    jogo_telas_abrirJanela(janela);
    return true;
}

namespace {
typedef std::chrono::steady_clock _jogo_relogio;

uint64_t JOGO_ns(_jogo_relogio::time_point &desde)
{
    const _jogo_relogio::time_point agora = _jogo_relogio::now();
    const uint64_t ns = (uint64_t)std::chrono::duration_cast<std::chrono::nanoseconds>(agora - desde).count();
    desde = agora;
    return ns;
}
} // namespace


/* A paused frame still reads the input (the key that resumes) and draws the
 * scene with its overlay; nothing that counts time runs. */
static bool JOGO_pausado(void)
{
    const char pausa = tempo_pausado();
    /* Under the level-complete screen the music plays on. */
    const char som = pausa == 'S' && !jogo_telas_somContinua() ? 'S' : 'N';
    if (som != jogoPausaDoSom) {
        audio_mudarPausa(som);
        jogoPausaDoSom = som;
    }
    if (pausa != 'S')
        return false;
    plataforma_atualizar();
    entrada_atualizar();
    if (jogo_telas_aberta())
        video_desenharParado();
    else
        video_desenharPausa();
    return true;
}

static uint32_t JOGO_quadro(_jogo_medidas *m);

uint32_t jogo_quadro(_jogo_medidas *m)
{
    const uint32_t d = JOGO_quadro(m);
    jogo_opcoes_seguirJanela();
    jogo_telas_depoisDoQuadro();
    return d;
}

static uint32_t JOGO_quadro(_jogo_medidas *m)
{
    if (!m) {
        const uint32_t d = tempo_aguardar();
        if (JOGO_pausado())
            return d;
        plataforma_atualizar();
        entrada_atualizar();
        dados_atualizar((int32_t)d);
        fisica_atualizar((int)d);
        video_atualizar((int32_t)d);
        audio_atualizar((int32_t)d);
        return d;
    }
    _jogo_relogio::time_point t = _jogo_relogio::now();
    const uint32_t d = tempo_aguardar();
    m->ns[JOGO_TEMPO] += JOGO_ns(t);
    if (JOGO_pausado())
        return d;
    plataforma_atualizar();
    m->ns[JOGO_PLATAFORMA] += JOGO_ns(t);
    entrada_atualizar();
    m->ns[JOGO_ENTRADA] += JOGO_ns(t);
    dados_atualizar((int32_t)d);
    m->ns[JOGO_DADOS] += JOGO_ns(t);
    fisica_atualizar((int)d);
    m->ns[JOGO_FISICA] += JOGO_ns(t);
    video_atualizar((int32_t)d);
    m->ns[JOGO_VIDEO] += JOGO_ns(t);
    audio_atualizar((int32_t)d);
    m->ns[JOGO_AUDIO] += JOGO_ns(t);
    m->quadros++;
    return d;
}

uint64_t jogo_rodar(sf::RenderWindow *janela, const _jogo_laco *laco)
{
    uint64_t quadros = 0;
    jogo_sinais_comecarLaco();
    while (janela->isOpen()) {
        if (jogo_sinais_recebido()) {
            entrada_fechar(); /* as the window's close request does */
            break;
        }
        if (laco->antes && !laco->antes(laco->ctx))
            break;
        const uint32_t d = jogo_quadro(laco->medidas);
        quadros++;
        if (laco->depois)
            laco->depois(laco->ctx, d);
    }
    return quadros;
}

void jogo_finalizar(bool rodou)
{
    if (rodou)
        entidades_finalizar();
    arquivo_finalizar();
    dados_finalizar();
    audio_finalizar();
    video_finalizar();
    fisica_finalizar();
}
