/*
 * nivel — the level as data: the level file (plain text, "olvo-nivel 1";
 * format in README), read once and kept, so that the level entity builds
 * from it at start and again at every rebuild without reading it anew.
 *
 * A level is refused whole: nothing is kept from a file with a problem, and
 * every problem is told as "<name>:<line>: <what was expected>". Main thread
 * only.
 */
#ifndef OLVO_NIVEL_H
#define OLVO_NIVEL_H

#include <cstdint>
#include <string>

/* Reads the level the game will build: the file at `caminho` on disk, or the
 * pack's "nivel.txt" through a resource stream when caminho is NULL. On
 * success it becomes the kept level and the result is "". Otherwise the kept
 * level is unchanged and the result is the first problem. */
std::string conteudo_nivel_carregar(const char *caminho);

/* As conteudo_nivel_carregar(NULL), but for any member of the pack
 * (conteudo_nivel_carregar(NULL) is carregarDoPacote("nivel.txt")). */
std::string conteudo_nivel_carregarDoPacote(const char *membro);

/* The kept level's name (its optional "nome" line, UTF-8, shown in menus);
 * "" when the file has none or no level is kept. */
const std::string &conteudo_nivel_nome(void);

/* The kept level's hash: of what it builds, not of its bytes (comments and
 * spacing do not count). 0 when no level is kept. */
uint64_t conteudo_nivel_hash(void);

/* Checks the level file at `caminho` without any module: true with a report
 * of its size, counts and objects in *saida, or false with its problems, one
 * per line. */
bool conteudo_nivel_verificar(const char *caminho, std::string *saida);

#endif
