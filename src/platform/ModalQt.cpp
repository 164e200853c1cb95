#include "platform/ModalQt.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

int ExecuterModal(QDialog& dialogue) {
  // Activation comes late on some platforms: a box opened just after another closed may find no
  // active window yet, while the dialog under it is still the modal one.
  QWidget* active = QApplication::activeWindow();
  const QPointer<QWidget> avant = active ? active : QApplication::activeModalWidget();
  const int resultat = dialogue.exec();
  if (avant && avant != &dialogue && avant->isVisible()) avant->activateWindow();
  return resultat;
}
