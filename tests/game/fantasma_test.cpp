/*
 * The ghost, replayed: a finished run kept as the level's ghost frame for
 * frame, kept only when best, raced see-through under the hero at its place,
 * touching nothing; and the ghosts refused whole with one line.
 *
 * The three runs of level 1 from the title (gravacoes/): menu.txt finishes
 * in 17.24 s; fantasma_rapido.txt lets go of Right for a moment after the
 * last jump and lands sooner (17.02 s), fantasma_lento.txt later (17.40 s).
 * Their routes are one until that jump, 17.04 s into the replay; each ends
 * on the level-complete screen, which holds the clock at the end zone's
 * frame (menu.txt: 19140 ms, the faster 18920 ms, the slower 19300 ms).
 */
#include "tests/game/cenario.h"
#include "lingua/lingua.h"

#include "content/conteudo.h"
#include "content/conteudo_interno.h"
#include "jogo/fantasma.h"
#include "menu/menu.h"
#include "perfil/perfil.h"
#include "physics/fisica.h"
#include "time/tempo.h"
#include "video/video.h"
#include "video/video_interno.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

const uint64_t NIVEL_1 = 0x5e82c149725126d6ull;
/* menu.txt's last line: the clock held under the level-complete screen since the end zone. */
const char *const ESTADO_MENU =
    "tempo 19140 personagem 31916 21326 velocidade 196 3752 tamanho 2 branco 1000 tela concluida fase 1";

std::string caminhoDoFantasma(const std::string &perfil) { return perfil + "/fantasmas/5e82c149725126d6.txt"; }

/* The run's time now, ms since the unlock (0 before it). */
int64_t msDaCorrida()
{
    const uint32_t inicio = conteudo_telas_inicioCorrida();
    return inicio ? (int64_t)(tempo_tempoAtual() - inicio) : -1;
}

TEST(Fantasma, AFinishedReplayUnderPerfilWritesItsGhostFrameForFrame)
{
    const std::string perfil = pastaTemporaria("grava");
    ASSERT_FALSE(perfil.empty());
    Cenario c;
    c.perfil = perfil;
    c.vigias.push_back({"chegou", [] { return conteudo_telas_fimCorrida() != 0; }});
    /* The hero every 5 frames from the unlock (1900 ms) to the end zone. */
    std::vector<uint32_t> tempos;
    for (uint32_t t = 1900; t <= 19140; t += 100)
        tempos.push_back(t);
    for (uint32_t t : tempos) {
        const std::string k = std::to_string(t);
        c.leituras.push_back({t, "ms" + k, msDaCorrida});
        c.leituras.push_back({t, "x" + k, [] { return (int64_t)corpoDe(jogoPersonagem(), FISICA_CORPO_X); }});
        c.leituras.push_back({t, "y" + k, [] { return (int64_t)corpoDe(jogoPersonagem(), FISICA_CORPO_Y); }});
        c.leituras.push_back({t, "t" + k, [] { return (int64_t)varDe(jogoPersonagem(), "tamanho"); }});
        c.leituras.push_back({t, "l" + k, [] {
                                  return (int64_t)(impressaoDe((uint32_t)varDe(jogoPersonagem(), "animacao"),
                                                               VIDEO_IMPRESSAO_LARGURA) < 0 ? -1 : 1);
                              }});
    }
    c.leituras.push_back({19140, "fim", [] { return (int64_t)(conteudo_telas_fimCorrida() - conteudo_telas_inicioCorrida()); }});
    const Resultado r = rodarCenario("menu.txt", c);
    ASSERT_EQ(r.erro, "");
    ASSERT_TRUE(r.tem("chegou"));
    EXPECT_EQ(r.estado, ESTADO_MENU) << "recording a ghost changes nothing";

    _perfil_fantasma f;
    ASSERT_EQ(perfil_fantasma_ler(caminhoDoFantasma(perfil), &f), "");
    EXPECT_EQ(f.hash, NIVEL_1);
    EXPECT_EQ(f.tempoMs, (uint32_t)r["fim"]);
    EXPECT_EQ(f.tempoMs, 17240u);
    ASSERT_FALSE(f.quadros.empty());
    EXPECT_EQ(f.quadros.front().ms, 0u) << "from the frame the controls unlocked in";
    EXPECT_EQ(f.quadros.back().ms <= f.tempoMs, true) << "nothing after the end zone";
    int comparados = 0, aEsquerda = 0, tamanho2 = 0;
    for (uint32_t t : tempos) {
        const std::string k = std::to_string(t);
        const int64_t ms = r["ms" + k];
        if (ms < 0 || ms > f.tempoMs)
            continue;
        const _perfil_fantasma_quadro *q = perfil_fantasma_em(f, (uint32_t)ms);
        ASSERT_NE(q, nullptr) << ms;
        EXPECT_EQ(q->x, r["x" + k]) << "at " << ms << " ms";
        EXPECT_EQ(q->y, r["y" + k]) << "at " << ms << " ms";
        EXPECT_EQ(q->tamanho, r["t" + k]) << "at " << ms << " ms";
        EXPECT_EQ(q->lado, r["l" + k]) << "at " << ms << " ms";
        comparados++;
        aEsquerda += q->lado < 0;
        tamanho2 += q->tamanho == 2;
    }
    EXPECT_GT(comparados, 150);
    EXPECT_GT(aEsquerda, 10) << "the route walks left for a while: the facing is kept";
    EXPECT_GT(tamanho2, 10) << "and grows: the size is kept";
    /* Frames drawn alike are written once: well under one line per frame played. */
    EXPECT_LT(f.quadros.size(), 17240u / 20u);
}

TEST(Fantasma, ASlowerRunKeepsTheGhostAFasterOneReplacesIt)
{
    const std::string perfil = pastaTemporaria("troca");
    ASSERT_FALSE(perfil.empty());
    const std::string arquivo = caminhoDoFantasma(perfil);
    /* Read at the end zone's frame, where the clock then stands. */
    auto ate = [&perfil](uint32_t fim) {
        Cenario c;
        c.perfil = perfil;
        c.leituras.push_back({fim, "diferenca", [] {
                                  int64_t ms;
                                  return jogo_fantasma_diferenca(&ms) ? ms : INT64_MIN + 1;
                              }});
        c.leituras.push_back({fim, "tempoDoFantasma", [] { return (int64_t)conteudo_fantasma_tempo(); }});
        c.leituras.push_back({fim, "linha", [] {
                                  const _menu *m = menu_atual();
                                  return (int64_t)(m->tela == MENU_CONCLUIDA ? m->linhas.size() : 0);
                              }});
        return c;
    };

    Resultado r = rodarCenario("menu.txt", ate(19140));
    ASSERT_EQ(r.erro, "");
    const std::string primeiro = lerArquivo(arquivo);
    ASSERT_NE(primeiro.find("\ntempo 17240\n"), std::string::npos) << primeiro.substr(0, 80);
    EXPECT_EQ(r["diferenca"], INT64_MIN + 1) << "no ghost raced the first run";
    EXPECT_EQ(r["linha"], 2) << "the level-complete screen without a line for it";

    r = rodarCenario("fantasma_lento.txt", ate(19300));
    ASSERT_EQ(r.erro, "");
    EXPECT_EQ(r["tempoDoFantasma"], 17240) << "the kept ghost raced";
    EXPECT_EQ(r["diferenca"], 160) << "17.40 s against 17.24 s";
    EXPECT_EQ(r["linha"], 3) << "Contra o fantasma: +0,16 s";
    EXPECT_EQ(lerArquivo(arquivo), primeiro) << "a slower run keeps the ghost as it was";

    r = rodarCenario("fantasma_rapido.txt", ate(18920));
    ASSERT_EQ(r.erro, "");
    EXPECT_EQ(r["diferenca"], -220) << "17.02 s against 17.24 s";
    _perfil_fantasma f;
    ASSERT_EQ(perfil_fantasma_ler(arquivo, &f), "");
    EXPECT_EQ(f.tempoMs, 17020u) << "a faster run replaces it";
    EXPECT_EQ(f.hash, NIVEL_1);
}

/* ---- racing ---------------------------------------------------------------- */

/* Where a world position lands in the window, through the camera's region. */
int64_t naTela(int32_t mundo, bool y)
{
    const _video_tela t = VIDEO_tela(VIDEO_numeroRegioes() ? 1 : -1);
    return (int64_t)std::lround(y ? t.ay * (float)mundo * 0.1f + t.by : t.ax * (float)mundo * 0.1f + t.bx);
}

int64_t fantasmaDesenhado(int campo)
{
    _perfil_fantasma_quadro q;
    int32_t transparencia;
    if (!conteudo_fantasma_desenhado(&q, &transparencia))
        return -1;
    return campo == 0 ? naTela(q.x, false) : campo == 1 ? naTela(q.y, true) : transparencia;
}

/* Pixels that differ between two screenshots below the timer's row (where
   the ghost's time shows beside the run's), and how far apart. */
struct Mancha {
    int pixels = 0;
    int maior = 0; /* the largest change of one channel */
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    double r = 0, g = 0, b = 0; /* mean change, per channel */
    int miolo = 0; /* changed pixels with every pixel within 2 changed too: more than an outline */
};

Mancha manchaEntre(const std::string &a, const std::string &b)
{
    Mancha d;
    sf::Image ia, ib;
    if (!ia.loadFromFile(a) || !ib.loadFromFile(b) || ia.getSize() != ib.getSize())
        return d;
    const int w = (int)ia.getSize().x, h = (int)ia.getSize().y;
    std::vector<bool> mudou((size_t)(w * h));
    for (int y = 32; y < h; y++)
        for (int x = 0; x < w; x++) {
            const sf::Color p = ia.getPixel((unsigned)x, (unsigned)y), q = ib.getPixel((unsigned)x, (unsigned)y);
            const int dr = q.r - p.r, dg = q.g - p.g, db = q.b - p.b;
            const int m = std::max(std::abs(dr), std::max(std::abs(dg), std::abs(db)));
            if (m == 0)
                continue;
            mudou[(size_t)(y * w + x)] = true;
            d.pixels++;
            d.maior = std::max(d.maior, m);
            d.r += dr, d.g += dg, d.b += db;
            d.x0 = std::min(d.x0, (int)x), d.y0 = std::min(d.y0, (int)y);
            d.x1 = std::max(d.x1, (int)x), d.y1 = std::max(d.y1, (int)y);
        }
    if (d.pixels)
        d.r /= d.pixels, d.g /= d.pixels, d.b /= d.pixels;
    for (int y = 34; y + 2 < h; y++)
        for (int x = 2; x + 2 < w; x++) {
            bool todos = true;
            for (int j = -2; j <= 2 && todos; j++)
                for (int i = -2; i <= 2 && todos; i++)
                    todos = mudou[(size_t)((y + j) * w + x + i)];
            d.miolo += todos;
        }
    return d;
}

void lerPosicoes(Cenario *c, uint32_t ms)
{
    c->leituras.push_back({ms, "gx", [] { return fantasmaDesenhado(0); }});
    c->leituras.push_back({ms, "gy", [] { return fantasmaDesenhado(1); }});
    c->leituras.push_back({ms, "gt", [] { return fantasmaDesenhado(2); }});
    c->leituras.push_back({ms, "hx", [] { return naTela(corpoDe(jogoPersonagem(), FISICA_CORPO_X), false); }});
    c->leituras.push_back({ms, "hy", [] { return naTela(corpoDe(jogoPersonagem(), FISICA_CORPO_Y), true); }});
}

TEST(Fantasma, TheGhostIsDrawnSeeThroughAndTintedAtItsPlaceUnderTheHero)
{
    const std::string perfil = pastaTemporaria("corrida");
    ASSERT_FALSE(perfil.empty());
    /* The faster run's ghost, raced by the slower run. */
    Cenario grava;
    grava.perfil = perfil;
    ASSERT_EQ(rodarCenario("fantasma_rapido.txt", grava).erro, "");
    const std::string rapido = perfil + "/rapido.txt";
    ASSERT_EQ(rename(caminhoDoFantasma(perfil).c_str(), rapido.c_str()), 0);

    /* 18400 ms: the ghost is ahead, apart from the hero. */
    const uint32_t APARTE = 18400;
    Cenario sem, com;
    sem.fotos.push_back({APARTE, perfil + "/sem.png"});
    com.fotos.push_back({APARTE, perfil + "/com.png"});
    com.fantasma = rapido;
    lerPosicoes(&com, APARTE);
    const Resultado rs = rodarCenario("fantasma_lento.txt", sem), rc = rodarCenario("fantasma_lento.txt", com);
    ASSERT_EQ(rs.erro, "");
    ASSERT_EQ(rc.erro, "");
    EXPECT_EQ(rc.estado, rs.estado) << "the ghost changes nothing in the game";
    ASSERT_GE(rc["gx"], 0) << "the ghost was drawn";
    EXPECT_EQ(rc["gt"], 600) << "about 40 % opaque";
    ASSERT_GT(std::abs(rc["gx"] - rc["hx"]) + std::abs(rc["gy"] - rc["hy"]), 40) << "apart, for this check";

    const Mancha d = manchaEntre(perfil + "/sem.png", perfil + "/com.png");
    ASSERT_GT(d.pixels, 200) << "the ghost shows";
    /* Everything that changed is the ghost, around where it was drawn. */
    const int cx = (d.x0 + d.x1) / 2, cy = (d.y0 + d.y1) / 2;
    EXPECT_NEAR(cx, rc["gx"], 12) << d.x0 << ".." << d.x1;
    EXPECT_NEAR(cy, rc["gy"], 12) << d.y0 << ".." << d.y1;
    EXPECT_LT(d.x1 - d.x0, 80);
    EXPECT_LT(d.y1 - d.y0, 120);
    /* See-through: no pixel moved more than 40 % of the way to any colour. */
    EXPECT_LE(d.maior, 105);
    /* Tinted: what it adds leans to blue, away from red. */
    EXPECT_GT(d.b - d.r, 5.0) << d.r << " " << d.g << " " << d.b;

    /* The same run as its own ghost: exactly under the hero, so the hero's
       opaque middle is untouched and only its soft edge shows anything. */
    const uint32_t JUNTOS = 15000;
    Cenario sem2, com2;
    sem2.fotos.push_back({JUNTOS, perfil + "/sem2.png"});
    com2.fotos.push_back({JUNTOS, perfil + "/com2.png"});
    com2.fantasma = rapido;
    lerPosicoes(&com2, JUNTOS);
    const Resultado rs2 = rodarCenario("fantasma_lento.txt", sem2), rc2 = rodarCenario("fantasma_lento.txt", com2);
    ASSERT_EQ(rs2.erro, "");
    ASSERT_EQ(rc2.erro, "");
    ASSERT_GE(rc2["gx"], 0);
    EXPECT_EQ(rc2["gx"], rc2["hx"]) << "the routes are one until the last jump";
    EXPECT_EQ(rc2["gy"], rc2["hy"]);
    EXPECT_EQ(pixel(perfil + "/sem2.png", (unsigned)rc2["hx"], (unsigned)rc2["hy"]),
              pixel(perfil + "/com2.png", (unsigned)rc2["hx"], (unsigned)rc2["hy"]))
        << "drawn over the hero it would show through its middle";
    const Mancha d2 = manchaEntre(perfil + "/sem2.png", perfil + "/com2.png");
    EXPECT_GT(d.miolo, 50) << "apart, the ghost's body shows whole";
    EXPECT_LT(d2.miolo, d.miolo / 10) << "under the hero, an outline at most (" << d2.pixels << " pixels)";
}

/* Straight into level 1 (controls free at 500 ms), the hero left standing
   until 2.4 s, before the first cane comes. */
std::string gravacaoParada(const std::string &pasta)
{
    const std::string arquivo = pasta + "/parado.txt";
    std::ofstream(arquivo) << "olvo-gravacao 2\nsemente 1\ncomeco fase 1\nquadros 120 20\n";
    return arquivo;
}

TEST(Fantasma, ADuckTouchedOnlyByTheGhostEndsNothing)
{
    const std::string pasta = pastaTemporaria("pato");
    ASSERT_FALSE(pasta.empty());
    const std::string gravacao = gravacaoParada(pasta);
    Cenario semFantasma;
    semFantasma.leituras.push_back({1000, "px", [] { return (int64_t)corpoDe(ultimaEntidade(conteudoPato), FISICA_CORPO_X); }});
    semFantasma.leituras.push_back({1000, "py", [] { return (int64_t)corpoDe(ultimaEntidade(conteudoPato), FISICA_CORPO_Y); }});
    const Resultado r0 = rodarCenario(gravacao, semFantasma);
    ASSERT_EQ(r0.erro, "");
    ASSERT_TRUE(r0.tem("px"));

    /* A ghost standing in the duck's sensor (700 below its origin) the whole run. */
    _perfil_fantasma f;
    f.hash = NIVEL_1;
    f.tempoMs = 1800;
    for (uint32_t ms = 0; ms <= 1800; ms += 20)
        f.quadros.push_back({ms, (int32_t)r0["px"], (int32_t)r0["py"] + 700 + (int32_t)(ms % 40 ? 10 : 0), 1, 1, 0});
    const std::string arquivo = pasta + "/no-pato.txt";
    ASSERT_EQ(perfil_fantasma_gravar(arquivo, f), "");

    Cenario c;
    c.fantasma = arquivo;
    c.vigias.push_back({"pato", [] { return algumMarcado(conteudoPato, "terminou"); }});
    c.vigias.push_back({"gameover", [] { return contarEntidades(conteudoGameover) != 0; }});
    c.leituras.push_back({1500, "gx", [] {
                              _perfil_fantasma_quadro q;
                              int32_t t;
                              return conteudo_fantasma_desenhado(&q, &t) ? (int64_t)q.x : -1;
                          }});
    const Resultado r = rodarCenario(gravacao, c);
    ASSERT_EQ(r.erro, "");
    EXPECT_EQ(r["gx"], r0["px"]) << "the ghost was drawn on the duck";
    EXPECT_FALSE(r.tem("pato"));
    EXPECT_FALSE(r.tem("gameover"));
    EXPECT_EQ(r.estado, r0.estado);
}

/* ---- ghosts refused ------------------------------------------------------- */

/* What -fantasma FILE leaves: the line on standard error and the ghost raced on level 1. */
struct Recusa {
    std::string erro;
    bool correndo;
};

Recusa comFantasma(const std::string &arquivo, bool menus, uint64_t hashDoComeco)
{
    _jogo_argumentos a = jogo_lerArgumentos(0, nullptr);
    a.fantasma = arquivo.c_str();
    testing::internal::CaptureStderr();
    /* A replay without -perfil: the player's own ghosts are never looked at. */
    jogo_fantasma_iniciar(&a, true, menus, hashDoComeco);
    jogo_fantasma_comecarFase(NIVEL_1);
    Recusa r = {testing::internal::GetCapturedStderr(), conteudo_fantasma_correndo()};
    conteudo_fantasma_correr(nullptr);
    return r;
}

TEST(Fantasma, AGhostOfAnotherLevelOrMalformedIsRefusedInOneLineAndTheGamePlaysWithoutIt)
{
    const std::string pasta = pastaTemporaria("recusa");
    ASSERT_FALSE(pasta.empty());
    const std::string cabeca = "olvo-fantasma 1\nnivel 5e82c149725126d6\ntempo 1000\n";
    const struct {
        const char *caso;
        std::string texto;
        bool menus;
        uint64_t comeco;
        std::string erro; /* the line's start after the file's name ("" accepted) */
    } casos[] = {
        {"its level", cabeca + "0 100 200\n20 5 0 q3\n", true, NIVEL_1, ""},
        {"from the title, a level not in the list", cabeca + "0 100 200\n", true, 0,
         ": fantasma do nível 5e82c149725126d6, que não é nenhum nível da lista: jogando sem ele"},
        {"another level", "olvo-fantasma 1\nnivel 00000000000000ff\ntempo 1000\n0 1 2\n", true, NIVEL_1,
         ": fantasma do nível 00000000000000ff, que não é o nível jogado (5e82c149725126d6): jogando sem ele"},
        {"a game without menus", cabeca + "0 100 200\n", false, 0, ": um fantasma corre só numa fase com cronômetro"},
        {"no header", "nivel 5e82c149725126d6\n", true, NIVEL_1, ":1: esperado o cabeçalho"},
        {"a frame before the level", "olvo-fantasma 1\n0 1 2\n", true, NIVEL_1, ":2: quadro antes de"},
        {"a size out of bounds", cabeca + "0 100 200\n20 5 0 t7\n", true, NIVEL_1, ":5: esperado um quadro"},
        {"time going back", cabeca + "0 100 200\n0 5 0\n", true, NIVEL_1, ":5: esperado um quadro"},
        {"a later version", "olvo-fantasma 2\n", true, NIVEL_1, ":1: versão \"2\" desconhecida"},
        {"binary", std::string("olvo-fantasma 1\n\0\x01\x02", 19), true, NIVEL_1, ":2: caractere nulo"},
    };
    for (const auto &k : casos) {
        const std::string arquivo = pasta + "/f.txt";
        std::ofstream(arquivo, std::ios::binary) << k.texto;
        const Recusa r = comFantasma(arquivo, k.menus, k.comeco);
        if (k.erro.empty()) {
            EXPECT_EQ(r.erro, "") << k.caso;
            EXPECT_TRUE(r.correndo) << k.caso;
            continue;
        }
        EXPECT_FALSE(r.correndo) << k.caso;
        EXPECT_EQ(r.erro.rfind(arquivo + k.erro, 0), 0u) << k.caso << ": " << r.erro;
        EXPECT_EQ(std::count(r.erro.begin(), r.erro.end(), '\n'), 1) << k.caso << ": one line";
    }
    const Recusa r = comFantasma(pasta + "/nenhum.txt", true, NIVEL_1);
    EXPECT_FALSE(r.correndo);
    EXPECT_EQ(r.erro.rfind(pasta + "/nenhum.txt: não foi possível abrir", 0), 0u) << r.erro;
}

TEST(Fantasma, TheSwitch)
{
    const struct {
        std::vector<const char *> argv;
        const char *fantasma;
        const char *erro;
    } casos[] = {
        {{"olvo", "-fantasma", "amigo.txt"}, "amigo.txt", nullptr},
        {{"olvo", "-reproduzir", "g.txt", "-fantasma", "amigo.txt", "-perfil", "p"}, "amigo.txt", nullptr},
        {{"olvo", "-fantasma"}, nullptr, "-fantasma precisa de um arquivo: olvo -fantasma ARQUIVO"},
        {{"olvo", "-fantasma", "-fase", "1"}, nullptr, "-fantasma precisa de um arquivo: olvo -fantasma ARQUIVO"},
        {{"olvo", "-fantasma", "amigo.txt", "-nivel", "n.txt"}, "amigo.txt",
         "-fantasma e -nivel não podem ser usados juntos: um fantasma corre numa fase da lista"},
    };
    for (const auto &k : casos) {
        const _jogo_argumentos a = jogo_lerArgumentos((int)k.argv.size(), k.argv.data());
        EXPECT_STREQ(a.erro ? _(a.erro) : nullptr, k.erro) << k.argv.back();
        if (!k.erro) {
            EXPECT_STREQ(a.fantasma, k.fantasma);
        }
    }
}

} // namespace
