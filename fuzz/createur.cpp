// The creator's readers on any bytes: as its text table (createur.bls), every language read and
// every text looked up; as a library opened by the creator, which saved again must give the same
// bytes, and exported as text and imported again the same records.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Commun.h"
#include "createur/Document.h"
#include "createur/TextesCreateur.h"
#include "platform/FichierType.h"
#include "render/SourceElements.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, size_t taille) {
  Depart();
  ReinitialiserTextesCreateur();
  EcrireEssai("data/createur.bls", octets, taille);
  for (int langue = 0; langue <= 4; ++langue) {
    const bool lu = ChargerTextesCreateur(langue);
    Exiger(!lu || (langue >= 1 && langue <= 3), "a language outside 1..3 was read");
    for (int k = -1; k <= int(TextesCreateur.size()) + 1; ++k) (void)Texte(k, {"a", "b"});
  }

  const std::string chemin = EcrireEssai("essai.lna", octets, taille);
  DocumentCreateur doc;
  if (doc.Ouvrir(chemin)) return 0;  // refused: not whole records
  Exiger(doc.Nombre() * TailleElementPerso == taille, "a record was lost");
  const std::vector<uint8_t> entree(octets, octets + taille);
  if (doc.Nombre() <= MaxElementsBibliotheque) {
    const std::string copie = DossierEssai() + "/copie.lna";
    Exiger(!doc.Enregistrer(copie), "a library that opened could not be saved");
    Exiger(EssayerLireFichier(copie, BorneBibliotheque) == entree, "saving changed a byte");
    DocumentCreateur texte;
    Exiger(!texte.Importer(doc.Exporter(), "export"), "the export does not import");
    Exiger(OctetsBibliotheque(texte.Elements()) == entree, "the export lost a byte");
  } else {
    Exiger(bool(doc.Enregistrer(DossierEssai() + "/copie.lna")), "256 definitions were saved");
  }
  return 0;
}
