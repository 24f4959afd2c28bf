/*
 * Checks the exact log lines of the file module: starting it a second time, finishing it, and
 * opening AES and XZ layers with and without success. Each case runs inside capturarLog with
 * arquivoLog set to 'S' only around its own call. The writes done beforehand therefore leave no
 * lines, and TearDown puts the global back to 'N' after the test.
 */
#include "tests/arquivo/comum.h"

#include "arquivo/arquivo_interno.h"

namespace {

class LogArquivo : public ComPasta {
protected:
    void TearDown() override { arquivoLog = 'N'; }
};

// Every logged step of the module and of the layer openings, text for text
// (accented texts reach the log as UTF-8).
TEST_F(LogArquivo, LinhasDoModuloEDasCamadas) {
    // These two writes give the open cases valid files. Logging is still off here, so they add
    // nothing to the captured text.
    _arquivo *w = arquivo_criarAES(plataforma_criarArquivo(caminho("a.bin").c_str()), chaveTeste);
    w->escrever(w, "dados", 5);
    w->fechar(w);
    w = arquivo_criarXZ(plataforma_criarArquivo(caminho("x.bin").c_str()));
    w->escrever(w, "dados", 5);
    w->fechar(w);
    // Closes only on success, so a refused open needs no cleanup.
    auto abrirEFechar = [](_arquivo *a) {
        if (a) a->fechar(a);
    };
    const std::string aes = caminho("a.bin"), xz = caminho("x.bin");
    // The fixture already started the module, so a second arquivo_iniciar logs a failed
    // registration. Cases run in array order, so this one comes before finalizar.
    struct {
        const char *caso;
        std::function<void()> fazer;
        // The accented letter is written as the bytes \xC3\xB3, and the literal is split before
        // "dulo" because d would otherwise be read as one more hex digit of the escape.
        const char *linhas;
    } casos[] = {
        {"registro repetido", [] { arquivo_iniciar('S'); },
         "ARQUIVO - Iniciando m\xC3\xB3" "dulo de arquivo\n"
         "ARQUIVO - Falha ao iniciar m\xC3\xB3" "dulo de arquivo\n"
         "ARQUIVO - Erro ao registrar modulo: Posicao ocupada\n"},
        {"finalizar", [] { arquivo_finalizar(); }, "ARQUIVO - Finalizando m\xC3\xB3" "dulo de arquivo\n"},
        {"AES aberto", [&] { abrirEFechar(arquivo_lerAES(plataforma_lerArquivo(aes.c_str()), chaveTeste)); },
         "ARQUIVO - Abrindo arquivo encriptado para leitura\n"
         "ARQUIVO - Arquivo encriptado aberto para leitura com sucesso\n"},
        {"AES recusado", [] { arquivo_lerAES(nullptr, chaveTeste); },
         "ARQUIVO - Abrindo arquivo encriptado para leitura\n"
         "ARQUIVO - Erro ao abrir arquivo encriptado para leitura\n"},
        {"XZ aberto", [&] { abrirEFechar(arquivo_lerXZ(plataforma_lerArquivo(xz.c_str()))); },
         "ARQUIVO - Abrindo arquivo compactado para leitura\n"
         "ARQUIVO - Arquivo compactado aberto para leitura com sucesso\n"},
        {"XZ recusado", [] { arquivo_lerXZ(nullptr); },
         "ARQUIVO - Abrindo arquivo compactado para leitura\n"
         "ARQUIVO - Erro ao abrir arquivo compactado para leitura\n"},
    };
    for (auto &caso : casos) {
        std::string log = capturarLog([&] {
            arquivoLog = 'S';
            caso.fazer();
            arquivoLog = 'N';
        });
        EXPECT_EQ(log, caso.linhas) << caso.caso;
    }
}

} // namespace
