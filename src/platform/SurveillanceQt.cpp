/*
 * Runs one file watch at a time, held in Courante. A notice about the file or its folder adds the
 * file again if its watch was lost and restarts a 250 ms single-shot timer; the callback runs when
 * the timer expires, so a burst of notices gives one call.
 */
#include "platform/SurveillanceQt.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <memory>

namespace {
struct TSurveillance {
  QFileSystemWatcher Veilleur;
  QTimer Retard;
  QString Chemin;
  std::function<void()> Changement;
};
std::unique_ptr<TSurveillance> Courante;

// A file replaced by a rename is a new file: it is watched again each time.
void Reprendre(TSurveillance& s) {
  // A missing file cannot be watched; the folder's watch brings us back here once it appears.
  if (QFileInfo::exists(s.Chemin) && !s.Veilleur.files().contains(s.Chemin))
    s.Veilleur.addPath(s.Chemin);
}
}  // namespace

void SurveillerFichier(const std::string& chemin, std::function<void()> changement) {
  Courante.reset();
  if (chemin.empty()) return;
  Courante = std::make_unique<TSurveillance>();
  TSurveillance& s = *Courante;
  s.Chemin = QString::fromStdString(chemin);
  s.Changement = std::move(changement);
  s.Retard.setSingleShot(true);
  s.Retard.setInterval(250);
  const QString dossier = QFileInfo(s.Chemin).absolutePath();
  if (QFileInfo(dossier).isDir()) s.Veilleur.addPath(dossier);
  Reprendre(s);
  auto signaler = [&s](const QString&) {
    Reprendre(s);
    s.Retard.start();
  };
  // The timer is the context object of these connections: they end when the TSurveillance is
  // destroyed, so the captured reference is not used after it.
  QObject::connect(&s.Veilleur, &QFileSystemWatcher::fileChanged, &s.Retard, signaler);
  QObject::connect(&s.Veilleur, &QFileSystemWatcher::directoryChanged, &s.Retard, signaler);
  QObject::connect(&s.Retard, &QTimer::timeout, &s.Retard, [&s] {
    if (s.Changement) s.Changement();
  });
  // Gone before the application, whose event loop owns the watcher's notifier.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, &s.Retard, [] { Courante.reset(); });
}
