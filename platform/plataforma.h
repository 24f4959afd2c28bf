/*
 * plataforma — the host-file layer, the resource pack and the clipboard.
 *
 * At start the pack `recursos.dad` is opened through host file → AES → XZ →
 * archive; every resource stream then opens its own complete stack on it, so
 * plataforma_pegarRecurso and the streams may be used from any thread (one
 * thread per stream).
 */
#ifndef OLVO_PLATAFORMA_H
#define OLVO_PLATAFORMA_H

#include <cstdint>
#include <string>
#include <vector>
#include <SFML/System/InputStream.hpp>

#include "arquivo/arquivo.h"

/* ---- module ----------------------------------------------------------- */
/* NULL, or "Could not open the resource file (looked in: ...)" in the
 * player's language, naming every place tried when the pack is found
 * nowhere (valid until the next start). */
const char *plataforma_iniciar(char log);
/* Where recursos.dad is looked for, in order: the current folder, beside the
 * executable, the installed data folder relative to it (<prefix>/share/olvo
 * for <prefix>/bin/olvo), OLVO_RECURSOS (a folder or the file) when set. */
std::vector<std::string> plataforma_lugaresDoPacote(void);
void plataforma_atualizar();
void plataforma_finalizar();

/* ---- host files (bottom layer) ---------------------------------------- */
_arquivo *plataforma_lerArquivo(const char *caminho);   /* "rb" */
_arquivo *plataforma_criarArquivo(const char *caminho); /* "wb", truncates */

/* The pack's 16-byte AES key, fixed at build time (shared with the pack tool). */
const unsigned char *plataforma_chaveRecursos();

/* ---- resource streams ------------------------------------------------- */
class Recurso : public sf::InputStream {
public:
    explicit Recurso(const char *nome);
    ~Recurso() override;
    sf::Int64 read(void *data, sf::Int64 size) override;
    sf::Int64 seek(sf::Int64 position) override;
    sf::Int64 tell() override;
    sf::Int64 getSize() override;

    _arquivo *arquivo; /* the member's own stack; NULL when the pack lacks the name */
    /* 'S' after a seek to exactly the size: the layers below cannot stand
       there, so the stream does, and reads deliver nothing until the next seek */
    char noFim = 'N';
};

/* Never NULL; the caller deletes it. */
Recurso *plataforma_pegarRecurso(const char *nome);

/* ---- clipboard (plain text, UTF-8; main thread only) ---------------------- */
/* Puts a copy of texto on the system clipboard; always 0. */
int plataforma_copiarTexto(const char *texto);
/* The clipboard's text as a new malloc'd copy the caller frees, or the
 * constant empty text (no text, not text), which is never freed: release the
 * result only when it is not empty. */
const char *plataforma_pegarTextoCopiado();

#endif
