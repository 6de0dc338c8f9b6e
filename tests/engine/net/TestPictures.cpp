/*
 * Builds pictures from a formula, so a test can compute the colour it expects at a position
 * instead of storing a reference image. For ordinary pictures, Pixels fills an RGBA buffer, an stb
 * writer encodes it and Append gathers the output in a string. EncodeBombPng takes a separate
 * path, assembling the PNG chunks itself around a zlib stream.
 */
#include "tests/engine/net/TestPictures.h"

#include <vector>

#include <zlib.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace rr::test {
namespace {

std::vector<uint8_t> Pixels(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = PixelAt(x, y);
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = uint8_t(c >> 24), p[1] = uint8_t(c >> 16), p[2] = uint8_t(c >> 8), p[3] = uint8_t(c);
        }
    return px;
}

// The writer may deliver its output in several pieces, so each is added to the end. The context
// must be the std::string being filled.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}

}  // namespace

// Packed as 0xRRGGBBAA: (2, 1) gives red 74, green 91, blue 200 as the sum is odd, and alpha 255.
uint32_t PixelAt(int x, int y) {
    return (uint32_t(x * 37 % 256) << 24) | (uint32_t(y * 91 % 256) << 16) | (uint32_t((x + y) % 2 ? 200 : 10) << 8) | 255u;
}

std::string EncodePng(int w, int h) {
    std::string out;
    stbi_write_png_to_func(Append, &out, w, h, 4, Pixels(w, h).data(), w * 4);
    return out;
}

std::string EncodeBombPng(int side) {
    // Written row by row through zlib, so making a 64 MiB picture never holds its pixels: one
    // colour packs to about a thousandth of its size.
    auto chunk = [](std::string& out, const char* type, const std::string& data) {
        auto be32 = [&](uint32_t v) {
            for (int s = 24; s >= 0; s -= 8) out.push_back(char((v >> s) & 0xff));
        };
        // The length counts only the data, while the CRC also covers the four type letters, hence
        // the joined body.
        be32(static_cast<uint32_t>(data.size()));
        const std::string body = std::string(type, 4) + data;
        out += body;
        be32(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    };
    std::string ihdr;
    for (uint32_t v : {uint32_t(side), uint32_t(side)})
        for (int s = 24; s >= 0; s -= 8) ihdr.push_back(char((v >> s) & 0xff));
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace

    z_stream z{};
    deflateInit(&z, 9);
    // Each row starts with a filter byte, so side 4096 needs 16385 bytes.
    std::string row(static_cast<size_t>(side) * 4 + 1, '\x7f'), idat;
    row[0] = 0;  // no filter
    char buffer[1 << 16];
    // Runs side + 1 times: the extra pass has no input and only finishes the stream.
    for (int y = 0; y <= side; ++y) {
        const bool last = y == side;
        z.next_in = reinterpret_cast<Bytef*>(last ? nullptr : row.data());
        z.avail_in = last ? 0 : static_cast<uInt>(row.size());
        int result = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            // A completely filled buffer may mean more output is waiting, so deflate is called
            // again.
            idat.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0 || (last && result != Z_STREAM_END));
    }
    deflateEnd(&z);

    std::string out("\x89PNG\r\n\x1a\n", 8);
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", idat);
    chunk(out, "IEND", "");
    return out;
}

std::string EncodeJpeg(int w, int h) {
    std::string out;
    stbi_write_jpg_to_func(Append, &out, w, h, 4, Pixels(w, h).data(), 90);
    return out;
}

std::string EncodeBmp(int w, int h) {
    std::string out;
    stbi_write_bmp_to_func(Append, &out, w, h, 4, Pixels(w, h).data());
    return out;
}

}  // namespace rr::test
