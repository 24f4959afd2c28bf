/*
 * Lista — items, loaders, the streaming callback and its jump rules.
 *
 * Invariants: `arquivos`, `itens` and `carregadores` have numeroItens
 * entries; every item in them has an open, positioned file (items that
 * cannot be decoded are never kept); `arquivoAtual` is itens[itemAtual]'s
 * file, or NULL while the list has no items.
 */
#include "audio/lista.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

/* Formats a list accepts: a sample rate or channel count read from a damaged
   header must not size the streaming buffer. */
static const unsigned AUDIO_TAXA_MAXIMA = 192000;
static const unsigned AUDIO_CANAIS_MAXIMOS = 8;
/* Item changes in one onGetData call that may yield no samples before the
   stream ends: a list whose items are all empty would otherwise spin the
   streaming thread for ever. */
static const unsigned AUDIO_TROCAS_VAZIAS = 1000;

Lista::Lista(Fabrica f)
    : fabrica(f), numeroItens(0), itemAtual(0), velocidade(1000), volume(1000), local(0), x(0), y(0),
      profundidade(0), distancia(0), configuracoes(0), posicao(0), arquivoAtual(nullptr),
      duracaoTotal(sf::Time::Zero), canais(0), taxa(0), itemNovo(false)
{
    setLoop(false);
    setAttenuation(0.f);
    AUDIO_conversao_iniciar(&conversao, 1, 1, 1, 1);
}

Lista::~Lista()
{
    /* The base destructor would stop the stream only after this object's
       fields are gone, while its thread may still be in onGetData. */
    sf::SoundStream::stop();
    juntarCarregadores();
    for (_audio_arquivo &a : arquivos) {
        delete a.leitor;
        delete a.fluxo;
    }
    for (_audio_item &item : itens)
        free(item.nome);
}

static void AUDIO_fecharArquivo(_audio_arquivo *a)
{
    delete a->leitor;
    delete a->fluxo;
    a->leitor = nullptr;
    a->fluxo = nullptr;
}

/* Opens name through the factory and checks that it decodes: a readable
   format within bounds, at least one sample, and a last frame that can
   actually be read (a truncated file promises more than it holds). */
static bool AUDIO_abrirArquivo(Lista::Fabrica fabrica, const char *nome, _audio_arquivo *a)
{
    a->fluxo = fabrica(nome);
    a->leitor = new sf::InputSoundFile();
    bool ok = a->fluxo && a->fluxo->getSize() > 0 && a->leitor->openFromStream(*a->fluxo);
    if (ok) {
        unsigned c = a->leitor->getChannelCount(), t = a->leitor->getSampleRate();
        sf::Uint64 n = a->leitor->getSampleCount();
        ok = c >= 1 && c <= AUDIO_CANAIS_MAXIMOS && t >= 1 && t <= AUDIO_TAXA_MAXIMA && n >= c;
        if (ok) {
            sf::Int16 quadro[AUDIO_CANAIS_MAXIMOS];
            a->leitor->seek(n / c * c - c);
            ok = a->leitor->read(quadro, c) == c;
        }
    }
    if (!ok)
        AUDIO_fecharArquivo(a);
    return ok;
}

void carregarArquivo(Lista *lista, unsigned i)
{
    std::lock_guard<std::mutex> lock(lista->trava);
    _audio_arquivo &a = lista->arquivos[i];
    /* One attempt only: a file that will not open now is not retried; the
       item then yields no samples and the list moves past it. */
    if (!a.leitor && !AUDIO_abrirArquivo(lista->fabrica, lista->itens[i].nome, &a))
        return;
    a.leitor->seek(sf::milliseconds(lista->itens[i].inicio));
}

void Lista::iniciarCarregador(unsigned i)
{
    if (carregadores[i].joinable())
        carregadores[i].join();
    carregadores[i] = std::thread(carregarArquivo, this, i);
}

void Lista::juntarCarregadores()
{
    for (std::thread &t : carregadores)
        if (t.joinable())
            t.join();
}

unsigned Lista::anexarItem(const char *nome, int32_t inicio, int32_t fim)
{
    sf::SoundStream::stop();
    juntarCarregadores();
    /* Copied: a caller's temporary text would dangle under a loader thread. */
    _audio_item item = {strdup(nome), inicio, inicio < fim ? fim - inicio : 0, 0, 0, 0};
    itens.push_back(item);
    arquivos.push_back(_audio_arquivo{nullptr, nullptr});
    carregadores.emplace_back();
    return numeroItens++;
}

void Lista::retirarUltimoItem()
{
    if (!numeroItens)
        return;
    stop();
    numeroItens--;
    if (carregadores.back().joinable())
        carregadores.back().join();
    AUDIO_fecharArquivo(&arquivos.back());
    free(itens.back().nome);
    itens.pop_back();
    arquivos.pop_back();
    carregadores.pop_back();
}

void Lista::mudarPulo(uint32_t destino, int32_t pulos)
{
    std::lock_guard<std::mutex> lock(trava);
    itens[numeroItens - 1].destino = destino;
    itens[numeroItens - 1].pulos = pulos;
}

bool Lista::carregarItem(unsigned i)
{
    stop();
    juntarCarregadores();
    _audio_arquivo &a = arquivos[i];
    AUDIO_fecharArquivo(&a);
    if (!AUDIO_abrirArquivo(fabrica, itens[i].nome, &a))
        return false;
    a.leitor->seek(sf::milliseconds(itens[i].inicio));
    duracaoTotal += a.leitor->getDuration();
    if (arquivoAtual)
        return true;
    arquivoAtual = a.leitor;
    initialize();
    iniciarCarregador(i);
    posicao = itens[i].inicio;
    return true;
}

void Lista::initialize()
{
    canais = arquivoAtual->getChannelCount();
    taxa = arquivoAtual->getSampleRate();
    amostras.assign((size_t)taxa * canais, 0);
    AUDIO_conversao_iniciar(&conversao, canais, taxa, canais, taxa);
    sf::SoundStream::initialize(canais, taxa);
}

void Lista::stop()
{
    sf::SoundStream::stop();
    juntarCarregadores();
    for (_audio_item &item : itens)
        item.contador = 0;
    itemAtual = 0;
    posicao = 0;
    /* Decided: stop also rewinds item 0's file, so a later play starts at
       item 0's start rather than wherever the last read left off. */
    if (numeroItens && arquivos[0].leitor)
        tornarAtual(0);
}

sf::Time Lista::getDuration() const
{
    return duracaoTotal;
}

void Lista::onSeek(sf::Time)
{
}

/* Makes item i current, positioned at its start by its loader. */
void Lista::tornarAtual(unsigned i)
{
    itemAtual = i;
    iniciarCarregador(i);
    posicao = itens[i].inicio;
    itemNovo = true;
}

bool Lista::lerItem(Chunk &chunk)
{
    chunk.samples = amostras.data();
    chunk.sampleCount = 0;
    /* The item's loader may still be positioning the file: wait, so the
       first read of an item always starts at its start. */
    if (carregadores[itemAtual].joinable())
        carregadores[itemAtual].join();
    std::lock_guard<std::mutex> lock(trava);
    const _audio_item &item = itens[itemAtual];
    arquivoAtual = arquivos[itemAtual].leitor;
    if (!arquivoAtual)
        return true;
    if (itemNovo)
        AUDIO_conversao_iniciar(&conversao, arquivoAtual->getChannelCount(), arquivoAtual->getSampleRate(),
                                canais, taxa);
    itemNovo = false;
    const unsigned c = conversao.canaisOrigem, t = conversao.taxaOrigem;
    const size_t cheio = (size_t)t * c;
    size_t quero = cheio;
    int32_t restante = 0;
    if (item.duracao > 0) {
        restante = item.duracao + item.inicio - posicao;
        if (restante <= 0)
            return true;
        quero = std::min((size_t)(float)((float)c * (float)restante * ((float)t / 1000.f)), cheio);
        /* Whole frames only: a split frame would swap the channels of every
           later read. */
        quero -= quero % c;
    }
    /* An item in the list's own format is read straight into the buffer. */
    const bool direto = c == canais && t == taxa;
    sf::Int16 *destino = direto ? amostras.data() : (entrada.resize(cheio), entrada.data());
    size_t lidas = quero ? (size_t)arquivoAtual->read(destino, quero) : 0;
    lidas -= lidas % c;
    bool terminou = lidas < cheio;
    int32_t ms = (int32_t)((uint64_t)lidas * 1000 / cheio);
    if (item.duracao > 0 && ms >= restante) {
        ms = restante;
        terminou = true;
    }
    posicao += ms;
    if (direto) {
        chunk.sampleCount = lidas;
        return terminou;
    }
    size_t maximo = AUDIO_conversao_maximo(&conversao, lidas);
    if (amostras.size() < maximo)
        amostras.resize(maximo);
    chunk.samples = amostras.data();
    chunk.sampleCount = AUDIO_converter(&conversao, entrada.data(), lidas, amostras.data(), terminou);
    return terminou;
}

/* The jump rule of the item that just ended (under trava). */
unsigned Lista::proximoItem()
{
    _audio_item &item = itens[itemAtual];
    if (item.pulos == -1)
        return item.destino;
    if (item.pulos == -2)
        return itemAtual + 1 < numeroItens ? itemAtual + 1 : item.destino;
    if (item.contador < item.pulos) {
        item.contador++;
        return item.destino;
    }
    item.contador = 0;
    return itemAtual + 1;
}

bool Lista::onGetData(Chunk &chunk)
{
    chunk.samples = amostras.data();
    chunk.sampleCount = 0;
    /* The library copies each chunk into an OpenAL buffer before it asks
       again, so one buffer serves every chunk; the format never changes.
       An empty chunk with true would end the stream in the audio library
       (it takes an empty chunk as running out of data), so an item that ends
       without samples hands over to the next one within this call. */
    for (unsigned trocas = 0; trocas <= AUDIO_TROCAS_VAZIAS; trocas++) {
        if (itemAtual >= numeroItens) {
            itemAtual = 0;
            chunk.sampleCount = 0;
            if (!numeroItens)
                return false;
            tornarAtual(0);
            return false;
        }
        bool terminou = lerItem(chunk);
        if (!terminou)
            return true;
        unsigned proximo;
        {
            std::lock_guard<std::mutex> lock(trava);
            proximo = proximoItem();
        }
        if (proximo >= numeroItens)
            itemAtual = proximo;
        else
            tornarAtual(proximo);
        if (chunk.sampleCount)
            return true;
    }
    /* Nothing to play in all those changes: end, rewound as at the end. */
    tornarAtual(0);
    return false;
}
