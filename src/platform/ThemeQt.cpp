/*
 * Gives the application a dark look when the desktop wants one and Qt has not already supplied it.
 * SuivreThemeBureau gathers the GTK theme name and settings text, leaves the decision to
 * BureauSombre, then installs the Fusion style and the palette built here.
 */
#include "platform/ThemeQt.h"

#include <QApplication>
#include <QDir>
#include <QStyleFactory>

#include "platform/FichierType.h"

bool PaletteSombre(const QPalette& p) {
  return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
}

QPalette PaletteSombreFusion() {
  QPalette p;
  const QColor fond(45, 45, 48), base(30, 30, 32), texte(230, 230, 230), gris(130, 130, 130);
  p.setColor(QPalette::Window, fond);
  p.setColor(QPalette::WindowText, texte);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, fond);
  p.setColor(QPalette::ToolTipBase, fond);
  p.setColor(QPalette::ToolTipText, texte);
  p.setColor(QPalette::PlaceholderText, gris);
  p.setColor(QPalette::Text, texte);
  p.setColor(QPalette::Button, fond);
  p.setColor(QPalette::ButtonText, texte);
  p.setColor(QPalette::BrightText, Qt::red);
  p.setColor(QPalette::Light, QColor(70, 70, 74));
  p.setColor(QPalette::Midlight, QColor(60, 60, 64));
  p.setColor(QPalette::Mid, QColor(40, 40, 42));
  p.setColor(QPalette::Dark, QColor(25, 25, 26));
  p.setColor(QPalette::Shadow, Qt::black);
  p.setColor(QPalette::Highlight, QColor(53, 132, 228));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Link, QColor(120, 170, 255));
  // These come after the general colours: setColor without a group sets all groups, and would
  // overwrite the disabled grey.
  for (auto r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, r, gris);
  return p;
}

void SuivreThemeBureau() {
  // A palette that is already dark is left alone, with its style.
  if (PaletteSombre(QApplication::palette())) return;
  const std::string theme = qEnvironmentVariable("GTK_THEME").toStdString();
  // The desktop's own file: a FIFO or a device there must not hold the start, nor a huge file.
  constexpr TBorne BorneReglagesGtk{65536, "a desktop setting"};
  const auto lu = EssayerLireFichier(
      (QDir::homePath() + "/.config/gtk-3.0/settings.ini").toStdString(), BorneReglagesGtk);
  // A file that could not be read counts as an empty text, so GTK_THEME alone decides.
  const std::string reglages = lu ? std::string(lu->begin(), lu->end()) : std::string();
  if (!BureauSombre(theme, reglages)) return;
  // The application takes ownership of the style.
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setPalette(PaletteSombreFusion());
}
