/*
 * Builds the welcome window directly and calls its timer and click handlers by hand, so the fade
 * does not depend on real time. One test takes the window from transparent to opaque and on to
 * FenetreForm1; the other checks its picture and that a click hides it.
 */
#include "app/Tdegradi.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "app/Demarrage.h"
#include "commun/Fixture.h"
#include "platform/CanevasQt.h"
#include "platform/Fenetres.h"

TEST_F(Grafsim, LaFenetreDAccueilEstCreeeTransparenteCentreeEtAttendSesTicks) {
  Tdegradi d;
  EXPECT_EQ(FenetreDegradi, &d.Fenetre);
  EXPECT_EQ(d.size(), QSize(360, 200));
  QRect e = QGuiApplication::primaryScreen()->geometry();
  // Half of 360 by 200 is 180 by 100; e.x() and e.y() count because a screen's geometry need not
  // start at 0.
  EXPECT_EQ(d.pos(), QPoint(e.x() + e.width() / 2 - 180, e.y() + e.height() / 2 - 100));
  EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(d.windowOpacity(), 0.0);
  EXPECT_TRUE(d.Timer1->isActive());
  EXPECT_EQ(d.Timer1->interval(), 1);

  d.show();
  // 255 calls end at full opacity, so call 256 is the one that stops the timer.
  for (int i = 0; i < 255; ++i) d.Timer1Timer();
  EXPECT_DOUBLE_EQ(d.windowOpacity(), 1.0);
  Script().Affiches.clear();
  d.Timer1Timer();  // hand-over
  EXPECT_FALSE(d.Timer1->isActive());
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(FenetreForm1->Visible());
}

TEST_F(Grafsim, LaFenetreDAccueilMontreSonImageEtSeCacheAuClic) {
  Tdegradi d;
  d.show();
  QImage vue = d.grab().toImage();
  // The white of the picture shows the window's colour; the credit line sits at the top.
  QColor fond = d.palette().color(QPalette::Window);
  EXPECT_EQ(vue.pixelColor(350, 8), fond);
  EXPECT_NE(vue.pixelColor(10, 40), fond);
  d.FormClick();
  EXPECT_FALSE(d.isVisible());
}
