/*
 * texto — the update's typed text: every character typed in this update, in
 * UTF-8, with Ctrl+V (byte 22) replaced by the clipboard text and each
 * backspace (byte 8) taking the character before it.
 *
 * The rules are re-applied to the whole buffer after every character, so a
 * text event always sees everything typed so far in the update. The buffer
 * never passes ENTRADA_TEXTO_MAXIMO bytes: what would pass it is dropped,
 * pastes cut at a character boundary.
 */
#include "input/entrada_interno.h"

#include "platform/plataforma.h"

#include <SFML/System/Utf.hpp>

#include <cstdlib>
#include <iterator>

static bool ENTRADA_continuacao(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

/* The clipboard, read at most once per pass and released at its end. */
struct _entrada_colagem {
    const char *texto = nullptr;
    ~_entrada_colagem()
    {
        if (texto && *texto)
            free((void *)texto);
    }
    const char *pegar()
    {
        if (!texto)
            texto = plataforma_pegarTextoCopiado();
        return texto;
    }
};

/* Appends as much of texto as fits under the cap, never half a character. */
static void ENTRADA_colar(std::string &saida, const char *texto, size_t restante)
{
    size_t n = 0;
    while (texto[n] && n < restante)
        n++;
    if (texto[n] && n > 0) {
        while (n > 0 && ENTRADA_continuacao((unsigned char)texto[n]))
            n--;
    }
    saida.append(texto, n);
}

void ENTRADA_texto_adicionar(_entrada_texto &texto, uint32_t caractere)
{
    std::string &buffer = texto.bytes;
    char bytes[4];
    /* Surrogates and values past 0x10FFFF encode to nothing. */
    char *fim = sf::Utf8::encode(caractere, bytes, 0);
    size_t n = (size_t)(fim - bytes);
    if (buffer.size() + n <= ENTRADA_TEXTO_MAXIMO)
        buffer.append(bytes, n);
    if (buffer.empty())
        return;
    if (!texto.sujo && caractere != 22 && caractere != 8)
        return;

    _entrada_colagem colagem;
    /* Paste: every byte 22 but the first is replaced; inserted text is not
       scanned again in this pass. */
    if (buffer.find('\x16', 1) != std::string::npos) {
        std::string saida;
        saida.reserve(buffer.size());
        for (size_t i = 0; i < buffer.size(); i++) {
            if (i >= 1 && buffer[i] == '\x16') {
                /* The bytes still to copy after this one keep their room. */
                size_t depois = buffer.size() - i - 1;
                size_t ocupado = saida.size() + depois;
                ENTRADA_colar(saida, colagem.pegar(), ocupado < ENTRADA_TEXTO_MAXIMO ? ENTRADA_TEXTO_MAXIMO - ocupado : 0);
            } else {
                saida.push_back(buffer[i]);
            }
        }
        buffer.swap(saida);
    }

    /* Backspace, scanned from the end down to the second byte; scanning
       continues below what was removed, so one pass is exact. The whole
       character before the 8 goes, however many bytes it has (a two-byte
       character loses both, as does a lone byte). */
    if (buffer.size() >= 2 && buffer.find('\b', 1) != std::string::npos) {
        std::string inverso;
        inverso.reserve(buffer.size());
        bool primeiroRemovido = false;
        size_t i = buffer.size() - 1;
        while (i >= 1) {
            if (buffer[i] != '\b') {
                inverso.push_back(buffer[i--]);
                continue;
            }
            size_t inicio = i - 1;
            int passos = 0;
            while (inicio > 0 && ENTRADA_continuacao((unsigned char)buffer[inicio]) && passos < 3) {
                inicio--;
                passos++;
            }
            /* Walked back onto a plain ASCII byte: it is another character. */
            if (passos > 0 && (unsigned char)buffer[inicio] < 0x80)
                inicio++;
            if (inicio == 0) {
                primeiroRemovido = true;
                break;
            }
            i = inicio - 1;
        }
        if (!primeiroRemovido)
            inverso.push_back(buffer[0]);
        buffer.assign(inverso.rbegin(), inverso.rend());
    }

    if (!buffer.empty() && buffer[0] == '\x16') {
        std::string saida;
        ENTRADA_colar(saida, colagem.pegar(),
                      buffer.size() - 1 < ENTRADA_TEXTO_MAXIMO ? ENTRADA_TEXTO_MAXIMO - (buffer.size() - 1) : 0);
        saida.append(buffer, 1, std::string::npos);
        buffer.swap(saida);
    }
    texto.sujo = colagem.texto && (buffer.find('\x16') != std::string::npos ||
                                   buffer.find('\b', 1) != std::string::npos);
}
