// The tool bar pictures: twelve distinct icons in the sizes the tool bars and scaled screens ask
// for, each one visible on a light and on a dark desktop theme.
#include "platform/ImagesOutilsQt.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "commun/Fixture.h"

namespace {

int Luminance(QRgb c) {
  return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000;
}

// How many pixels of the picture, laid over a plain background of luminance `fond`, differ from
// that background by a clearly visible step.
int PixelsVisibles(const QImage& image, int fond) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      const int a = qAlpha(c);
      const int vu = (Luminance(c) * a + fond * (255 - a)) / 255;
      if (std::abs(vu - fond) >= 70) ++n;
    }
  }
  return n;
}

}  // namespace

TEST_F(Grafsim, ImageOutilHorsDesIndexEstVide) {
  for (int index : {-1, 12, 100}) {
    SCOPED_TRACE(index);
    EXPECT_TRUE(ImageOutil(index).isNull());
  }
}

TEST_F(Grafsim, ImageOutilDonneDouzeImagesDistinctesAToutesLesTailles) {
  std::vector<QImage> images;
  for (int index = 0; index < 12; ++index) {
    SCOPED_TRACE(index);
    const QIcon icone = ImageOutil(index);
    ASSERT_FALSE(icone.isNull());
    const QList<QSize> tailles = icone.availableSizes();
    for (int t : {16, 24, 32, 48}) {
      SCOPED_TRACE(t);
      EXPECT_TRUE(tailles.contains(QSize(t, t)));
      const QImage image = icone.pixmap(t).toImage().convertToFormat(QImage::Format_ARGB32);
      ASSERT_EQ(image.size(), QSize(t, t));
      // A light theme shows the dark outline, a dark theme the fill: a tenth of the picture at
      // least must stand out from each background.
      const int seuil = t * t / 10;
      EXPECT_GE(PixelsVisibles(image, 240), seuil) << "on a light background";
      EXPECT_GE(PixelsVisibles(image, 35), seuil) << "on a dark background";
    }
    images.push_back(icone.pixmap(24).toImage().convertToFormat(QImage::Format_ARGB32));
  }
  for (int i = 0; i < 12; ++i)
    for (int j = i + 1; j < 12; ++j) EXPECT_NE(images[i], images[j]) << i << " and " << j;
}

TEST_F(Grafsim, ImageOutilSeDessineAussiEnGrisQuandLeBoutonEstInactif) {
  // The stop button of the main window is disabled at start: its picture must still show.
  const QImage inactive =
      ImageOutil(8).pixmap(24, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_GE(PixelsVisibles(inactive, 240), 24 * 24 / 10);
  EXPECT_NE(inactive, ImageOutil(8).pixmap(24).toImage().convertToFormat(QImage::Format_ARGB32));
}
