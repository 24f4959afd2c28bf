/* Replays corpus files through a fuzz entry point without libFuzzer, so the
 * ordinary test run keeps every committed finding fixed. */
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t n);

int main(int argc, char **argv) {
    int arquivos = 0;
    for (int i = 1; i < argc; i++) {
        DIR *d = opendir(argv[i]);
        if (!d) {
            fprintf(stderr, "replay: cannot open %s\n", argv[i]);
            return 1;
        }
        while (dirent *e = readdir(d)) {
            if (e->d_name[0] == '.') continue;
            std::string c = std::string(argv[i]) + "/" + e->d_name;
            FILE *f = fopen(c.c_str(), "rb");
            if (!f) continue;
            std::vector<uint8_t> v;
            int ch;
            while ((ch = fgetc(f)) != EOF) v.push_back((uint8_t)ch);
            fclose(f);
            LLVMFuzzerTestOneInput(v.data(), v.size());
            arquivos++;
        }
        closedir(d);
    }
    printf("replay: %d inputs\n", arquivos);
    return arquivos > 0 ? 0 : 1;
}
