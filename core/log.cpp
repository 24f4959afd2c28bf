/* log — formatting and writing of the modules' log lines. */
#include "core/log.h"

#include <mutex>

/* Audio threads log too: one lock keeps lines whole. */
static std::mutex logTrava;
static FILE *logSaida = nullptr;

// Each byte below 0x80 is copied as it is; each higher byte becomes two UTF-8 bytes (0xE9 gives
// 0xC3 0xA9), and a null text gives an empty string.
std::string engine_log_latin1ParaUtf8(const char *text)
{
    std::string out;
    if (!text)
        return out;
    for (const unsigned char *c = (const unsigned char *)text; *c; c++) {
        if (*c < 0x80) {
            out += (char)*c;
        } else {
            out += (char)(0xC0 | (*c >> 6));
            out += (char)(0x80 | (*c & 0x3F));
        }
    }
    return out;
}

void engine_log_mudarSaida(FILE *out) { logSaida = out; }

static int LOG_escrever(char flag, const std::string &prefixFormat, const std::string &message, int32_t value)
{
    if (flag != 'S')
        return 1;
    std::lock_guard<std::mutex> trava(logTrava);
    // A null logSaida, the state until engine_log_mudarSaida sets one, means standard error.
    FILE *out = logSaida ? logSaida : stderr;
    /* The prefix format holds exactly one %s: split it instead of handing it to printf. */
    size_t at = prefixFormat.find("%s");
    // A prefix format without %s is written whole, and the message is dropped.
    if (at == std::string::npos)
        fputs(prefixFormat.c_str(), out);
    else {
        fwrite(prefixFormat.data(), 1, at, out);
        fputs(message.c_str(), out);
        fputs(prefixFormat.c_str() + at + 2, out);
    }
    // -1 means "no value", so a real value of -1 is never printed.
    if (value != -1)
        fprintf(out, "; Valor: %d", value);
    fputc('\n', out);
    fflush(out);
    return 1;
}

int engine_log_escrever(char flag, const char *prefixFormat, const char *message, int32_t value)
{
    // Checked before converting, so a disabled log builds no strings.
    if (flag != 'S')
        return 1;
    return LOG_escrever(flag, engine_log_latin1ParaUtf8(prefixFormat), engine_log_latin1ParaUtf8(message), value);
}

int engine_log_escreverUtf8(char flag, const char *prefixFormat, const char *message, int32_t value)
{
    if (flag != 'S')
        return 1;
    // Only the prefix is re-encoded; the message is already UTF-8, and a null message is written
    // as empty.
    return LOG_escrever(flag, engine_log_latin1ParaUtf8(prefixFormat), message ? message : "", value);
}
