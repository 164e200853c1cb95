/*
 * Fills a recent files submenu when it is about to show, and turns a file drop into calls of the
 * caller's opener. The submenu remembers the paths it last showed in a property and rebuilds its
 * items only when they differ. A drop is read while its event lives, but the opening is queued on
 * the window and runs after the event has returned.
 */
#include "platform/BureauQt.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

#include "platform/ApplicationQt.h"
#include "platform/CheminsQt.h"
#include "platform/FenetreQt.h"
#include "platform/FichierType.h"
#include "platform/NomsOctets.h"

QMenu* MenuRecents(QMenu* menu, QAction* avant, TGenreFichier genre, int32_t tag, int32_t tagVider,
                   std::function<void(const std::string&)> ouvrir) {
  auto* sous = new QMenu(QString::fromUtf8("Fichiers récents"), menu);
  FixerTag(sous, tag);
  menu->insertMenu(avant, sous);
  auto* separateur = sous->addSeparator();
  auto* vider = sous->addAction(QString::fromUtf8("Vider la liste"));
  FixerTag(vider, tagVider);
  QObject::connect(vider, &QAction::triggered, sous, [genre] { OublierFichiersRecents(genre); });
  QObject::connect(sous, &QMenu::aboutToShow, sous, [sous, separateur, genre, ouvrir] {
    // Made again only when the list changed, so that an item stays while its menu is open.
    const auto liste = FichiersRecents(genre);
    QStringList chemins;
    for (const auto& c : liste) chemins << QString::fromUtf8(c.data(), qsizetype(c.size()));
    // An unset property also reads as an empty list, so isValid lets the first opening through
    // even with no recent files, and the separator then gets hidden.
    if (sous->property("chemins").toStringList() == chemins && sous->property("chemins").isValid())
      return;
    sous->setProperty("chemins", chemins);
    for (QAction* a : sous->actions())
      if (a->property("recent").isValid()) {
        // Only items marked "recent" go; the separator and the emptying item stay. actions()
        // returns a copy, so removing during the loop is sound.
        sous->removeAction(a);
        a->deleteLater();
      }
    int n = 0;
    for (const auto& chemin : liste) {
      // The number is the item's key; a path's own & is not one.
      QString texte = QString::fromStdString(NomLisible(chemin));
      texte.replace("&", "&&");
      auto* a = new QAction(QString("&%1 %2").arg(++n).arg(texte), sous);
      a->setProperty("recent", true);
      sous->insertAction(separateur, a);
      QObject::connect(a, &QAction::triggered, sous, [ouvrir, chemin] { ouvrir(chemin); });
    }
    separateur->setVisible(!liste.empty());
  });
  return sous;
}

std::vector<std::string> FichiersDeposes(const QMimeData* donnees) {
  std::vector<std::string> fichiers;
  if (!donnees || !donnees->hasUrls()) return fichiers;
  for (const QUrl& u : donnees->urls())
    if (u.isLocalFile()) fichiers.push_back(CheminDUrl(u));
  // The partition is stable, so a.g7, b.gct, c.gct becomes b.gct, c.gct, a.g7.
  std::stable_partition(fichiers.begin(), fichiers.end(), [](const std::string& f) {
    const std::string nom = NomSansDossier(f);
    const size_t point = nom.rfind('.');
    // A name that is only ".gct" has its dot at 0 and does not count as a circuit.
    return point != std::string::npos && point > 0 &&
           QString::fromStdString(nom.substr(point + 1)).compare("gct", Qt::CaseInsensitive) == 0;
  });
  return fichiers;
}

void AccepterGlisser(QDragEnterEvent* e) {
  if (!FichiersDeposes(e->mimeData()).empty()) e->acceptProposedAction();
}

void OuvrirDepot(QObject* fenetre, QDropEvent* e, std::function<void(const std::string&)> ouvrir,
                 std::function<void()> apres) {
  // The paths are copied out now because the event and its data do not outlive the handler.
  auto fichiers = FichiersDeposes(e->mimeData());
  if (fichiers.empty()) return;
  e->acceptProposedAction();
  QMetaObject::invokeMethod(
      fenetre,
      [fichiers = std::move(fichiers), ouvrir = std::move(ouvrir), apres = std::move(apres)] {
        for (const auto& f : fichiers) Proteger([&] { ouvrir(f); });
        // Runs once after the last file, also when some of them failed, since Proteger swallows
        // their exceptions.
        apres();
      },
      Qt::QueuedConnection);
}
