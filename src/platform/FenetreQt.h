#pragma once
// A Fenetre over a Qt window. The Tags of the language tables are an int property "Tag" on the
// window's QActions (menu items, the menus' own actions, tool buttons) and QWidgets (labels,
// buttons, check boxes, group boxes), set with FixerTag; they are found at any depth of the
// window's object tree, in creation order.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/Fenetre.h"

class SurfaceQt;

// Gives a menu item, tool button or control its Tag (0 takes it out of the tables' reach).
void FixerTag(QObject* objet, int32_t tag);
int32_t TagDe(const QObject* objet);  // 0 when it has none

class FenetreQt : public Fenetre {
 public:
  // `tag` is the window's own Tag (0: none).
  explicit FenetreQt(QWidget* fenetre, int32_t tag = 0);
  ~FenetreQt() override;

  // The window then shows its caption, an em dash and the application title
  // ("SIMULATION — Nouveau"), rebuilt whenever either changes; Legende stays the caption alone.
  // Qt would add the title to every window and dialog, and only when their title is set, so the
  // windows that carry it do it themselves.
  void PorterTitreApplication();
  // Rebuilds the title of every window that carries the application title.
  static void TitreApplicationChange();
  // What the window shows as its title, from the caption the language tables gave it, its
  // caption now and the application title (empty for a window that does not carry it). Unset:
  // the caption, then the title after a dash. Set, the window shows it whenever one changes
  // and when Retitrer asks; Legende stays the caption alone.
  using TTitreMontre = std::function<std::string(
      const std::string& legendeLangue, const std::string& legende, const std::string& titre)>;
  void FixerTitreMontre(TTitreMontre f);
  void Retitrer() { MontrerTitre(); }

  // The surface that Repeindre clears in the background colour before the paint handler runs.
  void FixerSurface(SurfaceQt* s) { surface_ = s; }
  // Run by Repeindre after the clearing: the window's paint handler.
  std::function<void()> SurRepeindre;
  // Run by Montrer instead of a plain show() (the main window shows itself maximised).
  std::function<void()> SurMontrer;

  int32_t Largeur() const override;
  int32_t Hauteur() const override;
  void FixerLargeur(int32_t l) override;
  std::string Legende() const override;
  void FixerLegende(const std::string& t) override;
  void FixerLegendeLangue(const std::string& t) override;
  bool Visible() const override;
  void Montrer() override;
  void Cacher() override;
  void Repeindre(TCouleur fond) override;
  int32_t Tag() const override { return tag_; }
  int32_t NbTagues() const override;
  int32_t TagDe(int32_t i) const override;
  void FixerTexte(int32_t i, ProprieteTexte p, const std::string& texte) override;

 private:
  void MontrerTitre();
  void Recenser() const;
  QObject* Tague(int32_t i) const;
  QPointer<QWidget> fenetre_;
  int32_t tag_;
  SurfaceQt* surface_ = nullptr;
  bool porteTitre_ = false;
  std::string legende_;        // the caption, for a window that carries the application title
  std::string legendeLangue_;  // the caption the language tables gave last
  TTitreMontre TitreMontre;
  mutable std::vector<QPointer<QObject>> tagues_;
};
