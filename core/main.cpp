/*
 * main — the whole life of the program: switches, random seed, module
 * start-up in its binding order, the frame loop, and shutdown in order.
 * Modules that are not part of the build yet are left out of each step.
 */
#include "core/argumentos.h"
#include "core/engine.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#ifdef OLVO_HAS_TIME
#include "time/tempo.h"
#endif
#ifdef OLVO_HAS_PHYSICS
#include "physics/fisica.h"
#endif
#ifdef OLVO_HAS_VIDEO
#include "video/video.h"
#endif
#ifdef OLVO_HAS_AUDIO
#include "audio/audio.h"
#endif
#ifdef OLVO_HAS_DATA
#include "data/dados.h"
#endif
#ifdef OLVO_HAS_INPUT
#include "input/entrada.h"
#endif
#ifdef OLVO_HAS_ARQUIVO
#include "arquivo/arquivo.h"
#endif
#ifdef OLVO_HAS_PLATFORM
#include "platform/plataforma.h"
#endif
#ifdef OLVO_HAS_ENTITIES
#include "entities/entidades.h"
#endif
#ifdef OLVO_HAS_CONTENT
#include "content/conteudo.h"
#endif

int main(int argc, char **argv)
{
    _engine_argumentos args = engine_lerArgumentos(argc, argv);
    const char log = args.log;

    srand((unsigned)time(nullptr));
    (void)rand();

    /* Lives on main's stack: outlives every module that keeps its address and
       is destroyed after fisica_finalizar. */
    sf::RenderWindow window;
    bool started = true;
    bool looped = false;

    engine_iniciar(true);
#ifdef OLVO_HAS_TIME
    tempo_iniciar(log, 1000);
#endif
#ifdef OLVO_HAS_PHYSICS
    fisica_iniciar(log, 1000);
#endif
#ifdef OLVO_HAS_VIDEO
    video_iniciar(log, args.telaCheia, args.vsync, &window);
#endif
#ifdef OLVO_HAS_AUDIO
    audio_iniciar(log);
#endif
#ifdef OLVO_HAS_DATA
    dados_iniciar(log);
#endif
#ifdef OLVO_HAS_INPUT
    entrada_iniciar(log, &window);
#endif
#ifdef OLVO_HAS_ARQUIVO
    arquivo_iniciar(log);
#endif
#ifdef OLVO_HAS_PLATFORM
    if (const char *erro = plataforma_iniciar(log)) {
        fprintf(stderr, "%s\n", erro);
        started = false;
    }
#endif

    if (started) {
#ifdef OLVO_HAS_ENTITIES
#ifdef OLVO_HAS_CONTENT
        entidades_mudarRegistro(conteudo_registrar_entidades);
#endif
        entidades_iniciar(log);
#endif
#ifdef OLVO_HAS_VIDEO
        video_criarJanela();
#endif
        looped = true;
        while (window.isOpen()) {
            uint32_t d = 0;
#ifdef OLVO_HAS_TIME
            d = tempo_aguardar();
#endif
#ifdef OLVO_HAS_PLATFORM
            plataforma_atualizar();
#endif
#ifdef OLVO_HAS_INPUT
            entrada_atualizar();
#else
            /* Until the input module exists, the window's close request is the
               only event that matters: it ends the loop as the input module
               will when no close handler is registered. */
            for (sf::Event e; window.pollEvent(e);)
                if (e.type == sf::Event::Closed)
                    window.close();
#endif
#ifdef OLVO_HAS_DATA
            dados_atualizar(d);
#endif
#ifdef OLVO_HAS_PHYSICS
            fisica_atualizar(d);
#endif
#ifdef OLVO_HAS_VIDEO
            video_atualizar(d);
#endif
#ifdef OLVO_HAS_AUDIO
            audio_atualizar(d);
#endif
            (void)d;
        }
    }

#ifdef OLVO_HAS_ENTITIES
    if (looped)
        entidades_finalizar();
#endif
#ifdef OLVO_HAS_ARQUIVO
    arquivo_finalizar();
#endif
#ifdef OLVO_HAS_DATA
    dados_finalizar();
#endif
#ifdef OLVO_HAS_AUDIO
    audio_finalizar();
#endif
#ifdef OLVO_HAS_VIDEO
    video_finalizar();
#endif
#ifdef OLVO_HAS_PHYSICS
    fisica_finalizar();
#endif
    (void)log;
    (void)looped;
    return 0;
}
