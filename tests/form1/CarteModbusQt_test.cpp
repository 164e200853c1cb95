// The fieldbus map window and the component dialog's addresses, driven as a person drives them:
// the "outil" menu, the settings, Start, a PLC writing over the network, the export, Stop.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "bus/Carte.h"
#include "bus/Image.h"
#include "circuit/Composant.h"
#include "commun/Pilote.h"
#include "form1/Fichiers.h"
#include "form1/TCarteModbus.h"
#include "form1/TForm1.h"
#include "form1/TForm2.h"
#include "grafcet/Graf.h"
#include "platform/ApplicationQt.h"
#include "platform/FichierType.h"

namespace {

const std::string Circuit = GRAFSIM_FIXTURES "/bus/verin.gct";  // cylinder, lamp, button

uint16_t PortLibre() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  return s.serverPort();
}

// Types over a spin box's value, as a person does.
void Saisir(QSpinBox* boite, int valeur) {
  boite->setFocus();
  QTest::keyClick(boite, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(boite, QString::number(valeur));
  QTest::keyClick(boite, Qt::Key_Tab);
}

// One request over the network, as a PLC sends it: the answer's PDU (function byte and data).
QByteArray Requete(QTcpSocket& plc, const QByteArray& pdu) {
  QByteArray trame("\x00\x07\x00\x00", 4);
  trame.append(char(0));
  trame.append(char(pdu.size() + 1));
  trame.append(char(1));
  trame.append(pdu);
  plc.write(trame);
  if (!QTest::qWaitFor([&plc] { return plc.bytesAvailable() >= 9; }, 3000)) return {};
  return plc.readAll().mid(7);
}

class PiloteCarte : public PiloteDossier {
 protected:
  void SetUp() override {
    PiloteDossier::SetUp();
    Proteger([] { OuvrirCircuit(Circuit); });
    ASSERT_EQ(NbComposants, 3);
  }
  TCarteModbus* Ouvrir() {
    Choisir(Form1->modbus1);
    TCarteModbus* carte = Form1->CarteModbus;
    EXPECT_TRUE(carte && carte->isVisible());
    return carte;
  }
};

TEST_F(PiloteCarte, UnAutomatePiloteLaLampeEtLaCarteLeMontre) {
  TCarteModbus* carte = Ouvrir();
  ASSERT_TRUE(carte);
  // One row per address of the map, stopped: no values yet.
  EXPECT_EQ(carte->Table->rowCount(), int(CarteCircuit().size()));
  const uint16_t port = PortLibre();
  Saisir(carte->Port, port);
  QTest::mouseClick(carte->BoutonDemarrer, Qt::LeftButton);
  ASSERT_EQ(ModeBus, TModeBus::Pilote);
  EXPECT_TRUE(Timer1Graf.Enabled);  // the ticks go on without the chart
  EXPECT_TRUE(carte->Etat->text().contains(QString("127.0.0.1:%1").arg(port)))
      << carte->Etat->text().toStdString();
  EXPECT_FALSE(carte->Port->isEnabled());

  QTcpSocket plc;
  plc.connectToHost(QHostAddress::LocalHost, port);
  ASSERT_TRUE(plc.waitForConnected(3000));
  const QByteArray allumer("\x05\x0F\xA0\xFF\x00", 5);  // coil 4000, the lamp
  EXPECT_EQ(Requete(plc, allumer), allumer);
  ASSERT_TRUE(QTest::qWaitFor([] { return Composants[2].Etat == 1; }, 3000));
  // The lamp's row shows the value and who wrote it.
  ASSERT_TRUE(QTest::qWaitFor(
      [carte] {
        const auto l = carte->Table->findItems("04001", Qt::MatchExactly);
        return !l.isEmpty() && carte->Table->item(l[0]->row(), 5)->text() == "1" &&
               carte->Table->item(l[0]->row(), 6)->text().startsWith("127.0.0.1:");
      },
      3000));
  EXPECT_TRUE(carte->Etat->text().contains("1")) << carte->Etat->text().toStdString();

  // The export, for the PLC programmer's symbol table.
  const QString csv = Chemin("carte.csv");
  Repondre([csv](QWidget* boite) { DonnerFichier(boite, csv); });
  QTest::mouseClick(carte->BoutonExporter, Qt::LeftButton);
  const auto octets = EssayerLireFichier(csv.toStdString(), BorneTexte);
  ASSERT_TRUE(octets);
  EXPECT_EQ(std::string(octets->begin(), octets->end()), CsvCarte());

  QTest::mouseClick(carte->BoutonArreter, Qt::LeftButton);
  EXPECT_EQ(ModeBus, TModeBus::Arret);
  EXPECT_FALSE(Timer1Graf.Enabled);
  EXPECT_TRUE(carte->Port->isEnabled());
  EXPECT_TRUE(
      QTest::qWaitFor([&plc] { return plc.state() == QAbstractSocket::UnconnectedState; }, 3000));
}

TEST_F(PiloteCarte, UnPortPrisEstSignaleEtRienNeDemarre) {
  TCarteModbus* carte = Ouvrir();
  ASSERT_TRUE(carte);
  QTcpServer occupant;
  ASSERT_TRUE(occupant.listen(QHostAddress::LocalHost, 0));
  Saisir(carte->Port, occupant.serverPort());
  QString texte;
  Repondre([&texte](QWidget* boite) {
    texte = TexteDe(boite);
    Confirmer(boite);
  });
  QTest::mouseClick(carte->BoutonDemarrer, Qt::LeftButton);
  EXPECT_TRUE(texte.contains(QString::number(occupant.serverPort()))) << texte.toStdString();
  EXPECT_EQ(ModeBus, TModeBus::Arret);
  EXPECT_FALSE(Timer1Graf.Enabled);
}

TEST_F(PiloteCarte, ToutesLesInterfacesAvertit) {
  TCarteModbus* carte = Ouvrir();
  ASSERT_TRUE(carte);
  EXPECT_FALSE(carte->Avertissement->isVisible());
  QTest::mouseClick(carte->ToutesInterfaces, Qt::LeftButton, {},
                    QPoint(8, carte->ToutesInterfaces->height() / 2));  // on its box
  EXPECT_TRUE(carte->Avertissement->isVisible());
  EXPECT_FALSE(carte->Avertissement->text().isEmpty());
  EXPECT_EQ(carte->Reglages().Hote, "0.0.0.0");
}

TEST_F(PiloteCarte, LeDialogueDuComposantMontreSesAdresses) {
  const QPoint verin(Composants[1].X + 15, Composants[1].Y + 10);
  QTest::mouseClick(Form1->Surface, Qt::LeftButton, {}, verin);
  ASSERT_EQ(Selection, 1);
  QString adresses, apresLampe;
  Repondre([&](QWidget* boite) {
    ASSERT_EQ(boite, Form2);
    adresses = Form2->LabelAdresses->text();
    // Another type chosen: the addresses follow it.
    Form2->ComboBox1->setFocus();
    QTest::keyClick(Form2->ComboBox1, Qt::Key_Down);
    QTest::keyClick(Form2->ComboBox1, Qt::Key_Down);
    QTest::keyClick(Form2->ComboBox1, Qt::Key_Down);
    QTest::keyClick(Form2->ComboBox1, Qt::Key_Down);
    apresLampe = Form2->LabelAdresses->text();
    QTest::mouseClick(Form2->Button3, Qt::LeftButton);
  });
  ChoisirDansPopup(Form1->Surface, verin, Form1->modifier1);
  ASSERT_TRUE(QTest::qWaitFor([] { return !Form2->isVisible(); }, 3000));
  // The double-acting cylinder 1: both orders, both ends, the stroke.
  EXPECT_TRUE(adresses.contains("01001") && adresses.contains("01002") &&
              adresses.contains("11002") && adresses.contains("31001"))
      << adresses.toStdString();
  // The lamp it would become is the circuit's second lamp.
  EXPECT_TRUE(apresLampe.startsWith("04002")) << apresLampe.toStdString();
}

}  // namespace

// The keyboard alone: the map chosen in the menus, the port typed and Enter to start, the rows
// walked with the arrow keys, Tab out of the table to the stop button, Escape to close.
TEST_F(PiloteCarte, LaCarteAuClavier) {
  ChoisirAuClavier(Form1->modbus1);
  TCarteModbus* carte = Form1->CarteModbus;
  ASSERT_TRUE(carte && carte->isVisible());
  // As the window manager gives the new window the keyboard.
  carte->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([carte] {
    return QApplication::focusWidget() && QApplication::focusWidget()->window() == carte;
  }));
  for (int i = 0; i < 20 && QApplication::focusWidget() != carte->Port; ++i)
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : carte, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), carte->Port);
  const uint16_t port = PortLibre();
  QTest::keyClick(carte->Port, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(carte->Port, QString::number(port));
  QTest::keyClick(carte->Port, Qt::Key_Return);
  ASSERT_EQ(ModeBus, TModeBus::Pilote);
  EXPECT_TRUE(carte->Etat->text().contains(QString("127.0.0.1:%1").arg(port)));

  for (int i = 0; i < 20 && QApplication::focusWidget() != carte->Table; ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), carte->Table);
  const int rang = std::max(0, carte->Table->currentRow());
  QTest::keyClick(carte->Table, Qt::Key_Down);
  EXPECT_EQ(carte->Table->currentRow(), rang + 1);
  QTest::keyClick(carte->Table, Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), carte->Table) << "Tab leaves the table";
  for (int i = 0; i < 20 && QApplication::focusWidget() != carte->BoutonArreter; ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), carte->BoutonArreter);
  QTest::keyClick(carte->BoutonArreter, Qt::Key_Space);
  EXPECT_EQ(ModeBus, TModeBus::Arret);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(carte->isVisible());
}
