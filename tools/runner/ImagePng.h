#pragma once
// The runner's pictures as PNG bytes, quickly.
#include <QImage>
#include <cstdint>
#include <vector>

// The PNG bytes of the picture; ErreurES when it cannot be encoded.
std::vector<uint8_t> OctetsPngRapides(const QImage& image);
