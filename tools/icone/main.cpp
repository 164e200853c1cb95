// grafsim-icone ICONE.svg DOSSIER TAILLE...   renders the icon as
// DOSSIER/TAILLExTAILLE/apps/NAME.png for every size, NAME being the SVG's base name: the layout of
// the hicolor icon theme.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextStream>
#include <cstdlib>

int main(int argc, char** argv) {
  // Never a window: the same on a desktop and on a build machine.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  QTextStream erreurs(stderr);
  if (arguments.size() < 4) {
    erreurs << "usage: grafsim-icone ICONE.svg DOSSIER TAILLE...\n";
    return 2;
  }
  QSvgRenderer rendu(arguments[1]);
  if (!rendu.isValid()) {
    erreurs << "grafsim-icone: " << arguments[1] << " is not a picture it can read\n";
    return 1;
  }
  const QString nom = QFileInfo(arguments[1]).completeBaseName() + ".png";
  for (qsizetype i = 3; i < arguments.size(); ++i) {
    bool ok = false;
    const int taille = arguments[i].toInt(&ok);
    if (!ok || taille < 1 || taille > 1024) {
      erreurs << "grafsim-icone: " << arguments[i] << " is not a size from 1 to 1024\n";
      return 2;
    }
    QImage image(taille, taille, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    rendu.render(&p);
    p.end();
    const QString dossier = QString("%1/%2x%2/apps").arg(arguments[2]).arg(taille);
    QSaveFile cible(dossier + "/" + nom);
    if (!QDir().mkpath(dossier) || !cible.open(QIODevice::WriteOnly) ||
        !image.save(&cible, "PNG") || !cible.commit()) {
      erreurs << "grafsim-icone: " << dossier << "/" << nom << " cannot be written\n";
      return 1;
    }
  }
  return 0;
}
