/*
 * Keeps the edited library as a list of whole snapshots, position_ marking the current one. An
 * edit copies the current definitions, changes the copy and hands it to Appliquer, so undo and
 * redo only move position_. Opening a library or starting a new one goes through Recommencer,
 * which drops the history. enregistre_ holds the position that matches the file, and comparing it
 * with position_ tells whether there is anything to save.
 */
#include "createur/Document.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

#include "createur/TextesCreateur.h"
#include "platform/Chemins.h"
#include "platform/Erreurs.h"
#include "platform/FichierType.h"
#include "platform/Octets.h"
#include "platform/TexteAnsi.h"
#include "render/SourceElements.h"

namespace {
// About 64 MB of states at most: each definition takes some 1.1 kB with its kept bytes.
constexpr size_t MemoireHistorique = size_t(64) << 20;

// An estimate: each definition counts its structure plus one file record for the kept bytes, and
// the flat 64 gives even an empty state a weight.
size_t Taille(const std::vector<TElementPerso>& e) {
  return e.size() * (sizeof(TElementPerso) + TailleElementPerso) + 64;
}

// The UTF-8 sequence starting at p (one character).
size_t LongueurUtf8(unsigned char c) {
  // The high bits of the first byte give the length: 0xC3 & 0xE0 is 0xC0, so 2 bytes. Whatever
  // matches no test counts as 4, which is why RefusNom limits the result to the bytes left.
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) return 2;
  if ((c & 0xF0) == 0xE0) return 3;
  return 4;
}

std::filesystem::path Canonique(const std::filesystem::path& p) {
  std::error_code ec;
  auto c = std::filesystem::weakly_canonical(p, ec);
  // A path that cannot be resolved is compared as it was given, without an exception.
  return ec ? p : c;
}
}  // namespace

std::string TRefus::Message() const {
  // The :: is needed because the member Texte hides the function of the same name.
  const std::string t = ::Texte(Texte, Arguments);
  return Raison.empty() ? t : t + "\n" + Raison;
}

uint8_t& NbFormesDessin(TElementPerso& d, int k) {
  return k == 1 ? d.NbFormes1 : d.NbFormes2;
}
uint8_t NbFormesDessin(const TElementPerso& d, int k) {
  // Unlike the reference returned above, which gives the raw count, this one is capped so that
  // loops over the shapes stay within MaxFormes.
  return std::min<uint8_t>(k == 1 ? d.NbFormes1 : d.NbFormes2, MaxFormes);
}

TRefus RefusNom(const std::string& nom) {
  if (nom.empty()) return {NomVide, {}};
  for (size_t p = 0; p < nom.size();) {
    // Going one character at a time lets the refusal name the character that does not convert.
    const size_t n = std::min(LongueurUtf8(uint8_t(nom[p])), nom.size() - p);
    const std::string caractere = nom.substr(p, n);
    if (!VersAnsi(caractere)) return {NomHorsAnsi, {caractere}};
    p += n;
  }
  // Measured after conversion, since an accented letter takes two bytes in UTF-8 but one in
  // Windows-1252. The loop has already shown that each character converts.
  if (VersAnsi(nom)->size() > MaxNomElement) return {NomTropLong, {}};
  return {};
}

DocumentCreateur::DocumentCreateur() {
  // One empty state must exist from the start, because Elements() indexes the history without a
  // check.
  historique_.emplace_back();
}

void DocumentCreateur::Recommencer(std::vector<TElementPerso> elements, std::string chemin) {
  historique_.clear();
  historique_.push_back(std::move(elements));
  position_ = enregistre_ = 0;
  chemin_ = std::move(chemin);
}

void DocumentCreateur::Nouveau() {
  Recommencer({}, "");
}

TRefus DocumentCreateur::Ouvrir(const std::string& chemin) {
  std::string raison;
  const auto octets = EssayerLireFichier(chemin, BorneBibliotheque, &raison);
  if (!octets) return {OuvertureImpossible, {chemin}, raison};
  const auto d = Decouper(octets->size(), TailleElementPerso);
  // A trailing partial record refuses the whole library, where DecoderCircuit only flags it.
  if (d.Partiel) return {PasUneBibliotheque, {chemin}};
  std::vector<TElementPerso> elements;
  for (size_t k = 0; k < d.Entiers; ++k) {
    Lecteur l(std::span<const uint8_t>(octets->data() + k * TailleElementPerso, TailleElementPerso),
              chemin + ", record " + std::to_string(k + 1));
    elements.push_back(LireElementPerso(l));
  }
  // Reached only once every record has been read, so a refused file leaves the document and its
  // history as they were.
  Recommencer(std::move(elements), chemin);
  return {};
}

namespace {
bool DansLesDonnees(const std::string& chemin) {
  // Made absolute first, so that a bare file name also has a parent folder to compare.
  return Canonique(std::filesystem::absolute(chemin).parent_path()) ==
         Canonique(DossierExecutable + "/data");
}
}  // namespace

std::string DocumentCreateur::CheminEnregistrement() const {
  if (chemin_.empty()) return {};
  if (DansLesDonnees(chemin_)) return CheminBibliothequeUtilisateur();
  return chemin_;
}

TRefus DocumentCreateur::Enregistrer(const std::string& chemin) {
  if (Nombre() > MaxElementsBibliotheque) return {TropDElements, {}};
  if (DansLesDonnees(chemin)) return {EcritureDansLesDonnees, {}};
  try {
    const auto dossier = std::filesystem::path(chemin).parent_path();
    std::error_code ec;
    // A folder that cannot be created is not reported here; an exception from the write that
    // follows becomes the refusal.
    if (!dossier.empty()) std::filesystem::create_directories(dossier, ec);
    EcrireFichier(chemin, OctetsBibliotheque(Elements()));
  } catch (const std::exception& e) {
    return {EnregistrementImpossible, {e.what()}};
  }
  // Set only after the write, so a failed save keeps the old path and the document stays marked as
  // modified.
  chemin_ = chemin;
  enregistre_ = position_;
  return {};
}

TRefus DocumentCreateur::Importer(const std::string& texte, const std::string& fichier) {
  try {
    // The text is compiled before Appliquer runs, so an error in it leaves the history alone. An
    // accepted import replaces the whole library as one step that can be undone.
    Appliquer(CompilerElements(texte, fichier));
  } catch (const ErreurSource& e) {
    return {TexteRefuse, {e.what()}};
  }
  return {};
}

std::string DocumentCreateur::Exporter() const {
  return ListerElements(Elements());
}

void DocumentCreateur::Appliquer(std::vector<TElementPerso> nouveaux) {
  historique_.resize(position_ + 1);
  // Saved at 3, undone to 1, then edited: state 3 has just been dropped, so no position matches
  // the file and Modifie() stays true until the next save.
  if (enregistre_ != SIZE_MAX && enregistre_ > position_) enregistre_ = SIZE_MAX;
  historique_.push_back(std::move(nouveaux));
  ++position_;
  size_t memoire = 0;
  for (const auto& h : historique_) memoire += Taille(h);
  // Forgetting the oldest state shifts the others down by one, so both positions follow; if the
  // forgotten state was the saved one, enregistre_ becomes SIZE_MAX. The test on position_ keeps
  // the current state even when it alone exceeds the bound.
  while (memoire > MemoireHistorique && position_ > 0) {
    memoire -= Taille(historique_.front());
    historique_.erase(historique_.begin());
    --position_;
    enregistre_ = enregistre_ == 0 || enregistre_ == SIZE_MAX ? SIZE_MAX : enregistre_ - 1;
  }
}

TRefus DocumentCreateur::Renommer(size_t i, const std::string& nom) {
  if (TRefus r = RefusNom(nom)) return r;
  // An unchanged value is accepted without adding an undo step.
  if (Element(i).Nom == nom) return {};
  auto e = Elements();
  e[i].Nom = nom;
  Appliquer(std::move(e));
  return {};
}

void DocumentCreateur::FixerComportement(size_t i, uint8_t comportement) {
  if (Element(i).Comportement == comportement) return;
  auto e = Elements();
  e[i].Comportement = comportement;
  Appliquer(std::move(e));
}

TRefus DocumentCreateur::AjouterForme(size_t i, int k, const TForme& f) {
  const int n = NbFormesDessin(Element(i), k);
  if (n >= MaxFormes) return {TropDeFormes, {}};
  auto e = Elements();
  // Shapes are numbered from 1 and drawings are columns: with 4 shapes in drawing 2, the new one
  // goes to Formes[5][1].
  NbFormesDessin(e[i], k) = uint8_t(n + 1);
  e[i].Formes[size_t(n + 1)][size_t(k - 1)] = f;
  Appliquer(std::move(e));
  return {};
}

void DocumentCreateur::ModifierForme(size_t i, int k, int j, const TForme& f) {
  if (Element(i).Formes[size_t(j)][size_t(k - 1)] == f) return;
  auto e = Elements();
  e[i].Formes[size_t(j)][size_t(k - 1)] = f;
  Appliquer(std::move(e));
}

void DocumentCreateur::SupprimerForme(size_t i, int k, int j) {
  auto e = Elements();
  const int n = NbFormesDessin(e[i], k);
  if (j < 1 || j > n) return;
  auto& formes = e[i].Formes;
  // Removing shape 2 of 5 moves 3, 4 and 5 down to 2, 3 and 4, then slot 5 is emptied.
  for (int m = j; m < n; ++m)
    formes[size_t(m)][size_t(k - 1)] = formes[size_t(m + 1)][size_t(k - 1)];
  // The slot left behind is emptied (its unread bytes stay in Brut).
  formes[size_t(n)][size_t(k - 1)] = TForme{};
  NbFormesDessin(e[i], k) = uint8_t(n - 1);
  Appliquer(std::move(e));
}

void DocumentCreateur::EchangerFormes(size_t i, int k, int j1, int j2) {
  const int n = NbFormesDessin(Element(i), k);
  if (j1 < 1 || j2 < 1 || j1 > n || j2 > n || j1 == j2) return;
  auto e = Elements();
  std::swap(e[i].Formes[size_t(j1)][size_t(k - 1)], e[i].Formes[size_t(j2)][size_t(k - 1)]);
  Appliquer(std::move(e));
}

size_t DocumentCreateur::NouvelElement(const std::string& nom) {
  auto e = Elements();
  TElementPerso d;
  d.Nom = nom;
  d.Comportement = 1;
  e.push_back(d);
  Appliquer(std::move(e));
  return Nombre() - 1;
}

size_t DocumentCreateur::Dupliquer(size_t i) {
  auto e = Elements();
  // The standard lets push_back take an element of the same vector, even when the storage moves.
  e.push_back(e[i]);
  Appliquer(std::move(e));
  return Nombre() - 1;
}

void DocumentCreateur::SupprimerElement(size_t i) {
  auto e = Elements();
  if (i >= e.size()) return;
  // Later definitions each move down one number, and circuits refer to definitions by number.
  e.erase(e.begin() + ptrdiff_t(i));
  Appliquer(std::move(e));
}

void DocumentCreateur::EchangerElements(size_t i1, size_t i2) {
  if (i1 >= Nombre() || i2 >= Nombre() || i1 == i2) return;
  auto e = Elements();
  std::swap(e[i1], e[i2]);
  Appliquer(std::move(e));
}

void DocumentCreateur::Annuler() {
  if (PeutAnnuler()) --position_;
}

void DocumentCreateur::Refaire() {
  if (PeutRefaire()) ++position_;
}
