/*
 * Writes kept shapes straight into a picture's pixels as runs of pen and brush colour, and keeps a
 * few built fonts with the texts measured in them. Adapter ties everything kept to one ratio and
 * resolution, so it has to run before a lookup when the picture changes. For a text, FonteDe gives
 * the font, InscriptionDe its entry in that font, and Largeur fills in the width on first use.
 */
#include "platform/FormesGardeesQt.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "platform/CouleursQt.h"

void Preparer(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
}

QPen StyloContour(QColor couleur, qreal ratio) {
  // A ratio of 1.25 rounds to 1 and 1.5 to 2; a cosmetic width counts device pixels, so the
  // painter's scaling does not widen it again.
  const int k = std::max(1, int(std::lround(ratio)));
  if (k == 1) return QPen(couleur, 0);
  QPen stylo(couleur, k);
  stylo.setCosmetic(true);
  return stylo;
}

Pixels Acceder(QImage& image, int32_t echelle) {
  Pixels px;
  px.Bits = reinterpret_cast<uint32_t*>(image.bits());
  // The step between rows is counted in 32-bit words, not bytes.
  px.Pas = image.bytesPerLine() / qsizetype(sizeof(uint32_t));
  px.Largeur = image.width();
  px.Hauteur = image.height();
  px.Echelle = echelle;
  return px;
}

void Rejouer(const Pixels& px, const Gabarit& g, int64_t ox, int64_t oy, QRgb stylo, QRgb pinceau) {
  const std::vector<Passage>& passages = stylo == pinceau ? g.Unis : g.Passages;
  if (ox + g.Gauche >= 0 && oy + g.Haut >= 0 && ox + g.Droite <= px.Largeur &&
      oy + g.Bas <= px.Hauteur) {
    // Wholly inside the picture: nothing to clip.
    for (const Passage& r : passages)
      EcrireRun(px.Ligne(oy + r.Y) + ox + r.X0, r.X1 - r.X0, r.Stylo ? stylo : pinceau);
    return;
  }
  for (const Passage& r : passages) {
    const int64_t y = oy + r.Y;
    if (y < 0 || y >= px.Hauteur) continue;
    // A run from -3 to 5 with ox = 1 covers -2 to 6 and is cut to 0 to 6.
    const int64_t x0 = std::max<int64_t>(ox + r.X0, 0);
    const int64_t x1 = std::min<int64_t>(ox + r.X1, px.Largeur);
    if (x0 >= x1) continue;
    uint32_t* ligne = px.Ligne(y);
    std::fill(ligne + x0, ligne + x1, r.Stylo ? stylo : pinceau);
  }
}

void FormesGardees::Adapter(int32_t echelle, int dpmX, int dpmY) {
  if (echelle == echelle_ && dpmX == dpmX_ && dpmY == dpmY_) return;
  Vider();
  echelle_ = echelle;
  dpmX_ = dpmX;
  dpmY_ = dpmY;
}

void FormesGardees::Vider() {
  ellipses_.clear();
  polygones_.clear();
  fontes_.clear();
  // This points into fontes_ and would dangle after the clear. numeros_ keeps counting, so new
  // fonts do not take up old numbers.
  derniere_ = nullptr;
}

namespace {
bool MemeFonte(const TPolice& a, const TPolice& b) {
  return a.Taille == b.Taille && a.Gras == b.Gras && a.Italique == b.Italique &&
         a.Souligne == b.Souligne && a.Barre == b.Barre && a.Nom == b.Nom;
}
}  // namespace

Fonte& FormesGardees::FonteDe(const TPolice& p) {
  // Few fonts are in use at a time (the chart switches between plain and bold).
  if (derniere_ && MemeFonte(derniere_->Police, p)) return *derniere_;
  for (auto& f : fontes_)
    if (MemeFonte(f->Police, p)) return *(derniere_ = f.get());
  // The font built earliest goes, even if it was just used, and references to it or its texts die
  // with it.
  if (fontes_.size() >= FontesMax) fontes_.erase(fontes_.begin());
  auto f = std::make_unique<Fonte>();
  f->Police = p;
  f->Numero = ++numeros_;
  f->Font = VersQFont(p);
  QFontMetrics m(f->Font);
  f->Hauteur = m.height();
  f->Ascendante = m.ascent();
  fontes_.push_back(std::move(f));
  return *(derniere_ = fontes_.back().get());
}

Inscription& FormesGardees::InscriptionDe(Fonte& f, const std::string& texte) {
  // A text already present does not empty a full table.
  if (f.Textes.size() >= TextesMax && f.Textes.find(texte) == f.Textes.end()) f.Textes.clear();
  return f.Textes[texte];
}

int32_t FormesGardees::Largeur(Fonte& f, Inscription& i, const std::string& texte) {
  if (i.Largeur < 0)
    i.Largeur = QFontMetrics(f.Font).horizontalAdvance(
        QString::fromUtf8(texte.data(), qsizetype(texte.size())));
  return i.Largeur;
}
