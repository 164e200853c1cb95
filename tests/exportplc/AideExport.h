#pragma once
// What the export tests share: a circuit of every kind of point, charts built in the tables and
// laid out, and the checks every exported project must pass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "commun/Circuits.h"
#include "commun/Construction.h"
#include "commun/Fixture.h"
#include "execution/AideExecution.h"
#include "exportplc/EcriturePlcopen.h"
#include "exportplc/EcritureSt.h"
#include "exportplc/Programme.h"
#include "render/ElementsPerso.h"
#include "textes/Langue.h"

// The circuit of the export tests: 1 push button, 2 lamp, 3 double-acting cylinder, 4 switch,
// 5 sensor, 6 timer, 7 single-acting cylinder, 8 motor, 9 conveyor, 10 user-defined element.
inline void CircuitExport(const std::string& nomElement = "Pince") {
  TComposant verin = Compo(Verin, 0, 0, 1);
  verin.DoubleEffet = 1;
  TComposant perso = Compo(ElementPerso, 0, 0, 1);
  perso.Param = 1;
  ElementsPerso.assign(2, {});
  ElementsPerso[1].Nom = nomElement;
  NbElementsPerso = 1;
  PoserCircuit({Compo(BoutonPoussoir, 0, 0, 1), Compo(Lampe, 0, 0, 1), verin,
                Compo(Interrupteur, 0, 0, 1), Compo(Capteur, 0, 0, 1),
                Compo(Temporisateur, 0, 0, 1), Compo(Verin, 0, 0, 2), Compo(Moteur, 0, 0, 1),
                Compo(Tapis, 0, 0, 1), perso});
}

class Export : public Grafsim {
 protected:
  FenetreMemoire fenetre;
  CanevasTrace image;
  void SetUp() override {
    Grafsim::SetUp();
    ASSERT_TRUE(ChargerLangue(fenetre, 1));
    CanevasImage1 = CanevasGraf = &image;
    CircuitExport();
  }
  void TearDown() override {
    CanevasImage1 = CanevasGraf = nullptr;
    Grafsim::TearDown();
  }
};

inline std::string TexteDuFichierExport(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Every name the program declares is an identifier every compiler takes, none a keyword, and no
// two the same (whatever the case).
inline void VerifierIdentifiants(const TProgrammeExport& p) {
  std::set<std::string> vus;
  const std::string st = EcritureSt(p);
  const std::regex declaration("^  ([^ ]+)( AT [^ ]+)? : [A-Z_]+");
  const std::regex programme("^PROGRAM (.+)$");
  for (size_t debut = 0; debut < st.size();) {
    const size_t fin = std::min(st.find('\n', debut), st.size());
    const std::string ligne = st.substr(debut, fin - debut);
    std::smatch m;
    if (std::regex_search(ligne, m, declaration) || std::regex_search(ligne, m, programme)) {
      const std::string nom = m[1];
      EXPECT_TRUE(EstIdentifiantIec(nom)) << nom;
      EXPECT_FALSE(EstMotCle(nom)) << nom;
      std::string haut = nom;
      for (char& c : haut) c = char(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_TRUE(vus.insert(haut).second) << nom << " twice";
    }
    debut = fin + 1;
  }
  EXPECT_GT(vus.size(), p.Etapes.size());
}

// Every attribute value of that name in the text.
inline std::vector<std::string> Valeurs(const std::string& texte, const std::string& attribut) {
  std::vector<std::string> v;
  const std::regex r("[ <]" + attribut + "=\"([^\"]*)\"");
  for (auto i = std::sregex_iterator(texte.begin(), texte.end(), r); i != std::sregex_iterator();
       ++i)
    v.push_back((*i)[1]);
  return v;
}

// The project is valid against the PLCopen schema (kept in the tree), every localId is unique,
// every refLocalId names one, and every jump leads to a step.
inline void VerifierProjet(const std::string& xml) {
  const auto dossier = std::filesystem::temp_directory_path();
  const std::string chemin =
      (dossier / ("grafsim-plcopen-" + std::to_string(::getpid()) + ".xml")).string();
  {
    std::ofstream f(chemin, std::ios::binary);
    f << xml;
  }
  const std::string commande =
      "xmllint --noout --schema " GRAFSIM_FIXTURES "/plcopen/tc6_xml_v201.xsd " + chemin + " 2>&1";
  std::string sortie;
  if (FILE* p = popen(commande.c_str(), "r")) {
    char tampon[512];
    while (fgets(tampon, sizeof tampon, p)) sortie += tampon;
    EXPECT_EQ(pclose(p), 0) << sortie;
  }
  std::filesystem::remove(chemin);
  std::set<std::string> ids;
  for (const auto& id : Valeurs(xml, "localId"))
    EXPECT_TRUE(ids.insert(id).second) << "localId " << id;
  for (const auto& ref : Valeurs(xml, "refLocalId"))
    EXPECT_TRUE(ids.count(ref)) << "refLocalId " << ref;
  std::set<std::string> etapes;
  const std::regex etape("<step [^>]*name=\"([^\"]*)\"");
  for (auto i = std::sregex_iterator(xml.begin(), xml.end(), etape); i != std::sregex_iterator();
       ++i)
    etapes.insert((*i)[1]);
  for (const auto& cible : Valeurs(xml, "targetName"))
    EXPECT_TRUE(etapes.count(cible)) << "jump to " << cible;
  // Every transition, jump, divergence and action block is linked to what comes before it.
  for (const char* balise :
       {"transition", "jumpStep", "selectionDivergence", "simultaneousDivergence", "actionBlock"}) {
    const std::string debut = std::string("<") + balise + " localId",
                      fin = std::string("</") + balise + ">";
    for (size_t i = xml.find(debut); i != std::string::npos; i = xml.find(debut, i + 1)) {
      const std::string element = xml.substr(i, xml.find(fin, i) - i);
      EXPECT_NE(element.find("<connection refLocalId"), std::string::npos) << element;
    }
  }
}
