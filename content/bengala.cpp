/*
 * bengala — the cane thrown in from the left every 5 s: a picture with a
 * sensor that sweeps 10000 to the right in 10 s. It shrinks the character,
 * or ends the game when the character is already at its smallest.
 *
 * A cane is removed whole once its sweep is over: its entity, body, sensor,
 * figure, config and variables. Kept, they piled up at one cane per 5 s and
 * the physics stepped every one of them each frame for the rest of the game.
 * A hit only hides the cane ("sumir" before the sweep ends); the timed
 * "sumir" at the sweep's end is the one that removes it.
 */
#include "content/conteudo_interno.h"
#include "core/engine.h"
#include "data/dados.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "time/tempo.h"
#include "video/video.h"

#include <initializer_list>

static const int32_t BENGALA_VARREDURA = 10000;
static const int32_t BENGALA_PERCURSO = 10000;

void *CONTEUDO_bengala_iniciar(uint32_t e)
{
    uint32_t anm = CONTEUDO_criarImpressao((uint32_t)CONTEUDO_var(e, "imagem"), e, 12000);
    CONTEUDO_mudarImpressao(anm, VIDEO_IMPRESSAO_Y, -350);
    CONTEUDO_mudarVar(e, "anm", (int32_t)anm);

    uint32_t s = CONTEUDO_criarSensorSeguidor(e);
    uint32_t figura = fisica_criarRetangulo(CONTEUDO_impressao(anm, VIDEO_IMPRESSAO_LARGURA) / 10,
                                            CONTEUDO_impressao(anm, VIDEO_IMPRESSAO_ALTURA) / 10);
    fisica_anexarFigura(s, figura, 0, -35);
    CONTEUDO_mudarVar(e, "sensor", (int32_t)s);
    CONTEUDO_mudarVar(e, "figura", (int32_t)figura);
    fisica_tratarColisoes(e, s, "colisao");

    CONTEUDO_mudarCorpo(e, FISICA_CORPO_ESCALA_X, 100);
    CONTEUDO_mudarCorpo(e, FISICA_CORPO_ESCALA_Y, 100);
    CONTEUDO_mudarCorpo(e, FISICA_CORPO_DINAMICO, 'N');
    CONTEUDO_mudarVar(e, "pronto", 'S');

    CONTEUDO_mudarVar(e, "config",
                      (int32_t)CONTEUDO_configurarCorpo(e, BENGALA_VARREDURA, FISICA_CORPO_X,
                                                        CONTEUDO_corpo(e, FISICA_CORPO_X) + BENGALA_PERCURSO));
    CONTEUDO_mudarVar(e, "termina", (int32_t)(tempo_tempoAtual() + BENGALA_VARREDURA));
    tempo_criarEvento(e, "sumir", BENGALA_VARREDURA);
    return nullptr;
}

void *CONTEUDO_bengala_colisao(uint32_t e)
{
    if (fisica_iniciandoColisao() != 'S' || CONTEUDO_var(e, "pronto") != 'S')
        return nullptr;
    CONTEUDO_cancelarColisao();
    uint32_t outro = CONTEUDO_outroCorpo((uint32_t)CONTEUDO_var(e, "sensor"));
    /* After an ending the cane passes by: a hit would be another game over. */
    if (CONTEUDO_ehJogador(outro) && !CONTEUDO_terminou()) {
        if ((uint32_t)CONTEUDO_var(outro, "tamanho") <= 1)
            entidades_criarEntidade(conteudoGameover, 0, 0);
        else
            entidades_entidade_chamarFuncao(outro, "diminuir");
        entidades_entidade_chamarFuncao(e, "sumir");
    }
    return nullptr;
}

static const char *const bengalaVariaveis[] = {"imagem", "anm", "sensor", "figura", "pronto", "config", "termina"};

/* Everything the cane made goes, in an order where nothing left points at
 * what is gone: the sweep, the sensor's binding to the cane's position, the
 * references to that position, the bodies, the figure, the variables. */
static void BENGALA_remover(uint32_t e)
{
    uint32_t s = (uint32_t)CONTEUDO_var(e, "sensor");
    engine_destruirConfig(ENGINE_MODULO_FISICA, 1, (uint32_t)CONTEUDO_var(e, "config"));
    for (uint32_t p : {FISICA_CORPO_X, FISICA_CORPO_Y})
        engine_propriedade_removerPosicao(ENGINE_MODULO_FISICA, 1, p, s);
    for (uint32_t p : {FISICA_CORPO_X, FISICA_CORPO_Y})
        engine_propriedade_removerPosicao(ENGINE_MODULO_FISICA, 1, p, e);
    entidades_destruirEntidade(s);
    entidades_destruirEntidade(e);
    fisica_destruirFigura((uint32_t)CONTEUDO_var(e, "figura"));
    for (const char *nome : bengalaVariaveis)
        dados_destruirVariavel(e, nome, 0);
}

void *CONTEUDO_bengala_sumir(uint32_t e)
{
    CONTEUDO_mudarVar(e, "pronto", 'N');
    uint32_t anm = (uint32_t)CONTEUDO_var(e, "anm");
    if (anm)
        video_destruirImpressao(anm);
    CONTEUDO_mudarVar(e, "anm", 0);
    /* Only the timed call at the sweep's end finds the clock there: a hit
       comes through the physics step before it. */
    if (tempo_tempoAtual() >= (uint32_t)CONTEUDO_var(e, "termina"))
        BENGALA_remover(e);
    return nullptr;
}
