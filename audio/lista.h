/*
 * Lista — one playlist as a streamed sound source of the audio library.
 *
 * Threads: the main thread changes the items only while the stream and
 * every loader are stopped (carregarItem stops and joins them first); the
 * library's streaming thread runs onGetData; loader threads reposition one
 * item's file each. `trava` is held around every read, seek and jump
 * decision, so a file is never read while it is being repositioned.
 *
 * The list plays in the format (sample rate, channel count) of its first
 * item; later items of another format are converted to it while streaming
 * (see conversao.h), so the base stream is initialised only on the main
 * thread, never from inside onGetData.
 */
#ifndef OLVO_AUDIO_LISTA_H
#define OLVO_AUDIO_LISTA_H

#include "audio/conversao.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/SoundStream.hpp>
#include <SFML/System/InputStream.hpp>

#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

typedef struct {
    char *nome;       /* the list's own copy: loaders read it on their threads */
    int32_t inicio;   /* ms into the file */
    int32_t duracao;  /* ms; 0 = to the end of the file */
    uint32_t destino;
    int32_t pulos;    /* -1 for ever, -2 next-or-destino, n >= 0 counted */
    int32_t contador;
} _audio_item;

/* An item's open file: the reader and the stream it reads, released together
   (the stream must outlive its reader). */
typedef struct {
    sf::InputStream *fluxo;
    sf::InputSoundFile *leitor;
} _audio_arquivo;

class Lista : public sf::SoundStream {
public:
    typedef sf::InputStream *(*Fabrica)(const char *nome);

    explicit Lista(Fabrica fabrica);
    ~Lista() override;

    /* Opens item i's file and positions it; false when it cannot be decoded. */
    bool carregarItem(unsigned i);
    /* Main thread, stream stopped: the list's format from the current file. */
    void initialize();
    /* Stops the stream and rewinds to item 0 (hides the base class's stop). */
    void stop();
    sf::Time getDuration() const;

    /* Main thread: appends an item record / takes the last one back. */
    unsigned anexarItem(const char *nome, int32_t inicio, int32_t fim);
    void retirarUltimoItem();
    /* Main thread: the jump rule of the last item (under `trava`). */
    void mudarPulo(uint32_t destino, int32_t pulos);

    Fabrica fabrica;
    std::vector<_audio_arquivo> arquivos;
    std::vector<_audio_item> itens;
    unsigned numeroItens;
    unsigned itemAtual;
    int32_t velocidade;
    int32_t volume;
    uint32_t local;
    int32_t x, y;
    int32_t profundidade;
    int32_t distancia;
    uint32_t configuracoes;
    int32_t posicao;
    std::vector<std::thread> carregadores;
    sf::InputSoundFile *arquivoAtual;
    sf::Time duracaoTotal;
    std::vector<sf::Int16> amostras;
    std::mutex trava;

protected:
    bool onGetData(Chunk &chunk) override;
    void onSeek(sf::Time) override;

private:
    friend struct ListaSonda; /* tests drive onGetData directly */
    friend void carregarArquivo(Lista *lista, unsigned i);

    void iniciarCarregador(unsigned i);
    void juntarCarregadores();
    void tornarAtual(unsigned i);
    /* Reads the current item into the chunk; true when the item has ended. */
    bool lerItem(Chunk &chunk);
    unsigned proximoItem();

    unsigned canais, taxa;               /* the list's format */
    std::vector<sf::Int16> entrada;      /* an item's own samples before conversion */
    _audio_conversao conversao;
    bool itemNovo; /* the conversion restarts at the next read */
};

/* Loader: opens (once) and positions item i's file, holding the list's trava. */
void carregarArquivo(Lista *lista, unsigned i);

#endif
