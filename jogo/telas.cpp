/*
 * telas — the game with menus (see telas.h): the screens' state machine.
 *
 * The content never opens a screen: it asks (conteudo_telas_pedido), and
 * this file answers between frames. A screen's choice is noted when its
 * input event is heard and acted on after the frame, so every level change
 * and new game happens at the same point of a frame as the content's own
 * new game, and a replay meets it at the same frame.
 *
 * Which screens hold the game: the pause menu and the level-complete screen
 * hold the clock (the run's time stops; the pause menu also holds the sound,
 * as P does). The title and the level list stand over a live scene instead:
 * the controls locked and no cane thrown, the music playing on.
 */
#include "jogo/telas.h"
#include "lingua/lingua.h"
#include "jogo/jogo.h"
#include "jogo/fantasma.h"
#include "jogo/opcoes.h"

#include "content/conteudo.h"
#include "content/fases.h"
#include "content/nivel.h"
#include "data/dados.h"
#include "input/entrada.h"
#include "menu/menu.h"
#include "perfil/perfil.h"
#include "time/tempo.h"
#include "video/video.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
struct _jogo_telas {
    bool ligadas;
    const _jogo_gravacao *gravacao; /* the recording replayed, or NULL */
    int comeco;          /* 0: the intro, then the title; N: straight into level N */
    int fase;            /* the level played: its number in the list, 0 if not in it */
    bool fimDoJogo;      /* the last level's end zone reached: the end picture is up */
    _menu_escolha escolha; /* the choice heard in this frame, acted on after it */
    std::vector<uint32_t> tempos; /* this process's last time on each level, 0: none */
    entrada_gravador gravador;
    std::chrono::steady_clock::time_point troca; /* a level change under way: since when */
    std::vector<double> trocasMs;
    int opcoesDe = MENU_TITULO; /* the screen the options were opened from, and go back to */
};
_jogo_telas jogoTelas = {false, nullptr, 0, 0, false, {MENU_NADA, 0}, {}, nullptr, {}, {}};
} // namespace

void jogo_telas_esvaziar(void) { jogoTelas = _jogo_telas{false, nullptr, 0, 0, false, {MENU_NADA, 0}, {}, nullptr, {}, {}}; }

const std::vector<double> &jogo_telas_trocasMs(void) { return jogoTelas.trocasMs; }

bool jogo_telas_ligadas(void) { return jogoTelas.ligadas; }
int jogo_telas_fase(void) { return jogoTelas.fase; }
const char *jogo_telas_nomeDaTela(void) { return menu_nomeDaTela(menu_tela()); }
bool jogo_telas_aberta(void) { return menu_tela() != MENU_NENHUMA; }
bool jogo_telas_somContinua(void) { return menu_tela() != MENU_NENHUMA && menu_tela() != MENU_PAUSA; }

void jogo_telas_escolher(const _jogo_argumentos *a, const _jogo_gravacao *g)
{
    jogo_telas_esvaziar();
    jogoTelas.gravacao = g;
    /* A recording of the first format and a level from disk have no menus. */
    if (g)
        jogoTelas.ligadas = g->versao >= 2;
    else
        jogoTelas.ligadas = !a->nivel;
    jogoTelas.comeco = g ? (int)g->comeco : a->fase;
}

/* ---- progress -------------------------------------------------------------- */

static void JOGO_telas_lerProgresso(const _jogo_argumentos *a)
{
    perfil_usarPasta(a->perfil);
    const _jogo_gravacao *g = jogoTelas.gravacao;
    if (!g) {
        perfil_progresso_carregar();
        perfil_progresso_salvarLigado(true);
        return;
    }
    /* A replay starts from the progress its menus saw when it was recorded,
       never from the player's, and writes only where -perfil says. */
    perfil_progresso_salvarLigado(false);
    perfil_progresso_esvaziar();
    for (const _jogo_progresso &p : g->progresso)
        perfil_progresso_terminar(p.hash, p.ms, p.quando);
    perfil_progresso_salvarLigado(a->perfil != nullptr);
}

static _menu_dados JOGO_telas_dados(void)
{
    _menu_dados d;
    for (int n = 1; n <= conteudo_fases_quantas(); n++) {
        const _perfil_fase *p = perfil_progresso_fase(conteudo_fases_hash(n));
        d.fases.push_back({conteudo_fases_nome(n), p && p->terminada, p ? p->melhorMs : 0});
    }
    d.opcoes = jogo_opcoes();
    return d;
}

void jogo_telas_gravarComeco(_jogo_gravador *w)
{
    std::vector<_jogo_progresso> progresso;
    for (int n = 1; n <= conteudo_fases_quantas(); n++)
        if (const _perfil_fase *p = perfil_progresso_fase(conteudo_fases_hash(n)))
            if (p->terminada)
                progresso.push_back({p->hash, p->melhorMs, p->quando});
    jogo_gravador_nivel(w, conteudo_fases_hash(jogoTelas.comeco ? jogoTelas.comeco : 1));
    jogo_gravador_comeco(w, (uint32_t)jogoTelas.comeco, progresso);
}

/* ---- start-up -------------------------------------------------------------- */

static bool jogoTelasRecusado = false;

bool jogo_telas_recusado(void) { return jogoTelasRecusado; }

/* The game cannot start as asked: said in one line, the program exits 1. */
static bool JOGO_telas_recusar(const std::string &porque)
{
    fprintf(stderr, "%s\n", porque.c_str());
    jogoTelasRecusado = true;
    return false;
}

bool jogo_telas_carregar(const _jogo_argumentos *a, const _jogo_gravacao *)
{
    const _jogo_gravacao *g = jogoTelas.gravacao;
    jogoTelasRecusado = false;
    const std::string erroLista = conteudo_fases_carregar();
    conteudo_telas_ligar(jogoTelas.ligadas);
    std::string erro;
    const bool fonte = menu_carregarFonte(&erro);
    if (!jogoTelas.ligadas) {
        /* Only the ending pictures' word needs it here: the game plays on without it. */
        if (!fonte)
            fprintf(stderr, "%s\n", erro.c_str());
        jogo_fantasma_iniciar(a, jogoTelas.gravacao != nullptr, false, 0);
        return true; /* the level is chosen as always (jogo/nivel.h) */
    }
    if (!erroLista.empty())
        return JOGO_telas_recusar(erroLista);
    if (!fonte)
        return JOGO_telas_recusar(erro);
    const int fase = jogoTelas.comeco ? jogoTelas.comeco : 1;
    if (fase > conteudo_fases_quantas())
        return JOGO_telas_recusar(lingua_formatar(_("-fase %d: the list has %d levels"), fase, conteudo_fases_quantas()));
    erro = conteudo_fases_escolher(fase);
    if (!erro.empty())
        return JOGO_telas_recusar(erro);
    /* A recording names the level it started on: another pack's would diverge silently. */
    if (g && g->temNivel && g->nivel != conteudo_nivel_hash()) {
        return JOGO_telas_recusar(lingua_formatar(_("%s: recorded on level %016llx, but level %d of the pack's list is %016llx"),
                                                  a->reproduzir ? a->reproduzir : _("recording"), (unsigned long long)g->nivel,
                                                  fase, (unsigned long long)conteudo_nivel_hash()));
    }
    jogoTelas.fase = fase;
    jogoTelas.tempos.assign((size_t)conteudo_fases_quantas(), 0);
    conteudo_telas_mudarUltima(fase == conteudo_fases_quantas());
    conteudo_telas_mudarComeco(jogoTelas.comeco ? CONTEUDO_COMECO_FADE : CONTEUDO_COMECO_ABERTURA);
    conteudo_telas_mudarAberta(false);
    menu_abrir(MENU_NENHUMA, _menu_dados());
    JOGO_telas_lerProgresso(a);
    jogo_fantasma_iniciar(a, jogoTelas.gravacao != nullptr, true, jogoTelas.comeco ? conteudo_fases_hash(fase) : 0);
    jogo_fantasma_comecarFase(conteudo_fases_hash(fase));
    return true;
}

/* ---- drawing and input ---------------------------------------------------- */

uint32_t jogo_telas_cronometro(void)
{
    const uint32_t inicio = conteudo_telas_inicioCorrida(), fim = conteudo_telas_fimCorrida();
    if (!inicio)
        return 0;
    return (fim ? fim : tempo_tempoAtual()) - inicio;
}

/* The ending picture's word, part of the picture: under every screen and time. */
static void JOGO_telas_desenharFinal(sf::RenderWindow *janela)
{
    int32_t transparencia;
    switch (conteudo_final(&transparencia)) {
    case CONTEUDO_FINAL_FIM: menu_desenharFinal(janela, MENU_FINAL_FIM, transparencia); break;
    case CONTEUDO_FINAL_GAMEOVER: menu_desenharFinal(janela, MENU_FINAL_GAMEOVER, transparencia); break;
    default: menu_desenharFinal(janela, MENU_FINAL_NENHUM, 1000); break;
    }
}

static void JOGO_telas_desenhar(sf::RenderWindow *janela, void *)
{
    JOGO_telas_desenharFinal(janela);
    if (!jogoTelas.ligadas)
        return;
    if (menu_tela() != MENU_NENHUMA) {
        menu_desenhar(janela);
        return;
    }
    if (jogoTelas.fimDoJogo) {
        uint32_t total = 0;
        for (int n = 1; n <= conteudo_fases_quantas(); n++) {
            const _perfil_fase *p = perfil_progresso_fase(conteudo_fases_hash(n));
            /* This session's time of each level; a level not played now counts its best. */
            total += jogoTelas.tempos[(size_t)n - 1] ? jogoTelas.tempos[(size_t)n - 1] : p ? p->melhorMs : 0;
        }
        menu_desenharTotal(janela, total);
        int64_t diferenca;
        if (jogo_fantasma_diferenca(&diferenca))
            menu_desenharDiferenca(janela, diferenca);
        return;
    }
    /* Play only: not before the unlock, not under a game over's picture; when the player wants it. */
    if (conteudo_telas_inicioCorrida() && !dados_pegarVariavel(0, "gameover", 0) && jogo_opcoes().cronometro) {
        menu_desenharCronometro(janela, jogo_telas_cronometro());
        if (conteudo_fantasma_correndo())
            menu_desenharTempoDoFantasma(janela, conteudo_fantasma_tempo());
    }
}

static void JOGO_telas_ouvir(const entrada_evento *e)
{
    if (jogoTelas.gravador)
        jogoTelas.gravador(e);
    /* The first choice of a frame counts; the content hears nothing meanwhile. */
    const _menu_escolha c = menu_evento(e);
    if (c.acao != MENU_NADA && jogoTelas.escolha.acao == MENU_NADA)
        jogoTelas.escolha = c;
}

void jogo_telas_mudarGravador(entrada_gravador gravador)
{
    jogoTelas.gravador = gravador;
    entrada_mudarGravador(jogoTelas.ligadas ? JOGO_telas_ouvir : gravador);
}

void jogo_telas_abrirJanela(sf::RenderWindow *janela)
{
    /* Without menus the overlay writes the ending pictures' word alone. */
    video_mudarSobreposicao(JOGO_telas_desenhar, nullptr);
    if (!jogoTelas.ligadas)
        return;
    menu_mudarJanela(janela);
    conteudo_fases_preabrir();
    video_mudarSobreposicao(JOGO_telas_desenhar, nullptr);
    entrada_mudarGravador(JOGO_telas_ouvir);
}

/* ---- the flow ---------------------------------------------------------------- */

static void JOGO_telas_abrir(int tela, const _menu_dados &d)
{
    menu_abrir(tela, d);
    jogoTelas.escolha = {MENU_NADA, 0};
    conteudo_telas_mudarAberta(tela != MENU_NENHUMA);
    const bool opcoes = tela == MENU_OPCOES || tela == MENU_CONTROLES;
    const bool segura = tela == MENU_PAUSA || tela == MENU_CONCLUIDA || (opcoes && jogoTelas.opcoesDe == MENU_PAUSA);
    tempo_mudarPausa(segura ? 'S' : 'N');
}

/* Level n built afresh (the new game of the shell), starting as `comeco`
   says; the title opens over it when it is built locked. */
static void JOGO_telas_irPara(int n, int comeco)
{
    jogoTelas.troca = std::chrono::steady_clock::now();
    const std::string erro = conteudo_fases_escolher(n);
    if (!erro.empty()) {
        /* The list was read whole at start: only a pack changed under a running game gets here. */
        fprintf(stderr, "%s\n", erro.c_str());
        entrada_fechar();
        return;
    }
    jogoTelas.fase = n;
    jogoTelas.fimDoJogo = false;
    jogo_fantasma_comecarFase(conteudo_fases_hash(n));
    conteudo_telas_mudarUltima(n == conteudo_fases_quantas());
    conteudo_telas_mudarComeco(comeco);
    JOGO_telas_abrir(MENU_NENHUMA, _menu_dados());
    jogo_novoJogo();
    if (comeco == CONTEUDO_COMECO_TRAVADO)
        JOGO_telas_abrir(MENU_TITULO, JOGO_telas_dados());
}

static void JOGO_telas_chegada(void)
{
    const uint32_t ms = jogo_telas_cronometro();
    const uint64_t hash = conteudo_fases_hash(jogoTelas.fase);
    const _perfil_fase *antes = perfil_progresso_fase(hash);
    const bool tinhaMelhor = antes && antes->terminada;
    const bool recorde = perfil_progresso_terminar(hash, ms, (int64_t)time(nullptr));
    jogo_fantasma_terminar(hash, ms);
    if (jogoTelas.fase >= 1)
        jogoTelas.tempos[(size_t)jogoTelas.fase - 1] = ms;
    if (jogoTelas.fase >= conteudo_fases_quantas()) {
        jogoTelas.fimDoJogo = true;
        return;
    }
    _menu_dados d = JOGO_telas_dados();
    d.tempoMs = ms;
    const _perfil_fase *agora = perfil_progresso_fase(hash);
    d.melhorMs = agora ? agora->melhorMs : ms;
    /* A first finish sets the best but beats nothing. */
    d.recorde = recorde && tinhaMelhor;
    d.temDiferenca = jogo_fantasma_diferenca(&d.diferencaMs);
    JOGO_telas_abrir(MENU_CONCLUIDA, d);
}

static void JOGO_telas_agir(_menu_escolha c)
{
    switch (c.acao) {
    case MENU_JOGAR: JOGO_telas_irPara(c.fase, CONTEUDO_COMECO_FADE); break;
    case MENU_VER_FASES: JOGO_telas_abrir(MENU_FASES, JOGO_telas_dados()); break;
    case MENU_VOLTAR_TITULO: JOGO_telas_abrir(MENU_TITULO, JOGO_telas_dados()); break;
    case MENU_CONTINUAR:
        JOGO_telas_abrir(MENU_NENHUMA, _menu_dados());
        conteudo_telas_retomar();
        break;
    case MENU_RECOMECAR: JOGO_telas_irPara(jogoTelas.fase, CONTEUDO_COMECO_FADE); break;
    case MENU_PRINCIPAL: JOGO_telas_irPara(1, CONTEUDO_COMECO_TRAVADO); break;
    case MENU_PROXIMA: JOGO_telas_irPara(jogoTelas.fase + 1, CONTEUDO_COMECO_FADE); break;
    case MENU_SAIR: entrada_fechar(); break;
    /* The options: over the screen they came from, which holds the game or
       not as it did. Going back lands on the item that went there. */
    case MENU_VER_OPCOES: {
        const int de = menu_tela();
        if (de == MENU_TITULO || de == MENU_PAUSA)
            jogoTelas.opcoesDe = de;
        JOGO_telas_abrir(MENU_OPCOES, JOGO_telas_dados());
        if (de == MENU_CONTROLES)
            menu_escolherAcao(MENU_VER_CONTROLES);
        break;
    }
    case MENU_FECHAR_OPCOES:
        JOGO_telas_abrir(jogoTelas.opcoesDe, JOGO_telas_dados());
        menu_escolherAcao(MENU_VER_OPCOES);
        break;
    case MENU_VER_CONTROLES: JOGO_telas_abrir(MENU_CONTROLES, JOGO_telas_dados()); break;
    case MENU_OPCAO:
        jogo_opcoes_mudar(c.fase, c.passo);
        menu_refazer(JOGO_telas_dados());
        break;
    case MENU_DEFINIR:
        jogo_opcoes_definir(c.fase, c.elemento, c.botao);
        menu_refazer(JOGO_telas_dados());
        break;
    case MENU_PADRAO:
        jogo_opcoes_restaurarControles();
        menu_refazer(JOGO_telas_dados());
        break;
    default: break;
    }
}

void jogo_telas_depoisDoQuadro(void)
{
    if (!jogoTelas.ligadas) {
        if (conteudo_novoJogoPedido())
            jogo_novoJogo();
        return;
    }
    /* The frame just drawn, before a level change or the end zone's screen acts on it. */
    conteudo_fantasma_gravarQuadro();
    if (jogoTelas.troca != std::chrono::steady_clock::time_point()) {
        jogoTelas.trocasMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - jogoTelas.troca).count());
        jogoTelas.troca = std::chrono::steady_clock::time_point();
    }
    const _menu_escolha c = jogoTelas.escolha;
    jogoTelas.escolha = {MENU_NADA, 0};
    if (c.acao != MENU_NADA && menu_tela() != MENU_NENHUMA) {
        JOGO_telas_agir(c);
        return;
    }
    switch (conteudo_telas_pedido()) {
    case CONTEUDO_PEDIDO_TITULO: JOGO_telas_abrir(MENU_TITULO, JOGO_telas_dados()); return;
    case CONTEUDO_PEDIDO_PAUSA:
        if (menu_tela() == MENU_NENHUMA)
            JOGO_telas_abrir(MENU_PAUSA, _menu_dados());
        return;
    case CONTEUDO_PEDIDO_CHEGADA: JOGO_telas_chegada(); return;
    default: break;
    }
    /* Enter at an ending: after the last level, the title; after a game
       over, the same level again. */
    if (conteudo_novoJogoPedido()) {
        if (jogoTelas.fimDoJogo)
            JOGO_telas_irPara(1, CONTEUDO_COMECO_TRAVADO);
        else
            JOGO_telas_irPara(jogoTelas.fase, CONTEUDO_COMECO_FADE);
    }
}
