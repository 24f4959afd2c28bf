/*
 * personagem — the hero: a dynamic body with a box over a circle, a sprite
 * whose row and in-air column follow its velocity through expressions, three
 * animation configs, a walk that is a horizontal force, a jump that is a
 * vertical impulse, a turn-around, and three sizes.
 *
 * All state lives in the entity's variables; every timed step keeps its event
 * handle in a variable so it can be cancelled before it is replaced. The
 * integer expressions are kept exactly, step by step in order; products
 * formed in 64 bits go through CONTEUDO_64.
 */
#include "content/conteudo_interno.h"
#include "core/engine.h"
#include "data/dados.h"
#include "entities/entidades.h"
#include "physics/fisica.h"
#include "time/tempo.h"
#include "video/video.h"

// Short names for the video and physics modules, passed to the generic engine calls below.
static const uint32_t V = ENGINE_MODULO_VIDEO, F = ENGINE_MODULO_FISICA;
// Yes and no as stored in entity variables; SIM is also what the physics event flags are compared
// against in colisao.
static const char SIM = 'S', NAO = 'N';

/* ---- small pieces ------------------------------------------------------- */

static uint32_t PERSONAGEM_anim(uint32_t e) { return (uint32_t)CONTEUDO_var(e, "animacao"); }
// The sprite's current X frame, read back from the animation, so callers see whatever config or
// expression is driving it at that moment.
static int32_t PERSONAGEM_coluna(uint32_t e) { return CONTEUDO_impressao(PERSONAGEM_anim(e), VIDEO_ANIMACAO_QUADROX); }

/* In-air frames are columns 18 to 26, compared as unsigned. */
static bool PERSONAGEM_quadroNoAr(int32_t c) { return (uint32_t)(c - 18) <= 8u; }

// A zero handle means nothing is pending, so the variable is zeroed after destroying and a second
// call does nothing.
static void PERSONAGEM_cancelarEvento(uint32_t e, const char *var)
{
    uint32_t h = (uint32_t)CONTEUDO_var(e, var);
    if (h)
        tempo_destruirEvento(h);
    CONTEUDO_mudarVar(e, var, 0);
}

// Cancelling first keeps at most one pending event per variable; the new handle replaces the old
// one.
static void PERSONAGEM_substituirEvento(uint32_t e, const char *var, const char *funcao, int32_t atraso)
{
    PERSONAGEM_cancelarEvento(e, var);
    CONTEUDO_mudarVar(e, var, (int32_t)tempo_criarEvento(e, funcao, atraso));
}

// "aplicada" holds the handle of the config instance now running on the sprite; zero means none.
static void PERSONAGEM_cancelarAplicada(uint32_t e)
{
    uint32_t a = (uint32_t)CONTEUDO_var(e, "aplicada");
    if (a)
        video_cancelarConfiguracaoImpressao(a);
    CONTEUDO_mudarVar(e, "aplicada", 0);
}

// This only starts the config and records its handle, overwriting the old one, so callers first
// stop the running instance with PERSONAGEM_cancelarAplicada.
static void PERSONAGEM_aplicar(uint32_t e, uint32_t config)
{
    CONTEUDO_mudarVar(e, "aplicada", (int32_t)video_aplicarConfiguracaoImpressao(config, PERSONAGEM_anim(e)));
}

// Frees the one-off config recorded in "config temp"; the three long-lived configs ("config",
// "config pulo", "config ar") are never recorded there, so they survive.
static void PERSONAGEM_destruirTemp(uint32_t e)
{
    uint32_t c = (uint32_t)CONTEUDO_var(e, "config temp");
    if (c)
        engine_destruirConfig(V, VIDEO_MODELO_IMPRESSAO, c);
    CONTEUDO_mudarVar(e, "config temp", 0);
}

/* A one-off column animation: `de` at once, then `para` reached after `ms`. */
static uint32_t PERSONAGEM_configColunas(int32_t de, int32_t ms, int32_t para)
{
    // Builds a fresh config on each call, owned by the caller; for example (15, 300, 18) shows
    // column 15 and reaches column 18 after 300 ms.
    uint32_t c = video_configurarImpressao();
    video_configuracao_animacao_mudarQuadroX(c, de);
    video_configuracao_impressao_passarTempo(c, ms);
    video_configuracao_animacao_mudarQuadroX(c, para);
    return c;
}

// Overwrites "config temp", so callers free the previous one with PERSONAGEM_destruirTemp before
// calling.
static void PERSONAGEM_aplicarTemp(uint32_t e, uint32_t config)
{
    PERSONAGEM_aplicar(e, config);
    CONTEUDO_mudarVar(e, "config temp", (int32_t)config);
}

// Binds the sprite's X frame to the stored "no ar" expression, so the column follows vertical
// speed; the ground handler puts 0 there on landing, and this call binds it again.
static void PERSONAGEM_ligarNoAr(uint32_t e)
{
    engine_propriedade_mudarRecurso(V, VIDEO_MODELO_IMPRESSAO, VIDEO_ANIMACAO_QUADROX, PERSONAGEM_anim(e),
                                    (uint32_t)CONTEUDO_var(e, "no ar"));
}

// Negating the printed width mirrors the sprite; it is called wherever "direcao" changes sign, so
// picture and facing stay in step.
static void PERSONAGEM_espelhar(uint32_t e)
{
    uint32_t a = PERSONAGEM_anim(e);
    CONTEUDO_mudarImpressao(a, VIDEO_IMPRESSAO_LARGURA, -CONTEUDO_impressao(a, VIDEO_IMPRESSAO_LARGURA));
}

static int32_t PERSONAGEM_forcaAtual(uint32_t e) { return CONTEUDO_corpo(e, FISICA_CORPO_FORCA_X); }

/* The forward push of a walk: ±base, signed by facing and turning. */
static int32_t PERSONAGEM_empurrao(uint32_t e, int32_t base)
{
    // The product direcao × base × virando: facing 1 while turning (virando −1) with base 500
    // gives −500, the value virou compares with the current force.
    return CONTEUDO_64((int64_t)CONTEUDO_var(e, "direcao") * base * CONTEUDO_var(e, "virando"), 1000, 1000);
}

/* Expression helpers: a constant, an operation, a reference. */
static uint32_t K(int32_t v) { return engine_criarOperacao((uint32_t)v, ENGINE_OP_CONSTANTE, 0); }
// Each call makes a new engine expression node; nodes are nested to form the formulas below.
static uint32_t OP(uint32_t a, uint32_t op, uint32_t b) { return engine_criarOperacao(a, op, b); }
// Refers to the variable by its position in the entity's data, so the expression reads the live
// value; the variable has to exist when the reference is made.
static uint32_t REF_VAR(uint32_t e, const char *nome)
{
    return engine_criarReferencia(ENGINE_MODULO_DADOS, 1, 1, dados_variavel_pegarPosicao(e, nome));
}
// A live reference to body property p of entity e in the physics module.
static uint32_t REF_CORPO(uint32_t e, uint32_t p) { return engine_criarReferencia(F, 1, p, e); }

/* The scale of a size: 120, 360, 600 for sizes 1 to 3. */
static int32_t PERSONAGEM_escala(int32_t tamanho) { return (tamanho * 2400) / 10 - 120; }
// Size 1 gives 2400 ÷ 10 − 120 = 120, size 2 gives 360, size 3 gives 600.
int32_t CONTEUDO_personagem_escala(int32_t tamanho) { return PERSONAGEM_escala(tamanho); }

/* ---- start ------------------------------------------------------------- */

void *CONTEUDO_personagem_iniciar(uint32_t e)
{
    /* 1. Sheet and sprite, centred on the body. */
    uint32_t img = video_abrirImagem(dados_pegarTexto(e, "recurso"), 31, (uint32_t)CONTEUDO_var(e, "linhas"));
    // Entity 0 holds shared variables; the sheet's handle is kept there under "img personagem".
    CONTEUDO_mudarVar(0, "img personagem", (int32_t)img);
    // The sheet opened above has 31 columns and "linhas" rows, and this animation draws from it.
    uint32_t a = video_criarAnimacao(img);
    CONTEUDO_mudarImpressao(a, VIDEO_IMPRESSAO_ENTIDADE, (int32_t)e);
    CONTEUDO_mudarImpressao(a, VIDEO_IMPRESSAO_CAMADA, 15000);
    const int32_t W = CONTEUDO_impressao(a, VIDEO_IMPRESSAO_LARGURA);
    const int32_t H = CONTEUDO_impressao(a, VIDEO_IMPRESSAO_ALTURA);
    // Moving the frame back by half its size centres it on the body origin; W and H are the
    // frame's size at creation and also set the mass and figure sizes below.
    CONTEUDO_mudarImpressao(a, VIDEO_IMPRESSAO_X, -(W / 2));
    CONTEUDO_mudarImpressao(a, VIDEO_IMPRESSAO_Y, -(H / 2));

    /* 2. */
    CONTEUDO_mudarVar(e, "personagem", SIM);
    // "direcao" is ±1, the facing; "virando" is 1 normally and −1 while a turn is in progress.
    CONTEUDO_mudarVar(e, "animacao", (int32_t)a);
    CONTEUDO_mudarVar(e, "direcao", 1);
    CONTEUDO_mudarVar(e, "virando", 1);
    CONTEUDO_mudarVar(e, "pulando", NAO);
    CONTEUDO_mudarVar(e, "andando", NAO);
    /* The row expression references "linha": it must exist before the
       first size change sets it. */
    CONTEUDO_mudarVar(e, "linha", 0);

    /* 3. Animation configs. */
    uint32_t anda = video_configurarImpressao();
    // Walk config: column 0, column 9 after 900 ms, then 100 ms more before the point added at the
    // end.
    video_configuracao_animacao_mudarQuadroX(anda, 0);
    video_configuracao_impressao_passarTempo(anda, 900);
    video_configuracao_animacao_mudarQuadroX(anda, 9);
    video_configuracao_impressao_passarTempo(anda, 100);
    video_configuracao_impressao_criarPonto(anda, 0, -1);
    // Take-off: columns 15 to 18 over 300 ms, the same 300 ms that pular waits before pulou.
    uint32_t pulo = PERSONAGEM_configColunas(15, 300, 18);
    // Air config: column 0, then column 2 after 200 ms and 100 ms more before its point.
    uint32_t ar = video_configurarImpressao();
    video_configuracao_animacao_mudarQuadroX(ar, 0);
    video_configuracao_impressao_passarTempo(ar, 200);
    video_configuracao_animacao_mudarQuadroX(ar, 2);
    video_configuracao_impressao_passarTempo(ar, 100);
    video_configuracao_impressao_criarPonto(ar, 0, -1);
    // The three long-lived configs are kept by name and reapplied by handle after each turn, jump
    // and landing.
    CONTEUDO_mudarVar(e, "config", (int32_t)anda);
    CONTEUDO_mudarVar(e, "config pulo", (int32_t)pulo);
    CONTEUDO_mudarVar(e, "config ar", (int32_t)ar);
    // The hero starts with the air config; the first platform contact in colisao switches to the
    // walk config.
    PERSONAGEM_aplicar(e, ar);

    /* 4. In-air column: 19 + 3 × max(0, min((vy + 3000) ÷ 2000, 2)). */
    uint32_t vy = REF_CORPO(e, FISICA_CORPO_VELOCIDADE_Y);
    // Worked values: vy 0 gives (3000 ÷ 2000) = 1, so column 22; vy −5000 gives −1, clamped to 0,
    // so column 19; vy 2000 gives 2, so column 25. All three lie in the in-air range 18 to 26.
    uint32_t noAr = OP(K(19), ENGINE_OP_SOMA,
                       OP(K(3), ENGINE_OP_MULTIPLICACAO,
                          OP(K(0), ENGINE_OP_MAXIMO,
                             OP(OP(OP(vy, ENGINE_OP_SOMA, K(3000)), ENGINE_OP_DIVISAO, K(2000)), ENGINE_OP_MINIMO,
                                K(2)))));
    // Kept so PERSONAGEM_ligarNoAr can bind it again after landing replaced it with 0.
    CONTEUDO_mudarVar(e, "no ar", (int32_t)noAr);
    PERSONAGEM_ligarNoAr(e);

    /* 5. Row: 3 × linha + P, P = max(0, min(N ÷ L, 2)),
          N = vx × direcao + 2 × sx − 100, L = 2 × sx. */
    uint32_t sx = REF_CORPO(e, FISICA_CORPO_ESCALA_X);
    // At size 1 (sx 120, so L = 240), facing direction 1: vx 0 gives N = 140 and P = 0; vx 300
    // gives N = 440 and P = 1; vx 600 gives N = 740, clamped to P = 2; moving backwards at vx −500
    // gives N = −360, clamped to P = 0.
    uint32_t N = OP(OP(OP(REF_CORPO(e, FISICA_CORPO_VELOCIDADE_X), ENGINE_OP_MULTIPLICACAO, REF_VAR(e, "direcao")),
                       ENGINE_OP_SOMA, OP(K(2), ENGINE_OP_MULTIPLICACAO, sx)),
                    ENGINE_OP_SUBTRACAO, K(100));
    uint32_t L = OP(K(2), ENGINE_OP_MULTIPLICACAO, sx);
    uint32_t P = OP(K(0), ENGINE_OP_MAXIMO, OP(OP(N, ENGINE_OP_DIVISAO, L), ENGINE_OP_MINIMO, K(2)));
    // Each size owns three rows, and mudar_tamanho sets "linha" to size − 1; for example size 2
    // with P 1 gives row 4.
    uint32_t linha = OP(OP(K(3), ENGINE_OP_MULTIPLICACAO, REF_VAR(e, "linha")), ENGINE_OP_SOMA, P);
    engine_propriedade_mudarRecurso(V, VIDEO_MODELO_IMPRESSAO, VIDEO_ANIMACAO_QUADROY, a, linha);

    /* 6. Walk-cycle speed U = (1000 × N) ÷ L − 70 × P. */
    uint32_t U = OP(OP(OP(K(1000), ENGINE_OP_MULTIPLICACAO, N), ENGINE_OP_DIVISAO, L), ENGINE_OP_SUBTRACAO,
                    OP(K(70), ENGINE_OP_MULTIPLICACAO, P));
    // U at size 1: vx 0 gives 1000 × 140 ÷ 240 = 583; vx 300 gives 1833 − 70 = 1763. The same
    // speed drives both the walk and the air config.
    engine_config_vincularVelocidade(V, VIDEO_MODELO_IMPRESSAO, anda, U);
    engine_config_vincularVelocidade(V, VIDEO_MODELO_IMPRESSAO, ar, U);

    /* Born at size 1, standing on the floor. Created at full scale (several
       tiles tall) with its origin on the floor, the body would start buried in
       the terrain and be thrown far away. So it becomes dynamic already lifted
       by the depth of its size-1 feet (the circle's bottom, 3H/8 below the
       origin): a dynamic body's position is no longer placed but steered. */
    CONTEUDO_mudarCorpo(e, FISICA_CORPO_Y,
                        CONTEUDO_corpo(e, FISICA_CORPO_Y) - CONTEUDO_64(PERSONAGEM_escala(1), (375LL * H / 10) / 100, 1000));

    /* 7. */
    CONTEUDO_mudarCorpo(e, FISICA_CORPO_PODE_RODAR, NAO);
    CONTEUDO_mudarCorpo(e, FISICA_CORPO_DINAMICO, SIM);
    // Collision events on this body call its "colisao" function, which keeps the platform counts
    // and handles landing and leaving the ground.
    fisica_tratarColisoes(e, e, "colisao");

    /* 8. Mass figure. */
    const int64_t dWH = (int64_t)W - H;
    // For example W 2000 and H 4000: 5 × 2000² ÷ 10 = 2,000,000, plus 800,000, divided by 120
    // gives 23333.
    const int32_t massa = (int32_t)(((5 * dWH * dWH / 10) + ((int64_t)W * H / 10)) / 120);
    CONTEUDO_mudarVar(e, "massa", massa);
    // The original is kept so each size change scales mass from it rather than compounding.
    CONTEUDO_mudarVar(e, "massa original", massa);

    /* 9. Force X = (F × força) ÷ (10000 ÷ (massa ÷ 60)), F the stored force. */
    uint32_t forca = OP(OP(REF_CORPO(e, FISICA_CORPO_FORCA_X), ENGINE_OP_MULTIPLICACAO, REF_VAR(e, "força")),
                        ENGINE_OP_DIVISAO,
                        OP(K(10000), ENGINE_OP_DIVISAO, OP(REF_VAR(e, "massa"), ENGINE_OP_DIVISAO, K(60))));
    // The body's X force becomes this expression of the raw stored force: with stored 500, "força"
    // 1000 and massa 23333, massa ÷ 60 = 388 and 10000 ÷ 388 = 25, so 500 × 1000 ÷ 25 = 20000.
    engine_propriedade_mudarRecurso(F, 1, FISICA_CORPO_FORCA_X, e, forca);

    /* 10. Figures: a box over a circle. */
    uint32_t caixa = fisica_criarRetangulo(W / 3, (int32_t)(5LL * H / 10) - W / 6);
    // Both figures get damping 1000; only the wheel gets a friction value.
    engine_propriedade_mudarValor(F, 2, FISICA_FIGURA_AMORTECIMENTO, caixa, 1000);
    // Offset (−W/6, −H/8), for example (−333, −500).
    fisica_anexarFigura(e, caixa, -(W / 6), -(int32_t)((125LL * H / 10) / 100));
    uint32_t roda = fisica_criarCirculo((uint32_t)(W / 6));
    engine_propriedade_mudarValor(F, 2, FISICA_FIGURA_AMORTECIMENTO, roda, 1000);
    engine_propriedade_mudarValor(F, 2, FISICA_FIGURA_ATRITO, roda, 300);
    // Vertical offset 3H/8 − W/3, for example 1500 − 666 = 834.
    fisica_anexarFigura(e, roda, -(W / 6), (int32_t)((375LL * H / 10) / 100) - W / 3);

    /* Size 1 from the first physics step (see step 7): the scale is set
       once the figures exist, since a figure attached to a scaled body keeps
       its own full size. */
    CONTEUDO_mudarCorpo(e, FISICA_CORPO_ESCALA_X, PERSONAGEM_escala(1));
    // Both axes take the same scale, so sizes scale uniformly.
    CONTEUDO_mudarCorpo(e, FISICA_CORPO_ESCALA_Y, PERSONAGEM_escala(1));

    /* 11. */
    CONTEUDO_mudarVar(e, "tamanho", 1);
    // The first run happens with the scale already 120, so antes equals escala, progant is 0, and
    // the camera zoom, row and mass for size 1 are set at once.
    tempo_criarEvento(e, "mudar_tamanho", 1000);
    return 0;
}

/* ---- walking ------------------------------------------------------------ */

void *CONTEUDO_personagem_andar(uint32_t e)
{
    // The ground handler reads this to restore the push after landing or leaving the ground.
    CONTEUDO_mudarVar(e, "andando", SIM);
    const int32_t dir = CONTEUDO_var(e, "dir");
    const int32_t c = PERSONAGEM_coluna(e);
    // The requested direction in "dir" is multiplied by 250 while an in-air frame shows and by 500
    // otherwise, matching the 250 and 500 bases that colisao uses.
    CONTEUDO_mudarCorpo(e, FISICA_CORPO_FORCA_X, dir * (PERSONAGEM_quadroNoAr(c) ? 250 : 500));
    // With ±1 values the product is 10 when "dir" agrees with the facing and −10 when it opposes
    // it; agreeing undoes a turn in progress, and opposing starts one only on the ground and only
    // if not already turning.
    if (dir * 10 * CONTEUDO_var(e, "direcao") > 9) {
        if (CONTEUDO_var(e, "virando") == -1)
            entidades_entidade_chamarFuncao(e, "desvirar");
    } else if (!PERSONAGEM_quadroNoAr(c) && CONTEUDO_var(e, "virando") == 1) {
        entidades_entidade_chamarFuncao(e, "virar");
    }
    return 0;
}

void *CONTEUDO_personagem_parar(uint32_t e)
{
    // Stops only the push; the body's velocity is left to the physics.
    CONTEUDO_mudarVar(e, "andando", NAO);
    CONTEUDO_mudarCorpo(e, FISICA_CORPO_FORCA_X, 0);
    return 0;
}

/* ---- turning -------------------------------------------------------------- */

void *CONTEUDO_personagem_virar(uint32_t e)
{
    // The turn animation replaces whatever config instance is running.
    PERSONAGEM_cancelarAplicada(e);
    if (CONTEUDO_var(e, "pulando") != SIM) {
        // k = 13 − column, clamped to 3 as unsigned, so columns above 13 wrap to a large value and
        // also give 3; for example column 12 gives k 1, columns 12 to 13 over 100 ms, and virou
        // after 200 ms.
        uint32_t k = (uint32_t)(13 - PERSONAGEM_coluna(e));
        if (k > 3)
            k = 3;
        PERSONAGEM_destruirTemp(e);
        PERSONAGEM_aplicarTemp(e, PERSONAGEM_configColunas(13 - (int32_t)k, (int32_t)k * 100, 13));
        PERSONAGEM_substituirEvento(e, "virou", "virou", (int32_t)k * 100 + 100);
        // A pending desvirou would reapply the walk config over the turn, so it goes.
        PERSONAGEM_cancelarEvento(e, "desvirou");
    } else {
        const int32_t q = PERSONAGEM_coluna(e);
        PERSONAGEM_destruirTemp(e);
        // While the jump is pending: column q 15 gives columns 28 to 30 over 200 ms.
        PERSONAGEM_aplicarTemp(e, PERSONAGEM_configColunas(13 + q, (17 - q) * 100, 30));
    }
    // Read by andar, empurrao, virou, pular, pulou and colisao as "turning".
    CONTEUDO_mudarVar(e, "virando", -1);
    return 0;
}

void *CONTEUDO_personagem_virou(uint32_t e)
{
    const int32_t direcao = CONTEUDO_var(e, "direcao");
    // Positive when the body still moves along the old facing, e.g. direcao 1 with vx 200.
    const int32_t v = CONTEUDO_64((int64_t)direcao * 1000, CONTEUDO_corpo(e, FISICA_CORPO_VELOCIDADE_X), 1000);
    // The comparison matches only while the walk pushes against the old facing (direcao 1 gives
    // −500); with no push, the flip happens at once.
    if (v > 0 && PERSONAGEM_forcaAtual(e) == PERSONAGEM_empurrao(e, 500)) {
        /* Still moving forward under the turning push: look again next tick. */
        CONTEUDO_mudarVar(e, "virou", (int32_t)tempo_criarEvento(e, "virou", 1));
        return 0;
    }
    // Flipping "direcao" also flips the sign inside the row expression, so vx × direcao is
    // positive again for the new facing.
    CONTEUDO_mudarVar(e, "direcao", -direcao);
    CONTEUDO_mudarVar(e, "virando", 1);
    PERSONAGEM_cancelarAplicada(e);
    PERSONAGEM_aplicar(e, (uint32_t)CONTEUDO_var(e, "config"));
    PERSONAGEM_espelhar(e);
    // This event has fired, so its handle is cleared; the one-off turn config stays in "config
    // temp" until the next PERSONAGEM_destruirTemp.
    CONTEUDO_mudarVar(e, "virou", 0);
    return 0;
}

void *CONTEUDO_personagem_desvirar(uint32_t e)
{
    // Cancels a turn: "virando" goes back to 1 and "direcao" is left as it was.
    CONTEUDO_mudarVar(e, "virando", 1);
    PERSONAGEM_cancelarAplicada(e);
    PERSONAGEM_destruirTemp(e);
    const int32_t c = PERSONAGEM_coluna(e);
    if (CONTEUDO_var(e, "pulando") == SIM) {
        // In the air: column 29 gives columns 12 to 13 over 100 ms.
        PERSONAGEM_aplicarTemp(e, PERSONAGEM_configColunas(c - 17, (30 - c) * 100, 13));
    } else {
        // On the ground: column 12 gives columns 12 to 10 over 200 ms, and desvirou 300 ms later;
        // this config is not recorded in "config temp".
        PERSONAGEM_aplicar(e, PERSONAGEM_configColunas(c, (c - 10) * 100, 10));
        PERSONAGEM_substituirEvento(e, "desvirou", "desvirou", (c - 9) * 100);
        // The aborted turn must not flip "direcao" later.
        PERSONAGEM_cancelarEvento(e, "virou");
        CONTEUDO_mudarVar(e, "config temp", 0);
    }
    return 0;
}

void *CONTEUDO_personagem_desvirou(uint32_t e)
{
    PERSONAGEM_cancelarAplicada(e);
    // The un-turn animation is over, so the walk config takes over again.
    PERSONAGEM_aplicar(e, (uint32_t)CONTEUDO_var(e, "config"));
    CONTEUDO_mudarVar(e, "desvirou", 0);
    return 0;
}

/* ---- jumping -------------------------------------------------------------- */

void *CONTEUDO_personagem_pular(uint32_t e)
{
    const int32_t c = PERSONAGEM_coluna(e);
    // Read as unsigned, this allows only columns 0 to 13, the ground frames, so a take-off, in-air
    // or mid-air-turn frame cannot start another jump.
    if ((uint32_t)c > 13u)
        return 0;
    // Until pulou clears it, virar and desvirar take their jump branches.
    CONTEUDO_mudarVar(e, "pulando", SIM);
    PERSONAGEM_cancelarAplicada(e);
    int32_t atraso;
    if (CONTEUDO_var(e, "virando") == -1) {
        PERSONAGEM_destruirTemp(e);
        const int32_t k = 13 - c;
        // Jumping mid-turn: column 12 gives k 1, columns 29 to 30 over 100 ms, and the jump after
        // 100 ms; pulou then finishes the flip, so the pending virou goes.
        PERSONAGEM_aplicarTemp(e, PERSONAGEM_configColunas(17 + c, k * 100, 30));
        PERSONAGEM_cancelarEvento(e, "virou");
        atraso = k * 100;
    } else {
        // A pending desvirou would put the walk config back over the take-off.
        PERSONAGEM_cancelarEvento(e, "desvirou");
        PERSONAGEM_aplicar(e, (uint32_t)CONTEUDO_var(e, "config pulo"));
        atraso = 300;
    }
    PERSONAGEM_substituirEvento(e, "pulou", "pulou", atraso);
    return 0;
}

void *CONTEUDO_personagem_pulou(uint32_t e)
{
    PERSONAGEM_cancelarAplicada(e);
    PERSONAGEM_aplicar(e, (uint32_t)CONTEUDO_var(e, "config ar"));
    PERSONAGEM_ligarNoAr(e);

    // Size 2 uses 6500, sizes 1 and 3 use 7800.
    const int32_t base = CONTEUDO_var(e, "tamanho") == 2 ? 6500 : 7800;
    const int32_t g = CONTEUDO_64(base, CONTEUDO_var(e, "força"), 1000);
    const int32_t h = CONTEUDO_64(CONTEUDO_var(e, "massa"), g, 1000);
    // For example base 7800, "força" 1000 and massa 14000: g 7800 and an impulse of −109200.
    CONTEUDO_mudarCorpo(e, FISICA_CORPO_IMPULSO_Y, -h);

    // Only when standing still: a 1 ms body config sets the X velocity continuously to 0.
    if (CONTEUDO_corpo(e, FISICA_CORPO_VELOCIDADE_X) == 0) {
        uint32_t c = fisica_configurarCorpo();
        fisica_config_passarTempo(c, 1);
        engine_config_mudarPropriedadeContinua(F, 1, c, FISICA_CORPO_VELOCIDADE_X, 0);
        fisica_aplicarConfiguracao(c, e);
    }
    CONTEUDO_mudarVar(e, "pulando", NAO);
    // A turn pending at take-off completes now, the same way virou completes one.
    if (CONTEUDO_var(e, "virando") == -1) {
        CONTEUDO_mudarVar(e, "direcao", -CONTEUDO_var(e, "direcao"));
        CONTEUDO_mudarVar(e, "virando", 1);
        PERSONAGEM_espelhar(e);
    }
    CONTEUDO_mudarVar(e, "pulou", 0);
    return 0;
}

/* ---- ground contact ------------------------------------------------------- */

void *CONTEUDO_personagem_colisao(uint32_t e)
{
    const uint32_t n = fisica_colisaoDoEvento();
    const uint32_t a = fisica_colisao_pegarPrimeiroCorpo(n), b = fisica_colisao_pegarSegundoCorpo(n);
    const bool comeca = fisica_iniciandoColisao() == SIM, termina = fisica_terminandoColisao() == SIM;

    // Each of sizes 1 to 3 has its own platform band, and its touch count lives in entity 0's
    // "plataformas" element; both figures of the hero count, starts add one, and ends remove one
    // without going below 0.
    for (uint32_t s = 1; s <= 3; s++) {
        // A body belongs to band s when its "plataforma" element s is SIM, and it may be either
        // side of the pair.
        if (CONTEUDO_elem(a, "plataforma", s) != SIM && CONTEUDO_elem(b, "plataforma", s) != SIM)
            continue;
        int32_t p = CONTEUDO_elem(0, "plataformas", s);
        if (comeca)
            p++;
        else if (termina && p > 0)
            p--;
        CONTEUDO_mudarElem(0, "plataformas", s, p);
    }

    // Only the band of the current size decides landing and leaving.
    const uint32_t t = (uint32_t)CONTEUDO_var(e, "tamanho");
    if (CONTEUDO_elem(a, "plataforma", t) != SIM && CONTEUDO_elem(b, "plataforma", t) != SIM)
        return 0;
    const int32_t pisadas = CONTEUDO_elem(0, "plataformas", t);

    // Landing is the count reaching 1; the second figure's touch makes it 2 and does not land
    // again.
    if (comeca && pisadas == 1) {
        /* Landed. */
        engine_propriedade_mudarRecurso(V, VIDEO_MODELO_IMPRESSAO, VIDEO_ANIMACAO_QUADROX, PERSONAGEM_anim(e), 0);
        PERSONAGEM_cancelarAplicada(e);
        PERSONAGEM_aplicar(e, (uint32_t)CONTEUDO_var(e, "config"));
        // Landing with the push against the facing starts a turn, e.g. direcao 1 with force −500.
        if (CONTEUDO_64((int64_t)CONTEUDO_var(e, "direcao") * 1000, PERSONAGEM_forcaAtual(e), 1000) < 0)
            entidades_entidade_chamarFuncao(e, "virar");
        // After a turn has just started the push keeps its sign: direcao 1 with virando −1 gives
        // −500.
        if (CONTEUDO_var(e, "andando") == SIM)
            CONTEUDO_mudarCorpo(e, FISICA_CORPO_FORCA_X, PERSONAGEM_empurrao(e, 500));
    } else if (termina && pisadas == 0) {
        /* Left the ground. */
        PERSONAGEM_cancelarEvento(e, "pulou");
        PERSONAGEM_cancelarAplicada(e);
        PERSONAGEM_aplicar(e, (uint32_t)CONTEUDO_var(e, "config ar"));
        PERSONAGEM_ligarNoAr(e);
        if (CONTEUDO_var(e, "andando") == SIM)
            CONTEUDO_mudarCorpo(e, FISICA_CORPO_FORCA_X, PERSONAGEM_empurrao(e, 250));
        // A turn in progress is settled now through virou, which flips unless the body still moves
        // forward under the turning push.
        if (CONTEUDO_var(e, "virando") == -1) {
            PERSONAGEM_cancelarEvento(e, "virou");
            entidades_entidade_chamarFuncao(e, "virou");
        }
    }
    return 0;
}

/* ---- sizes ---------------------------------------------------------------- */

void *CONTEUDO_personagem_crescer(uint32_t e)
{
    const int32_t t = CONTEUDO_var(e, "tamanho");
    // As unsigned, sizes 0 to 2 grow by one and size 3 stays.
    if ((uint32_t)t <= 2u) {
        CONTEUDO_mudarVar(e, "tamanho", t + 1);
        entidades_entidade_chamarFuncao(e, "mudar_tamanho");
    }
    return 0;
}

void *CONTEUDO_personagem_diminuir(uint32_t e)
{
    const int32_t t = CONTEUDO_var(e, "tamanho");
    // Sizes 2 and 3 shrink by one; size 1 stays.
    if ((uint32_t)t > 1u) {
        CONTEUDO_mudarVar(e, "tamanho", t - 1);
        entidades_entidade_chamarFuncao(e, "mudar_tamanho");
    }
    return 0;
}

void *CONTEUDO_personagem_mudar_tamanho(uint32_t e)
{
    const int32_t t = CONTEUDO_var(e, "tamanho");
    /* 1. */
    const int32_t antes = CONTEUDO_corpo(e, FISICA_CORPO_ESCALA_X);
    const int32_t escala = PERSONAGEM_escala(t);
    CONTEUDO_mudarCorpo(e, FISICA_CORPO_ESCALA_X, escala);
    // The transition time in ms: size 1 to 2 gives 240 × 11 ÷ 10 = 264, and size 1 to 3 gives 528.
    int32_t progant = ((escala - antes) * 11) / 10;
    if (progant < 0)
        progant = -progant;
    CONTEUDO_mudarVar(e, "progant", progant);
    CONTEUDO_mudarCorpo(e, FISICA_CORPO_ESCALA_Y, escala);
    /* 2. */
    CONTEUDO_mudarVar(e, "linha", t - 1);
    /* 3. Camera zoom toward 200000 ÷ scale + 400 over the change. */
    const uint32_t velha = (uint32_t)CONTEUDO_var(e, "confC");
    // One camera config per hero: the previous one is destroyed before the new one is made.
    if (velha)
        engine_destruirConfig(V, VIDEO_MODELO_CAMERA, velha);
    const uint32_t confC = engine_criarConfig(V, VIDEO_MODELO_CAMERA);
    engine_config_passarTempo(V, VIDEO_MODELO_CAMERA, confC, progant);
    // Scale 120 gives zoom 1666 + 400 = 2066, 360 gives 955, and 600 gives 733.
    video_configuracao_camera_mudarZoom(confC, 200000 / escala + 400);
    // The camera is the one held in entity 0's "camera", and the change starts at the current
    // time.
    engine_config_aplicar(V, VIDEO_MODELO_CAMERA, confC, (uint32_t)CONTEUDO_var(0, "camera"), tempo_tempoAtual());
    CONTEUDO_mudarVar(e, "confC", (int32_t)confC);
    /* 4. */
    CONTEUDO_mudarVar(e, "massa", CONTEUDO_64(CONTEUDO_var(e, "massa original"), (t * 1000) / 5 + 400, 1000));
    /* 5. */
    PERSONAGEM_substituirEvento(e, "mudou tamanho", "mudou_tamanho", progant);
    // The mass set above is the original × 600, 800 or 1000 ÷ 1000 for sizes 1 to 3, e.g. 20000
    // becomes 12000 at size 1; the force expression and the jump both read it.
    return 0;
}

void *CONTEUDO_personagem_mudou_tamanho(uint32_t e)
{
    CONTEUDO_mudarVar(e, "mudou tamanho", 0);
    // Runs from the last entry down to 1 and not at all on an empty list; zero entries are
    // skipped.
    for (uint32_t i = CONTEUDO_tamanhoLista(e, "avisar tamanho"); i >= 1; i--) {
        const uint32_t outro = (uint32_t)CONTEUDO_elem(e, "avisar tamanho", i);
        if (outro)
            entidades_entidade_chamarFuncao(outro, "mudou_tamanho");
    }
    return 0;
}

/* ---- on and off (registered, unused by the game) --------------------------- */

void *CONTEUDO_personagem_ligar(uint32_t e)
{
    // Makes the body dynamic again and the sprite opaque.
    CONTEUDO_mudarCorpo(e, FISICA_CORPO_DINAMICO, SIM);
    CONTEUDO_mudarImpressao(PERSONAGEM_anim(e), VIDEO_IMPRESSAO_TRANSPARENCIA, 0);
    return 0;
}

void *CONTEUDO_personagem_desligar(uint32_t e)
{
    // Makes the body non-dynamic and the sprite fully transparent.
    CONTEUDO_mudarCorpo(e, FISICA_CORPO_DINAMICO, NAO);
    CONTEUDO_mudarImpressao(PERSONAGEM_anim(e), VIDEO_IMPRESSAO_TRANSPARENCIA, 1000);
    return 0;
}
