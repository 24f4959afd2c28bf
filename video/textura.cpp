/*
 * textura — the two asset stores: sheet images (textures) and fonts, opened
 * once per distinct path from the resource pack and counted per further open.
 */
#include "video/video_interno.h"

#include <cstdlib>
#include <cstring>

_video_textura *VIDEO_textura(uint32_t h)
{
    return (_video_textura *)engine_vetorPersistente_pegarPonteiro(VIDEO_MODULO, videoTexturas, h);
}

_video_fonte *VIDEO_fonte(uint32_t h)
{
    return (_video_fonte *)engine_vetorPersistente_pegarPonteiro(VIDEO_MODULO, videoFontes, h);
}

/* Handle of the first live record of the vector whose path is caminho, or 0. */
template <typename R> static uint32_t VIDEO_procurarCaminho(uint32_t vetor, const char *caminho)
{
    uint32_t n = engine_vetorPersistente_pegarTamanho(VIDEO_MODULO, vetor);
    for (uint32_t h = 1; h <= n; h++) {
        R *r = (R *)engine_vetorPersistente_pegarPonteiro(VIDEO_MODULO, vetor, h);
        if (r && strcmp(r->caminho, caminho) == 0)
            return h;
    }
    return 0;
}

/* A stream of the file, or NULL (logged) when the pack holds no such file. */
static sf::InputStream *VIDEO_abrirFluxo(const char *caminho, const char *mensagem)
{
    sf::InputStream *fluxo = videoAbridor(caminho);
    if (!fluxo || fluxo->getSize() <= 0) {
        VIDEO_logar(mensagem, -1);
        delete fluxo;
        return nullptr;
    }
    return fluxo;
}

/* The record of a path: an open one counts one more use; otherwise a new
   record is added and handed back in *novo with the stream to read it from.
   0 when the pack has no such file or the vector refuses the record. */
template <typename R>
static uint32_t VIDEO_abrirRegistro(uint32_t vetor, const char *caminho, const char *semArquivo,
                                    const char *semLugar, R **novo, sf::InputStream **fluxo)
{
    *novo = nullptr;
    if (!caminho)
        return 0;
    if (uint32_t h = VIDEO_procurarCaminho<R>(vetor, caminho)) {
        ((R *)engine_vetorPersistente_pegarPonteiro(VIDEO_MODULO, vetor, h))->usos++;
        return h;
    }
    *fluxo = VIDEO_abrirFluxo(caminho, semArquivo);
    if (!*fluxo)
        return 0;
    R *r = (R *)calloc(1, sizeof *r);
    uint32_t h = engine_vetorPersistente_adicionarPonteiro(VIDEO_MODULO, vetor, r);
    if (!h) {
        VIDEO_logar(semLugar, -1);
        delete *fluxo;
        free(r);
        return 0;
    }
    /* The path is copied: callers need not keep their text alive, and the
       comparison stays exact and case-sensitive. */
    r->caminho = strdup(caminho);
    r->usos = 0;
    *novo = r;
    return h;
}

/* One use fewer; the last one removes the record (after liberar has freed
   what it holds). */
template <typename R>
static const char *VIDEO_soltarRegistro(uint32_t vetor, uint32_t h, const char *invalido, void (*liberar)(R *))
{
    R *r = (R *)engine_vetorPersistente_pegarPonteiro(VIDEO_MODULO, vetor, h);
    if (!r)
        return invalido;
    if (r->usos > 0) {
        r->usos--;
        return nullptr;
    }
    liberar(r);
    free(r->caminho);
    r->caminho = nullptr;
    return engine_vetorPersistente_removerPosicao(VIDEO_MODULO, vetor, h);
}

uint32_t video_abrirImagem(const char *caminho, uint32_t quadrosX, uint32_t quadrosY)
{
    _video_textura *t;
    sf::InputStream *fluxo;
    uint32_t h = VIDEO_abrirRegistro(videoTexturas, caminho, "Caminho para imagem inv\xE1lido.",
                                     "Erro ao inserir imagem no vetor de imagens.", &t, &fluxo);
    if (!t)
        return h;
    t->imagem = new sf::Image();
    /* A failed decode leaves an empty image; drawing it then shows nothing. */
    if (!t->imagem->loadFromStream(*fluxo))
        VIDEO_logar("Imagem n\xE3o decodificada.", -1);
    delete fluxo;
    /* Zero frame counts would divide by zero when a frame is measured. */
    t->quadrosX = quadrosX ? quadrosX : 1;
    t->quadrosY = quadrosY ? quadrosY : 1;
    return h;
}

static void VIDEO_textura_liberar(_video_textura *t)
{
    /* Drop whatever is batched first: it may point at this GPU texture. */
    VIDEO_lote_descarregar();
    delete t->imagem;
    delete t->gpu;
    t->imagem = nullptr;
    t->gpu = nullptr;
}

const char *video_destruirTextura(uint32_t h)
{
    return VIDEO_soltarRegistro<_video_textura>(videoTexturas, h, "Textura invalida", VIDEO_textura_liberar);
}

uint32_t video_abrirFonte(const char *caminho)
{
    _video_fonte *f;
    sf::InputStream *fluxo;
    uint32_t h = VIDEO_abrirRegistro(videoFontes, caminho, "Caminho para fonte inv\xE1lido.",
                                     "Erro ao inserir fonte no vetor de fontes.", &f, &fluxo);
    if (!f)
        return h;
    f->fonte = new sf::Font();
    if (!f->fonte->loadFromStream(*fluxo))
        VIDEO_logar("Fonte n\xE3o carregada.", -1);
    f->fluxo = fluxo;
    return h;
}

/* Writings still laid out in this font would read freed glyph data: the font
   object and its stream are kept alive; only the record goes. */
static void VIDEO_fonte_manter(_video_fonte *) {}

const char *video_fecharFonte(uint32_t h)
{
    return VIDEO_soltarRegistro<_video_fonte>(videoFontes, h, "Fonte invalida", VIDEO_fonte_manter);
}
