#pragma once
// A disk of 64 KiB of the test's own (a tmpfs), to see what a full or read-only disk does to a
// save. Only root may mount one; elsewhere the tests that need it are skipped, and the plain tests
// stand for a full disk through EcrireBloc.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "commun/Outil.h"

class PetitDisque : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string modele =
        (std::filesystem::temp_directory_path() / "grafsim-disque-XXXXXX").string();
    ASSERT_NE(mkdtemp(modele.data()), nullptr);
    racine = modele;
    monte = geteuid() == 0 && std::system(("mount -t tmpfs -o size=64k tmpfs " +
                                           Guillemets(racine.string()) + " 2>/dev/null")
                                              .c_str()) == 0;
    if (!monte) GTEST_SKIP() << "a tmpfs cannot be mounted here";
  }
  void TearDown() override {
    if (monte) std::system(("umount " + Guillemets(racine.string())).c_str());
    std::filesystem::remove_all(racine);
  }
  // Fills the disk to its last byte.
  void Remplir() {
    std::ofstream f(racine / "remplissage", std::ios::binary);
    const std::string bloc(512, 'x');
    while (f.write(bloc.data(), std::streamsize(bloc.size())) && f.flush()) {
    }
  }
  void Vider() { std::filesystem::remove(racine / "remplissage"); }
  // The disk mounted read-only, which stops root too.
  bool LectureSeule() {
    return std::system(("mount -o remount,ro " + Guillemets(racine.string())).c_str()) == 0;
  }
  std::string Chemin(const std::string& n) const { return (racine / n).string(); }
  size_t NombreDeFichiers() const {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(racine)) ++n;
    return n;
  }
  std::filesystem::path racine;
  bool monte = false;
};
