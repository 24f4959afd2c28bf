/*
 * registro — the content's entry point: the thirteen models, their named
 * functions, and the level entity that builds everything else.
 *
 * The table's order is the handles' order: registered first, the models get
 * 1 to 13 exactly as listed, which other code may rely on.
 */
#include "content/conteudo.h"
#include "content/conteudo_interno.h"
#include "entities/entidades.h"

// Model handles, filled by CONTEUDO_registrarModelos; content code such as the duck creates
// entities from them.
uint32_t conteudoGameover;
uint32_t conteudoBengala;
uint32_t conteudoVazio;
uint32_t conteudoPersonagem;
uint32_t conteudoPato;
uint32_t conteudoFim;
uint32_t conteudoJogador;
uint32_t conteudoDinheiro;
uint32_t conteudoPonte;
uint32_t conteudoFundo;
uint32_t conteudoSensor;
uint32_t conteudoTiles;
uint32_t conteudoLevel_0;

// A function name paired with the function that the entities module calls for it.
typedef struct {
    const char *nome;
    entidades_funcao funcao;
} _conteudo_funcao;

// The global to fill, the start function given to entidades_criarModelo, and up to 17 named
// functions; the hero lists 16, so its last slot stays zero and ends the loop.
typedef struct {
    uint32_t *global;
    entidades_funcao inicio;
    _conteudo_funcao funcoes[17]; /* ends at the first empty name */
} _conteudo_modelo;

// Entries left unlisted are zeroed; models with a null start (Bengala, Vazio, Personagem, Ponte)
// have no start function of their own, and Vazio has no functions at all.
static const _conteudo_modelo conteudoModelos[] = {
    {&conteudoGameover, CONTEUDO_gameover_inicio, {{"inicio", CONTEUDO_gameover_inicio}}},
    {&conteudoBengala, nullptr,
     {{"iniciar", CONTEUDO_bengala_iniciar}, {"colisao", CONTEUDO_bengala_colisao}, {"sumir", CONTEUDO_bengala_sumir}}},
    {&conteudoVazio, nullptr, {}},
    {&conteudoPersonagem, nullptr,
     {{"iniciar", CONTEUDO_personagem_iniciar},
      {"colisao", CONTEUDO_personagem_colisao},
      {"virar", CONTEUDO_personagem_virar},
      {"virou", CONTEUDO_personagem_virou},
      {"desvirar", CONTEUDO_personagem_desvirar},
      {"desvirou", CONTEUDO_personagem_desvirou},
      {"pular", CONTEUDO_personagem_pular},
      {"pulou", CONTEUDO_personagem_pulou},
      {"andar", CONTEUDO_personagem_andar},
      {"parar", CONTEUDO_personagem_parar},
      {"ligar", CONTEUDO_personagem_ligar},
      {"desligar", CONTEUDO_personagem_desligar},
      {"crescer", CONTEUDO_personagem_crescer},
      {"diminuir", CONTEUDO_personagem_diminuir},
      {"mudar_tamanho", CONTEUDO_personagem_mudar_tamanho},
      {"mudou_tamanho", CONTEUDO_personagem_mudou_tamanho}}},
    {&conteudoPato, CONTEUDO_pato_inicio, {{"inicio", CONTEUDO_pato_inicio}, {"colisao", CONTEUDO_pato_colisao}}},
    {&conteudoFim, CONTEUDO_fim_inicio,
     {{"inicio", CONTEUDO_fim_inicio}, {"colisao", CONTEUDO_fim_colisao}, {"fim", CONTEUDO_fim_fim}}},
    {&conteudoJogador, CONTEUDO_jogador_inicio,
     {{"inicio", CONTEUDO_jogador_inicio},
      {"pressionar", CONTEUDO_jogador_pressionar},
      {"soltar", CONTEUDO_jogador_soltar},
      {"parar", CONTEUDO_jogador_parar},
      {"continuar", CONTEUDO_jogador_continuar},
      {"bengalada", CONTEUDO_jogador_bengalada},
      {"eixo", CONTEUDO_jogador_eixo},
      {"foco", CONTEUDO_jogador_foco},
      {"retomar", CONTEUDO_jogador_retomar}}},
    {&conteudoDinheiro, CONTEUDO_dinheiro_inicio,
     {{"inicio", CONTEUDO_dinheiro_inicio}, {"colisao", CONTEUDO_dinheiro_colisao}, {"voltar", CONTEUDO_dinheiro_voltar}}},
    {&conteudoPonte, nullptr,
     {{"iniciar", CONTEUDO_ponte_iniciar},
      {"colisao", CONTEUDO_ponte_colisao},
      {"mudou_tamanho", CONTEUDO_ponte_mudou_tamanho},
      {"voltar", CONTEUDO_ponte_voltar}}},
    {&conteudoFundo, CONTEUDO_fundo_inicio,
     {{"inicio", CONTEUDO_fundo_inicio}, {"animar_tiles", CONTEUDO_fundo_animar_tiles}}},
    {&conteudoSensor, CONTEUDO_sensor_inicio, {{"inicio", CONTEUDO_sensor_inicio}, {"colisao", CONTEUDO_sensor_colisao}}},
    {&conteudoTiles, CONTEUDO_tiles_inicio,
     {{"inicio", CONTEUDO_tiles_inicio}, {"animar_tiles", CONTEUDO_tiles_animar_tiles}}},
    {&conteudoLevel_0, CONTEUDO_level_0_inicio,
     {{"inicio", CONTEUDO_level_0_inicio}, {"gambiarra", CONTEUDO_level_0_gambiarra}}},
};

void CONTEUDO_registrarModelos(void)
{
    // The table is walked in order, so each handle is written before its functions are attached to
    // it.
    for (const _conteudo_modelo &m : conteudoModelos) {
        *m.global = entidades_criarModelo(m.inicio);
        for (const _conteudo_funcao &f : m.funcoes) {
            // The first null name ends the list; for Vazio that is the first slot.
            if (!f.nome) break;
            entidades_modelo_criarFuncao(*m.global, f.nome, f.funcao);
        }
    }
}

const char *conteudo_registrar_entidades(void)
{
    /* A new game in the same process finds the first game's models. */
    if (!conteudoNovoJogo)
        CONTEUDO_registrarModelos();
    // The level entity's start function builds the rest of the game.
    entidades_criarEntidade(conteudoLevel_0, 0, 0);
    // Cleared only after the level exists; a later call registers the models again unless
    // conteudo_prepararNovoJogo sets it first.
    conteudoNovoJogo = false;
    return nullptr;
}
