/*
 * modulo — the video module's state, start-up and registration, the window,
 * and the per-frame update that lays out the cameras and draws every layer.
 */
#include "video/video_interno.h"

#include "core/log.h"
#include "physics/fisica.h"
#include "platform/plataforma.h"

#include <cstdlib>

char videoLog = 'N';
char videoTelaCheia = 'N';
char videoVSync = 'S';
char videoCursor = 0;
int32_t videoLargura = 0, videoAltura = 0;
// The internal size is the base view in world units, independent of the window's size; changing it
// does not recreate the window and takes effect at the next VIDEO_vistaBase call, which each frame
// makes.
int32_t videoLarguraInterna = 640, videoAlturaInterna = 360;
const char *videoTitulo = "Olvo";
sf::RenderWindow *videoJanela = nullptr;
// The sum of every positive elapsed amount passed to video_atualizar; video_iniciar resets it to
// 0.
int32_t videoTempo = 0;
uint32_t videoCameras, videoReferencias, videoRegioes, videoTexturas, videoFontes, videoCamadas,
    videoImpressoes, videoLigacoes;

static sf::InputStream *VIDEO_abrirDoPacote(const char *nome)
{
    return plataforma_pegarRecurso(nome);
}
video_abridorRecurso videoAbridor = VIDEO_abrirDoPacote;

void video_mudarAbridorRecurso(video_abridorRecurso abridor)
{
    // A null opener restores the package reader, so videoAbridor is never null.
    videoAbridor = abridor ? abridor : VIDEO_abrirDoPacote;
}

video_consultaCorpo videoExisteCorpo = fisica_existeCorpo;

void video_mudarConsultaCorpo(video_consultaCorpo consulta)
{
    // As with the opener, null restores the physics query, so videoExisteCorpo is never null.
    videoExisteCorpo = consulta ? consulta : fisica_existeCorpo;
}

int VIDEO_logar(const char *mensagem, int32_t valor)
{
    return engine_log_escrever(videoLog, "VIDEO - %s", mensagem, valor);
}

// Default getter for every property slot no table fills: it reads 0.
int32_t VIDEO_pegar(uint32_t)
{
    return 0;
}

// Default setter paired with VIDEO_pegar: it accepts any value and reports no error.
const char *VIDEO_mudar(uint32_t, int32_t)
{
    return nullptr;
}

static const char *VIDEO_registrarModelo(uint32_t modelo, const uint32_t *ordem, int n,
                                         void (*const *tabelas)(engine_getter *, engine_setter *), int nt)
{
    // Slots are indexed by property number, so every entry of ordem must be below 40; the highest
    // used is 38.
    engine_getter g[40];
    engine_setter s[40];
    for (int i = 0; i < 40; i++) {
        g[i] = VIDEO_pegar;
        s[i] = VIDEO_mudar;
    }
    // Tables run in the order given, so a later table overwrites any slot an earlier one filled.
    for (int i = 0; i < nt; i++)
        tabelas[i](g, s);
    if (const char *m = engine_registrarModelo(VIDEO_MODULO, modelo))
        return m;
    // Properties are registered in the order of ordem, not by number, and the first failure stops
    // the rest.
    for (int i = 0; i < n; i++)
        if (const char *m = engine_registrarPropriedade(VIDEO_MODULO, modelo, ordem[i], g[ordem[i]], s[ordem[i]], 'S'))
            return m;
    return nullptr;
}

const char *video_iniciar(char log, char telaCheia, char vsync, sf::RenderWindow *janela)
{
    videoLog = log;
    VIDEO_logar("Iniciando m\xF3" "dulo de v\xED" "deo", -1);
    // If the module cannot register, nothing else is set up and the globals keep their earlier
    // values.
    if (const char *m = engine_registrarModulo(VIDEO_MODULO)) {
        VIDEO_logar("Falha ao iniciar m\xF3" "dulo de v\xED" "deo", -1);
        VIDEO_logar(m, -1);
        return m;
    }
    sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    videoLargura = (int32_t)desktop.width;
    videoAltura = (int32_t)desktop.height;
    videoLarguraInterna = 640;
    videoAlturaInterna = 360;
    videoTelaCheia = telaCheia;
    videoVSync = vsync;
    videoTitulo = "Olvo";
    videoJanela = janela;

    videoCameras = engine_criarVetorPersistente(VIDEO_MODULO);
    videoReferencias = engine_criarVetorPersistente(VIDEO_MODULO);
    videoRegioes = engine_criarVetorPonteiro(VIDEO_MODULO);
    videoTexturas = engine_criarVetorPersistente(VIDEO_MODULO);
    videoFontes = engine_criarVetorPersistente(VIDEO_MODULO);
    videoCamadas = engine_criarVetorPonteiro(VIDEO_MODULO);
    videoImpressoes = engine_criarVetorPersistente(VIDEO_MODULO);
    videoLigacoes = engine_criarVetorPersistente(VIDEO_MODULO);

    // The order is 1 to 10, then 14, 11, 12, 13, then 15 to 38: 10 + 4 + 24 = 38 entries, filling
    // the array exactly.
    uint32_t ordemImpressao[38];
    int n = 0;
    for (uint32_t p = 1; p <= 10; p++)
        ordemImpressao[n++] = p;
    ordemImpressao[n++] = 14;
    ordemImpressao[n++] = 11;
    ordemImpressao[n++] = 12;
    ordemImpressao[n++] = 13;
    for (uint32_t p = 15; p <= 38; p++)
        ordemImpressao[n++] = p;
    void (*const tabImpressao[])(engine_getter *, engine_setter *) = {
        VIDEO_tabelaImpressao, VIDEO_tabelaAnimacao, VIDEO_tabelaEscritura, VIDEO_tabelaParticulas};
    // Reference properties are registered from 4 down to 1.
    const uint32_t ordemReferencia[] = {4, 3, 2, 1};
    void (*const tabReferencia[])(engine_getter *, engine_setter *) = {VIDEO_tabelaReferencia};
    const uint32_t ordemCamera[] = {1, 2, 3};
    void (*const tabCamera[])(engine_getter *, engine_setter *) = {VIDEO_tabelaCamera};
    if (const char *m = VIDEO_registrarModelo(VIDEO_MODELO_IMPRESSAO, ordemImpressao, n, tabImpressao, 4))
        return m;
    if (const char *m = VIDEO_registrarModelo(VIDEO_MODELO_REFERENCIA, ordemReferencia, 4, tabReferencia, 1))
        return m;
    if (const char *m = VIDEO_registrarModelo(VIDEO_MODELO_CAMERA, ordemCamera, 3, tabCamera, 1))
        return m;

    videoTempo = 0;
    VIDEO_logar("M\xF3" "dulo de v\xED" "deo iniciado com sucesso", -1);
    return nullptr;
}

sf::View VIDEO_vistaBase()
{
    return sf::View(sf::FloatRect(0.f, 0.f, (float)videoLarguraInterna, (float)videoAlturaInterna));
}

int video_criarJanela()
{
    VIDEO_logar("Criando janela com largura", videoLargura);
    VIDEO_logar("... e altura", videoAltura);
    // Sizes are logged even with no window; every path returns 0.
    if (!videoJanela)
        return 0;
    // The held frame's notes are forgotten before the window is remade.
    VIDEO_retrato_esquecer();
    sf::ContextSettings contexto;
    contexto.depthBits = 0;
    contexto.stencilBits = 0;
    contexto.antialiasingLevel = 0;
    // This asks for an OpenGL 2.0 context with no depth, stencil or antialiasing buffers.
    contexto.majorVersion = 2;
    contexto.minorVersion = 0;
    sf::Uint32 estilo = videoTelaCheia == 'S' ? sf::Style::Fullscreen : sf::Style::Default;
    /* A size below 1 cannot make a window; keep it at least one pixel. */
    unsigned largura = videoLargura > 0 ? (unsigned)videoLargura : 1u;
    unsigned altura = videoAltura > 0 ? (unsigned)videoAltura : 1u;
    videoJanela->create(sf::VideoMode(largura, altura, 32), videoTitulo, estilo, contexto);
    /* The library centres new windows, and X servers without a window manager
       took the desktop's centre from another screen: a desktop-sized window
       hung off the bottom edge. It belongs at the corner. */
    sf::VideoMode mesa = sf::VideoMode::getDesktopMode();
    // For example, with a 1920x1080 desktop, a 1920x1080 window moves to (0,0), while a 1280x720
    // one stays where the library put it.
    if (estilo != sf::Style::Fullscreen && largura >= mesa.width && altura >= mesa.height)
        videoJanela->setPosition(sf::Vector2i(0, 0));
    videoJanela->setVerticalSyncEnabled(videoVSync == 'S');
    // A limit of 0 turns off the library's own frame pacing, which leaves only vertical sync.
    videoJanela->setFramerateLimit(0);
    videoJanela->setMouseCursorVisible(videoCursor == 'S');
    videoJanela->setView(VIDEO_vistaBase());
    videoJanela->setKeyRepeatEnabled(false);
    return 0;
}

int video_mudarTelaCheia(char telaCheia)
{
    // Each size or mode change remakes the window at once, through video_criarJanela.
    videoTelaCheia = telaCheia;
    return video_criarJanela();
}

int video_mudarLargura(int32_t largura)
{
    videoLargura = largura;
    return video_criarJanela();
}

int video_mudarAltura(int32_t altura)
{
    videoAltura = altura;
    return video_criarJanela();
}

int video_mudarLarguraInterna(int32_t largura)
{
    // Unlike the window size, the internal size needs no new window.
    videoLarguraInterna = largura;
    return 0;
}

int video_mudarAlturaInterna(int32_t altura)
{
    videoAlturaInterna = altura;
    return 0;
}

int32_t video_pegarLargura() { return videoLargura; }
int32_t video_pegarAltura() { return videoAltura; }
int32_t video_pegarLarguraInterna() { return videoLarguraInterna; }
int32_t video_pegarAlturaInterna() { return videoAlturaInterna; }
char video_pegarTelaCheia() { return videoTelaCheia; }

// Returns how many non-null layers were drawn.
int VIDEO_desenharQuadro(int32_t decorrido)
{
    if (!videoJanela)
        return 0;
    VIDEO_logar("Iniciando impress\xE3o com tempo atual", videoTempo);
    videoJanela->setView(VIDEO_vistaBase());
    // A dry run leaves the window uncleared.
    if (!videoEnsaio)
        videoJanela->clear(sf::Color::Black);
    int desenhadas = 0;
    uint32_t camadaFantasma = 0;
    // The ghost is drawn once, before the first layer whose number is at least camadaFantasma, or
    // after all layers if none reaches it. For example, with the ghost at 3 and layers 1, 2 and 5,
    // it goes between 2 and 5.
    bool fantasma = VIDEO_fantasma_pedir(&camadaFantasma);
    uint32_t n = engine_vetorPonteiro_pegarTamanho(VIDEO_MODULO, videoCamadas);
    for (uint32_t p = 1; p <= n; p++) {
        _video_camada *c = (_video_camada *)engine_vetorPonteiro_pegarPonteiro(VIDEO_MODULO, videoCamadas, p);
        if (!c)
            continue;
        if (fantasma && c->numero >= camadaFantasma)
            VIDEO_fantasma_desenhar(), fantasma = false;
        VIDEO_desenharCamada(c, decorrido);
        desenhadas++;
    }
    if (fantasma)
        VIDEO_fantasma_desenhar();
    // The last batched polygons are sent here, before the base view is restored, so the overlay
    // and the display both see a finished frame.
    VIDEO_lote_descarregar();
    videoJanela->setView(VIDEO_vistaBase());
    return desenhadas;
}

int video_atualizar(int32_t decorrido)
{
    // A zero or negative elapsed time updates nothing, draws nothing and shows nothing.
    if (decorrido <= 0)
        return 0;
    videoTempo += decorrido;
    VIDEO_retrato_esquecer();
    // Cameras are laid out and configured before impressions, and both happen before any layer is
    // drawn.
    VIDEO_configurarCameras();
    engine_config_configurar(VIDEO_MODULO, VIDEO_MODELO_CAMERA, (uint32_t)videoTempo, (uint32_t)decorrido);
    engine_config_configurar(VIDEO_MODULO, VIDEO_MODELO_IMPRESSAO, (uint32_t)videoTempo, (uint32_t)decorrido);
    int desenhadas = VIDEO_desenharQuadro(decorrido);
    // The overlay goes on after every layer and before display.
    VIDEO_sobrepor();
    if (videoJanela)
        videoJanela->display();
    /* Uploads as pictures finish decoding (a few frames of the intro's
       white page) rather than in the frame that first shows the level. */
    VIDEO_texturas_adiantar();
    VIDEO_logar("Terminando impress\xE3o de", desenhadas);
    VIDEO_logar("... camadas.", -1);
    return 0;
}

int video_finalizar()
{
    VIDEO_logar("Finalizando m\xF3" "dulo de v\xED" "deo", -1);
    // Only logs; no window, vector or texture is released here.
    return 0;
}
