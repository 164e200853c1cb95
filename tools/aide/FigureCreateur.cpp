// The status bar, which names the library's path, is left empty: the picture must not depend on
// where the tree lies. The creator's texts are put back as they were found, none loaded.
#include "FigureCreateur.h"

#include <QApplication>
#include <QLayout>
#include <QListWidget>
#include <QStatusBar>

#include "createur/TCreateur.h"
#include "createur/TextesCreateur.h"
#include "platform/Chemins.h"

QString FenetreCreateur(int langue, QSize taille, QPixmap& vue, QString& titre) {
  if (!ChargerTextesCreateur(langue))
    return "the element creator's texts cannot be read (build the data folder first)";
  QString faute;
  {
    TCreateur fenetre;
    if (!fenetre.OuvrirBibliotheque(CheminDonnees("1.lna")) || fenetre.Document().Nombre() == 0)
      faute = "the element library cannot be read (build the data folder first)";
    fenetre.resize(taille);
    fenetre.ListeElements()->setCurrentRow(0);
    fenetre.ListeFormes()->setCurrentRow(0);
    fenetre.statusBar()->clearMessage();
    fenetre.show();
    fenetre.setFocus();  // no text cursor in the picture
    // The layout settles over a few rounds of events (the pictures redrawn once shown change
    // the size hints): the picture is taken once it no longer changes.
    for (int i = 0; i < 10; ++i) {
      QApplication::sendPostedEvents();
      QApplication::processEvents();
      fenetre.layout()->activate();
    }
    vue = fenetre.grab();
    titre = fenetre.windowTitle().remove("[*]");
  }
  ReinitialiserTextesCreateur();
  return faute;
}
