/*
 * recurso — a file of the resource pack as an SFML input stream. Each stream
 * owns the member's private stack, so streams are independent of each other
 * and may live on different threads.
 */
#include "platform/plataforma_interno.h"

Recurso::Recurso(const char *nome) : arquivo(arquivo_lerArquivo(plataformaRecursos, nome)) {}

Recurso::~Recurso() {
    if (arquivo) arquivo->fechar(arquivo);
}

sf::Int64 Recurso::read(void *data, sf::Int64 size) {
    if (!arquivo || size <= 0 || noFim == 'S') return 0;
    /* clamped, not truncated: a request of 4 GiB would otherwise read nothing */
    uint32_t n = size > 0xFFFFFFFFll ? 0xFFFFFFFFu : (uint32_t)size;
    return arquivo->ler(arquivo, data, n);
}

sf::Int64 Recurso::seek(sf::Int64 position) {
    /* Decoders find a stream's length by seeking to its end and asking tell()
       (the Ogg reader does): the end must be a place the stream can stand. */
    noFim = arquivo && position > 0 && position == getSize() ? 'S' : 'N';
    /* negative or 4 GiB+ positions cannot name a byte of the pack */
    if (arquivo && noFim == 'N' && position >= 0 && position <= 0xFFFFFFFFll)
        arquivo->irPara(arquivo, (uint32_t)position);
    return position;
}

sf::Int64 Recurso::tell() {
    if (!arquivo) return 0;
    return noFim == 'S' ? getSize() : arquivo->posicao(arquivo);
}

sf::Int64 Recurso::getSize() { return arquivo ? arquivo->tamanho(arquivo) : 0; }

Recurso *plataforma_pegarRecurso(const char *nome) {
    return new Recurso(nome);
}
