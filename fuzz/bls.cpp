// A language table of any bytes, as each of the three files: first as the window texts of a
// window whose controls carry Tags of every range, then as the messages and the type names,
// in every language number.
#include <cstddef>
#include <cstdint>

#include "Commun.h"
#include "circuit/Composant.h"
#include "platform/Erreurs.h"
#include "platform/Fenetre.h"
#include "textes/Langue.h"

namespace {

FenetreMemoire AvecTags(std::initializer_list<int32_t> tags, int32_t tagFenetre) {
  FenetreMemoire f;
  f.TagFenetre = tagFenetre;
  for (int32_t t : tags) f.Controles.push_back({t, "", "", ""});
  return f;
}

void Charger(FenetreMemoire& f) {
  try {
    ChargerLangue(f, Reglages[0]);
  } catch (const ErreurES&) {
    // A clean refusal: the top-level error report of the program.
  } catch (const ErreurConversion&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, size_t taille) {
  Depart();
  EcrireEssai("data/langage.bls", octets, taille);
  EcrireEssai("data/ereur.bls", octets, taille);
  EcrireEssai("data/element.bls", octets, taille);
  for (uint8_t langue = 1; langue <= 4; ++langue) {
    Reglages[0] = langue;
    FenetreMemoire textes = AvecTags({0, 1, 2, 16, 100, 499, 500, 501, 502, 999, 1000, 1001, 1010,
                                      1999, 2000, 2001, 2999, 3000, -1},
                                     3014);
    Charger(textes);
    // A window without Tags reads no window text: the messages and names are read.
    FenetreMemoire vide = AvecTags({}, 3001);
    Charger(vide);
    (void)Formater(Messages[32], "essai.gct");
  }
  // A language byte outside 1..4 cannot be chosen by the command, but the byte can hold it.
  Reglages[0] = 0;
  FenetreMemoire vide = AvecTags({}, 3002);
  Charger(vide);
  return 0;
}
