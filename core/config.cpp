/*
 * config — timed property changes: timelines of steps (a delay, then new
 * values for some properties of one model) grouped into segments that repeat
 * or jump, and their playbacks on single objects.
 *
 * Each module advances the playbacks of its models once per frame with its
 * own clock. A discrete change jumps when its step is reached; a continuous
 * one moves in whole units during the step's delay and lands on its target.
 */
#include "core/engine_interno.h"

#include <cstdlib>
#include <cstring>

// Constant messages that the fallible calls below return; NULL means success.
static const char ENGINE_CONFIG_INVALIDA[] = "Configuracao invalida";
static const char ENGINE_APLICADA_INVALIDA[] = "Configuracao aplicada invalida";
static const char ENGINE_PROPRIEDADE_INVALIDA[] = "Propriedade invalida";

/* A segment re-entered with no total delay would be walked forever: a
 * playback stops for the current call after this many steps reached without
 * its time moving forward, and carries on at the next call. */
#define ENGINE_PASSOS_SEM_TEMPO 4096

// A new segment starts with one empty step (delay 0, no changes), so every segment has a last step
// to receive changes.
static _engine_segmento *ENGINE_novoSegmento(void)
{
    _engine_segmento *s = (_engine_segmento *)calloc(1, sizeof *s);
    _engine_passo *p = (_engine_passo *)calloc(1, sizeof *p);
    ENGINE_inserirPonteiro(&s->passos, p);
    return s;
}

// Frees each step's change array and the step, then the step vector; the segment struct itself is
// freed by the caller.
static void ENGINE_liberarSegmento(_engine_segmento *s)
{
    for (uint32_t i = 0; i < s->passos.quantidade; i++) {
        _engine_passo *p = (_engine_passo *)s->passos.itens[i];
        free(p->mudancas);
        free(p);
    }
    ENGINE_liberarVetorPonteiro(&s->passos);
}

// Frees the segments and the list of playback handles but cancels no playback;
// engine_destruirConfig cancels them first.
void ENGINE_liberarConfig(_engine_config *c)
{
    for (uint32_t i = 0; i < c->segmentos.quantidade; i++) {
        ENGINE_liberarSegmento((_engine_segmento *)c->segmentos.itens[i]);
        free(c->segmentos.itens[i]);
    }
    ENGINE_liberarVetorPonteiro(&c->segmentos);
    ENGINE_liberarVetorInteiro(&c->aplicadas);
}

// The pointers are nulled, so a second call frees nothing twice.
void ENGINE_liberarAplicada(_engine_configAplicada *a)
{
    free(a->acumuladores);
    free(a->repeticoes);
    a->acumuladores = NULL;
    a->repeticoes = NULL;
}

// Returns NULL with *erro set when the model or the config is unknown; *saida is set whenever the
// model exists.
static _engine_config *ENGINE_pegarConfig(uint32_t modulo, uint32_t modelo, uint32_t config, const char **erro,
                                          _engine_modelo **saida)
{
    _engine_modelo *o = ENGINE_pegarModelo(modulo, modelo, erro);
    if (!o)
        return NULL;
    _engine_config *c = (_engine_config *)ENGINE_pegarPersistente(&o->configs, config);
    if (!c)
        *erro = ENGINE_CONFIG_INVALIDA;
    if (saida)
        *saida = o;
    return c;
}

// Safe to index the last items because engine_criarConfig adds one segment and ENGINE_novoSegmento
// gives each segment one step.
static _engine_passo *ENGINE_ultimoPasso(_engine_config *c)
{
    _engine_segmento *s = (_engine_segmento *)c->segmentos.itens[c->segmentos.quantidade - 1];
    return (_engine_passo *)s->passos.itens[s->passos.quantidade - 1];
}

/* ---- building ----------------------------------------------------------------- */

uint32_t engine_criarConfig(uint32_t module, uint32_t model)
{
    const char *erro;
    _engine_modelo *o = ENGINE_pegarModelo(module, model, &erro);
    if (!o)
        return 0;
    _engine_config *c = (_engine_config *)calloc(1, sizeof *c);
    ENGINE_inserirPonteiro(&c->segmentos, ENGINE_novoSegmento());
    // If the handle can't be stored, the config is freed and 0 goes back.
    uint32_t h = ENGINE_inserirPersistente(&o->configs, c);
    if (!h) {
        ENGINE_liberarConfig(c);
        free(c);
    }
    return h;
}

const char *engine_config_passarTempo(uint32_t module, uint32_t model, uint32_t config, int32_t delay)
{
    const char *erro = NULL;
    _engine_config *c = ENGINE_pegarConfig(module, model, config, &erro, NULL);
    if (!c)
        return erro;
    // Steps are appended to the last segment. A delay counts from the previous step's due time:
    // passarTempo(100) then passarTempo(200) makes the second step due 300 after the start.
    _engine_segmento *s = (_engine_segmento *)c->segmentos.itens[c->segmentos.quantidade - 1];
    _engine_passo *p = (_engine_passo *)calloc(1, sizeof *p);
    p->atraso = delay;
    ENGINE_inserirPonteiro(&s->passos, p);
    return NULL;
}

static const char *ENGINE_config_mudarPropriedade(uint32_t modulo, uint32_t modelo, uint32_t config,
                                                  uint32_t propriedade, int32_t valor, char continua)
{
    const char *erro = NULL;
    _engine_modelo *o;
    _engine_config *c = ENGINE_pegarConfig(modulo, modelo, config, &erro, &o);
    if (!c)
        return erro;
    // Only properties registered on the model may be changed.
    if (!ENGINE_pegarPonteiro(&o->propriedades, propriedade))
        return ENGINE_PROPRIEDADE_INVALIDA;
    _engine_passo *p = ENGINE_ultimoPasso(c);
    uint32_t i = 0;
    // Changes stay sorted by property number: with properties 2 and 5 present, adding 3 gives i =
    // 1 and the memmove shifts 5 to index 2.
    while (i < p->quantidade && p->mudancas[i].propriedade < propriedade)
        i++;
    /* A property set twice on one step keeps only the last change, whatever its kind. */
    if (i == p->quantidade || p->mudancas[i].propriedade != propriedade) {
        _engine_mudanca *novas = (_engine_mudanca *)realloc(p->mudancas, (p->quantidade + 1) * sizeof *novas);
        // On a failed realloc the old array is left as it was.
        if (!novas)
            return ENGINE_PROPRIEDADE_INVALIDA;
        p->mudancas = novas;
        memmove(novas + i + 1, novas + i, (p->quantidade - i) * sizeof *novas);
        p->quantidade++;
    }
    p->mudancas[i].propriedade = propriedade;
    p->mudancas[i].valor = valor;
    p->mudancas[i].continua = continua;
    return NULL;
}

const char *engine_config_mudarPropriedadeContinua(uint32_t module, uint32_t model, uint32_t config,
                                                   uint32_t property, int32_t value)
{
    return ENGINE_config_mudarPropriedade(module, model, config, property, value, 'S');
}

const char *engine_config_mudarPropriedadeDiscreta(uint32_t module, uint32_t model, uint32_t config,
                                                   uint32_t property, int32_t value)
{
    return ENGINE_config_mudarPropriedade(module, model, config, property, value, 'N');
}

uint32_t engine_config_criarPonto(uint32_t module, uint32_t model, uint32_t config, uint32_t target, int32_t mode)
{
    const char *erro;
    _engine_config *c = ENGINE_pegarConfig(module, model, config, &erro, NULL);
    if (!c)
        return 0;
    // Closes the current segment with its target (a 0-based segment index, as ENGINE_avancar reads
    // it) and its mode, then opens a new empty segment that takes later steps. Mode -1 jumps, -2
    // goes to the next segment or to the target at the end, -3 holds, and n >= 0 repeats n times.
    _engine_segmento *s = (_engine_segmento *)c->segmentos.itens[c->segmentos.quantidade - 1];
    s->alvo = target;
    s->modo = mode;
    return ENGINE_inserirPonteiro(&c->segmentos, ENGINE_novoSegmento());
}

const char *engine_config_vincularVelocidade(uint32_t module, uint32_t model, uint32_t config, uint32_t resource)
{
    const char *erro = NULL;
    _engine_config *c = ENGINE_pegarConfig(module, model, config, &erro, NULL);
    if (!c)
        return erro;
    // The resource's value is a speed in thousandths: 1000 plays at clock speed (see
    // engine_config_configurar).
    c->velocidade = resource;
    return NULL;
}

/* ---- playbacks ---------------------------------------------------------------- */

uint32_t engine_config_aplicar(uint32_t module, uint32_t model, uint32_t config, uint32_t position, uint32_t start)
{
    const char *erro;
    _engine_modelo *o;
    _engine_config *c = ENGINE_pegarConfig(module, model, config, &erro, &o);
    if (!c)
        return 0;
    // calloc leaves segment, step, ultimoRestante and the speed remainder at 0, so playback begins
    // at the first step of the first segment.
    _engine_configAplicada *a = (_engine_configAplicada *)calloc(1, sizeof *a);
    a->config = config;
    a->inicio = start;
    a->posicao = position;
    /* Indexed by property number, so slot 0 is unused. */
    a->quantidadeAcumuladores = o->propriedades.quantidade + 1;
    a->acumuladores = (float *)calloc(a->quantidadeAcumuladores, sizeof(float));
    a->quantidadeRepeticoes = c->segmentos.quantidade;
    a->repeticoes = (int32_t *)calloc(a->quantidadeRepeticoes, sizeof(int32_t));
    uint32_t h = ENGINE_inserirPersistente(&o->aplicadas, a);
    if (!h) {
        ENGINE_liberarAplicada(a);
        free(a);
        return 0;
    }
    // The handle is also listed on the config, so destroying the config can cancel its playbacks.
    ENGINE_inserirNumero(&c->aplicadas, (int32_t)h);
    return h;
}

uint32_t engine_configAplicada_pegarPosicao(uint32_t module, uint32_t model, uint32_t applied)
{
    const char *erro;
    _engine_modelo *o = ENGINE_pegarModelo(module, model, &erro);
    if (!o)
        return 0;
    _engine_configAplicada *a = (_engine_configAplicada *)ENGINE_pegarPersistente(&o->aplicadas, applied);
    return a ? a->posicao : 0;
}

const char *engine_config_cancelar(uint32_t module, uint32_t model, uint32_t applied)
{
    const char *erro = NULL;
    _engine_modelo *o = ENGINE_pegarModelo(module, model, &erro);
    if (!o)
        return erro;
    _engine_configAplicada *a = (_engine_configAplicada *)ENGINE_pegarPersistente(&o->aplicadas, applied);
    if (!a)
        return ENGINE_APLICADA_INVALIDA;
    // The search runs from the newest entry; ENGINE_apagarNumero takes the 1-based index i.
    _engine_config *c = (_engine_config *)ENGINE_pegarPersistente(&o->configs, a->config);
    if (c)
        for (uint32_t i = c->aplicadas.quantidade; i > 0; i--)
            if ((uint32_t)c->aplicadas.itens[i - 1] == applied) {
                ENGINE_apagarNumero(&c->aplicadas, i);
                break;
            }
    ENGINE_liberarAplicada(a);
    return ENGINE_apagarPersistente(&o->aplicadas, applied);
}

const char *engine_destruirConfig(uint32_t module, uint32_t model, uint32_t config)
{
    const char *erro = NULL;
    _engine_modelo *o;
    _engine_config *c = ENGINE_pegarConfig(module, model, config, &erro, &o);
    if (!c)
        return erro;
    // Cancels from the end. If a cancel doesn't shrink the list (a handle with no playback), the
    // entry is dropped by hand so the loop always ends.
    while (c->aplicadas.quantidade) {
        uint32_t antes = c->aplicadas.quantidade;
        engine_config_cancelar(module, model, (uint32_t)c->aplicadas.itens[antes - 1]);
        if (c->aplicadas.quantidade == antes) /* a stale entry: drop it */
            ENGINE_apagarNumero(&c->aplicadas, antes);
    }
    ENGINE_liberarConfig(c);
    return ENGINE_apagarPersistente(&o->configs, config);
}

/* ---- advancing ---------------------------------------------------------------- */

/* Remainders are carried in units of 2^32 + 2 while whole units are counted
 * in 2^32; the small excess is deliberate and changes which frame a unit
 * lands on. */
static const long double ENGINE_K = 4294967298.0L;
static const long double ENGINE_2_32 = 4294967296.0L;

static void ENGINE_escrever(uint32_t modulo, uint32_t modelo, _engine_modelo *o, uint32_t propriedade,
                            uint32_t posicao, int32_t valor)
{
    // Unregistered properties are ignored silently.
    _engine_propriedade *prop = (_engine_propriedade *)ENGINE_pegarPonteiro(&o->propriedades, propriedade);
    if (prop)
        ENGINE_mudarValor(modulo, modelo, propriedade, prop, posicao, valor);
}

static void ENGINE_interpolar(uint32_t modulo, uint32_t modelo, _engine_modelo *o, _engine_configAplicada *a,
                              const _engine_passo *p, int64_t agora, int64_t devido)
{
    // Nothing moves until time has passed the step's start.
    if (agora <= a->inicio)
        return;
    // restante is the time left in the step, counting the current instant. The first call in a
    // step moves the fraction elapsed/(atraso+1). Later calls move the share of the time left that
    // has passed since the last call. Example: atraso 9, distance 100, calls at 4 and 7: parte 0.4
    // moves 40 (restante 6), then (6-3)/6 = 0.5 of the remaining 60 moves 30, reaching 70 on time.
    int64_t restante = devido - agora + 1;
    float parte;
    if (a->ultimoRestante == 0)
        parte = (float)(agora - a->inicio) / (float)((int64_t)p->atraso + 1);
    else if (restante >= (int64_t)a->ultimoRestante)
        parte = 0;
    else
        parte = (float)((int64_t)a->ultimoRestante - restante) / (float)a->ultimoRestante;
    a->ultimoRestante = (uint32_t)restante;
    if (!(parte > 0))
        return;
    for (uint32_t i = 0; i < p->quantidade; i++) {
        const _engine_mudanca *m = &p->mudancas[i];
        // Discrete changes wait for their step to be reached.
        if (m->continua != 'S' || m->propriedade >= a->quantidadeAcumuladores)
            continue;
        _engine_propriedade *prop = (_engine_propriedade *)ENGINE_pegarPonteiro(&o->propriedades, m->propriedade);
        if (!prop)
            continue;
        _engine_posicao *pos = ENGINE_pegarPosicao(prop, a->posicao);
        // The current value comes from the stored position record when one exists, else from the
        // property's getter.
        int32_t atual = pos ? pos->valorGuardado : prop->pegar(a->posicao);
        // The difference is taken modulo 2^32 and read as signed.
        int32_t distancia = (int32_t)((uint32_t)m->valor - (uint32_t)atual);
        // The accumulator carries the fraction below one unit between calls; the value is written
        // only once at least one whole unit has built up.
        long double l = (long double)a->acumuladores[m->propriedade] + (long double)distancia * ENGINE_K * parte;
        int64_t unidades = (int64_t)(l / ENGINE_2_32);
        a->acumuladores[m->propriedade] = (float)(l - (long double)unidades * ENGINE_K);
        if (l >= ENGINE_2_32 || l <= -ENGINE_2_32)
            ENGINE_mudarValor(modulo, modelo, m->propriedade, prop, a->posicao,
                              (int32_t)(uint32_t)((int64_t)atual + unidades));
    }
}

/* Walks one playback up to `agora`. */
static void ENGINE_avancar(uint32_t modulo, uint32_t modelo, _engine_modelo *o, _engine_config *c,
                           _engine_configAplicada *a, int64_t agora)
{
    // maiorInicio is the latest step time reached in this call; steps that don't move it count
    // toward ENGINE_PASSOS_SEM_TEMPO.
    int64_t maiorInicio = a->inicio;
    uint32_t semTempo = 0;
    for (;;) {
        if (a->segmento >= c->segmentos.quantidade)
            return;
        _engine_segmento *s = (_engine_segmento *)c->segmentos.itens[a->segmento];
        // Keeps the step index inside the segment.
        if (a->passo >= s->passos.quantidade)
            a->passo = s->passos.quantidade - 1;
        _engine_passo *p = (_engine_passo *)s->passos.itens[a->passo];
        int64_t devido = a->inicio + p->atraso;
        // A step not yet due is only interpolated toward, and the walk stops.
        if (agora < devido) {
            ENGINE_interpolar(modulo, modelo, o, a, p, agora, devido);
            return;
        }
        // A step that is reached writes every change exactly, so continuous changes land on their
        // targets; their accumulators restart at 0.
        for (uint32_t i = 0; i < p->quantidade; i++) {
            const _engine_mudanca *m = &p->mudancas[i];
            if (m->continua == 'S' && m->propriedade < a->quantidadeAcumuladores)
                a->acumuladores[m->propriedade] = 0;
            ENGINE_escrever(modulo, modelo, o, m->propriedade, a->posicao, m->valor);
        }
        // The next delay counts from this step's due time, not from now, so late frames don't
        // drift: a step due at 100 and reached at 130, followed by a delay of 50, is due at 150.
        a->inicio = devido;
        // 0 marks the next interpolation as the first within the new step.
        a->ultimoRestante = 0;
        a->passo++;
        bool parar = false;
        if (a->inicio > maiorInicio) {
            maiorInicio = a->inicio;
            semTempo = 0;
        } else if (++semTempo >= ENGINE_PASSOS_SEM_TEMPO) {
            parar = true;
        }
        if (a->passo >= s->passos.quantidade) {
            a->passo = 0;
            uint32_t atual = a->segmento;
            if (s->modo == -1) {
                a->segmento = s->alvo;
            } else if (s->modo == -2) {
                a->segmento = atual + 1 < c->segmentos.quantidade ? atual + 1 : s->alvo;
            } else if (s->modo == -3) {
                // Mode -3 keeps the segment's last step current and ends the walk.
                a->passo = s->passos.quantidade - 1;
                return;
            } else if (s->modo >= 0 && atual < a->quantidadeRepeticoes && a->repeticoes[atual] < s->modo) {
                a->repeticoes[atual]++;
                a->segmento = s->alvo;
            } else {
                /* Other negative modes, and segments added after the playback began, play once. */
                if (atual < a->quantidadeRepeticoes)
                    a->repeticoes[atual] = 0;
                // Past the last segment, every later call returns at once; the playback stays
                // stored until it is cancelled.
                a->segmento = atual + 1;
            }
        }
        if (parar)
            return;
    }
}

const char *engine_config_configurar(uint32_t module, uint32_t model, uint32_t now, uint32_t elapsed)
{
    const char *erro = NULL;
    _engine_modelo *o = ENGINE_pegarModelo(module, model, &erro);
    if (!o)
        return erro;
    // Handles index the slots directly; removed slots read NULL and are skipped.
    for (uint32_t h = 1; h <= o->aplicadas.quantidade; h++) {
        _engine_configAplicada *a = (_engine_configAplicada *)o->aplicadas.itens[h - 1];
        if (!a)
            continue;
        _engine_config *c = (_engine_config *)ENGINE_pegarPersistente(&o->configs, a->config);
        if (!c)
            continue;
        // Speed moves the start back by (v-1000)*elapsed/1000 and carries the remainder. With v =
        // 1500 and elapsed 16, x = 8000 and q = 8, so 16 ms of clock plays as 24. The product is
        // widened to __int128 so it can't overflow.
        if (c->velocidade) {
            char flag = 'S';
            int64_t v = ENGINE_pegarValor(c->velocidade, &flag);
            __int128 x = (__int128)(v - 1000) * elapsed + a->restoVelocidade;
            int64_t q = (int64_t)(x / 1000);
            a->inicio -= q;
            a->restoVelocidade = (int32_t)(x - (__int128)q * 1000);
        }
        // Playbacks whose start lies in the future wait.
        if ((int64_t)now < a->inicio)
            continue;
        ENGINE_avancar(module, model, o, c, a, now);
    }
    return NULL;
}
