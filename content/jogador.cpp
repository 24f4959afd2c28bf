/*
 * jogador — the player controller: an invisible entity that creates the
 * hero, owns the keyboard, the gamepad and the camera, plays the intro (or,
 * in a new game, a short fade) and throws a cane every five seconds. Keys,
 * buttons and the stick become calls on the hero; while "parado" is 'S' (the
 * intro), while the game is paused and once an ending has begun they do not.
 * The keys around play (skip the intro, new game, pause, quit, full screen)
 * work at any time.
 */
#include "audio/audio.h"
#include "content/conteudo.h"
#include "content/conteudo_interno.h"
#include "core/engine.h"
#include "data/dados.h"
#include "entities/entidades.h"
#include "input/entrada.h"
#include "physics/fisica.h"
#include "time/tempo.h"
#include "video/video.h"

static const char SIM = 'S', NAO = 'N';

/* After a skipped intro or on a new game, the first cane comes as long
   after the unlock as in the intro (15000 - 12500). */
static const int32_t JOGADOR_PRIMEIRA_BENGALA = 2500;
/* A new game's white fade; a whole number of 1/60 s physics steps, as the
   intro's 12500 ms are, so the hero's first step falls where it always does. */
static const int32_t JOGADOR_FADE_NOVO_JOGO = 500;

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

/* The white page fades from opaque to transparent over `depois` + `fade` ms. */
static uint32_t JOGADOR_branco(int32_t depois, int32_t fade)
{
    uint32_t branco = JOGADOR_tela(video_abrirImagem("branco.png", 1, 1), 30000, 0);
    CONTEUDO_mudarVar(0, "anm branco", (int32_t)branco);
    uint32_t c = video_configurarImpressao();
    video_configuracao_impressao_passarTempo(c, depois);
    video_configuracao_impressao_passarTempo(c, fade);
    video_configuracao_impressao_mudarTransparencia(c, 1000);
    video_aplicarConfiguracaoImpressao(c, branco);
    return c;
}

/* The music: from `depois` ms on, playing and climbing to its volume over 2000 (som.cpp). */
static uint32_t JOGADOR_musica(uint32_t musica, int32_t depois) { return CONTEUDO_som_musica(musica, depois); }

static void JOGADOR_imagensFinais(void)
{
    CONTEUDO_mudarVar(0, "img fim", (int32_t)video_abrirImagem("fim.png", 1, 1));
    CONTEUDO_mudarVar(0, "img game over", (int32_t)video_abrirImagem("game over.png", 1, 1));
}

/* The looping music list, silent until a config raises it. */
static uint32_t JOGADOR_criarMusica(void)
{
    uint32_t musica = audio_criarLista();
    audio_lista_adicionarItem(musica, "ufo Slowing.ogg", 0, 0);
    audio_lista_pularPara(musica, 0, -1);
    engine_propriedade_mudarValor(ENGINE_MODULO_AUDIO, 2, 1, musica, 0);
    CONTEUDO_mudarVar(0, "musica", (int32_t)musica);
    return musica;
}

/* The intro of the game's first 15 seconds: the white screen, the logo, the
   jingle at 2500 and the looping music from 12000. */
static void JOGADOR_abertura(uint32_t e)
{
    /* The skip (Enter) undoes what it has to through these. */
    CONTEUDO_mudarVar(e, "config branco", (int32_t)JOGADOR_branco(12000, 2000));

    uint32_t logo = JOGADOR_tela(video_abrirImagem("logo.png", 1, 1), 32000, 1000);
    uint32_t c = video_configurarImpressao();
    video_configuracao_impressao_passarTempo(c, 2500);
    video_configuracao_impressao_passarTempo(c, 2000);
    video_configuracao_impressao_mudarTransparencia(c, 0);
    video_configuracao_impressao_passarTempo(c, 3500);
    video_configuracao_impressao_passarTempo(c, 2000);
    video_configuracao_impressao_mudarTransparencia(c, 1000);
    video_aplicarConfiguracaoImpressao(c, logo);
    CONTEUDO_mudarVar(e, "logo", (int32_t)logo);
    CONTEUDO_mudarVar(e, "config logo", (int32_t)c);

    uint32_t vinheta = audio_criarLista();
    audio_lista_adicionarItem(vinheta, "hiphip-traditionaljapanese.ogg", 0, 0);
    engine_propriedade_mudarValor(ENGINE_MODULO_AUDIO, 2, 1, vinheta, CONTEUDO_som_volumeEfeitos());
    c = audio_configurarLista();
    audio_config_passarTempo(c, 2500);
    audio_config_reproduzir(c);
    audio_aplicarConfigLista(c, vinheta);
    CONTEUDO_mudarVar(e, "vinheta", (int32_t)vinheta);

    uint32_t musica = JOGADOR_criarMusica();
    CONTEUDO_mudarVar(e, "config musica", (int32_t)JOGADOR_musica(musica, 12000));
    JOGADOR_imagensFinais();
}

/* With screens, a game that starts without the intro: the music list of the
   game before plays on (or starts now, in the process's first game); a short
   white fade, or, under the title menu, none. */
static void JOGADOR_comecoSemAbertura(bool travado)
{
    if (conteudoNovoJogo)
        CONTEUDO_mudarVar(0, "musica", (int32_t)conteudoMusicaMantida);
    else
        JOGADOR_musica(JOGADOR_criarMusica(), 0);
    if (travado)
        CONTEUDO_mudarVar(0, "anm branco", (int32_t)JOGADOR_tela(video_abrirImagem("branco.png", 1, 1), 30000, 1000));
    else
        JOGADOR_branco(0, JOGADOR_FADE_NOVO_JOGO);
    JOGADOR_imagensFinais();
}

/* A new game in the same process: a short white fade over the fresh level;
   the music list of the game before keeps playing. */
static void JOGADOR_novoJogo(uint32_t e)
{
    (void)e;
    JOGADOR_branco(0, JOGADOR_FADE_NOVO_JOGO);
    CONTEUDO_mudarVar(0, "musica", (int32_t)conteudoMusicaMantida);
    JOGADOR_imagensFinais();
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

    /* 2. The gamepad's stick and the window's focus too. */
    entrada_criarEventoPressionar(e, "pressionar");
    entrada_criarEventoSoltar(e, "soltar");
    entrada_criarEventoEixo(e, "eixo");
    entrada_criarEventoFoco(e, "foco");

    /* 3. The camera follows the hero. */
    CONTEUDO_mudarVar(e, "personagem", (int32_t)p);
    uint32_t camera = video_criarCamera();
    video_camera_adicionarReferencia(camera, video_criarReferencia(p));
    CONTEUDO_mudarVar(0, "camera", (int32_t)camera);
    CONTEUDO_mudarVar(0, "jogador", (int32_t)e);

    /* 4. */
    conteudoTelasInicio = conteudoTelasFim = 0;
    conteudoTelasPedido = CONTEUDO_PEDIDO_NADA;
    const int comeco = conteudoTelas ? conteudoTelasComeco
                                     : conteudoNovoJogo ? CONTEUDO_COMECO_FADE : CONTEUDO_COMECO_ABERTURA;
    const int32_t desbloqueio = comeco == CONTEUDO_COMECO_ABERTURA ? 12500 : JOGADOR_FADE_NOVO_JOGO;
    if (comeco == CONTEUDO_COMECO_ABERTURA)
        JOGADOR_abertura(e);
    else if (!conteudoTelas)
        JOGADOR_novoJogo(e);
    else
        JOGADOR_comecoSemAbertura(comeco == CONTEUDO_COMECO_TRAVADO);
    entidades_entidade_chamarFuncao(e, "parar");
    CONTEUDO_mudarVar(e, "bengala", (int32_t)video_abrirImagem("bengala.png", 1, 1));
    if (comeco == CONTEUDO_COMECO_TRAVADO)
        return 0;
    CONTEUDO_mudarVar(e, "evento continuar", (int32_t)tempo_criarEvento(e, "continuar", desbloqueio));
    CONTEUDO_mudarVar(e, "evento bengalada",
                      (int32_t)tempo_criarEvento(e, "bengalada", desbloqueio + JOGADOR_PRIMEIRA_BENGALA));
    return 0;
}

/* Enter during the intro: straight to where the intro stands at 12500 ms,
   the white page and the logo gone, the music starting, the controls free. */
static void JOGADOR_pularAbertura(uint32_t e)
{
    tempo_destruirEvento((uint32_t)CONTEUDO_var(e, "evento continuar"));
    tempo_destruirEvento((uint32_t)CONTEUDO_var(e, "evento bengalada"));
    CONTEUDO_mudarVar(e, "evento bengalada",
                      (int32_t)tempo_criarEvento(e, "bengalada", JOGADOR_PRIMEIRA_BENGALA));
    const char *const configs[] = {"config branco", "config logo"};
    for (const char *nome : configs)
        engine_destruirConfig(ENGINE_MODULO_VIDEO, VIDEO_MODELO_IMPRESSAO, (uint32_t)CONTEUDO_var(e, nome));
    CONTEUDO_mudarImpressao((uint32_t)CONTEUDO_var(0, "anm branco"), VIDEO_IMPRESSAO_TRANSPARENCIA, 1000);
    CONTEUDO_mudarImpressao((uint32_t)CONTEUDO_var(e, "logo"), VIDEO_IMPRESSAO_TRANSPARENCIA, 1000);
    audio_destruirLista((uint32_t)CONTEUDO_var(e, "vinheta"));
    CONTEUDO_som_cancelarMusica();
    JOGADOR_musica((uint32_t)CONTEUDO_var(0, "musica"), 0);
    entidades_entidade_chamarFuncao(e, "continuar");
}

/* With screens the intro ends in the title menu, the controls still locked:
   the menu's choice builds a level afresh. From the unlock event itself
   (doEvento) that event is spent and the music already started. */
static void JOGADOR_abrirTitulo(uint32_t e, bool doEvento)
{
    if (!doEvento)
        tempo_destruirEvento((uint32_t)CONTEUDO_var(e, "evento continuar"));
    CONTEUDO_mudarVar(e, "evento continuar", 0);
    tempo_destruirEvento((uint32_t)CONTEUDO_var(e, "evento bengalada"));
    CONTEUDO_mudarVar(e, "evento bengalada", 0);
    const char *const configs[] = {"config branco", "config logo"};
    for (const char *nome : configs)
        engine_destruirConfig(ENGINE_MODULO_VIDEO, VIDEO_MODELO_IMPRESSAO, (uint32_t)CONTEUDO_var(e, nome));
    CONTEUDO_mudarImpressao((uint32_t)CONTEUDO_var(0, "anm branco"), VIDEO_IMPRESSAO_TRANSPARENCIA, 1000);
    CONTEUDO_mudarImpressao((uint32_t)CONTEUDO_var(e, "logo"), VIDEO_IMPRESSAO_TRANSPARENCIA, 1000);
    if (!doEvento) {
        audio_destruirLista((uint32_t)CONTEUDO_var(e, "vinheta"));
        CONTEUDO_som_cancelarMusica();
        JOGADOR_musica((uint32_t)CONTEUDO_var(0, "musica"), 0);
    }
    conteudoTelasPedido = CONTEUDO_PEDIDO_TITULO;
}

/* The ending picture (the end's or the newest game over's) is fully up. */
static bool JOGADOR_fimVisivel(void)
{
    const uint32_t tela = (uint32_t)CONTEUDO_var(0, "tela final");
    return tela && CONTEUDO_impressao(tela, VIDEO_IMPRESSAO_TRANSPARENCIA) == 0;
}

/* Pause from a key ('P') or from the window's focus ('F'); the clock holds
   from the next frame, and the game shell pauses the sound and draws the
   overlay for as long as it does. */
static void JOGADOR_pausar(uint32_t e, char causa)
{
    CONTEUDO_mudarVar(e, "pausa", causa);
    tempo_mudarPausa(causa ? 'S' : 'N');
}

static bool JOGADOR_pausado(uint32_t e) { return CONTEUDO_var(e, "pausa") != 0; }

/* Whether the keys and the gamepad may move the hero now. A hero left
   walking at the ending walks on: only new commands are refused. */
static bool JOGADOR_livre(uint32_t e)
{
    return CONTEUDO_var(e, "parado") != SIM && !JOGADOR_pausado(e) && !CONTEUDO_terminou();
}

/* Keys that work whatever the game is doing; true when the key was one. */
static bool JOGADOR_comandoGeral(uint32_t e, int comando)
{
    const bool abertura = CONTEUDO_var(e, "evento continuar") != 0;
    switch (comando) {
    case CONTEUDO_SAIR:
        if (conteudoTelas)
            conteudoTelasPedido = CONTEUDO_PEDIDO_PAUSA;
        else
            entrada_fechar();
        return true;
    case CONTEUDO_TELA_CHEIA:
        video_alternarTelaCheia();
        return true;
    case CONTEUDO_PAUSA:
        JOGADOR_pausar(e, JOGADOR_pausado(e) ? 0 : 'P');
        return true;
    case CONTEUDO_PAUSAR:
        if (!JOGADOR_pausado(e))
            JOGADOR_pausar(e, 'P');
        return true;
    case CONTEUDO_START:
        if (JOGADOR_pausado(e)) {
            JOGADOR_pausar(e, 0);
            return true;
        }
        /* Start is the gamepad's Enter: a player without a keyboard can skip too. */
        /* fall through */
    case CONTEUDO_CONFIRMAR:
    case CONTEUDO_REINICIAR:
        if (JOGADOR_pausado(e))
            return true;
        if (abertura && comando != CONTEUDO_REINICIAR && conteudoTelas)
            JOGADOR_abrirTitulo(e, false);
        else if (abertura && comando != CONTEUDO_REINICIAR)
            JOGADOR_pularAbertura(e);
        else if (!abertura && JOGADOR_fimVisivel())
            conteudoNovoJogoPedido = true;
        return true;
    default:
        return false;
    }
}

void *CONTEUDO_jogador_pressionar(uint32_t e)
{
    if (conteudoTelasAberta)
        return 0;
    const int comando = CONTEUDO_comando(entrada_pegarDispositivo(), entrada_pegarElemento());
    if (JOGADOR_comandoGeral(e, comando))
        return 0;
    if (!JOGADOR_livre(e))
        return 0;
    const uint32_t p = (uint32_t)CONTEUDO_var(e, "personagem");
    switch (comando) {
    case CONTEUDO_ESQUERDA:
        JOGADOR_andar(p, -1);
        break;
    case CONTEUDO_DIREITA:
        JOGADOR_andar(p, 1);
        break;
    case CONTEUDO_PULAR:
        entidades_entidade_chamarFuncao(p, "pular");
        break;
    default:
        break;
    }
    return 0;
}

/* Walks the way the keys and the gamepad hold now, or stops. */
static void JOGADOR_seguirControles(uint32_t e)
{
    const uint32_t p = (uint32_t)CONTEUDO_var(e, "personagem");
    const int32_t dir = CONTEUDO_direcaoSegura();
    if (dir)
        JOGADOR_andar(p, dir);
    else
        entidades_entidade_chamarFuncao(p, "parar");
}

void *CONTEUDO_jogador_soltar(uint32_t e)
{
    if (conteudoTelasAberta)
        return 0;
    if (CONTEUDO_var(e, "parado") == SIM || CONTEUDO_terminou())
        return 0;
    /* Letting go of a key that is not a hero's control changes nothing. */
    if (CONTEUDO_comando(entrada_pegarDispositivo(), entrada_pegarElemento()) > CONTEUDO_PULAR)
        return 0;
    JOGADOR_seguirControles(e);
    return 0;
}

/* The gamepad's stick or d-pad: a new direction is a press of it, back to
   the middle a release. */
void *CONTEUDO_jogador_eixo(uint32_t e)
{
    if (!CONTEUDO_ehEixoDeAndar(entrada_pegarDispositivo(), entrada_pegarElemento()))
        return 0;
    const int32_t dir = CONTEUDO_direcaoDoControle();
    if (dir == CONTEUDO_var(e, "dir controle"))
        return 0;
    CONTEUDO_mudarVar(e, "dir controle", dir);
    if (!JOGADOR_livre(e) || conteudoTelasAberta)
        return 0;
    if (dir)
        JOGADOR_andar((uint32_t)CONTEUDO_var(e, "personagem"), dir);
    else
        JOGADOR_seguirControles(e);
    return 0;
}

void *CONTEUDO_jogador_foco(uint32_t e)
{
    if (conteudoTelasAberta)
        return 0;
    if (entrada_pegarFoco() == 'N' && !JOGADOR_pausado(e))
        JOGADOR_pausar(e, 'F');
    else if (entrada_pegarFoco() == 'S' && CONTEUDO_var(e, "pausa") == 'F')
        JOGADOR_pausar(e, 0);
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
    if (conteudoTelas && CONTEUDO_var(e, "logo")) {
        JOGADOR_abrirTitulo(e, true);
        return 0;
    }
    conteudoTelasInicio = tempo_tempoAtual();
    CONTEUDO_mudarVar(e, "evento continuar", 0);
    CONTEUDO_mudarVar(e, "parado", NAO);
    JOGADOR_seguirControles(e);
    return 0;
}

void *CONTEUDO_jogador_bengalada(uint32_t e)
{
    const uint32_t p = (uint32_t)CONTEUDO_var(e, "personagem");
    uint32_t b = entidades_criarEntidade(conteudoBengala, CONTEUDO_corpo(p, FISICA_CORPO_X) - 5000,
                                         CONTEUDO_corpo(p, FISICA_CORPO_Y) + 50);
    CONTEUDO_mudarVar(b, "imagem", CONTEUDO_var(e, "bengala"));
    entidades_entidade_chamarFuncao(b, "iniciar");
    CONTEUDO_mudarVar(e, "evento bengalada", (int32_t)tempo_criarEvento(e, "bengalada", 5000));
    return 0;
}

/* Back from a shell's screen to play. */
void *CONTEUDO_jogador_retomar(uint32_t e)
{
    if (JOGADOR_pausado(e))
        JOGADOR_pausar(e, 0);
    if (CONTEUDO_var(e, "parado") != SIM)
        JOGADOR_seguirControles(e);
    return 0;
}
