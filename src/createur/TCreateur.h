#pragma once
// The creator's window: the library's definitions on the left, the definition chosen in the
// middle (name, behaviour, the magnified drawing) and its shapes on the right, with both drawings
// at real size, the collision box and the element worked as a press works it. The window is built
// and kept up to date in TCreateur.cpp, its file commands are in TCreateurFichiers.cpp, and the
// magnified drawing is TAireDessin.
#include <QMainWindow>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "circuit/Composant.h"
#include "createur/Document.h"
#include "createur/TAireDessin.h"
#include "platform/Canevas.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class SurfaceQt;

class TCreateur : public QMainWindow {
 public:
  TCreateur();
  DocumentCreateur& Document() { return doc_; }

  // Opens a library, asking first about unsaved changes; false when it was not opened.
  bool OuvrirBibliotheque(const std::string& chemin);
  // Save: to the file's own place (the user's copy for the program's library), else Save as.
  bool Enregistrer();
  bool EnregistrerSous();
  // Whether the work may be dropped: nothing unsaved, or the person said Yes (and it was saved)
  // or No.
  bool PeutQuitter();
  void ChoisirLangue(int langue);
  void Traduire();

  // The controls, for the tests that drive the window.
  QListWidget* ListeElements() const { return liste_; }
  QListWidget* ListeFormes() const { return formes_; }
  QLineEdit* ChampNom() const { return nom_; }
  QComboBox* ChoixComportement() const { return comportement_; }
  QComboBox* ChoixSorte() const { return sorteNouvelle_; }
  QCheckBox* CasePlein() const { return pleinNouvelle_; }
  QSpinBox* ChampDX() const { return dx_; }
  TAireDessin* Aire() const { return aire_; }
  QPushButton* BoutonNouvelElement() const { return boutonNouveau_; }
  QPushButton* BoutonActionner() const { return boutonActionner_; }
  QPushButton* BoutonSupprimer() const { return boutonSupprimer_; }
  QPushButton* BoutonDescendre() const { return boutonDescendre_; }
  QLabel* EtiquetteBoite() const { return boite_; }
  QLabel* EtiquetteAlerte() const { return alerte_; }
  SurfaceQt* Reelle(int dessin) const { return dessin == 1 ? reel1_ : reel2_; }
  SurfaceQt* Actionnee() const { return actionne_; }
  QAction* ActionEnregistrer() const { return actionEnregistrer_; }
  size_t Courant() const { return courant_; }
  int DessinCourant() const { return dessin_; }
  int FormeCourante() const { return forme_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  // The pictures drawn before the window was shown take their size only then: drawn again.
  void showEvent(QShowEvent* e) override;

 private:
  // The window is built left to right, then its menus, then what the controls do.
  void Construire();
  QLayout* ConstruireListe(QWidget* centre);
  QLayout* ConstruireDefinition(QWidget* centre);
  QLayout* ConstruireFormes(QWidget* centre);
  void ConstruireMenus();
  void RelierElements();
  void RelierDessin();
  void Rafraichir();  // every control from the document
  void RafraichirListe();
  void RafraichirDefinition();
  void RafraichirNombres();
  void RafraichirDessin();
  void Refuser(const TRefus& r);
  bool Existe() const { return courant_ < doc_.Nombre(); }
  const TElementPerso& Courante() const { return doc_.Element(courant_); }
  void ChoisirElement(size_t i);
  void NouvelElement();
  void DupliquerElement();
  void SupprimerElement();
  void DeplacerElement(int sens);
  void SupprimerForme();
  void DeplacerForme(int sens);
  void NombresChanges();
  void NomChange();
  void Appui(QPoint p, Qt::KeyboardModifiers m);
  void Deplacement(QPoint p);
  void Relache(QPoint p);
  void Touche(int touche, Qt::KeyboardModifiers m);
  void Actionner(bool appui);
  void Importer();
  void Exporter();
  void NouvelleBibliotheque();
  void Ouvrir();
  TPoint Accroche(QPoint p) const;

  DocumentCreateur doc_;
  size_t courant_ = SIZE_MAX;
  int dessin_ = 1;  // the drawing edited
  int forme_ = 0;   // the selected shape of it, 0 for none
  TCouleur couleur_ = clBleu, fond_ = 0xF0FAFF;

  // A drag in the drawing area: adding a shape, moving one, or moving one of its corners.
  enum class Geste { Aucun, Ajout, Deplacement, Poignee };
  Geste geste_ = Geste::Aucun;
  TPoint depart_{};
  TForme origine_{}, apercu_{};
  int poignee_ = 0;
  bool rafraichissement_ = false;  // controls being filled from the document
  QString nomValide_;              // the name field's last text that fits

  // The element as worked with the "work it" button.
  TComposant travail_{};

  QListWidget* liste_ = nullptr;
  QListWidget* formes_ = nullptr;
  QLineEdit* nom_ = nullptr;
  QComboBox* comportement_ = nullptr;
  QLabel* explication_ = nullptr;
  QRadioButton* dessin1_ = nullptr;
  QRadioButton* dessin2_ = nullptr;
  QComboBox* sorteNouvelle_ = nullptr;
  QCheckBox* pleinNouvelle_ = nullptr;
  QComboBox* sorte_ = nullptr;
  QCheckBox* plein_ = nullptr;
  QSpinBox* dx_ = nullptr;
  QSpinBox* dy_ = nullptr;
  QSpinBox* largeur_ = nullptr;
  QSpinBox* hauteur_ = nullptr;
  QComboBox* loupe_ = nullptr;
  QSpinBox* grille_ = nullptr;
  TAireDessin* aire_ = nullptr;
  QScrollArea* defilement_ = nullptr;
  SurfaceQt* reel1_ = nullptr;
  SurfaceQt* reel2_ = nullptr;
  SurfaceQt* actionne_ = nullptr;
  QLabel* boite_ = nullptr;
  QLabel* alerte_ = nullptr;
  QPushButton* boutonNouveau_ = nullptr;
  QPushButton* boutonDupliquer_ = nullptr;
  QPushButton* boutonSupprimer_ = nullptr;
  QPushButton* boutonMonter_ = nullptr;
  QPushButton* boutonDescendre_ = nullptr;
  QPushButton* boutonSupprimerForme_ = nullptr;
  QPushButton* boutonMonterForme_ = nullptr;
  QPushButton* boutonDescendreForme_ = nullptr;
  QPushButton* boutonActionner_ = nullptr;
  QPushButton* boutonCouleur_ = nullptr;
  QPushButton* boutonFond_ = nullptr;
  QLabel *etiquetteListe_ = nullptr, *etiquetteNom_ = nullptr, *etiquetteComportement_ = nullptr,
         *etiquetteFormes_ = nullptr, *etiquetteSorteNouvelle_ = nullptr,
         *etiquetteLoupe_ = nullptr, *etiquetteGrille_ = nullptr, *etiquetteReelle_ = nullptr,
         *etiquetteSorte_ = nullptr, *etiquetteDX_ = nullptr, *etiquetteDY_ = nullptr,
         *etiquetteLargeur_ = nullptr, *etiquetteHauteur_ = nullptr, *etiquetteAncre_ = nullptr;
  QMenu *menuFichier_ = nullptr, *menuEdition_ = nullptr, *menuElement_ = nullptr,
        *menuLangue_ = nullptr;
  QAction *actionNouvelle_ = nullptr, *actionOuvrir_ = nullptr, *actionEnregistrer_ = nullptr,
          *actionEnregistrerSous_ = nullptr, *actionImporter_ = nullptr, *actionExporter_ = nullptr,
          *actionQuitter_ = nullptr, *actionAnnuler_ = nullptr, *actionRefaire_ = nullptr,
          *actionNouvelElement_ = nullptr, *actionDupliquer_ = nullptr, *actionSupprimer_ = nullptr,
          *actionMonter_ = nullptr, *actionDescendre_ = nullptr;
};
