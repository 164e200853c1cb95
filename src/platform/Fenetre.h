#pragma once
// What the logic needs of a window, without knowing Qt: its size, caption, visibility, repaint
// and the texts of its tagged controls (for the language tables). The windows implement it over
// Qt; tests and the headless runner use FenetreMemoire, which just keeps the values.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Types.h"

// Which text of a control a Tag sets.
enum class ProprieteTexte { LegendeMenu, Bulle, Legende };

class Fenetre {
 public:
  virtual ~Fenetre() = default;
  virtual int32_t Largeur() const = 0;  // outer size
  virtual int32_t Hauteur() const = 0;
  virtual void FixerLargeur(int32_t l) = 0;
  virtual std::string Legende() const = 0;
  virtual void FixerLegende(const std::string& t) = 0;
  // The caption the language tables give the window (its Tag's record): a window may keep it
  // to show beside what the program later puts in its caption.
  virtual void FixerLegendeLangue(const std::string& t) { FixerLegende(t); }
  virtual bool Visible() const = 0;
  virtual void Montrer() = 0;
  virtual void Cacher() = 0;
  // Sets the colour the window erases itself with and repaints it all (even when unchanged).
  virtual void Repeindre(TCouleur fond) = 0;

  // Tags: the window's own, and those of every control and menu item it owns, at any depth,
  // in the window's component order.
  virtual int32_t Tag() const = 0;
  virtual int32_t NbTagues() const = 0;
  virtual int32_t TagDe(int32_t i) const = 0;
  virtual void FixerTexte(int32_t i, ProprieteTexte p, const std::string& texte) = 0;
};

// A window kept in memory only.
class FenetreMemoire : public Fenetre {
 public:
  struct Controle {
    int32_t Tag = 0;
    std::string LegendeMenu, Bulle, Legende;
  };
  int32_t L = 800, H = 600, TagFenetre = 0;
  std::string Texte;
  bool EstVisible = false;
  int32_t Repeints = 0;
  TCouleur Fond = 0;
  std::vector<Controle> Controles;

  int32_t Largeur() const override { return L; }
  int32_t Hauteur() const override { return H; }
  void FixerLargeur(int32_t l) override { L = l; }
  std::string Legende() const override { return Texte; }
  void FixerLegende(const std::string& t) override { Texte = t; }
  bool Visible() const override { return EstVisible; }
  void Montrer() override { EstVisible = true; }
  void Cacher() override { EstVisible = false; }
  void Repeindre(TCouleur fond) override {
    Fond = fond;
    ++Repeints;
  }
  int32_t Tag() const override { return TagFenetre; }
  int32_t NbTagues() const override { return int32_t(Controles.size()); }
  int32_t TagDe(int32_t i) const override { return Controles[size_t(i)].Tag; }
  void FixerTexte(int32_t i, ProprieteTexte p, const std::string& t) override {
    auto& c = Controles[size_t(i)];
    (p == ProprieteTexte::LegendeMenu ? c.LegendeMenu
     : p == ProprieteTexte::Bulle     ? c.Bulle
                                      : c.Legende) = t;
  }
};
