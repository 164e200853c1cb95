/*
 * Extends the Grafsim fixture by pointing the program's global canvases, message texts and type
 * names at test values, and by giving each test an empty folder. SetUp runs the base first and
 * then overrides its state; TearDown goes the other way round.
 */
#pragma once
// What the circuit tests share: recording surfaces for the main window and the dialog, numbered
// message texts, a scratch folder, and builders of components.
#include <filesystem>
#include <string>
#include <vector>

#include "circuit/Composant.h"
#include "commun/Circuits.h"
#include "commun/Construction.h"
#include "commun/Fixture.h"
#include "form1/DialogueComposant.h"
#include "platform/CanevasTrace.h"
#include "render/Dessin.h"
#include "textes/Langue.h"

class Circuit : public Grafsim {
 protected:
  CanevasTrace surface1, surface2;
  std::filesystem::path dossier;

  void SetUp() override {
    Grafsim::SetUp();
    CanevasForm1 = CanevasCourant = &surface1;
    CanevasForm2 = &surface2;
    for (int n = 1; n <= NbMessages; ++n) Messages[size_t(n)] = "message " + std::to_string(n);
    // These three keep their %s places, so a test can see the values filled in.
    Messages[24] = "sauver %s ?";
    Messages[150] = "%s tronque de %s octets";
    Messages[33] = "%s trop long";
    for (int k = 1; k <= 10; ++k) NomsElements[size_t(k)] = "type" + std::to_string(k);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name are both in the path, so different tests do not share a folder.
    dossier = std::filesystem::temp_directory_path() /
              ("grafsim-circuit-" + std::string(info->test_suite_name()) + "-" + info->name());
    // Clears what an interrupted earlier run may have left.
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier);
  }
  void TearDown() override {
    std::filesystem::remove_all(dossier);
    // The surfaces are members and die with the fixture, so the globals must not keep pointing at
    // them.
    CanevasForm1 = CanevasCourant = CanevasForm2 = nullptr;
    Grafsim::TearDown();
  }
  std::string Chemin(const std::string& nom) const { return (dossier / nom).string(); }
};
