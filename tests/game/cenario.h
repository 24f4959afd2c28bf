/*
 * cenario — runs a replay file through the real game (registration, level,
 * frame loop, simulated clock, scripted input; a real window, under Xvfb)
 * in a fresh child process, and brings back what the test asked to read.
 *
 * Readings run inside the child after the frame that reaches their time;
 * their results travel back as text, so a crash or a hang of the game fails
 * the test instead of taking the test program with it.
 */
#ifndef OLVO_TESTS_CENARIO_H
#define OLVO_TESTS_CENARIO_H

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct Leitura {
    uint32_t ms;   /* game time: read after the first frame that reaches it */
    std::string nome;
    std::function<int64_t()> ler;
};
/* Asked every frame: the game time of the first frame after which it holds
 * (recorded as "nome"), or no entry when it never does. */
struct Vigia {
    std::string nome;
    std::function<bool()> condicao;
};
/* Something the test does inside the game at a time (a stand-in for what a
 * replay cannot express, e.g. calling a function on the hero). */
struct Acao {
    uint32_t ms;
    std::function<void()> fazer;
};

struct Cenario {
    std::vector<Leitura> leituras;
    std::vector<Vigia> vigias;
    std::vector<Acao> acoes;
    /* Screenshots of the root window (the game fills it): at ms, into the file. */
    std::vector<std::pair<uint32_t, std::string>> fotos;
    /* A level file to play instead of the pack's (as "-nivel FILE"). */
    std::string nivel;
    /* The player's files' folder (as "-perfil DIR"). */
    std::string perfil;
    /* A ghost file to race (as "-fantasma FILE"). */
    std::string fantasma;
    /* The folder the game runs in (its ./recursos.dad is the pack); the build's when empty. */
    std::string pasta;
};

struct Resultado {
    std::string erro; /* empty when the child ran the replay to its end */
    std::string estado; /* the game's final state line (jogo_estadoFinal) */
    std::map<std::string, int64_t> valores;
    bool tem(const std::string &n) const { return valores.count(n) != 0; }
    int64_t operator[](const std::string &n) const { auto i = valores.find(n); return i == valores.end() ? INT64_MIN : i->second; }
};

/* A new empty folder /tmp/olvo-<nome>-XXXXXX ("" when none could be made). */
std::string pastaTemporaria(const char *nome);
/* A whole file's bytes ("" when it cannot be read). */
std::string lerArquivo(const std::string &caminho);

/* A private Xvfb of 640 × 360; its pid (0 if none started) and display name. */
#include <sys/types.h>
pid_t iniciarServidorX(std::string *display);

/* replay: a file name under tests/game/gravacoes, or an absolute path. */
Resultado rodarCenario(const std::string &replay, const Cenario &c);

/* ---- readings of game state, for use inside the child -------------------- */
uint32_t jogoControlador();   /* the player controller entity */
uint32_t jogoPersonagem();    /* the hero entity */
int32_t varDe(uint32_t entidade, const char *nome);
int32_t corpoDe(uint32_t entidade, uint32_t propriedade);
int32_t impressaoDe(uint32_t impressao, uint32_t propriedade);
int32_t cameraZoom();
/* Live entities of a model (conteudoGameover, conteudoBengala, ...). */
uint32_t contarEntidades(uint32_t modelo);
/* The model of entity n, 0 for none. */
uint32_t modeloDe(uint32_t entidade);
/* The highest entity number of a model, 0 when none was created. */
uint32_t ultimaEntidade(uint32_t modelo);
/* Whether an entity of the model has its flag variable at 'S'. */
bool algumMarcado(uint32_t modelo, const char *var);
/* How many of a grid of 64 × 36 sample points differ between two screenshots
 * (-1 when either cannot be read). */
int64_t pontosDiferentes(const std::string &a, const std::string &b);
/* A pixel of a screenshot, as 0xRRGGBB; -1 when it cannot be read. */
int64_t pixel(const std::string &png, unsigned x, unsigned y);

#endif
