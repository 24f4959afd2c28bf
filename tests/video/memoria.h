/*
 * memoria — pictures and files kept in memory for the video tests and
 * benchmarks: a stream over bytes held in memory, and PNG encoding.
 */
#ifndef OLVO_TESTS_VIDEO_MEMORIA_H
#define OLVO_TESTS_VIDEO_MEMORIA_H

#include <SFML/Graphics.hpp>

#include <string>

/* A stream over its own copy of the bytes; empty bytes read as a missing file. */
class FluxoMemoria : public sf::InputStream {
public:
    explicit FluxoMemoria(std::string b) : bytes(std::move(b)) {}
    sf::Int64 read(void *d, sf::Int64 n) override;
    sf::Int64 seek(sf::Int64 p) override;
    sf::Int64 tell() override { return pos; }
    sf::Int64 getSize() override { return (sf::Int64)bytes.size(); }

private:
    std::string bytes;
    sf::Int64 pos = 0;
};

/* The picture as PNG file bytes. */
std::string png_de(const sf::Image &img);

#endif
