#pragma once
// Reading back what the GL renderer put on screen: for screenshots and for tests that check
// pixels. Call after the frame is drawn and before the window swaps.
#include <cstdint>
#include <string>
#include <vector>

namespace rr {

/// The screen's pixels as RGBA8, top row first (Screen::Get() says the size). False without GL.
bool ReadScreenPixels(std::vector<uint8_t>& rgba, int& width, int& height);

/// Writes the screen to a PNG, the right way up. False (with a log line) on failure.
bool SaveScreenshot(const std::string& pngPath);

}  // namespace rr
