/* The global volume, the list properties read back from the audio library's
 * source, positional volume through the cameras, and list configs. */
#include "tests/audio/sons.h"

#include "audio/audio_interno.h"
#include "core/engine.h"
#include "physics/fisica.h"
#include "video/video.h"
#include "tests/data/captura_log.h"

#include <SFML/Audio/Listener.hpp>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Writes list property p of list `lista` through the engine's property system and returns its
// message, or nullptr.
const char *mudar(uint32_t p, uint32_t lista, int32_t v)
{
    return engine_propriedade_mudarValor(AUDIO_MODULO, AUDIO_MODELO_LISTA, p, lista, v);
}

// Reads list property p back through the property system. An unknown list reads as 0.
int32_t pegar(uint32_t p, uint32_t lista)
{
    return engine_propriedade_pegarValor(AUDIO_MODULO, AUDIO_MODELO_LISTA, p, lista, nullptr);
}

// Each test gets a fresh list. TearDown also puts the global volume back to 1000 so no case leaks
// into the next.
class AudioPropriedades : public ::testing::Test {
protected:
    void SetUp() override
    {
        lista = audio_criarLista();
        ASSERT_NE(lista, 0u);
    }
    void TearDown() override
    {
        audio_destruirLista(lista);
        audio_mudarVolumeGlobal(1000);
    }
    // The library source's volume, on its 0..100 scale.
    float volumeDaFonte() { return AUDIO_lista(lista)->getVolume(); }
    uint32_t lista = 0;
};

TEST_F(AudioPropriedades, VolumeGlobalLimitadoELidoDeVolta)
{
    struct {
        int32_t escrito, lido;
    } casos[] = {{1500, 1000}, {-20, 0}, {500, 500}, {1000, 1000}, {0, 0}, {333, 333}};
    for (auto k : casos) {
        EXPECT_EQ(audio_mudarVolumeGlobal(k.escrito), nullptr);
        EXPECT_EQ(audio_pegarVolumeGlobal(), k.lido) << k.escrito;
        EXPECT_FLOAT_EQ(sf::Listener::getGlobalVolume(), k.lido * 0.1f);
        /* The same through the property system, whatever the position. */
        EXPECT_EQ(engine_propriedade_mudarValor(AUDIO_MODULO, AUDIO_MODELO_GLOBAL, AUDIO_GLOBAL_VOLUME, 7, k.escrito), nullptr);
        EXPECT_EQ(engine_propriedade_pegarValor(AUDIO_MODULO, AUDIO_MODELO_GLOBAL, AUDIO_GLOBAL_VOLUME, 7, nullptr), k.lido);
    }
}

TEST_F(AudioPropriedades, PropriedadesGuardamOValorEscrito)
{
    const uint32_t guardadas[] = {AUDIO_LISTA_VOLUME, AUDIO_LISTA_VELOCIDADE, AUDIO_LISTA_LOCAL, AUDIO_LISTA_X,
                                  AUDIO_LISTA_Y, AUDIO_LISTA_PROFUNDIDADE, AUDIO_LISTA_DISTANCIA};
    EXPECT_EQ(pegar(AUDIO_LISTA_VOLUME, lista), 1000);
    EXPECT_EQ(pegar(AUDIO_LISTA_VELOCIDADE, lista), 1000);
    for (uint32_t p : guardadas) {
        // 321 + p gives each property its own value, so a write landing on the wrong property
        // would show.
        EXPECT_EQ(mudar(p, lista, 321 + (int32_t)p), nullptr) << p;
        EXPECT_EQ(pegar(p, lista), 321 + (int32_t)p) << p;
    }
    /* Speed is stored only: the pitch stays. */
    EXPECT_FLOAT_EQ(AUDIO_lista(lista)->getPitch(), 1.f);
    EXPECT_EQ(mudar(AUDIO_LISTA_ACAO, lista, 7), nullptr);
    // AUDIO_LISTA_ACAO accepts the write but always reads back 0.
    EXPECT_EQ(pegar(AUDIO_LISTA_ACAO, lista), 0);
}

TEST_F(AudioPropriedades, ListaDesconhecidaDaAMensagemDaTabela)
{
    struct {
        uint32_t propriedade;
        int32_t valor;
        const char *mensagem;
    } casos[] = {
        {AUDIO_LISTA_VOLUME, 5, "Lista invalida ao mudar volume"},
        {AUDIO_LISTA_VELOCIDADE, 5, "Lista invalida ao mudar velocidade"},
        {AUDIO_LISTA_LOCAL, 5, "Lista invalida ao mudar local"},
        {AUDIO_LISTA_X, 5, "Lista invalida ao mudar local"},
        {AUDIO_LISTA_Y, 5, "Lista invalida ao mudar local"},
        {AUDIO_LISTA_PROFUNDIDADE, 5, "Lista invalida ao mudar volume"},
        {AUDIO_LISTA_DISTANCIA, 5, "Lista invalida ao mudar volume"},
        {AUDIO_LISTA_ACAO, 1, "Lista invalida"},
        {AUDIO_LISTA_ACAO, 2, "Lista invalida"},
        {AUDIO_LISTA_ACAO, 3, "Lista invalida"},
        {AUDIO_LISTA_ACAO, 7, nullptr},
        {AUDIO_LISTA_ACAO, 0, nullptr},
    };
    // A number no list in this test holds.
    const uint32_t desconhecida = lista + 1000;
    for (auto k : casos) {
        SCOPED_TRACE(std::to_string(k.propriedade) + "=" + std::to_string(k.valor));
        // Action values 1 to 3 report the invalid list. 0 and 7 return nullptr.
        EXPECT_STREQ(mudar(k.propriedade, desconhecida, k.valor), k.mensagem);
        EXPECT_EQ(pegar(k.propriedade, desconhecida), 0);
    }
}

TEST_F(AudioPropriedades, VolumeDaFonteVemDaPosicaoEDoVolume)
{
    struct {
        int32_t x, y, distancia, volume;
        float fonte;
    } casos[] = {
        {0, 0, 0, 1000, 100.f},   /* no range: full volume at the listener */
        {0, 0, 0, 500, 50.f},
        {7500, 0, 1000, 800, 20.f}, /* placed volume 250 (750 of 1000 away) */
        {0, 7500, 1000, 1000, 25.f},
        {20000, 0, 1000, 1000, 0.f}, /* out of range: the cameras answer a negative volume */
        {90000, 0, 0, 1000, 100.f},  /* no range: full volume anywhere */
    };
    for (auto k : casos) {
        SCOPED_TRACE(std::to_string(k.x) + "," + std::to_string(k.y) + " alcance " + std::to_string(k.distancia));
        mudar(AUDIO_LISTA_X, lista, k.x);
        mudar(AUDIO_LISTA_Y, lista, k.y);
        mudar(AUDIO_LISTA_DISTANCIA, lista, k.distancia);
        mudar(AUDIO_LISTA_VOLUME, lista, k.volume);
        // audio_atualizar returns 1 on a normal update.
        EXPECT_EQ(audio_atualizar(0), 1);
        EXPECT_NEAR(volumeDaFonte(), k.fonte, 1e-4);
    }
}

TEST_F(AudioPropriedades, VolumeImediatoESubstituidoNaAtualizacao)
{
    mudar(AUDIO_LISTA_X, lista, 7500);
    mudar(AUDIO_LISTA_DISTANCIA, lista, 1000);
    EXPECT_EQ(mudar(AUDIO_LISTA_VOLUME, lista, 300), nullptr);
    // Writing the volume sets the source at once to volume / 10, ignoring the position.
    EXPECT_NEAR(volumeDaFonte(), 30.f, 1e-4);
    audio_atualizar(16);
    // The next update applies the camera's placed volume: 250 × 300 × 0.0001 = 7.5.
    EXPECT_NEAR(volumeDaFonte(), 7.5f, 1e-4); /* 250 x 300 */
    /* The direction is the one the cameras give; distance never attenuates. */
    _video_som *s = video_calcularAudio(7500, 0, 0, 1000, 'N');
    EXPECT_EQ(AUDIO_lista(lista)->getPosition(), sf::Vector3f((float)s->x, (float)s->y, (float)s->z));
    free(s);
    EXPECT_FLOAT_EQ(AUDIO_lista(lista)->getAttenuation(), 0.f);
}

TEST_F(AudioPropriedades, ListaPresaAUmaEntidadeSoaDeOndeOCorpoEsta)
{
    // Static, so physics starts and body 1 is made at (3000, -1200) only once across runs.
    static const bool fisica = fisica_iniciar('N', 1000) == 1 && fisica_criarCorpo(1, 3000, -1200) != 0;
    ASSERT_TRUE(fisica);
    mudar(AUDIO_LISTA_LOCAL, lista, 1);
    mudar(AUDIO_LISTA_X, lista, 400);
    mudar(AUDIO_LISTA_Y, lista, 250);
    mudar(AUDIO_LISTA_PROFUNDIDADE, lista, 100);
    mudar(AUDIO_LISTA_DISTANCIA, lista, 2000);
    mudar(AUDIO_LISTA_VOLUME, lista, 600);
    audio_atualizar(0);
    /* The body's position plus the offset, placed in the world by the cameras. */
    _video_som *s = video_calcularAudio(3400, -950, 100, 2000, 'S');
    _video_som *semCorpo = video_calcularAudio(400, 250, 100, 2000, 'S');
    _video_som *relativo = video_calcularAudio(3400, -950, 100, 2000, 'N');
    // Both asserts make sure the case can tell the body-based position apart from the bare offset
    // and the 'N' mode.
    ASSERT_TRUE(s->x != semCorpo->x || s->y != semCorpo->y) << "the case would not tell the body apart";
    ASSERT_TRUE(s->x != relativo->x || s->volume != relativo->volume) << "the case would not tell the modes apart";
    EXPECT_EQ(AUDIO_lista(lista)->getPosition(), sf::Vector3f((float)s->x, (float)s->y, (float)s->z));
    EXPECT_GT(s->volume, 0);
    EXPECT_NEAR(volumeDaFonte(), s->volume * 600 * 0.0001, 1e-4);
    free(s);
    free(semCorpo);
    free(relativo);
}

TEST_F(AudioPropriedades, VolumeVinculadoAUmRecursoEAvaliadoNaAtualizacao)
{
    /* The update reads through the property system, so a bound expression counts. */
    uint32_t r = engine_criarOperacao(engine_criarOperacao(200, ENGINE_OP_CONSTANTE, 0), ENGINE_OP_MULTIPLICACAO,
                                      engine_criarOperacao(2, ENGINE_OP_CONSTANTE, 0));
    ASSERT_NE(r, 0u);
    ASSERT_EQ(engine_propriedade_mudarRecurso(AUDIO_MODULO, AUDIO_MODELO_LISTA, AUDIO_LISTA_VOLUME, lista, r), nullptr);
    audio_atualizar(1);
    EXPECT_NEAR(volumeDaFonte(), 40.f, 1e-4);
    /* A new list that gets the number back starts clean. */
    uint32_t antiga = lista;
    ASSERT_EQ(audio_destruirLista(lista), nullptr);
    lista = audio_criarLista();
    // Destroying frees the number, and the next list takes it back. The old binding must not
    // follow: it reads 1000 and plays at 100.
    ASSERT_EQ(lista, antiga);
    EXPECT_EQ(pegar(AUDIO_LISTA_VOLUME, lista), 1000);
    audio_atualizar(1);
    EXPECT_NEAR(volumeDaFonte(), 100.f, 1e-4);
}

TEST_F(AudioPropriedades, ConfigsMudamAsPropriedadesCertas)
{
    struct {
        const char *(*mudanca)(uint32_t, int32_t);
        uint32_t propriedade;
        int32_t valor;
    } casos[] = {
        {audio_config_mudarVolume, AUDIO_LISTA_VOLUME, 640},
        {audio_config_mudarVelocidade, AUDIO_LISTA_VELOCIDADE, 1500},
        {audio_config_mudarLocal, AUDIO_LISTA_LOCAL, 9},
        {audio_config_mudarX, AUDIO_LISTA_X, -300},
        {audio_config_mudarY, AUDIO_LISTA_Y, 410},
        {audio_config_mudarProfundidade, AUDIO_LISTA_PROFUNDIDADE, 25},
        {audio_config_mudarDistancia, AUDIO_LISTA_DISTANCIA, 5000},
    };
    for (auto k : casos) {
        uint32_t cfg = audio_configurarLista();
        ASSERT_NE(cfg, 0u);
        EXPECT_EQ(k.mudanca(cfg, k.valor), nullptr);
        // A nonzero number is the applied config. The update then runs it, so the property holds
        // the config's value.
        EXPECT_NE(audio_aplicarConfigLista(cfg, lista), 0u);
        audio_atualizar(1);
        EXPECT_EQ(pegar(k.propriedade, lista), k.valor) << k.propriedade;
    }
    // Puts LOCAL back to 0 after the case that set it to 9.
    mudar(AUDIO_LISTA_LOCAL, lista, 0);
}

TEST_F(AudioPropriedades, ConfigDesvaneceOVolumeNoRelogioDoAudio)
{
    uint32_t cfg = audio_configurarLista();
    EXPECT_EQ(audio_config_passarTempo(cfg, 1000), nullptr);
    EXPECT_EQ(audio_config_mudarVolume(cfg, 0), nullptr);
    // The update argument adds to the audio clock. The config is applied at 300, so its 1000 ms
    // fade runs to 1300.
    audio_atualizar(300); /* before the apply: the config starts at the audio clock */
    ASSERT_NE(audio_aplicarConfigLista(cfg, lista), 0u);
    audio_atualizar(500);
    // At 800, half the fade has passed: volume 500, source 50.
    EXPECT_NEAR(pegar(AUDIO_LISTA_VOLUME, lista), 500, 2);
    EXPECT_NEAR(volumeDaFonte(), 50.f, 0.2);
    audio_atualizar(600);
    // At 1400 the fade is over, so the volume sits at 0.
    EXPECT_EQ(pegar(AUDIO_LISTA_VOLUME, lista), 0);
    EXPECT_NEAR(volumeDaFonte(), 0.f, 1e-4);
}

TEST_F(AudioPropriedades, DuasConfigsUmaCanceladaADestruicaoCancelaAOutra)
{
    uint32_t cfg = audio_configurarLista();
    audio_config_passarTempo(cfg, 10000);
    audio_config_mudarX(cfg, 10000);
    // Applying to an unknown list returns 0.
    EXPECT_EQ(audio_aplicarConfigLista(cfg, lista + 1000), 0u);
    // Applying the same config twice makes two running entries on the list.
    uint32_t a = audio_aplicarConfigLista(cfg, lista), b = audio_aplicarConfigLista(cfg, lista);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    Lista *l = AUDIO_lista(lista);
    EXPECT_EQ(engine_vetorInteiro_pegarTamanho(AUDIO_MODULO, l->configuracoes), 2u);
    EXPECT_EQ(audio_cancelarConfigLista(a), nullptr);
    ASSERT_EQ(engine_vetorInteiro_pegarTamanho(AUDIO_MODULO, l->configuracoes), 1u);
    // The one entry left is b.
    EXPECT_EQ((uint32_t)engine_vetorInteiro_pegarNumero(AUDIO_MODULO, l->configuracoes, 1), b);
    // a is already cancelled, so the config engine answers with a message.
    EXPECT_NE(audio_cancelarConfigLista(a), nullptr); /* the config engine's message */
    EXPECT_EQ(engine_vetorInteiro_pegarTamanho(AUDIO_MODULO, l->configuracoes), 1u);

    EXPECT_EQ(audio_destruirLista(lista), nullptr);
    // Destroying the list must have cancelled b, so cancelling it now fails.
    EXPECT_NE(audio_cancelarConfigLista(b), nullptr) << "destroying the list did not cancel its config";
    // Gives TearDown a list to destroy.
    lista = audio_criarLista();
}

TEST_F(AudioPropriedades, LinhasDoLogDasConfigsEDaAtualizacao)
{
    uint32_t cfg = 0;
    std::string log = captura_log(audioLog, [&] {
        cfg = audio_configurarLista();
        audio_config_criarPonto(cfg, 0, 0);
        audio_config_passarTempo(cfg, 250);
    });
    const std::string C = std::to_string(cfg);
    EXPECT_EQ(log, "AUDIO - Configurando lista\n"
                   "AUDIO - Criando ponto para a configura\xC3\xA7\xC3\xA3o de lista; Valor: " + C + "\n"
                   "AUDIO - Passando; Valor: 250\n"
                   "AUDIO - ...na configura\xC3\xA7\xC3\xA3o; Valor: " + C + "\n");
    audio_atualizar(0);
    // audioTempo is read before the update, and the log shows it plus the 40 added.
    std::string tempo = std::to_string(audioTempo + 40);
    log = captura_log(audioLog, [] { audio_atualizar(40); });
    EXPECT_EQ(log, "AUDIO - Atualizando m\xC3\xB3" "dulo de audio com tempo atual; Valor: " + tempo + "\n"
                   "AUDIO - Modulo de audio atualizado com sucesso\n");
}

} // namespace
