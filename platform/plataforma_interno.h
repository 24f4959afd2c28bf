/*
 * plataforma_interno — state and helpers shared by the platform module's files.
 */
#ifndef OLVO_PLATAFORMA_INTERNO_H
#define OLVO_PLATAFORMA_INTERNO_H

#include <cstdint>
#include <string>
#include <vector>

#include "platform/plataforma.h"

extern char plataformaLog;
extern uint32_t plataformaRecursos;

int PLATAFORMA_logar(const char *texto, int32_t valor);

/* Opens the pack on the open host file through AES → XZ → archive; 0 when
 * any layer refuses it, and then the layers already opened (the host file
 * included) are closed, since nothing else would ever own them. */
uint32_t PLATAFORMA_abrirPacote(_arquivo *host, const unsigned char *chave);

/* The places the pack is looked for, given the executable's absolute path
 * (NULL or relative: only the current folder) and OLVO_RECURSOS (NULL or
 * empty: unset). */
std::vector<std::string> PLATAFORMA_lugaresDoPacote(const char *executavel, const char *variavel);
/* The host file of the first place that opens; NULL, and erro set to the
 * one-line message naming every place tried, when none does. */
_arquivo *PLATAFORMA_abrirPacoteProcurado(std::string *erro);

#endif
