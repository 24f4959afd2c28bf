/*
 * propriedades — the module's face toward the engine: the global volume
 * (model 1), the eight list properties (model 2) and the per-frame update
 * that advances the configs and places every list through the cameras.
 */
#include "audio/audio_interno.h"

#include "core/engine.h"
#include "video/video.h"

#include <SFML/Audio/Listener.hpp>

#include <cstdlib>

/* ---- global volume -------------------------------------------------------- */
const char *AUDIO_mudarVolumeGlobal(uint32_t, int32_t valor)
{
    // Clamped to 0..1000, then scaled to the library's 0..100: 1500 becomes 1000 and so 100.0, and
    // -5 becomes 0.
    if (valor > 1000)
        valor = 1000;
    if (valor < 0)
        valor = 0;
    sf::Listener::setGlobalVolume((float)valor * 0.1f);
    return nullptr;
}

int32_t AUDIO_pegarVolumeGlobal(uint32_t)
{
    // Scaled back by 10 and truncated by the cast, so a value set through the clamp reads back in
    // thousandths.
    return (int32_t)(sf::Listener::getGlobalVolume() * 10.f);
}

const char *audio_mudarVolumeGlobal(int32_t valor)
{
    // The public pair passes 0 as the object number, which the global model ignores.
    return AUDIO_mudarVolumeGlobal(0, valor);
}

int32_t audio_pegarVolumeGlobal()
{
    return AUDIO_pegarVolumeGlobal(0);
}

/* ---- list properties ------------------------------------------------------ */
#define AUDIO_PROPRIEDADE(nome, campo, mensagem)                        \
    int32_t AUDIO_lista_pegar##nome(uint32_t lista)                     \
    {                                                                   \
        Lista *l = AUDIO_lista(lista);                                  \
        return l ? (int32_t)l->campo : 0;                               \
    }                                                                   \
    const char *AUDIO_lista_mudar##nome(uint32_t lista, int32_t valor)  \
    {                                                                   \
        Lista *l = AUDIO_lista(lista);                                  \
        if (!l)                                                         \
            return mensagem;                                            \
        l->campo = (decltype(l->campo))valor;                           \
        return nullptr;                                                 \
    }

// These six only store the value, cast to the field's type, and make no library call; an unknown
// list reads 0 and gets the given message.
AUDIO_PROPRIEDADE(Velocidade, velocidade, "Lista invalida ao mudar velocidade")
AUDIO_PROPRIEDADE(Local, local, "Lista invalida ao mudar local")
AUDIO_PROPRIEDADE(X, x, "Lista invalida ao mudar local")
AUDIO_PROPRIEDADE(Y, y, "Lista invalida ao mudar local")
AUDIO_PROPRIEDADE(Profundidade, profundidade, "Lista invalida ao mudar volume")
AUDIO_PROPRIEDADE(Distancia, distancia, "Lista invalida ao mudar volume")

int32_t AUDIO_lista_pegarVolume(uint32_t lista)
{
    Lista *l = AUDIO_lista(lista);
    // The stored thousandths, not the library's current volume, which audio_atualizar replaces
    // each frame with the placed one.
    return l ? l->volume : 0;
}

const char *AUDIO_lista_mudarVolume(uint32_t lista, int32_t valor)
{
    Lista *l = AUDIO_lista(lista);
    if (!l)
        return "Lista invalida ao mudar volume";
    // Stored even while mute, so the value is kept; 500 sets the library volume to 50.0.
    l->volume = valor;
    /* Heard at once; the next update replaces it with the placed volume. */
    if (audioMudo != 'S')
        l->setVolume((float)valor * 0.1f);
    return nullptr;
}

int32_t AUDIO_lista_pegarAcao(uint32_t)
{
    // The action is a command, so it always reads 0.
    return 0;
}

const char *AUDIO_lista_mudarAcao(uint32_t lista, int32_t valor)
{
    if (valor == AUDIO_ACAO_REPRODUZIR)
        return audio_lista_reproduzir(lista);
    if (valor == AUDIO_ACAO_PAUSAR)
        return audio_lista_pausar(lista);
    if (valor == AUDIO_ACAO_PARAR)
        return audio_lista_parar(lista);
    // Any other value is ignored and reported as success.
    return nullptr;
}

const char *AUDIO_registrarPropriedades()
{
    struct {
        uint32_t modelo, propriedade;
        engine_getter pegar;
        engine_setter mudar;
        char empurrar;
    } const tabela[] = {
        {AUDIO_MODELO_GLOBAL, AUDIO_GLOBAL_VOLUME, AUDIO_pegarVolumeGlobal, AUDIO_mudarVolumeGlobal, 'S'},
        {AUDIO_MODELO_LISTA, AUDIO_LISTA_VOLUME, AUDIO_lista_pegarVolume, AUDIO_lista_mudarVolume, 'S'},
        {AUDIO_MODELO_LISTA, AUDIO_LISTA_VELOCIDADE, AUDIO_lista_pegarVelocidade, AUDIO_lista_mudarVelocidade, 'S'},
        {AUDIO_MODELO_LISTA, AUDIO_LISTA_LOCAL, AUDIO_lista_pegarLocal, AUDIO_lista_mudarLocal, 'S'},
        {AUDIO_MODELO_LISTA, AUDIO_LISTA_X, AUDIO_lista_pegarX, AUDIO_lista_mudarX, 'N'},
        {AUDIO_MODELO_LISTA, AUDIO_LISTA_Y, AUDIO_lista_pegarY, AUDIO_lista_mudarY, 'N'},
        {AUDIO_MODELO_LISTA, AUDIO_LISTA_PROFUNDIDADE, AUDIO_lista_pegarProfundidade, AUDIO_lista_mudarProfundidade, 'N'},
        {AUDIO_MODELO_LISTA, AUDIO_LISTA_DISTANCIA, AUDIO_lista_pegarDistancia, AUDIO_lista_mudarDistancia, 'N'},
        {AUDIO_MODELO_LISTA, AUDIO_LISTA_ACAO, AUDIO_lista_pegarAcao, AUDIO_lista_mudarAcao, 'S'},
    };
    // Rows are grouped by model, and a model is registered only when a row's model differs from
    // the previous row's; no row uses 0, so the first row registers its model. The first failing
    // registration ends the loop with its message, leaving earlier ones registered.
    uint32_t modelo = 0;
    for (const auto &p : tabela) {
        if (p.modelo != modelo) {
            modelo = p.modelo;
            if (const char *m = engine_registrarModelo(AUDIO_MODULO, modelo))
                return m;
        }
        if (const char *m = engine_registrarPropriedade(AUDIO_MODULO, p.modelo, p.propriedade, p.pegar, p.mudar, p.empurrar))
            return m;
    }
    return nullptr;
}

/* ---- frame update ----------------------------------------------------------- */
static int32_t AUDIO_valor(uint32_t propriedade, uint32_t lista)
{
    // Reads a list property through the engine by list number, not from the Lista field.
    return engine_propriedade_pegarValor(AUDIO_MODULO, AUDIO_MODELO_LISTA, propriedade, lista, nullptr);
}

int audio_atualizar(int32_t decorrido)
{
    // The clock advances first and both models' configs run before any list is placed, so
    // placement uses the values the configs set this frame.
    audioTempo += (uint32_t)decorrido;
    AUDIO_logar("Atualizando m\xF3" "dulo de audio com tempo atual", (int32_t)audioTempo);
    engine_config_configurar(AUDIO_MODULO, AUDIO_MODELO_GLOBAL, audioTempo, (uint32_t)decorrido);
    engine_config_configurar(AUDIO_MODULO, AUDIO_MODELO_LISTA, audioTempo, (uint32_t)decorrido);
    // Handles are walked from the last down to 1; handles with no list are skipped.
    for (uint32_t n = engine_vetorPersistente_pegarTamanho(AUDIO_MODULO, audioListas); n >= 1; n--) {
        Lista *l = AUDIO_lista(n);
        if (!l)
            continue;
        int32_t x = AUDIO_valor(AUDIO_LISTA_X, n), y = AUDIO_valor(AUDIO_LISTA_Y, n);
        int32_t z = AUDIO_valor(AUDIO_LISTA_PROFUNDIDADE, n), alcance = AUDIO_valor(AUDIO_LISTA_DISTANCIA, n);
        uint32_t entidade = (uint32_t)AUDIO_valor(AUDIO_LISTA_LOCAL, n);
        _video_som *s;
        // Entity 0 places the sound at x, y; otherwise x and y are an offset added to properties 1
        // and 2 of that entity in the physics module's model 1.
        if (!entidade) {
            s = video_calcularAudio(x, y, z, alcance, 'N');
        } else {
            int32_t ex = engine_propriedade_pegarValor(ENGINE_MODULO_FISICA, 1, 1, entidade, nullptr);
            int32_t ey = engine_propriedade_pegarValor(ENGINE_MODULO_FISICA, 1, 2, entidade, nullptr);
            s = video_calcularAudio(x + ex, y + ey, z, alcance, 'S');
        }
        // With no result or no sound device nothing is applied; free accepts the NULL case.
        if (!s || audioMudo == 'S') {
            free(s);
            continue;
        }
        l->setPosition((float)s->x, (float)s->y, (float)s->z);
        /* Integer product first, as the volumes are thousandths of thousandths.
           A negative gain is refused by the library and would leave the old
           volume playing: it is silence. */
        int64_t produto = (int64_t)s->volume * AUDIO_valor(AUDIO_LISTA_VOLUME, n);
        // Example: a placed volume of 800 and a list volume of 500 give 400000, times 0.0001 is
        // 40.0; 1000 and 1000 give the full 100.0.
        if (produto < 0)
            produto = 0;
        l->setVolume((float)((double)produto * 0.0001));
        free(s);
    }
    AUDIO_logar("Modulo de audio atualizado com sucesso", -1);
    // Always 1; no failure inside is reported.
    return 1;
}
