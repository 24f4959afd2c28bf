/*
 * memoria — the in-memory stream and the PNG encoding shared by the video
 * tests and benchmarks.
 */
#include "tests/video/memoria.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

sf::Int64 FluxoMemoria::read(void *d, sf::Int64 n)
{
    sf::Int64 r = std::min<sf::Int64>(n, (sf::Int64)bytes.size() - pos);
    if (r <= 0)
        return 0;
    memcpy(d, bytes.data() + pos, (size_t)r);
    pos += r;
    return r;
}

sf::Int64 FluxoMemoria::seek(sf::Int64 p)
{
    return pos = std::min<sf::Int64>(p, (sf::Int64)bytes.size());
}

std::string png_de(const sf::Image &img)
{
    /* SFML 2.5 encodes PNG only to files. */
    char nome[] = "/tmp/olvo_video_XXXXXX.png";
    int fd = mkstemps(nome, 4);
    close(fd);
    img.saveToFile(nome);
    std::ifstream f(nome, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    remove(nome);
    return s.str();
}
