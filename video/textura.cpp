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

uint32_t video_abrirImagem(const char *caminho, uint32_t quadrosX, uint32_t quadrosY)
{
    if (!caminho)
        return 0;
    if (uint32_t h = VIDEO_procurarCaminho<_video_textura>(videoTexturas, caminho)) {
        VIDEO_textura(h)->usos++;
        return h;
    }
    sf::InputStream *fluxo = VIDEO_abrirFluxo(caminho, "Caminho para imagem inv\xE1lido.");
    if (!fluxo)
        return 0;
    _video_textura *t = (_video_textura *)calloc(1, sizeof *t);
    uint32_t h = engine_vetorPersistente_adicionarPonteiro(VIDEO_MODULO, videoTexturas, t);
    if (!h) {
        VIDEO_logar("Erro ao inserir imagem no vetor de imagens.", -1);
        delete fluxo;
        free(t);
        return 0;
    }
    t->imagem = new sf::Image();
    /* A failed decode leaves an empty image; drawing it then shows nothing. */
    if (!t->imagem->loadFromStream(*fluxo))
        VIDEO_logar("Imagem n\xE3o decodificada.", -1);
    delete fluxo;
    t->caminho = strdup(caminho);
    /* Zero frame counts would divide by zero when a frame is measured. */
    t->quadrosX = quadrosX ? quadrosX : 1;
    t->quadrosY = quadrosY ? quadrosY : 1;
    t->usos = 0;
    return h;
}

const char *video_destruirTextura(uint32_t h)
{
    _video_textura *t = VIDEO_textura(h);
    if (!t)
        return "Textura invalida";
    if (t->usos > 0) {
        t->usos--;
        return nullptr;
    }
    /* Drop whatever is batched first: it may point at this GPU texture. */
    VIDEO_lote_descarregar();
    delete t->imagem;
    delete t->gpu;
    free(t->caminho);
    t->imagem = nullptr;
    t->gpu = nullptr;
    t->caminho = nullptr;
    return engine_vetorPersistente_removerPosicao(VIDEO_MODULO, videoTexturas, h);
}

uint32_t video_abrirFonte(const char *caminho)
{
    if (!caminho)
        return 0;
    if (uint32_t h = VIDEO_procurarCaminho<_video_fonte>(videoFontes, caminho)) {
        VIDEO_fonte(h)->usos++;
        return h;
    }
    sf::InputStream *fluxo = VIDEO_abrirFluxo(caminho, "Caminho para fonte inv\xE1lido.");
    if (!fluxo)
        return 0;
    _video_fonte *f = (_video_fonte *)calloc(1, sizeof *f);
    uint32_t h = engine_vetorPersistente_adicionarPonteiro(VIDEO_MODULO, videoFontes, f);
    if (!h) {
        VIDEO_logar("Erro ao inserir fonte no vetor de fontes.", -1);
        delete fluxo;
        free(f);
        return 0;
    }
    f->fonte = new sf::Font();
    if (!f->fonte->loadFromStream(*fluxo))
        VIDEO_logar("Fonte n\xE3o carregada.", -1);
    f->fluxo = fluxo;
    f->caminho = strdup(caminho);
    f->usos = 0;
    return h;
}

const char *video_fecharFonte(uint32_t h)
{
    _video_fonte *f = VIDEO_fonte(h);
    if (!f)
        return "Fonte invalida";
    if (f->usos > 0) {
        f->usos--;
        return nullptr;
    }
    /* Writings still laid out in this font would read freed glyph data: the
       font object and its stream are kept alive; only the record goes. */
    free(f->caminho);
    f->caminho = nullptr;
    return engine_vetorPersistente_removerPosicao(VIDEO_MODULO, videoFontes, h);
}
