/*
 * menu — the game's screens over play: the title menu, the level list, the
 * pause menu and the level-complete screen, with the timer and the total
 * time drawn over play. Library olvo_menu, on the shell's floor: the game
 * shell (jogo/) opens a screen, hands it every input event, acts on the
 * choice it returns, and calls the drawing from the video module's overlay.
 *
 * A screen is data: its items (each with what choosing it asks and its
 * label), which one is chosen, and which can be chosen at all. The keys, the
 * gamepad and the mouse all move the same choice. Each screen's texts live in
 * its own file, in one table, so that a catalog can replace them later.
 * Positions are internal pixels of the 640 × 360 screen. Main thread only.
 */
#ifndef OLVO_MENU_H
#define OLVO_MENU_H

#include "input/entrada.h"
#include "opcoes/opcoes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sf {
class RenderTarget;
class RenderWindow;
}

enum { MENU_NENHUMA, MENU_TITULO, MENU_FASES, MENU_PAUSA, MENU_CONCLUIDA, MENU_OPCOES, MENU_CONTROLES, MENU_TELAS };

/* What a choice asks the game shell to do. */
enum {
    MENU_NADA, MENU_JOGAR /* level `fase` */, MENU_VER_FASES, MENU_VOLTAR_TITULO, MENU_CONTINUAR,
    MENU_RECOMECAR, MENU_PRINCIPAL, MENU_SAIR, MENU_PROXIMA,
    MENU_VER_OPCOES,     /* the options screen */
    MENU_FECHAR_OPCOES,  /* back to the screen the options were opened from */
    MENU_OPCAO,          /* option `fase` (MENU_OPCAO_...): `passo` 1 or -1 (Right, Left), 0 (chosen: on, wrapping) */
    MENU_VER_CONTROLES,  /* the controls screen */
    MENU_DEFINIR,        /* action `fase` (OPCOES_...) given key or button `elemento` */
    MENU_PADRAO          /* the controls' defaults back */
};
/* The options of the options screen, in its order. */
enum {
    MENU_OPCAO_MUSICA, MENU_OPCAO_EFEITOS, MENU_OPCAO_TELA_CHEIA, MENU_OPCAO_VSYNC, MENU_OPCAO_CRONOMETRO,
    MENU_OPCAO_FANTASMA, MENU_OPCAO_IDIOMA, MENU_OPCOES_QUANTAS
};
struct _menu_escolha {
    int acao;
    int fase;
    int passo = 0;         /* MENU_OPCAO */
    int32_t elemento = -1; /* MENU_DEFINIR: a key, or a gamepad button when `botao` */
    bool botao = false;
};

/* What the screens show of the levels and of the run just finished. */
struct _menu_fase {
    std::string nome;
    bool terminada;
    uint32_t melhorMs; /* 0: none */
};
struct _menu_dados {
    std::vector<_menu_fase> fases;
    uint32_t tempoMs = 0, melhorMs = 0; /* the level-complete screen's */
    bool recorde = false;
    bool temDiferenca = false;          /* a ghost raced the run: */
    int64_t diferencaMs = 0;            /* the run's time minus the ghost's */
    _opcoes opcoes;        /* what the options and controls screens show */
};

/* One item of a screen. */
struct _menu_item {
    int acao;
    int fase;
    std::string rotulo;
    std::string detalhe; /* drawn at the row's right (a best time, an option's value) */
    bool marcado;        /* finished: a check mark before the label */
    bool ativo;          /* false: shown, never chosen */
    std::string detalhe2 = std::string(); /* a middle column (the controls' keys; the button is the detalhe) */
};
struct _menu {
    int tela;
    std::string titulo;
    std::vector<std::string> linhas; /* under the title (the run's times) */
    std::vector<_menu_item> itens;
    int escolhido; /* index into itens; -1 when nothing can be chosen */
    int voltar;    /* what Escape or B asks (MENU_NADA: nothing) */
    std::vector<uint32_t> cores; /* per line of linhas: 0xRRGGBB drawn bold, or 0 (or none) plain */
    int capturando = -1; /* the controls screen: the item waiting for its new key, -1 none */
};

/* The font (DejaVu Sans from the system, never from the pack). false with one
 * line in *erro saying which file is missing and which package has it. */
bool menu_carregarFonte(std::string *erro);
/* The window whose pixels mouse events are in (for the pointer's item). */
void menu_mudarJanela(sf::RenderWindow *janela);

/* Opens a screen (closing any other), the first item that can be chosen
 * chosen; MENU_NENHUMA closes. */
void menu_abrir(int tela, const _menu_dados &dados);
/* The open screen built again from new data (a changed option, another
 * language), the same item chosen. */
void menu_refazer(const _menu_dados &dados);
/* The first item that can be chosen and asks acao, chosen (back on the
 * screen an item opened, that item); false when there is none. */
bool menu_escolherAcao(int acao);
/* Which keys and buttons choose and go back in the menus (Escape and the
 * gamepad's Start always do too); the defaults until set. */
void menu_mudarControles(const _opcoes_controles &controles);
int menu_tela(void);
const _menu *menu_atual(void);
/* The screen's name in the state line: titulo, fases, menu, concluida; NULL when none is open. */
const char *menu_nomeDaTela(int tela);

/* An input event in the scripted form: moves the choice; a choice made or
 * Escape returns what it asks (MENU_NADA otherwise). */
_menu_escolha menu_evento(const entrada_evento *e);

/* Building a screen (one per file). */
void MENU_titulo_montar(_menu *m, const _menu_dados &d);
void MENU_fases_montar(_menu *m, const _menu_dados &d);
void MENU_pausa_montar(_menu *m, const _menu_dados &d);
void MENU_concluida_montar(_menu *m, const _menu_dados &d);
void MENU_opcoes_montar(_menu *m, const _menu_dados &d);
void MENU_controles_montar(_menu *m, const _menu_dados &d);
/* How a key or a gamepad button is shown ("—" for none). */
std::string menu_nomeDaTecla(int32_t tecla);
std::string menu_nomeDoBotao(int32_t botao);

/* ---- drawing (from the video overlay) ---------------------------------- */
void menu_desenhar(sf::RenderWindow *janela);
/* The run's time at the top right while playing. */
void menu_desenharCronometro(sf::RenderWindow *janela, uint32_t ms);
/* The whole game's time over the end picture. */
void menu_desenharTotal(sf::RenderWindow *janela, uint32_t ms);
/* m:ss.cc */
std::string menu_formatarTempo(uint32_t ms);

/* ---- the word over an ending picture (menu/final.cpp) ---------------------- */
enum { MENU_FINAL_NENHUM, MENU_FINAL_FIM, MENU_FINAL_GAMEOVER, MENU_FINAIS };
/* The picture's word in the player's language: "The End", "Game Over" (NULL for none). */
const char *menu_palavraFinal(int final);
/* The word where the picture had it, as see-through as the picture:
 * transparencia 0 (opaque) .. 1000 (not drawn), the video module's unit.
 * Needs the font (menu_carregarFonte); without it nothing is drawn. */
void menu_desenharFinal(sf::RenderTarget *alvo, int final, int32_t transparencia);
/* What the last call drew: the word and its alpha 0..255 ("" and 0: nothing). */
void menu_finalDesenhado(std::string *palavra, int *alfa);

/* ---- the ghost (menu/fantasma.cpp) --------------------------------------- */
/* The ghost's time beside the run's on the timer. */
void menu_desenharTempoDoFantasma(sf::RenderWindow *janela, uint32_t ms);
/* The run against its ghost over the end picture, just above the total. */
void menu_desenharDiferenca(sf::RenderWindow *janela, int64_t ms);
/* "-1,24 s" (faster), "+0,80 s" (slower), "0,00 s" (a tie); hundredths cut toward zero. */
std::string menu_formatarDiferenca(int64_t ms);
/* Green when faster, red when slower, white for a tie: 0xRRGGBB. */
uint32_t menu_corDaDiferenca(int64_t ms);
/* The level-complete screen's line for it. */
std::string menu_linhaDaDiferenca(int64_t ms);

#endif
