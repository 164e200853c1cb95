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

// The SFC read back: for each transition (by its condition's name), the steps above it through
// the divergences and convergences, and the steps below it, through them and the jumps; and the
// initial steps. They must be the program's structure.
inline void VerifierStructureSfc(const std::string& xml, const TProgrammeExport& p) {
  struct TLu {
    std::string Genre, Nom;
    std::vector<std::string> Entrees;
  };
  std::map<std::string, TLu> lus;
  std::set<std::string> initiales;
  const std::regex debut(
      "<(step|transition|selectionDivergence|selectionConvergence|simultaneousDivergence|"
      "simultaneousConvergence|jumpStep) localId=\"([0-9]+)\"([^>]*)>");
  for (auto i = std::sregex_iterator(xml.begin(), xml.end(), debut); i != std::sregex_iterator();
       ++i) {
    TLu l;
    l.Genre = (*i)[1];
    const std::string attributs = (*i)[3];
    const size_t fin = xml.find("</" + l.Genre + ">", size_t(i->position()));
    const std::string corps = xml.substr(size_t(i->position()), fin - size_t(i->position()));
    std::smatch m;
    if (std::regex_search(attributs, m, std::regex("(name|targetName)=\"([^\"]*)\""))) l.Nom = m[2];
    if (l.Genre == "transition" &&
        std::regex_search(corps, m, std::regex("<inline name=\"([^\"]*)\"")))
      l.Nom = m[1];
    if (attributs.find("initialStep=\"true\"") != std::string::npos) initiales.insert(l.Nom);
    l.Entrees = Valeurs(corps, "refLocalId");
    lus[(*i)[2]] = l;
  }
  const auto amont = [&](const std::string& id, const auto& soi) -> std::set<std::string> {
    const TLu& l = lus[id];
    if (l.Genre == "step") return {l.Nom};
    std::set<std::string> v;
    if (l.Genre == "selectionDivergence" || l.Genre == "simultaneousConvergence")
      for (const auto& e : l.Entrees) {
        const auto w = soi(e, soi);
        v.insert(w.begin(), w.end());
      }
    return v;
  };
  const auto aval = [&](const std::string& id, const auto& soi) -> std::set<std::string> {
    std::set<std::string> v;
    for (const auto& [autre, l] : lus) {
      if (std::find(l.Entrees.begin(), l.Entrees.end(), id) == l.Entrees.end()) continue;
      if (l.Genre == "step" || l.Genre == "jumpStep") {
        v.insert(l.Nom);
      } else if (l.Genre == "simultaneousDivergence" || l.Genre == "selectionConvergence") {
        const auto w = soi(autre, soi);
        v.insert(w.begin(), w.end());
      }
    }
    return v;
  };
  std::map<std::string, std::pair<std::set<std::string>, std::set<std::string>>> lues;
  for (const auto& [id, l] : lus) {
    if (l.Genre != "transition") continue;
    std::set<std::string> haut;
    for (const auto& e : l.Entrees) {
      const auto w = amont(e, amont);
      haut.insert(w.begin(), w.end());
    }
    lues[l.Nom] = {haut, aval(id, aval)};
  }
  ASSERT_EQ(lues.size(), p.Transitions.size());
  for (const auto& t : p.Transitions) {
    SCOPED_TRACE(t.Nom);
    std::set<std::string> haut, bas;
    for (uint8_t e : t.Graf.Amont) haut.insert("X" + std::to_string(e));
    for (const auto& l : t.Graf.Aval) bas.insert("X" + std::to_string(l.Etape));
    EXPECT_EQ(lues[t.Nom].first, haut);
    EXPECT_EQ(lues[t.Nom].second, bas);
  }
  std::set<std::string> attendues;
  for (const auto& e : p.Etapes)
    if (e.Initiale) attendues.insert(e.Nom);
  EXPECT_EQ(initiales, attendues);
}
