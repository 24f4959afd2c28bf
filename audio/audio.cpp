/*
 * audio — the module's life and its lists: start, shutdown, creating,
 * filling, jumping, playing and destroying lists.
 */
#include "audio/audio_interno.h"

#include "core/engine.h"
#include "core/log.h"
#include "platform/plataforma.h"

#include <alc.h>

#include <cstdlib>

char audioLog = 'N';
uint32_t audioTempo = 0;
uint32_t audioListas = 0;
char audioMudo = 'N';

static sf::InputStream *AUDIO_abrirDoPacote(const char *nome)
{
    return plataforma_pegarRecurso(nome);
}
audio_abridorRecurso audioAbridor = AUDIO_abrirDoPacote;

void audio_mudarAbridorRecurso(audio_abridorRecurso abridor)
{
    audioAbridor = abridor ? abridor : AUDIO_abrirDoPacote;
}

int AUDIO_logar(const char *mensagem, int32_t valor)
{
    return engine_log_escrever(audioLog, "AUDIO - %s", mensagem, valor);
}

Lista *AUDIO_lista(uint32_t lista)
{
    _audio_lista *r = (_audio_lista *)engine_vetorPersistente_pegarPonteiro(AUDIO_MODULO, audioListas, lista);
    return r ? r->lista : nullptr;
}

int audio_iniciar(char log)
{
    audioLog = log;
    AUDIO_logar("Iniciando m\xF3" "dulo de audio", -1);
    const char *m = engine_registrarModulo(AUDIO_MODULO);
    if (!m) {
        audioTempo = 0;
        audioListas = engine_criarVetorPersistente(AUDIO_MODULO);
        m = AUDIO_registrarPropriedades();
    }
    if (m) {
        AUDIO_logar("Falha ao iniciar m\xF3" "dulo de audio", -1);
        AUDIO_logar(m, -1);
        free((void *)m);
        return 0;
    }
    AUDIO_logar("M\xF3" "dulo de audio iniciado com sucesso", -1);
    return 1;
}

int audio_finalizar()
{
    AUDIO_logar("Finalizando m\xF3" "dulo de audio", -1);
    /* Lists still streaming when the process exits race OpenAL's own
       clean-up (it aborted at exit): stop and release them here. */
    for (uint32_t n = engine_vetorPersistente_pegarTamanho(AUDIO_MODULO, audioListas); n >= 1; n--)
        if (AUDIO_lista(n))
            audio_destruirLista(n);
    return 1;
}

uint32_t audio_criarLista()
{
    AUDIO_logar("Criando lista", -1);
    _audio_lista *r = (_audio_lista *)malloc(sizeof *r);
    if (!r)
        return 0;
    Lista *l = r->lista = new Lista(audioAbridor);
    /* The first sound source makes the library open its device and make its
       context current; no context means there is no device to play on. */
    if (audioMudo == 'N' && !alcGetCurrentContext()) {
        audioMudo = 'S';
        AUDIO_logar("Sem dispositivo de audio: as listas ficam mudas", -1);
    }
    uint32_t n = engine_vetorPersistente_adicionarPonteiro(AUDIO_MODULO, audioListas, r);
    if (!n) {
        delete l;
        free(r);
        return 0;
    }
    l->configuracoes = engine_criarVetorInteiro(AUDIO_MODULO);
    AUDIO_logar("Lista criada com sucesso com c\xF3" "digo", (int32_t)n);
    return n;
}

uint32_t audio_lista_adicionarItem(uint32_t lista, const char *nome, int32_t inicio, int32_t fim)
{
    AUDIO_logar("Adicionando som na lista", (int32_t)lista);
    AUDIO_logar(nome ? nome : "", inicio);
    AUDIO_logar("...at\xE9", fim);
    Lista *l = AUDIO_lista(lista);
    if (!l) {
        AUDIO_logar("Erro: Lista inv\xE1lida", (int32_t)lista);
        return 0;
    }
    sf::InputStream *fluxo = nome ? l->fabrica(nome) : nullptr;
    sf::Int64 tamanho = fluxo ? fluxo->getSize() : 0;
    delete fluxo;
    if (tamanho <= 0) {
        AUDIO_logar("Erro: Som inexistente", (int32_t)lista);
        return 0;
    }
    unsigned i = l->anexarItem(nome, inicio, fim);
    if (!l->carregarItem(i)) {
        l->retirarUltimoItem();
        AUDIO_logar("Erro ao adicionar som", (int32_t)lista);
        return 0;
    }
    AUDIO_logar("Som adicionado com sucesso como item numero", (int32_t)i);
    return i;
}

const char *audio_lista_pularPara(uint32_t lista, uint32_t alvo, int32_t pulos)
{
    Lista *l = AUDIO_lista(lista);
    if (!l)
        return "Lista invalida";
    if (!l->numeroItens)
        return "Adicione um item antes de pular";
    if (pulos < -2)
        return "Numero de pulos invalido";
    l->mudarPulo(alvo, pulos);
    return nullptr;
}

const char *audio_lista_reproduzir(uint32_t lista)
{
    Lista *l = AUDIO_lista(lista);
    if (!l)
        return "Lista invalida";
    /* Without items the base stream has no format and would only complain. */
    if (l->numeroItens && audioMudo != 'S')
        l->play();
    return nullptr;
}

const char *audio_lista_pausar(uint32_t lista)
{
    Lista *l = AUDIO_lista(lista);
    if (!l)
        return "Lista invalida";
    l->pause();
    return nullptr;
}

const char *audio_lista_parar(uint32_t lista)
{
    Lista *l = AUDIO_lista(lista);
    if (!l)
        return "Lista invalida";
    l->stop();
    return nullptr;
}

const char *audio_destruirLista(uint32_t lista)
{
    Lista *l = AUDIO_lista(lista);
    if (!l)
        return nullptr;
    /* Each cancel removes its entry, so the first one is always the next. */
    for (uint32_t n = engine_vetorInteiro_pegarTamanho(AUDIO_MODULO, l->configuracoes); n > 0; n--) {
        uint32_t aplicada = (uint32_t)engine_vetorInteiro_pegarNumero(AUDIO_MODULO, l->configuracoes, 1);
        audio_cancelarConfigLista(aplicada);
        /* A handle the config engine no longer knows is not removed by the cancel. */
        if (engine_vetorInteiro_pegarTamanho(AUDIO_MODULO, l->configuracoes) >= n)
            engine_vetorInteiro_removerNumero(AUDIO_MODULO, l->configuracoes, 1);
    }
    engine_destruirVetorInteiro(AUDIO_MODULO, l->configuracoes);
    /* The number is reused: a new list must not inherit this one's stored
       values or bound expressions. */
    for (uint32_t p = AUDIO_LISTA_VOLUME; p <= AUDIO_LISTA_ACAO; p++)
        engine_propriedade_removerPosicao(AUDIO_MODULO, AUDIO_MODELO_LISTA, p, lista);
    delete l;
    return engine_vetorPersistente_removerPosicao(AUDIO_MODULO, audioListas, lista);
}
