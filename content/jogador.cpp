/*
 * jogador — the player controller: an invisible entity that creates the
 * hero, owns the keyboard and the camera, plays the intro and throws a cane
 * every five seconds. Keys become calls on the hero; while "parado" is 'S'
 * (the intro) nothing reacts.
 */
#include "audio/audio.h"
#include "content/conteudo_interno.h"
#include "core/engine.h"
#include "data/dados.h"
#include "entities/entidades.h"
#include "input/entrada.h"
#include "physics/fisica.h"
#include "time/tempo.h"
#include "video/video.h"

static const char SIM = 'S', NAO = 'N';

/* Keyboard element numbers of the windowing library. */
enum { TECLA_A = 0, TECLA_D = 3, TECLA_ESPACO = 57, TECLA_ESQUERDA = 71, TECLA_DIREITA = 72 };
enum { DISPOSITIVO_TECLADO = 0 };

/* A full-screen picture fixed to the screen (entity 0), on layer `camada`. */
static uint32_t JOGADOR_tela(uint32_t imagem, int32_t camada, int32_t transparencia)
{
    uint32_t a = video_criarAnimacao(imagem);
    CONTEUDO_mudarImpressao(a, VIDEO_IMPRESSAO_CAMADA, camada);
    CONTEUDO_mudarImpressao(a, VIDEO_IMPRESSAO_LARGURA, 6400);
    CONTEUDO_mudarImpressao(a, VIDEO_IMPRESSAO_ALTURA, 3600);
    CONTEUDO_mudarImpressao(a, VIDEO_IMPRESSAO_TRANSPARENCIA, transparencia);
    return a;
}

static void JOGADOR_andar(uint32_t personagem, int32_t dir)
{
    CONTEUDO_mudarVar(personagem, "dir", dir);
    entidades_entidade_chamarFuncao(personagem, "andar");
}

static bool JOGADOR_segura(int32_t tecla) { return entrada_pegarBotaoPressionado(DISPOSITIVO_TECLADO, tecla) == SIM; }

/* The intro of the game's first 15 seconds: the white screen, the logo, the
   jingle at 2500 and the looping music from 12000. */
static void JOGADOR_abertura(uint32_t e)
{
    uint32_t branco = JOGADOR_tela(video_abrirImagem("branco.png", 1, 1), 30000, 0);
    CONTEUDO_mudarVar(0, "anm branco", (int32_t)branco);
    uint32_t c = video_configurarImpressao();
    video_configuracao_impressao_passarTempo(c, 12000);
    video_configuracao_impressao_passarTempo(c, 2000);
    video_configuracao_impressao_mudarTransparencia(c, 1000);
    video_aplicarConfiguracaoImpressao(c, branco);

    uint32_t logo = JOGADOR_tela(video_abrirImagem("logo.png", 1, 1), 32000, 1000);
    c = video_configurarImpressao();
    video_configuracao_impressao_passarTempo(c, 2500);
    video_configuracao_impressao_passarTempo(c, 2000);
    video_configuracao_impressao_mudarTransparencia(c, 0);
    video_configuracao_impressao_passarTempo(c, 3500);
    video_configuracao_impressao_passarTempo(c, 2000);
    video_configuracao_impressao_mudarTransparencia(c, 1000);
    video_aplicarConfiguracaoImpressao(c, logo);
    CONTEUDO_mudarVar(e, "logo", (int32_t)logo);

    uint32_t vinheta = audio_criarLista();
    audio_lista_adicionarItem(vinheta, "hiphip-traditionaljapanese.ogg", 0, 0);
    engine_propriedade_mudarValor(ENGINE_MODULO_AUDIO, 2, 1, vinheta, 500);
    c = audio_configurarLista();
    audio_config_passarTempo(c, 2500);
    audio_config_reproduzir(c);
    audio_aplicarConfigLista(c, vinheta);

    uint32_t musica = audio_criarLista();
    audio_lista_adicionarItem(musica, "ufo Slowing.ogg", 0, 0);
    audio_lista_pularPara(musica, 0, -1);
    engine_propriedade_mudarValor(ENGINE_MODULO_AUDIO, 2, 1, musica, 0);
    CONTEUDO_mudarVar(0, "musica", (int32_t)musica);
    c = audio_configurarLista();
    audio_config_passarTempo(c, 12000);
    audio_config_reproduzir(c);
    audio_config_passarTempo(c, 2000);
    audio_config_mudarVolume(c, 500);
    audio_aplicarConfigLista(c, musica);

    CONTEUDO_mudarVar(0, "img fim", (int32_t)video_abrirImagem("fim.png", 1, 1));
    CONTEUDO_mudarVar(0, "img game over", (int32_t)video_abrirImagem("game over.png", 1, 1));
}

void *CONTEUDO_jogador_inicio(uint32_t e)
{
    /* 1. The hero at the controller's place. */
    uint32_t p = entidades_criarEntidade(conteudoPersonagem, CONTEUDO_corpo(e, FISICA_CORPO_X),
                                         CONTEUDO_corpo(e, FISICA_CORPO_Y));
    dados_mudarTexto(p, "recurso", "personagem.png");
    CONTEUDO_mudarVar(p, "linhas", 9);
    CONTEUDO_mudarVar(p, "força", 100);
    CONTEUDO_mudarVar(p, "jogador", SIM);
    entidades_entidade_chamarFuncao(p, "iniciar");

    /* 2. */
    entrada_criarEventoPressionar(e, "pressionar");
    entrada_criarEventoSoltar(e, "soltar");

    /* 3. The camera follows the hero. */
    CONTEUDO_mudarVar(e, "personagem", (int32_t)p);
    uint32_t camera = video_criarCamera();
    video_camera_adicionarReferencia(camera, video_criarReferencia(p));
    CONTEUDO_mudarVar(0, "camera", (int32_t)camera);
    CONTEUDO_mudarVar(0, "jogador", (int32_t)e);

    /* 4. */
    JOGADOR_abertura(e);
    entidades_entidade_chamarFuncao(e, "parar");
    tempo_criarEvento(e, "continuar", 12500);
    tempo_criarEvento(e, "bengalada", 15000);
    CONTEUDO_mudarVar(e, "bengala", (int32_t)video_abrirImagem("bengala.png", 1, 1));
    return 0;
}

void *CONTEUDO_jogador_pressionar(uint32_t e)
{
    if (CONTEUDO_var(e, "parado") == SIM)
        return 0;
    const uint32_t p = (uint32_t)CONTEUDO_var(e, "personagem");
    /* The device is not looked at: any device's element with these numbers acts. */
    switch (entrada_pegarElemento()) {
    case TECLA_ESQUERDA:
    case TECLA_A:
        JOGADOR_andar(p, -1);
        break;
    case TECLA_DIREITA:
    case TECLA_D:
        JOGADOR_andar(p, 1);
        break;
    case TECLA_ESPACO:
        entidades_entidade_chamarFuncao(p, "pular");
        break;
    default:
        break;
    }
    return 0;
}

void *CONTEUDO_jogador_soltar(uint32_t e)
{
    if (CONTEUDO_var(e, "parado") == SIM)
        return 0;
    const uint32_t p = (uint32_t)CONTEUDO_var(e, "personagem");
    /* Left keys win when both directions are held. */
    if (JOGADOR_segura(TECLA_ESQUERDA) || JOGADOR_segura(TECLA_A))
        JOGADOR_andar(p, -1);
    else if (JOGADOR_segura(TECLA_D) || JOGADOR_segura(TECLA_DIREITA))
        JOGADOR_andar(p, 1);
    else
        entidades_entidade_chamarFuncao(p, "parar");
    return 0;
}

void *CONTEUDO_jogador_parar(uint32_t e)
{
    entidades_entidade_chamarFuncao((uint32_t)CONTEUDO_var(e, "personagem"), "parar");
    CONTEUDO_mudarVar(e, "parado", SIM);
    return 0;
}

void *CONTEUDO_jogador_continuar(uint32_t e)
{
    CONTEUDO_mudarVar(e, "parado", NAO);
    entidades_entidade_chamarFuncao(e, "soltar");
    return 0;
}

void *CONTEUDO_jogador_bengalada(uint32_t e)
{
    const uint32_t p = (uint32_t)CONTEUDO_var(e, "personagem");
    uint32_t b = entidades_criarEntidade(conteudoBengala, CONTEUDO_corpo(p, FISICA_CORPO_X) - 5000,
                                         CONTEUDO_corpo(p, FISICA_CORPO_Y) + 50);
    CONTEUDO_mudarVar(b, "imagem", CONTEUDO_var(e, "bengala"));
    entidades_entidade_chamarFuncao(b, "iniciar");
    tempo_criarEvento(e, "bengalada", 5000);
    return 0;
}
