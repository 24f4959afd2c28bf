/*
 * entrada_interno — what the input module's files share: the registration
 * record, the module state and the internal functions.
 */
#ifndef OLVO_ENTRADA_INTERNO_H
#define OLVO_ENTRADA_INTERNO_H

#include <cstdint>
#include <string>

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Window.hpp>

#include "input/entrada.h"

#define ENTRADA_MODULO 9u

/* Bytes a text buffer may hold in one update: typed characters and pastes
 * beyond it are dropped, so a huge clipboard or many pastes cannot grow it
 * without bound. */
#define ENTRADA_TEXTO_MAXIMO (1u << 20)

/* Notches one wheel event may deliver at most. */
#define ENTRADA_RODA_MAXIMO 100

/* A registration; funcao belongs to the caller. */
struct _entrada_evento {
    uint32_t entidade;
    const char *funcao;
};

extern char entradaLog;
extern sf::Window *entradaJanela;
extern uint32_t entradaEventosFechar, entradaEventosFoco, entradaEventosTexto, entradaEventosPressionar,
    entradaEventosSoltar, entradaEventosEixo, entradaEventosDispositivos;
extern char entradaFoco;
/* The update's typed text; kept until the first text event of a later
 * update starts it afresh, so it stays readable between updates. */
struct _entrada_texto {
    std::string bytes;
    /* A paste may have brought bytes 22 or 8 that the next pass must see;
     * otherwise only a new 22 or 8 needs the buffer scanned. */
    bool sujo;
};
extern _entrada_texto entradaTexto;
extern uint32_t entradaDispositivo;
extern int32_t entradaElemento;
/* Never NULL: the installed source or the real one. */
extern const entrada_fonte *entradaFonte;
extern const entrada_fonte entradaFonteReal;

int ENTRADA_logar(const char *mensagem, int32_t valor);

/* Appends one typed character to the update's buffer and applies the paste
 * and backspace rules to it. */
void ENTRADA_texto_adicionar(_entrada_texto &texto, uint32_t caractere);

/* Scripted form ↔ SFML events. false for events with no scripted form. */
bool ENTRADA_paraSfml(const entrada_evento &evento, int32_t x, int32_t y, sf::Event *saida);
bool ENTRADA_deSfml(const sf::Event &evento, entrada_evento *saida);

/* Recording hooks called by the update. */
void ENTRADA_gravarPonteiro(int32_t x, int32_t y);
void ENTRADA_gravarEvento(const sf::Event &evento);
void ENTRADA_gravarFimDoQuadro(void);

#endif
