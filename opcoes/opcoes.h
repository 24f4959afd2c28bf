/*
 * opcoes — the player's options: the volumes, the window, what is drawn over
 * play, the language and the controls; kept in perfil_pastaConfig()/opcoes.txt.
 *
 * The file is text, one "key = value" per line, '#' starts a comment line.
 * Readers trust nothing: a malformed line is left out with one warning line
 * "file:line: what was expected" and the rest kept; a file too large, with a
 * NUL byte or not UTF-8 gives the defaults with one line. Keys this version
 * does not know are kept as they were read and written back, so an older
 * game never loses a newer one's options. Written whole or not at all
 * (perfil_gravarInteiro).
 *
 * Controls: each action has up to two keys (SFML key codes, 0..100) and one
 * gamepad button (0..31), -1 for none. The four actions of play and the two
 * of the menus are two groups: within a group no key or button belongs to
 * two actions (setting one that another action has swaps them); across
 * groups they may (Space jumps in play and chooses in menus). Escape, F11 and
 * the gamepad's Start are fixed and never given to an action.
 * Main thread only.
 */
#ifndef OLVO_OPCOES_H
#define OLVO_OPCOES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum {
    OPCOES_ESQUERDA, OPCOES_DIREITA, OPCOES_PULAR, OPCOES_PAUSA, /* play */
    OPCOES_CONFIRMAR, OPCOES_VOLTAR,                             /* menus */
    OPCOES_ACOES
};
enum { OPCOES_TECLAS = 2, OPCOES_NENHUMA = -1, OPCOES_TECLA_MAXIMA = 100, OPCOES_BOTAO_MAXIMO = 31 };

struct _opcoes_controles {
    int32_t teclas[OPCOES_ACOES][OPCOES_TECLAS]; /* the first is -1 only when both are */
    int32_t botoes[OPCOES_ACOES];
};

struct _opcoes {
    int32_t volumeMusica = 100, volumeEfeitos = 100; /* percent, 0..100 */
    bool telaCheia = false, vsync = true, cronometro = true, fantasma = true;
    std::string idioma = "auto"; /* auto, pt, en */
    _opcoes_controles controles;
    /* Well-formed lines whose key this version does not know, in file order. */
    std::vector<std::pair<std::string, std::string>> desconhecidas;
};

_opcoes_controles opcoes_controlesPadrao(void);
_opcoes opcoes_padrao(void);
bool opcoes_controlesIguais(const _opcoes_controles &a, const _opcoes_controles &b);

/* perfil_pastaConfig()/opcoes.txt */
std::string opcoes_caminho(void);
/* Reads the file into *o (defaults first; a missing file is no warning).
 * Returns the warning lines, each already whole ("file:line: ..."). With
 * deLado, a file refused whole (unreadable, too large, binary, not UTF-8)
 * is first renamed aside (perfil_porDeLado) and its line says where; when
 * that fails *travado is set: the file is still there, and writing the
 * options would lose it. */
std::vector<std::string> opcoes_carregar(_opcoes *o, bool deLado = false, bool *travado = nullptr);
std::vector<std::string> opcoes_lerTexto(const char *dados, size_t n, const std::string &nome, _opcoes *o);
std::string opcoes_texto(const _opcoes &o);
/* Via perfil_gravarInteiro: "" or one line saying why. */
std::string opcoes_gravar(const _opcoes &o);

/* Gives the action this key (or button), swapping with the action of its
 * group that had it. false for a fixed or out-of-range one (nothing changes). */
bool opcoes_definirTecla(_opcoes_controles *c, int acao, int32_t tecla);
bool opcoes_definirBotao(_opcoes_controles *c, int acao, int32_t botao);
/* Escape, F11 (keys) and Start (button): never an action's. */
bool opcoes_teclaFixa(int32_t tecla);
bool opcoes_botaoFixo(int32_t botao);

/* The names the file uses: keys ("Left", "A", "Space"...), actions ("esquerda"...). */
const char *opcoes_nomeDaTecla(int32_t tecla); /* NULL out of range */
int32_t opcoes_teclaPorNome(const std::string &nome); /* -1 when unknown */
const char *opcoes_nomeDaAcao(int acao);
int opcoes_acaoPorNome(const std::string &nome); /* -1 when unknown */

#endif
