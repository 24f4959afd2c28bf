/*
 * tela_final — what the end zone and the game over share: the white screen
 * fades back in, then a full-screen picture fades in over it. Nothing else
 * stops; the picture stays until the window closes or a new game starts.
 *
 * From the moment the fade begins the game is over for the hero: it takes no
 * more keys, money, canes, ducks or end zone (CONTEUDO_terminou). Kept in
 * play, a hero left walking behind the picture grew, and each cane on it
 * made another game over whose picture, transparent for its first 4 s,
 * became the one a new game waits for: Enter was ignored 4 s in every 5.
 */
#include "content/conteudo.h"
#include "content/conteudo_interno.h"
#include "time/tempo.h"
#include "video/video.h"

static const int32_t TELA_FINAL_SUBIDA = 2000;

_conteudo_tela CONTEUDO_telaFinal(int32_t branco, const char *imagem)
{
    uint32_t fade = video_configurarImpressao();
    video_configuracao_impressao_passarTempo(fade, branco);
    video_configuracao_impressao_mudarTransparencia(fade, 0);
    video_aplicarConfiguracaoImpressao(fade, (uint32_t)CONTEUDO_var(0, "anm branco"));

    uint32_t i = video_criarAnimacao((uint32_t)CONTEUDO_var(0, imagem));
    CONTEUDO_mudarImpressao(i, VIDEO_IMPRESSAO_LARGURA, 6400);
    CONTEUDO_mudarImpressao(i, VIDEO_IMPRESSAO_ALTURA, 3600);
    CONTEUDO_mudarImpressao(i, VIDEO_IMPRESSAO_TRANSPARENCIA, 1000);
    CONTEUDO_mudarImpressao(i, VIDEO_IMPRESSAO_CAMADA, 30500);
    uint32_t c = video_configurarImpressao();
    video_configuracao_impressao_passarTempo(c, branco);
    video_configuracao_impressao_passarTempo(c, TELA_FINAL_SUBIDA);
    video_configuracao_impressao_mudarTransparencia(c, 0);
    video_aplicarConfiguracaoImpressao(c, i);
    /* The newest ending picture: a new game may start once it is opaque. */
    CONTEUDO_mudarVar(0, "tela final", (int32_t)i);
    return {fade, i, c, branco + TELA_FINAL_SUBIDA};
}

bool CONTEUDO_terminou(void) { return CONTEUDO_var(0, "tela final") != 0; }

static int32_t TELA_FINAL_transparencia(uint32_t impressao)
{
    const int32_t t = CONTEUDO_impressao(impressao, VIDEO_IMPRESSAO_TRANSPARENCIA);
    return t < 0 ? 0 : t > 1000 ? 1000 : t;
}

int conteudo_final(int32_t *transparencia)
{
    *transparencia = 1000;
    const uint32_t i = (uint32_t)CONTEUDO_var(0, "tela final");
    if (!i)
        return CONTEUDO_FINAL_NENHUM;
    const uint32_t gameover = (uint32_t)CONTEUDO_var(0, "gameover");
    if (!gameover) {
        *transparencia = TELA_FINAL_transparencia(i);
        return CONTEUDO_FINAL_FIM;
    }
    /* Game overs not yet covered lie under the newest: what shows through
       all of them together. */
    int64_t t = 1000;
    for (uint32_t g = gameover; g; g = (uint32_t)CONTEUDO_var(g, "anterior"))
        t = t * TELA_FINAL_transparencia((uint32_t)CONTEUDO_var(g, "anm")) / 1000;
    *transparencia = (int32_t)t;
    return CONTEUDO_FINAL_GAMEOVER;
}

const char *conteudo_nomeDaTela(void)
{
    if (tempo_pausado() == 'S')
        return "pausa";
    /* An ending names the screen from its first faded frame: the hero is out of play from then. */
    if (CONTEUDO_var(0, "gameover"))
        return "gameover";
    return CONTEUDO_terminou() ? "fim" : "jogo";
}
