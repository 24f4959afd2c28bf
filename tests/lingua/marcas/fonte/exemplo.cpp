/* A source as the game's are written, to check olvo-marcas against (never
 * compiled). "nao foi possivel" in a comment is no text. */
#include "lingua/lingua.h"
#ifndef EXEMPLO
#error "EXEMPLO must be defined by the build"
#endif

static const char *const TITULO = "Pausa";
static const char *const ITENS[] = {N_("Continue"), N_("Quit the game")};
static const char *const NOME = "Olvo";
static_assert(sizeof(int) == 4, "an int must have four bytes");

int EXEMPLO_logar(const char *texto, int valor);

// "a comment with words"
const char *exemplo(int c, const char *arquivo)
{
    EXEMPLO_logar("Iniciando m\xF3" "dulo de exemplo", -1);
    FILE *f = fopen(arquivo, "rb");
    if (!f) {
        fprintf(stderr, _("Could not open %s\n"), arquivo);
        fprintf(stderr, "%s: nao foi possivel abrir\n", arquivo);
        return "Erro ao " "abrir";
    }
    if (c == '"')
        puts("quote seen here");
    printf("estado final: %s\n", "x");
    printf("%s: %s\n", "PLATAFORMA - %s", "UTF8_STRING");
    puts(R"(raw text
here)");
    std::string caminho = std::string("/usr/share/fonts/") + "DejaVuSans.ttf";
    return _(ITENS[c]);
}
