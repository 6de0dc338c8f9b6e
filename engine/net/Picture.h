#pragma once
// Turning downloaded bytes into a picture the UI can show. The bytes come from a server we do
// not control, so the header is read first and anything too large or unreadable is refused
// before a single pixel is decoded.
#include <memory>
#include <string_view>

#include "engine/render/Texture.h"

namespace rr {

/// Widest and tallest downloaded picture we decode, in pixels (64 MiB of RGBA at most).
constexpr int kMaxPictureSide = 4096;

/// Decodes a PNG or JPEG into an RGBA texture, or returns nullptr with one log line naming
/// `label` (the address it came from) and the reason.
std::shared_ptr<Texture> DecodePicture(std::string_view bytes, std::string_view label = "picture");

}  // namespace rr
