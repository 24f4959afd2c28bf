/*
 * configuracao — the wrappers through which impressions and cameras are
 * changed over time by configs of module 3 (models 1 and 3).
 */
#include "video/video_interno.h"

static const uint32_t M = VIDEO_MODULO, I = VIDEO_MODELO_IMPRESSAO, C = VIDEO_MODELO_CAMERA;

// Creates an empty config for the impression model; the builder functions below take its handle.
uint32_t video_configurarImpressao()
{
    return engine_criarConfig(M, I);
}

uint32_t video_aplicarConfiguracaoImpressao(uint32_t config, uint32_t impressao)
{
    // An impression handle that does not resolve returns 0 without reaching the engine. Otherwise
    // the config starts at the current videoTempo, cast to unsigned.
    if (!VIDEO_impressao(impressao))
        return 0;
    return engine_config_aplicar(M, I, config, impressao, (uint32_t)videoTempo);
}

const char *video_cancelarConfiguracaoImpressao(uint32_t reproducao)
{
    return engine_config_cancelar(M, I, reproducao);
}

uint32_t video_configuracao_impressao_criarPonto(uint32_t config, uint32_t alvo, int32_t modo)
{
    // Target and mode are passed on to the engine unchecked.
    return engine_config_criarPonto(M, I, config, alvo, modo);
}

const char *video_configuracao_impressao_passarTempo(uint32_t config, int32_t tempo)
{
    // The time step is passed on as given, with no bound checked here.
    return engine_config_passarTempo(M, I, config, tempo);
}

const char *video_configuracao_impressao_mudarX(uint32_t config, int32_t valor)
{
    // Position, layer, rotation, colour channels, transparency, animation frame and text size all
    // go through the continuous setter. These wrappers differ only in the property number.
    return engine_config_mudarPropriedadeContinua(M, I, config, 28, valor);
}

const char *video_configuracao_impressao_mudarY(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeContinua(M, I, config, 29, valor);
}

const char *video_configuracao_impressao_mudarCamada(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeContinua(M, I, config, 27, valor);
}

const char *video_configuracao_impressao_mudarRotacao(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeContinua(M, I, config, 32, valor);
}

const char *video_configuracao_impressao_mudarVermelho(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeContinua(M, I, config, 34, valor);
}

const char *video_configuracao_impressao_mudarVerde(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeContinua(M, I, config, 35, valor);
}

const char *video_configuracao_impressao_mudarAzul(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeContinua(M, I, config, 36, valor);
}

const char *video_configuracao_impressao_mudarTransparencia(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeContinua(M, I, config, 37, valor);
}

const char *video_configuracao_animacao_mudarQuadroX(uint32_t config, int32_t valor)
{
    // Animation and text properties use the impression model I, so their numbers share one
    // numbering with the impression properties.
    return engine_config_mudarPropriedadeContinua(M, I, config, 2, valor);
}

const char *video_configuracao_animacao_mudarQuadroY(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeContinua(M, I, config, 3, valor);
}

const char *video_configuracao_escritura_mudarTamanho(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeContinua(M, I, config, 5, valor);
}

const char *video_configuracao_impressao_mudarEntidade(uint32_t config, int32_t valor)
{
    // Entity, texture, font and the particle settings go through the discrete setter instead, with
    // the value passed as is.
    return engine_config_mudarPropriedadeDiscreta(M, I, config, 26, valor);
}

const char *video_configuracao_animacao_mudarTextura(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeDiscreta(M, I, config, 1, valor);
}

const char *video_configuracao_escritura_mudarFonte(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeDiscreta(M, I, config, 4, valor);
}

const char *video_configuracao_particulas_mudarImpressao(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeDiscreta(M, I, config, 10, valor);
}

// Adding and removing use separate property numbers with the value passed as is;
// limparConfiguracoes below uses a third one.
const char *video_configuracao_particulas_adicionarConfiguracao(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeDiscreta(M, I, config, 11, valor);
}

const char *video_configuracao_particulas_removerConfiguracao(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeDiscreta(M, I, config, 12, valor);
}

const char *video_configuracao_particulas_mudarTipo(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeDiscreta(M, I, config, 14, valor);
}

const char *video_configuracao_particulas_mudarCentralidade(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeDiscreta(M, I, config, 15, valor);
}

const char *video_configuracao_particulas_mudarVelocidadeX(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeDiscreta(M, I, config, 16, valor);
}

const char *video_configuracao_particulas_mudarVelocidadeY(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeDiscreta(M, I, config, 17, valor);
}

const char *video_configuracao_particulas_mudarMargemVelocidadeX(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeDiscreta(M, I, config, 18, valor);
}

const char *video_configuracao_particulas_mudarMargemVelocidadeY(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeDiscreta(M, I, config, 19, valor);
}

const char *video_configuracao_particulas_mudarEstagnacao(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeDiscreta(M, I, config, 20, valor);
}

const char *video_configuracao_particulas_mudarAceleracaoX(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeDiscreta(M, I, config, 21, valor);
}

const char *video_configuracao_particulas_mudarAceleracaoY(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeDiscreta(M, I, config, 22, valor);
}

const char *video_configuracao_particulas_mudarFrequencia(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeDiscreta(M, I, config, 23, valor);
}

const char *video_configuracao_particulas_mudarConstancia(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeDiscreta(M, I, config, 24, valor);
}

const char *video_configuracao_escritura_mudarNegrito(uint32_t config, char valor)
{
    // The char flag is widened to int32 on the way to the engine, so any non-zero char arrives as
    // non-zero.
    return engine_config_mudarPropriedadeDiscreta(M, I, config, 6, valor);
}

const char *video_configuracao_escritura_mudarItalico(uint32_t config, char valor)
{
    return engine_config_mudarPropriedadeDiscreta(M, I, config, 7, valor);
}

const char *video_configuracao_escritura_mudarSublinhado(uint32_t config, char valor)
{
    return engine_config_mudarPropriedadeDiscreta(M, I, config, 8, valor);
}

const char *video_configuracao_camera_mudarX(uint32_t config, int32_t valor)
{
    // Camera properties 1 to 3 use model C and match the slots that VIDEO_tabelaCamera fills for
    // X, Y and Zoom.
    return engine_config_mudarPropriedadeContinua(M, C, config, 1, valor);
}

const char *video_configuracao_camera_mudarY(uint32_t config, int32_t valor)
{
    return engine_config_mudarPropriedadeContinua(M, C, config, 2, valor);
}

const char *video_configuracao_camera_mudarZoom(uint32_t config, int32_t valor)
{
    // The zoom is recorded as given; a value of 0 or less is only replaced by 1000 when the layout
    // reads it.
    return engine_config_mudarPropriedadeContinua(M, C, config, 3, valor);
}

const char *video_configuracao_impressao_mudarCor(uint32_t config, const char *cor)
{
    // The colour text is registered first, and its returned id, cast to int32, is what the config
    // records.
    return engine_config_mudarPropriedadeDiscreta(M, I, config, 33, (int32_t)engine_texto_registrar(cor));
}

const char *video_configuracao_impressao_destruirImpressao(uint32_t config)
{
    // A discrete change with a fixed value of 0; only the property number sets it apart from the
    // other discrete changes.
    return engine_config_mudarPropriedadeDiscreta(M, I, config, 38, 0);
}

const char *video_configuracao_particulas_limparConfiguracoes(uint32_t config)
{
    // Same form as the destroy above: a discrete change with value 0.
    return engine_config_mudarPropriedadeDiscreta(M, I, config, 13, 0);
}
