#pragma once
// Windows bitmap files: uncompressed 24-bit and 32-bit pictures (bottom-up or top-down), and
// 8-bit pictures with a palette.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Canevas.h"

// The picture of the file, or nothing when it cannot be opened or is not a bitmap this reader
// takes (another depth, compression, a header or pixel rows that do not fit in the file).
std::optional<TImage> LireBmp(const std::string& chemin);
std::optional<TImage> DecoderBmp(std::span<const uint8_t> octets);

// A 24-bit bottom-up bitmap file of the picture.
std::vector<uint8_t> EncoderBmp(const TImage& image);
