#pragma once
// Small pictures made in the test, encoded the way a server would send them.
#include <cstdint>
#include <string>

namespace rr::test {

/// A w x h picture whose pixel (x, y) is PixelAt(x, y), RGBA.
uint32_t PixelAt(int x, int y);
/// Encoded as PNG, JPEG or BMP bytes.
std::string EncodePng(int w, int h);
std::string EncodeJpeg(int w, int h);
std::string EncodeBmp(int w, int h);
/// A side x side PNG of one colour: a few bytes that unpack to side * side * 4.
std::string EncodeBombPng(int side);

}  // namespace rr::test
