/* cenario — the fresh-process game runner the game tests share. */
#include "tests/game/cenario.h"
#include "tests/lingua/escolher.h"

#include "content/conteudo_interno.h"
#include "jogo/argumentos.h"
#include "core/engine.h"
#include "data/dados.h"
#include "entities/entidades_interno.h"
#include "jogo/jogo.h"
#include "time/tempo.h"
#include "video/video.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

// State of the child process, passed as the context of each frame's hook: one flag per scenario
// action, reading, watch and screenshot, so each fires at most once, and the pipe back to the
// parent.
struct _cenario_filho {
    const Cenario *c;
    std::vector<bool> lidas, vistas, feitas, fotografadas;
    FILE *saida;
};

// Runs once per frame of the replayed game: actions first, so a reading due at the same
// millisecond already sees their effect. A time-driven item fires on the first frame whose clock
// reaches its moment, even if the frame jumps past it. Watches are tested every frame until their
// condition holds and then report the time. Lines go out as "name value", the form the parent
// splits at the last space.
bool CENARIO_aoQuadro(void *ctx)
{
    _cenario_filho *f = (_cenario_filho *)ctx;
    const uint32_t agora = tempo_tempoAtual();
    for (size_t i = 0; i < f->c->acoes.size(); i++)
        if (!f->feitas[i] && agora >= f->c->acoes[i].ms) {
            f->feitas[i] = true;
            f->c->acoes[i].fazer();
        }
    for (size_t i = 0; i < f->c->leituras.size(); i++)
        if (!f->lidas[i] && agora >= f->c->leituras[i].ms) {
            f->lidas[i] = true;
            fprintf(f->saida, "%s %lld\n", f->c->leituras[i].nome.c_str(), (long long)f->c->leituras[i].ler());
        }
    for (size_t i = 0; i < f->c->vigias.size(); i++)
        if (!f->vistas[i] && f->c->vigias[i].condicao()) {
            f->vistas[i] = true;
            fprintf(f->saida, "%s %u\n", f->c->vigias[i].nome.c_str(), agora);
        }
    for (size_t i = 0; i < f->c->fotos.size(); i++)
        if (!f->fotografadas[i] && agora >= f->c->fotos[i].first) {
            f->fotografadas[i] = true;
            // Takes a screenshot of the root window of the private X server named in DISPLAY; a
            // failure is reported as the value erro-foto 1.
            const std::string cmd = "import -window root '" + f->c->fotos[i].second + "' 2>/dev/null";
            if (system(cmd.c_str()) != 0)
                fprintf(f->saida, "erro-foto 1\n");
        }
    // Flushes every frame, so the parent gets the lines already written even if the game dies
    // later.
    fflush(f->saida);
    return true;
}

// Runs in the forked child and ends with _exit, never returning into the test framework's copy of
// the parent. Lines starting with "!" carry errors, the final state and the end marker.
[[noreturn]] void CENARIO_filho(const std::string &replay, const Cenario &c, int fd)
{
    FILE *saida = fdopen(fd, "w");
    /* The pack is read from the working directory, as the game does. */
    if (chdir(c.pasta.empty() ? OLVO_DIR_BUILD : c.pasta.c_str()) != 0) {
        fprintf(saida, "!erro sem pasta de build\n");
        fclose(saida);
        _exit(1);
    }
    _jogo_gravacao g;
    const std::string erro = jogo_lerGravacao(replay.c_str(), &g);
    if (!erro.empty()) {
        fprintf(saida, "!erro %s\n", erro.c_str());
        fclose(saida);
        _exit(1);
    }
    _cenario_filho f = {&c, std::vector<bool>(c.leituras.size()), std::vector<bool>(c.vigias.size()),
                        std::vector<bool>(c.acoes.size()), std::vector<bool>(c.fotos.size()), saida};
    // Every argument starts off or empty; only the level, profile and ghost are set, and only when
    // the scenario names them.
    _jogo_argumentos a = {'N', 'N', 'N', nullptr, nullptr, 'N', nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr};
    a.nivel = c.nivel.empty() ? nullptr : c.nivel.c_str();
    a.perfil = c.perfil.empty() ? nullptr : c.perfil.c_str();
    a.fantasma = c.fantasma.empty() ? nullptr : c.fantasma.c_str();
    sf::RenderWindow janela;
    _jogo_conducao conducao = {&g, false, nullptr, CENARIO_aoQuadro, &f};
    // A negative count means the game never started; a count other than the recording's total
    // means the replay did not run to its end. Only a full run writes the final state and "!fim".
    const int64_t quadros = jogo_conduzir(&a, &janela, &conducao);
    if (quadros < 0)
        fprintf(saida, "!erro o jogo nao comecou\n");
    else if ((uint64_t)quadros != g.totalQuadros)
        fprintf(saida, "!erro %lld de %llu quadros\n", (long long)quadros, (unsigned long long)g.totalQuadros);
    else
        fprintf(saida, "!estado %s\n!fim %lld\n", jogo_estadoFinal().c_str(), (long long)quadros);
    fclose(saida);
    _exit(0);
}

} // namespace

/* Every game test reads the messages in Portuguese, in this process and in the
   games it starts, whatever the machine's language. */
static const int cenarioLingua = [] {
    // Both variables would take precedence over LANG. They are set at static initialization,
    // before any test forks, so every game process inherits them.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "pt_BR.UTF-8", 1);
    return teste_escolherLingua("pt");
}();

/* A private X server the size of the game's internal screen: the game
   stretches its 640 × 360 screen over the desktop, and a software renderer
   fills a 1920 × 1080 one about nine times slower; the game's state does not
   depend on the window's size. The server picks a free display itself and
   names it once it accepts clients (-displayfd): a number guessed here could
   be another program's server. Returns the server's pid, 0 if none started. */
pid_t iniciarServidorX(std::string *display)
{
    int canal[2];
    if (pipe(canal) != 0)
        return 0;
    const pid_t pid = fork();
    if (pid == 0) {
        close(canal[0]);
        // The server's own output is discarded; only the display number on the pipe is read.
        const int nulo = open("/dev/null", O_WRONLY);
        dup2(nulo, 1);
        dup2(nulo, 2);
        const std::string fd = std::to_string(canal[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x360x24", "-nolisten", "tcp",
               (char *)nullptr);
        // If Xvfb cannot be run, the child exits without writing, and the parent reads end of file
        // and an empty number.
        _exit(127);
    }
    // The parent closes its copy of the write end, so the read below ends when the server exits
    // without naming a display.
    close(canal[1]);
    /* The number and a newline; end of file if the server could not start. */
    std::string numero;
    char c;
    while (read(canal[0], &c, 1) == 1 && c != '\n')
        numero += c;
    close(canal[0]);
    // When fork failed, no process holds the write end, so the read above ended at once.
    if (pid < 0)
        return 0;
    // Anything other than digits before the newline is no display number; the server is stopped
    // and reaped. For "99", DISPLAY becomes ":99".
    if (numero.empty() || numero.find_first_not_of("0123456789") != std::string::npos) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return 0;
    }
    *display = ":" + numero;
    return pid;
}

Resultado rodarCenario(const std::string &replay, const Cenario &c)
{
    Resultado r;
    std::string display;
    const pid_t servidor = iniciarServidorX(&display);
    if (!servidor) {
        r.erro = "could not start Xvfb";
        return r;
    }
    // A relative replay name is looked up in the recordings directory; an absolute path is used as
    // given.
    const std::string caminho = replay[0] == '/' ? replay : std::string(OLVO_DIR_GRAVACOES "/") + replay;
    int canal[2];
    if (pipe(canal) != 0) {
        r.erro = "pipe";
        return r;
    }
    // Pending stdio output is flushed before the fork, so the child does not write it a second
    // time.
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(canal[0]);
        // DISPLAY is set only in the child, so the game draws on the private server and the test
        // process keeps its own environment.
        setenv("DISPLAY", display.c_str(), 1);
        CENARIO_filho(caminho, c, canal[1]);
    }
    // The parent closes its write end, so fgets sees end of file once the child closes its own.
    close(canal[1]);
    FILE *entrada = fdopen(canal[0], "r");
    char linha[4096];
    bool fim = false;
    while (fgets(linha, sizeof linha, entrada)) {
        std::string l(linha);
        if (!l.empty() && l.back() == '\n')
            l.pop_back();
        // Each line is an error, the final state, the end marker or a value; a later error
        // overwrites an earlier one. A line such as "erro-foto 1" is split at its last space into
        // valores["erro-foto"] = 1.
        if (l.rfind("!erro ", 0) == 0)
            r.erro = l.substr(6);
        else if (l.rfind("!estado ", 0) == 0)
            r.estado = l.substr(8);
        else if (l.rfind("!fim", 0) == 0)
            fim = true;
        else {
            const size_t sp = l.rfind(' ');
            r.valores[l.substr(0, sp)] = atoll(l.c_str() + sp + 1);
        }
    }
    fclose(entrada);
    int estado = 0;
    waitpid(pid, &estado, 0);
    // The server is stopped only after the child is reaped, so the game never loses its display
    // mid-run.
    kill(servidor, SIGTERM);
    waitpid(servidor, nullptr, 0);
    // With no error reported and no "!fim", the raw wait status is put in the message.
    if (r.erro.empty() && !fim) {
        std::ostringstream s;
        s << "the game process ended without finishing the replay (status " << estado << ")";
        r.erro = s.str();
    }
    return r;
}

// These helpers read the engine state of the process they are called in. Through the scenario's
// hooks, that is the game running in the child.
uint32_t jogoControlador() { return (uint32_t)dados_pegarVariavel(0, "jogador", 0); }
uint32_t jogoPersonagem() { return (uint32_t)dados_pegarVariavel(jogoControlador(), "personagem", 0); }
int32_t varDe(uint32_t e, const char *nome) { return dados_pegarVariavel(e, nome, 0); }
int32_t corpoDe(uint32_t e, uint32_t p) { return engine_propriedade_pegarValor(ENGINE_MODULO_FISICA, 1, p, e, nullptr); }
int32_t impressaoDe(uint32_t i, uint32_t p) { return engine_propriedade_pegarValor(ENGINE_MODULO_VIDEO, 1, p, i, nullptr); }
int32_t cameraZoom()
{
    // Reads property 3 of the camera model, for the camera whose number is in the variable
    // "camera".
    return engine_propriedade_pegarValor(ENGINE_MODULO_VIDEO, VIDEO_MODELO_CAMERA, 3,
                                         (uint32_t)dados_pegarVariavel(0, "camera", 0), nullptr);
}

// Walks every handle of the entity vector; a null pointer is a free slot and is skipped.
uint32_t contarEntidades(uint32_t modelo)
{
    uint32_t n = 0;
    const uint32_t tamanho = engine_vetorPersistente_pegarTamanho(ENGINE_MODULO_ENTIDADES, entidadesEntidades);
    for (uint32_t h = 1; h <= tamanho; h++) {
        const _entidades_entidade *e =
            (const _entidades_entidade *)engine_vetorPersistente_pegarPonteiro(ENGINE_MODULO_ENTIDADES, entidadesEntidades, h);
        if (e && e->modelo == modelo)
            n++;
    }
    return n;
}

int64_t pixel(const std::string &png, unsigned x, unsigned y)
{
    sf::Image img;
    if (!img.loadFromFile(png) || x >= img.getSize().x || y >= img.getSize().y)
        return -1;
    const sf::Color c = img.getPixel(x, y);
    // Packs the colour as 0xRRGGBB, so (255, 128, 0) gives 0xFF8000; -1 means an unreadable file
    // or a point outside the picture.
    return ((int64_t)c.r << 16) | ((int64_t)c.g << 8) | c.b;
}

uint32_t ultimaEntidade(uint32_t modelo)
{
    const uint32_t tamanho = engine_vetorPersistente_pegarTamanho(ENGINE_MODULO_ENTIDADES, entidadesEntidades);
    // Scans from the highest handle down and returns its entity number, handle + 1, or 0 when no
    // entity has that model.
    for (uint32_t h = tamanho; h >= 1; h--) {
        const _entidades_entidade *e =
            (const _entidades_entidade *)engine_vetorPersistente_pegarPonteiro(ENGINE_MODULO_ENTIDADES, entidadesEntidades, h);
        if (e && e->modelo == modelo)
            return h + 1;
    }
    return 0;
}

bool algumMarcado(uint32_t modelo, const char *var)
{
    // Numbers below the last entity of the model may belong to other models, so each one is
    // checked before its variable; a variable equal to 'S' counts as marked.
    for (uint32_t n = ultimaEntidade(modelo); n > 1; n--)
        if (modeloDe(n) == modelo && varDe(n, var) == 'S')
            return true;
    return false;
}

// Compares a 64 × 36 grid of points at cell centres: on a 640 × 360 picture, x = (2i + 1) × 640 /
// 128 gives 5 for i = 0 and 635 for i = 63. Returns how many of the 2304 points differ, or -1 when
// either picture is unreadable or the sizes differ.
int64_t pontosDiferentes(const std::string &a, const std::string &b)
{
    sf::Image ia, ib;
    if (!ia.loadFromFile(a) || !ib.loadFromFile(b) || ia.getSize() != ib.getSize())
        return -1;
    int64_t n = 0;
    for (unsigned i = 0; i < 64; i++)
        for (unsigned j = 0; j < 36; j++) {
            const unsigned x = (2 * i + 1) * ia.getSize().x / 128, y = (2 * j + 1) * ia.getSize().y / 72;
            if (ia.getPixel(x, y) != ib.getPixel(x, y))
                n++;
        }
    return n;
}

uint32_t modeloDe(uint32_t n)
{
    // Numbers 0 and 1 are never entities; any other number n is stored at handle n - 1.
    const _entidades_entidade *e = n < 2 ? nullptr
        : (const _entidades_entidade *)engine_vetorPersistente_pegarPonteiro(ENGINE_MODULO_ENTIDADES, entidadesEntidades, n - 1);
    return e ? e->modelo : 0;
}

std::string pastaTemporaria(const char *nome)
{
    char modelo[256];
    snprintf(modelo, sizeof modelo, "/tmp/olvo-%s-XXXXXX", nome);
    // mkdtemp creates the directory with a unique suffix; if it fails, the result is an empty
    // string, which callers check.
    const char *p = mkdtemp(modelo);
    return p ? p : "";
}

std::string lerArquivo(const std::string &caminho)
{
    std::ifstream f(caminho);
    std::stringstream s;
    // A missing file yields an empty string.
    s << f.rdbuf();
    return s.str();
}
