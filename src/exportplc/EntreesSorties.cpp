#include "exportplc/EntreesSorties.h"

namespace {

// A field with a comma, a quote or a line break goes between quotes, its quotes doubled.
std::string Champ(const std::string& t) {
  if (t.find_first_of(",\"\n\r") == std::string::npos) return t;
  std::string s = "\"";
  for (char c : t) s += c == '"' ? std::string("\"\"") : std::string(1, c);
  return s + "\"";
}

}  // namespace

std::string CsvEntreesSorties(const TProgrammeExport& p) {
  std::string csv = "component,name,identifier,direction,iec_address,modbus_address,reference\n";
  for (const TPointES& x : p.Points) {
    csv += std::to_string(x.Composant) + "," + Champ(x.Nom) + "," + x.Identifiant + "," +
           (x.Sens == TSensES::Entree ? "input" : "output") + "," + x.Adresse + ",";
    if (x.Modbus)
      csv += std::to_string(x.Modbus->Adresse) + "," + Reference(x.Modbus->Zone, x.Modbus->Adresse);
    else
      csv += ",";
    csv += "\n";
  }
  return csv;
}
