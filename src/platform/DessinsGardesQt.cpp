#include "platform/DessinsGardesQt.h"

#include <QColor>
#include <algorithm>
#include <cmath>

#include "platform/CouleursQt.h"
#include "platform/FormesGardeesQt.h"
#include "platform/Pixels.h"

namespace {
constexpr int32_t TailleReleve = 1024;  // the scratch picture, in logical pixels
constexpr TPoint OrigineReleve{TailleReleve / 2, TailleReleve / 2};
// A value no drawing writes: every direct write is opaque, and a drawing that went through
// QPainter is not kept.
constexpr QRgb Vierge = 0;
// Room for the kept drawings, in runs of 8 bytes: the table is emptied when it is full.
constexpr size_t PassagesMax = size_t(1) << 20;
constexpr size_t OctetsPeintsMax = size_t(8) << 20;
// Colours asked again within this many paintings are kept painted.
constexpr uint64_t PeinturesProches = 1024;

enum Role : uint16_t { RoleCouleur, RoleStylo, RolePinceau, NbRoles };
// The paintings of one drawing kept at most (see Dessin::Peint).
constexpr size_t PeintsParDessinMax = 8;
// The marks of the roles in the first and the second drawing.
constexpr TCouleur Marques[2][NbRoles] = {{0x3A2B1C, 0x4B3C2D, 0x5C4D3E},
                                          {0x6D5E4F, 0x7E6F50, 0x8F7061}};
// Fixed colours a kept drawing may have, besides its roles.
constexpr size_t PaletteMax = 64;

// A run of a kept drawing, in device pixels from its origin: a role, or NbRoles + the index of a
// fixed colour.
struct PassageDessin {
  int16_t Y, X0;
  uint16_t N, Couleur;
};

int64_t DivBas(int64_t a, int64_t k) {
  return a >= 0 ? a / k : -((-a + k - 1) / k);
}
int64_t DivHaut(int64_t a, int64_t k) {
  return -DivBas(-a, k);
}

// a - b as the 32-bit coordinates of the drawings wrap: the pen may be left anywhere, and the
// same drawing elsewhere leaves it the same wrapped distance from its origin.
int32_t Ecart32(int32_t a, int32_t b) {
  return int32_t(uint32_t(a) - uint32_t(b));
}
int32_t Plus32(int32_t a, int32_t b) {
  return int32_t(uint32_t(a) + uint32_t(b));
}

// What a colour of the first and the second drawing is: a role (< NbRoles), a fixed colour
// (NbRoles + its index in the palette, added when new), or -1 when the two do not agree.
int Classer(TCouleur c1, TCouleur c2, std::vector<TCouleur>& palette) {
  for (int r = 0; r < NbRoles; ++r)
    if (c1 == Marques[0][r] || c2 == Marques[1][r])
      return c1 == Marques[0][r] && c2 == Marques[1][r] ? r : -1;
  if (c1 != c2) return -1;
  for (int r = 0; r < NbRoles; ++r)
    if (c1 == Marques[1][r] || c1 == Marques[0][r]) return -1;
  const auto i = std::find(palette.begin(), palette.end(), c1);
  if (i != palette.end()) return NbRoles + int(i - palette.begin());
  palette.push_back(c1);
  return NbRoles + int(palette.size()) - 1;
}
}  // namespace

bool PresDUnDemi(double v) {
  const double e = v - std::round(v);
  return std::abs(e) > 0.5 - 1e-6;
}

struct DessinsGardes::Cle {
  CleDessin Appelant;
  uint32_t Police;
  TCouleur CouleurPolice;
  // For a drawing kept at its place: the place and the size of the picture, which clips it.
  int32_t X = 0, Y = 0, Largeur = 0, Hauteur = 0;
  uint32_t EnPlace = 0;
  friend bool operator==(const Cle&, const Cle&) = default;
};

size_t DessinsGardes::HachageCle::operator()(const Cle& k) const {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  auto melanger = [&h](uint32_t v) {
    h ^= v;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  };
  for (uint32_t m : k.Appelant.Mots) melanger(m);
  melanger(k.Police);
  melanger(k.CouleurPolice);
  melanger(uint32_t(k.X));
  melanger(uint32_t(k.Y));
  melanger(uint32_t(k.Largeur));
  melanger(uint32_t(k.Hauteur));
  melanger(k.EnPlace);
  return size_t(h);
}

struct DessinsGardes::Dessin {
  bool Gardable = false;
  std::vector<PassageDessin> Passages;  // from the origin
  std::vector<QRgb> Palette;            // the fixed colours, as pixels
  // Extent from the origin, right and bottom out, in device pixels.
  int32_t Gauche = 0, Haut = 0, Droite = 0, Bas = 0;
  double DemiX = std::numeric_limits<double>::infinity();  // see TraceDessin
  double DemiY = std::numeric_limits<double>::infinity();
  // The pen and the brush the drawing leaves: a role, or NbRoles and the colour.
  int Stylo = RoleStylo, Pinceau = RolePinceau;
  TCouleur StyloFixe = 0, PinceauFixe = 0;
  bool Deplace = false;
  TPoint Position;       // from the origin, when Deplace
  unsigned Roles = 0;    // the roles its pixels take, one bit each
  bool EnPlace = false;  // whether it may be kept at a place, where it is not kept elsewhere
  // The drawing in the colours of its last few paintings, for a picture of Pas pixels a row: each
  // stretch of touching runs on a row is one copy of its pixels, or one fill when it has a single
  // colour. Drawings are mostly painted again in colours they had just before (a component's
  // colour, the background when erasing).
  struct Peint {
    std::array<QRgb, NbRoles> Pour{};
    int64_t Pas = 0;
    struct Remplissage {
      int32_t Decalage;  // in pixels, from the origin
      int32_t N;
      QRgb Couleur;
    };
    struct Copie {
      int32_t Decalage;
      int32_t N;
      int32_t Debut;  // in Pixels
    };
    std::vector<Remplissage> Remplissages;
    std::vector<Copie> Copies;
    std::vector<QRgb> Pixels;
  };
  std::vector<Peint> Peints;
  size_t Prochain = 0;  // the painting to replace next
  // The colours it was last painted in, and when: a painting is kept only for colours asked again
  // soon after (a circuit redrawn, a tick's presses), not for each state of a turning belt.
  struct Demande {
    std::array<QRgb, NbRoles> Pour{};
    int64_t Pas = 0;
    uint64_t Quand = 0;
  };
  std::array<Demande, PeintsParDessinMax> Demandes{};
  size_t ProchaineDemande = 0;
  bool Admet(TPoint o) const { return o.x + DemiX > 0 && o.y + DemiY > 0; }
};

DessinsGardes::DessinsGardes() = default;
DessinsGardes::~DessinsGardes() = default;

void DessinsGardes::Vider() {
  table_.clear();
  passages_ = 0;
  octetsPeints_ = 0;
  releve_ = {};
  largeurReleve_ = hauteurReleve_ = 0;
}

void DessinsGardes::Adapter(int32_t echelle, int dpmX, int dpmY) {
  if (echelle == echelle_ && dpmX == dpmX_ && dpmY == dpmY_) return;
  Vider();
  echelle_ = echelle;
  dpmX_ = dpmX;
  dpmY_ = dpmY;
}

// The scratch picture of a drawing being kept: TailleReleve square, or the size of the picture
// the drawing is kept for when it is kept at its place (so that it is clipped as it is there).
// Both are views of one buffer, which only grows, kept Vierge between two drawings.
QImage DessinsGardes::ImageReleve(QSize taille, int32_t echelle) {
  if (taille.width() > largeurReleve_ || taille.height() > hauteurReleve_) {
    largeurReleve_ = std::max(largeurReleve_, taille.width());
    hauteurReleve_ = std::max(hauteurReleve_, taille.height());
    releve_.assign(size_t(largeurReleve_) * size_t(hauteurReleve_), Vierge);
  }
  QImage i(reinterpret_cast<uchar*>(releve_.data()), taille.width(), taille.height(),
           qsizetype(largeurReleve_) * qsizetype(sizeof(QRgb)), QImage::Format_RGB32);
  i.setDevicePixelRatio(echelle);
  return i;
}

bool DessinsGardes::Peindre(SurfaceDessin& s, const CleDessin& cle, TPoint origine,
                            TCouleur couleur, TraceurDessin& traceur, BoiteTouchee& touche) {
  const QImage& image = s.Image;
  const Cle cleComplete{cle, s.Police, s.CouleurPolice};
  auto trouver = [&](const Cle& c, bool enPlace) -> Dessin& {
    auto i = table_.find(c);
    if (i == table_.end()) {
      if (passages_ >= PassagesMax) {
        table_.clear();
        passages_ = 0;
        octetsPeints_ = 0;
      }
      auto d = std::make_unique<Dessin>(Garder(s, traceur, enPlace, origine));
      passages_ += d->Passages.size();
      i = table_.emplace(c, std::move(d)).first;
    }
    return *i->second;
  };
  Dessin& d = trouver(cleComplete, false);
  if (d.Gardable && d.Admet(origine)) {
    Repeindre(s, d, origine, couleur, touche);
    return true;
  }
  if (d.EnPlace) {
    // Not the same drawing elsewhere (a rounding on a half, say), but the same drawing here.
    Cle ici = cleComplete;
    ici.X = origine.x;
    ici.Y = origine.y;
    ici.Largeur = image.width();
    ici.Hauteur = image.height();
    ici.EnPlace = 1;
    Dessin& e = trouver(ici, true);
    if (e.Gardable) {
      Repeindre(s, e, origine, couleur, touche);
      return true;
    }
  }
  return false;
}

DessinsGardes::Dessin DessinsGardes::Garder(SurfaceDessin& s, TraceurDessin& traceur, bool enPlace,
                                            TPoint origine) {
  const TCouleur stylo = s.Stylo, pinceau = s.Pinceau;
  const TPoint position = s.Position;
  const QImage* image = &s.Image;
  const int32_t k = echelle_;
  const QSize logique =
      enPlace ? QSize(int(s.Largeur), int(s.Hauteur)) : QSize(TailleReleve, TailleReleve);
  QImage releve = ImageReleve(enPlace ? image->size() : logique * k, k);
  const TPoint o = enPlace ? origine : OrigineReleve;
  releve.setDotsPerMeterX(image->dotsPerMeterX());
  releve.setDotsPerMeterY(image->dotsPerMeterY());
  const QRect rectLogique(QPoint(0, 0), logique);

  struct Trace {
    TraceDessin R;
    bool Invariant = false;
    TCouleur Stylo = 0, Pinceau = 0;
    TPoint Position;
    QRect Etendue;             // in device pixels
    std::vector<QRgb> Pixels;  // of Etendue, row by row
  };
  // Every pixel Vierge again (QImage::fill would make it opaque).
  auto vider = [&releve](const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      QRgb* ligne = reinterpret_cast<QRgb*>(releve.scanLine(y));
      std::fill(ligne + r.left(), ligne + r.right() + 1, Vierge);
    }
  };
  // One drawing with the marks of set m; its pixels are taken and the scratch picture cleaned.
  auto tracer = [&](int m) {
    Trace t;
    t.R.Origine = o;
    s.Stylo = Marques[m][RoleStylo];
    s.Pinceau = Marques[m][RolePinceau];
    s.Position = position;
    t.Invariant = traceur.Tracer(releve, t.R, o, Marques[m][RoleCouleur]);
    t.Stylo = s.Stylo;
    t.Pinceau = s.Pinceau;
    t.Position = s.Position;
    if (t.R.Repli) {
      vider(releve.rect());  // QPainter may have painted anywhere
      return t;
    }
    const QRect e = t.R.Etendue & rectLogique;
    if (e.isEmpty()) return t;
    t.Etendue = QRect(e.x() * k, e.y() * k, e.width() * k, e.height() * k) & releve.rect();
    t.Pixels.reserve(size_t(t.Etendue.width()) * size_t(t.Etendue.height()));
    for (int y = t.Etendue.top(); y <= t.Etendue.bottom(); ++y) {
      const QRgb* ligne = reinterpret_cast<const QRgb*>(releve.constScanLine(y));
      t.Pixels.insert(t.Pixels.end(), ligne + t.Etendue.left(), ligne + t.Etendue.right() + 1);
    }
    vider(t.Etendue);
    return t;
  };
  // At its place the drawing is clipped as on the picture and moves nowhere; elsewhere it must
  // be the same wherever it lies, and wholly on the scratch picture.
  auto sain = [](const Trace& t) { return !t.R.Repli && !t.R.PositionLue && !t.R.PoliceChangee; };
  auto gardable = [&](const Trace& t) {
    if (enPlace) return sain(t);
    const QRect interieur = rectLogique.adjusted(1, 1, -1, -1);
    return sain(t) && t.Invariant && !t.R.Fragile &&
           (t.R.Etendue.isEmpty() || interieur.contains(t.R.Etendue)) && o.x + t.R.DemiX > 0 &&
           o.y + t.R.DemiY > 0;
  };

  Dessin d;
  const Trace t1 = tracer(0);
  if (gardable(t1)) {
    const Trace t2 = tracer(1);
    d.Gardable = gardable(t2) && t2.Etendue == t1.Etendue && t2.R.Deplace == t1.R.Deplace &&
                 t2.Position == t1.Position;
    std::vector<TCouleur> palette;
    auto mot = [](QRgb p) { return p == Vierge ? TCouleur(0) : DepuisQColor(QColor(p)); };
    auto classer = [&](TCouleur c1, TCouleur c2) {
      const int c = Classer(c1, c2, palette);
      if (c < 0) d.Gardable = false;
      return c;
    };
    const QRect& e = t1.Etendue;
    const int64_t ox = int64_t(o.x) * k, oy = int64_t(o.y) * k;  // the origin's device pixel
    // Runs hold their place from the origin in 16 bits (far more than a drawing spans).
    if (e.left() - ox < INT16_MIN || e.right() + 1 - ox > INT16_MAX || e.top() - oy < INT16_MIN ||
        e.bottom() - oy > INT16_MAX)
      d.Gardable = false;
    for (int y = 0; d.Gardable && y < e.height(); ++y) {
      const QRgb* l1 = t1.Pixels.data() + size_t(y) * size_t(e.width());
      const QRgb* l2 = t2.Pixels.data() + size_t(y) * size_t(e.width());
      for (int x = 0; d.Gardable && x < e.width();) {
        if ((l1[x] == Vierge) != (l2[x] == Vierge)) d.Gardable = false;
        if (l1[x] == Vierge) {
          ++x;
          continue;
        }
        int x1 = x + 1;
        while (x1 < e.width() && l1[x1] == l1[x] && l2[x1] == l2[x]) ++x1;
        const int c = classer(mot(l1[x]), mot(l2[x]));
        d.Passages.push_back({int16_t(e.top() + y - oy), int16_t(e.left() + x - ox),
                              uint16_t(x1 - x), uint16_t(std::max(c, 0))});
        x = x1;
      }
    }
    d.Stylo = classer(t1.Stylo, t2.Stylo);
    d.Pinceau = classer(t1.Pinceau, t2.Pinceau);
    for (const PassageDessin& r : d.Passages)
      if (r.Couleur < NbRoles) d.Roles |= 1u << r.Couleur;
    if (palette.size() > PaletteMax) d.Gardable = false;
    if (d.Gardable) {
      d.StyloFixe = d.Stylo >= NbRoles ? palette[size_t(d.Stylo - NbRoles)] : 0;
      d.PinceauFixe = d.Pinceau >= NbRoles ? palette[size_t(d.Pinceau - NbRoles)] : 0;
      for (TCouleur c : palette) d.Palette.push_back(Mot(c));
      d.Gauche = int32_t(e.left() - ox);
      d.Haut = int32_t(e.top() - oy);
      d.Droite = int32_t(e.right() + 1 - ox);
      d.Bas = int32_t(e.bottom() + 1 - oy);
      if (!enPlace) {
        d.DemiX = std::min(t1.R.DemiX, t2.R.DemiX);
        d.DemiY = std::min(t1.R.DemiY, t2.R.DemiY);
      }
      d.Deplace = t1.R.Deplace;
      d.Position = {Ecart32(t1.Position.x, o.x), Ecart32(t1.Position.y, o.y)};
    }
  }
  if (!d.Gardable) d = Dessin{};
  d.EnPlace = !enPlace && sain(t1);
  // The drawing is then drawn or painted from the state it was given.
  s.Stylo = stylo;
  s.Pinceau = pinceau;
  s.Position = position;
  return d;
}

namespace {
size_t Octets(const DessinsGardes::Dessin::Peint& p) {
  using Peint = DessinsGardes::Dessin::Peint;
  return p.Pixels.capacity() * sizeof(QRgb) +
         p.Remplissages.capacity() * sizeof(Peint::Remplissage) +
         p.Copies.capacity() * sizeof(Peint::Copie);
}
}  // namespace

void DessinsGardes::Repeindre(SurfaceDessin& s, Dessin& d, TPoint origine, TCouleur couleur,
                              BoiteTouchee& touche) {
  ++repeints_;
  std::array<QRgb, NbRoles + PaletteMax> couleurs;
  couleurs[RoleCouleur] = Mot(couleur);
  couleurs[RoleStylo] = Mot(s.Stylo);
  couleurs[RolePinceau] = Mot(s.Pinceau);
  std::copy(d.Palette.begin(), d.Palette.end(), couleurs.begin() + NbRoles);
  const int32_t k = echelle_;
  const Pixels px = Acceder(s.Image, k);
  const int64_t ox = int64_t(origine.x) * k, oy = int64_t(origine.y) * k;
  const bool dedans = ox + d.Gauche >= 0 && oy + d.Haut >= 0 && ox + d.Droite <= px.Largeur &&
                      oy + d.Bas <= px.Hauteur;
  if (dedans) {
    uint32_t* base = px.Ligne(oy) + ox;
    // A painting holds its offsets in 32 bits: pictures of up to 65 536 pixels a row.
    using Peint = Dessin::Peint;
    const Peint* peint = nullptr;
    if (px.Pas <= 65536) {
      // The painting in these colours for this picture, made if these colours were asked soon
      // before.
      auto memes = [&](const std::array<QRgb, NbRoles>& pour, int64_t pas) {
        if (pas != px.Pas) return false;
        for (int r = 0; r < NbRoles; ++r)
          if (d.Roles & (1u << r) && pour[size_t(r)] != couleurs[size_t(r)]) return false;
        return true;
      };
      for (const Peint& p : d.Peints)
        if (memes(p.Pour, p.Pas)) {
          peint = &p;
          break;
        }
      if (!peint) {
        const uint64_t maintenant = ++peintures_;
        bool proche = false, vue = false;
        for (auto& demande : d.Demandes) {
          if (demande.Quand != 0 && memes(demande.Pour, demande.Pas)) {
            proche = maintenant - demande.Quand <= PeinturesProches;
            demande.Quand = maintenant;
            vue = true;
            break;
          }
        }
        if (!vue) {
          auto& demande = d.Demandes[d.ProchaineDemande];
          d.ProchaineDemande = (d.ProchaineDemande + 1) % d.Demandes.size();
          std::copy(couleurs.begin(), couleurs.begin() + NbRoles, demande.Pour.begin());
          demande.Pas = px.Pas;
          demande.Quand = maintenant;
        }
        if (proche) {
          if (octetsPeints_ >= OctetsPeintsMax) {
            for (auto& [cle, e] : table_) e->Peints.clear();
            octetsPeints_ = 0;
          }
          if (d.Peints.size() < PeintsParDessinMax) {
            d.Peints.emplace_back();
            d.Prochain = d.Peints.size() - 1;
          }
          Peint& p = d.Peints[d.Prochain];
          d.Prochain = (d.Prochain + 1) % PeintsParDessinMax;
          octetsPeints_ -= std::min(octetsPeints_, Octets(p));
          p = Peint{};
          p.Pas = px.Pas;
          std::copy(couleurs.begin(), couleurs.begin() + NbRoles, p.Pour.begin());
          for (size_t i = 0; i < d.Passages.size();) {
            // The runs that touch this one on its row.
            size_t j = i + 1;
            while (j < d.Passages.size() && d.Passages[j].Y == d.Passages[j - 1].Y &&
                   d.Passages[j].X0 == d.Passages[j - 1].X0 + d.Passages[j - 1].N)
              ++j;
            const PassageDessin& r = d.Passages[i];
            const int32_t decalage = int32_t(r.Y * px.Pas + r.X0);
            const QRgb c = couleurs[r.Couleur];
            bool uni = true;
            int32_t n = 0;
            for (size_t q = i; q < j; ++q) {
              uni = uni && couleurs[d.Passages[q].Couleur] == c;
              n += d.Passages[q].N;
            }
            if (uni) {
              p.Remplissages.push_back({decalage, n, c});
            } else {
              p.Copies.push_back({decalage, n, int32_t(p.Pixels.size())});
              for (size_t q = i; q < j; ++q)
                p.Pixels.insert(p.Pixels.end(), d.Passages[q].N, couleurs[d.Passages[q].Couleur]);
            }
            i = j;
          }
          p.Remplissages.shrink_to_fit();
          p.Copies.shrink_to_fit();
          p.Pixels.shrink_to_fit();
          octetsPeints_ += Octets(p);
          peint = &p;
        }
      }
    }
    if (peint) {
      // The stretches lie apart from each other: the fills, then the copies.
      for (const Peint::Remplissage& t : peint->Remplissages)
        EcrireRun(base + t.Decalage, t.N, t.Couleur);
      const QRgb* pixels = peint->Pixels.data();
      for (const Peint::Copie& t : peint->Copies)
        CopierRun(base + t.Decalage, pixels + t.Debut, t.N);
    } else {
      for (const PassageDessin& r : d.Passages)
        EcrireRun(px.Ligne(oy + r.Y) + ox + r.X0, r.N, couleurs[r.Couleur]);
    }
  } else {
    for (const PassageDessin& r : d.Passages) {
      const int64_t y = oy + r.Y;
      if (y < 0 || y >= px.Hauteur) continue;
      const int64_t x0 = std::max<int64_t>(ox + r.X0, 0);
      const int64_t x1 = std::min<int64_t>(ox + r.X0 + r.N, px.Largeur);
      if (x0 < x1) std::fill(px.Ligne(y) + x0, px.Ligne(y) + x1, couleurs[r.Couleur]);
    }
  }
  if (d.Droite > d.Gauche)
    touche = {false, origine.x + DivBas(d.Gauche, k), origine.y + DivBas(d.Haut, k),
              origine.x + DivHaut(d.Droite, k), origine.y + DivHaut(d.Bas, k)};
  const TCouleur roles[NbRoles] = {couleur, s.Stylo, s.Pinceau};
  s.Stylo = d.Stylo < NbRoles ? roles[d.Stylo] : d.StyloFixe;
  s.Pinceau = d.Pinceau < NbRoles ? roles[d.Pinceau] : d.PinceauFixe;
  if (d.Deplace) s.Position = {Plus32(origine.x, d.Position.x), Plus32(origine.y, d.Position.y)};
}
