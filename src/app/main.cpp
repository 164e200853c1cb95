#include <QApplication>

#include "app/Tdegradi.h"
#include "circuit/TForm1.h"
#include "circuit/TForm2.h"
#include "grafcet/TFormR.h"
#include "grafcet/Tgrafcet.h"
#include "platform/Chemins.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  DossierExecutable = TrouverDossierExecutable();
  // The five windows, in this order: each creation handler relies on the windows before it.
  degradi = new Tdegradi;
  Form1 = new TForm1;
  grafcet = new Tgrafcet;
  Form2 = new TForm2;
  FormR = new TFormR;
  degradi->show();
  return application.exec();
}
