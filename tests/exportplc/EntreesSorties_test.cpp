#include "exportplc/EntreesSorties.h"

#include "exportplc/AideExport.h"

// Every point of the circuit with its variable, its IEC address and the fieldbus address of the
// same signal; a component the map has no address for keeps its variable and leaves the two
// fieldbus fields empty.
TEST_F(Export, TableDesEntreesSorties) {
  TComposant sansNumero = Compo(Lampe, 0, 0, 0);
  PoserCircuit({Compo(BoutonPoussoir, 0, 0, 1), Compo(Lampe, 0, 0, 1),
                [] {
                  TComposant v = Compo(Verin, 0, 0, 1);
                  v.DoubleEffet = 1;
                  return v;
                }(),
                Compo(Capteur, 0, 0, 1), Compo(Temporisateur, 0, 0, 1), Compo(Verin, 0, 0, 2),
                sansNumero});
  ConstruireGraf({E(1)});
  const std::string attendu =
      "component,name,identifier,direction,iec_address,modbus_address,reference\n"
      "1,Bouton1,I_Bouton1,input,%IX0.0,8000,18001\n"
      "2,Lampe1,Q_Lampe1,output,%QX0.0,4000,04001\n"
      "3,Verin1,Q_Verin1_avant,output,%QX0.1,1000,01001\n"
      "3,Verin1,Q_Verin1_arriere,output,%QX0.2,1001,01002\n"
      "3,Verin1,I_Verin1_rentre,input,%IX0.1,1000,11001\n"
      "3,Verin1,I_Verin1_sorti,input,%IX0.2,1001,11002\n"
      "4,Capteur1,I_Capteur1,input,%IX0.3,10000,110001\n"
      "5,Tempo1,Q_Tempo1,output,%QX0.3,6000,06001\n"
      "5,Tempo1,I_Tempo1,input,%IX0.4,6000,16001\n"
      "6,Verin2,Q_Verin2_avant,output,%QX0.4,1002,01003\n"
      "6,Verin2,I_Verin2_rentre,input,%IX0.5,1002,11003\n"
      "6,Verin2,I_Verin2_sorti,input,%IX0.6,1003,11004\n"
      "7,Lampe0,Q_Lampe0,output,%QX0.5,,\n";
  EXPECT_EQ(CsvEntreesSorties(ConstruireProgramme("essai.g7")), attendu);
}

// The IEC addresses go on bit by bit, eight to a byte, inputs and outputs each on their own.
TEST_F(Export, AdressesParOctet) {
  std::vector<TComposant> boutons;
  for (uint8_t n = 1; n <= 9; ++n) boutons.push_back(Compo(BoutonPoussoir, 0, 0, n));
  boutons.push_back(Compo(Lampe, 0, 0, 1));
  PoserCircuit(boutons);
  ConstruireGraf({E(1)});
  const TProgrammeExport p = ConstruireProgramme("essai.g7");
  ASSERT_EQ(p.Points.size(), 10u);
  EXPECT_EQ(p.Points[7].Adresse, "%IX0.7");
  EXPECT_EQ(p.Points[8].Adresse, "%IX1.0");
  EXPECT_EQ(p.Points[9].Adresse, "%QX0.0");
}
