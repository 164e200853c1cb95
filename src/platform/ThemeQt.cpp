#include "platform/ThemeQt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyleFactory>
#include <algorithm>
#include <cctype>

namespace {
std::string Minuscules(std::string t) {
  std::transform(t.begin(), t.end(), t.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return t;
}
}  // namespace

bool BureauSombre(const std::string& themeGtk, const std::string& reglagesGtk) {
  const std::string theme = Minuscules(themeGtk);
  if (theme.find(":dark") != std::string::npos || theme.find("-dark") != std::string::npos)
    return true;
  // settings.ini: "gtk-application-prefer-dark-theme=1" (or true), blanks allowed around "=".
  std::string r = Minuscules(reglagesGtk);
  r.erase(std::remove_if(r.begin(), r.end(), [](char c) { return c == ' ' || c == '\t'; }),
          r.end());
  const std::string cle = "gtk-application-prefer-dark-theme=";
  for (size_t p = r.find(cle); p != std::string::npos; p = r.find(cle, p + 1)) {
    if (p != 0 && r[p - 1] != '\n') continue;
    const std::string v = r.substr(p + cle.size(), 4);
    if (v.rfind("1", 0) == 0 || v.rfind("true", 0) == 0) return true;
  }
  return false;
}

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
  for (auto r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, r, gris);
  return p;
}

void SuivreThemeBureau() {
  if (PaletteSombre(QApplication::palette())) return;
  const std::string theme = qEnvironmentVariable("GTK_THEME").toStdString();
  QFile f(QDir::homePath() + "/.config/gtk-3.0/settings.ini");
  std::string reglages;
  if (f.size() < 65536 && f.open(QIODevice::ReadOnly)) reglages = f.readAll().toStdString();
  if (!BureauSombre(theme, reglages)) return;
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setPalette(PaletteSombreFusion());
}
