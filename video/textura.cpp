/*
 * textura — the two asset stores: sheet images (textures) and fonts, opened
 * once per distinct path from the resource pack and counted per further open.
 */
#include "video/video_interno.h"

#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <cmath>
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

/* Width and height from a PNG's header (signature, then the IHDR chunk);
   false for anything else. The stream is put back at its start. */
static bool VIDEO_tamanhoPng(sf::InputStream *fluxo, uint32_t *largura, uint32_t *altura)
{
    static const unsigned char assinatura[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char c[24];
    bool png = fluxo->read(c, 24) == 24 && memcmp(c, assinatura, 8) == 0 && memcmp(c + 12, "IHDR", 4) == 0;
    fluxo->seek(0);
    if (!png)
        return false;
    *largura = (uint32_t)c[16] << 24 | (uint32_t)c[17] << 16 | (uint32_t)c[18] << 8 | c[19];
    *altura = (uint32_t)c[20] << 24 | (uint32_t)c[21] << 16 | (uint32_t)c[22] << 8 | c[23];
    return true;
}

uint32_t video_abrirImagem(const char *caminho, uint32_t quadrosX, uint32_t quadrosY)
{
    _video_textura *t;
    sf::InputStream *fluxo;
    uint32_t h = VIDEO_abrirRegistro(videoTexturas, caminho, "Caminho para imagem inv\xE1lido.",
                                     "Erro ao inserir imagem no vetor de imagens.", &t, &fluxo);
    if (!t)
        return h;
    /* Zero frame counts would divide by zero when a frame is measured. */
    t->quadrosX = quadrosX ? quadrosX : 1;
    t->quadrosY = quadrosY ? quadrosY : 1;
    /* Only whole pictures are measured for occlusion: sheets of frames are
       sprites, drawn small and with transparent borders. */
    const bool png = VIDEO_tamanhoPng(fluxo, &t->largura, &t->altura);
    t->tarefa = VIDEO_decodificar_pedir(fluxo, t->quadrosX == 1 && t->quadrosY == 1);
    /* Other formats tell their size only by decoding. */
    if (!png)
        VIDEO_textura_decodificada(t);
    return h;
}

bool VIDEO_textura_decodificada(_video_textura *t)
{
    if (t->tarefa) {
        t->imagem = VIDEO_decodificar_esperar(t->tarefa, &t->opaco, &t->liso, &t->cor);
        t->tarefa = nullptr;
        /* A failed decode leaves nothing to draw. */
        if (!t->imagem) {
            VIDEO_logar("Imagem n\xE3o decodificada.", -1);
            t->largura = t->altura = 0;
        } else {
            t->largura = t->imagem->getSize().x;
            t->altura = t->imagem->getSize().y;
        }
    }
    return t->largura > 0 && t->altura > 0;
}

const sf::Texture *VIDEO_textura_gpu(_video_textura *t)
{
    if (!t->gpu) {
        if (!VIDEO_textura_decodificada(t))
            return nullptr;
        t->gpu = new sf::Texture();
        /* Smooth: pictures are nearly always drawn at another size than
           their pixels, and unfiltered they shimmer as they move. */
        if (t->gpu->loadFromImage(*t->imagem))
            t->gpu->setSmooth(true);
        delete t->imagem;
        t->imagem = nullptr;
    }
    /* An image beyond the GPU's texture size has no texture. */
    return t->gpu->getSize().x ? t->gpu : nullptr;
}

/* Mipmaps cost a third more memory and their building is the slowest part
   of an upload on a software renderer: only pictures drawn well below their
   pixels get them, the first time they are. They are then read one level
   at a time, bilinear: a software renderer samples a texture through
   mipmap filtering at about twice the cost, and a level chosen per draw
   call by GL's own nearest-level rule looks the same on a 2D scene whose
   scale hardly varies inside one picture. */
void VIDEO_textura_mipmap(_video_textura *t)
{
    if (t->mipmap == 'S' || !t->gpu)
        return;
    t->mipmap = 'S';
    t->gpu->generateMipmap();
    t->nivel = -1;
    t->exato = -1; /* generateMipmap sets the minifying filter its own way */
    VIDEO_textura_nivel(t, 0);
}

int VIDEO_textura_nivelPara(const _video_textura *t, float reducao)
{
    /* The level nearest the reduction: log2 rounded half down, as GL picks. */
    if (!t->gpu || reducao <= std::sqrt(2.f))
        return 0;
    const sf::Vector2u s = t->gpu->getSize();
    int ultimo = 0;
    while ((std::max(s.x, s.y) >> (ultimo + 1)) > 0)
        ultimo++;
    return std::min((int)std::ceil(std::log2(reducao) - 0.5f), ultimo);
}

/* Sets parameters of t's texture; SFML remembers which texture it bound
   last, so that one stays bound. */
template <typename F> static void VIDEO_textura_parametrizar(_video_textura *t, F mudar)
{
    GLint antes = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &antes);
    glBindTexture(GL_TEXTURE_2D, t->gpu->getNativeHandle());
    mudar();
    glBindTexture(GL_TEXTURE_2D, (GLuint)antes);
}

void VIDEO_textura_nivel(_video_textura *t, int nivel)
{
    if (t->mipmap != 'S' || t->nivel == nivel)
        return;
    VIDEO_textura_parametrizar(t, [&] {
        if (t->nivel < 0)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, nivel);
    });
    t->nivel = nivel;
}

void VIDEO_textura_exato(_video_textura *t, bool exato)
{
    if (!t->gpu || t->exato == (int)exato)
        return;
    const GLint filtro = exato ? GL_NEAREST : GL_LINEAR;
    VIDEO_textura_parametrizar(t, [&] {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtro);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filtro);
    });
    t->exato = exato;
}

void VIDEO_texturas_adiantar()
{
    uint32_t n = engine_vetorPersistente_pegarTamanho(VIDEO_MODULO, videoTexturas);
    for (uint32_t h = 1; h <= n; h++) {
        _video_textura *t = VIDEO_textura(h);
        if (!t || t->gpu || (t->tarefa && !VIDEO_decodificar_pronta(t->tarefa)))
            continue;
        VIDEO_textura_gpu(t);
    }
}

static void VIDEO_textura_liberar(_video_textura *t)
{
    /* Drop whatever is batched first: it may point at this texture. */
    VIDEO_lote_descarregar();
    VIDEO_retrato_esquecer();
    VIDEO_textura_decodificada(t);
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
