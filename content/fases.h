/*
 * fases — the order of the levels: "fases.txt" in the pack, one level file
 * (a member of the pack) per line, played from the first to the last. A new
 * level is one file and one line.
 *
 *   olvo-fases 1        first line: the format and its version
 *   # a comment         '#' to the end of a line; blank lines are ignored
 *   nivel.txt           level 1
 *   fase2.txt           level 2 ...
 *
 * The list is refused whole, as a level file is: every problem is told as
 * "fases.txt:<line>: <what was expected>". Levels are numbered from 1. Main
 * thread only.
 */
#ifndef OLVO_FASES_H
#define OLVO_FASES_H

#include <cstdint>
#include <string>

/* Reads the list and every level in it (their names and hashes). Each
 * becomes the kept level in turn: load the level to play afterwards. "" or
 * the first problem; on a problem the list is empty. */
std::string conteudo_fases_carregar(void);
/* Reads a list from its text ("fases.txt" in messages), without the levels. */
std::string conteudo_fases_lerTexto(const std::string &texto);
int conteudo_fases_quantas(void);
const std::string &conteudo_fases_membro(int n);
/* The level's name in the game's language (its "nome.<language>" line, else
 * its "nome" line), else "Fase <n>"; "" for no such level. */
std::string conteudo_fases_nome(int n);
uint64_t conteudo_fases_hash(int n);
/* The number of the level with this hash; 0 when none has it. */
int conteudo_fases_procurar(uint64_t hash);
/* Makes level n the kept level (content/nivel.h). "" or the problem. */
std::string conteudo_fases_escolher(int n);

/* Opens every listed level's pictures (its background and tiles), so that
 * they are decoded while the intro and the title play instead of in the
 * frame that first shows the level. Needs the video module. */
void conteudo_fases_preabrir(void);

#endif
