#pragma once
// Pictures made whole in memory, then written as every file is (EcrireFichier): an encoder, a
// painter or a generator that fails is seen before any byte reaches the disk, and a disk that
// fails keeps the old file.
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The PNG bytes of the picture; ErreurES when it cannot be encoded.
std::vector<uint8_t> OctetsPng(const QImage& image);
// The SVG document that `dessiner` paints on a generator of that size (96 pixels an inch).
std::vector<uint8_t> OctetsSvg(QSize taille, const QString& titre,
                               const std::function<void(QPainter&)>& dessiner);
// The PDF of one page of that size in pixels at 96 an inch, painted by `dessiner`.
std::vector<uint8_t> OctetsPdf(QSize taille, const QString& titre,
                               const std::function<void(QPainter&)>& dessiner);
// The picture as a PNG file; ErreurES naming the file and the reason.
void EcrireImagePng(const std::string& chemin, const QImage& image);
