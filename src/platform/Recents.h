#pragma once
// The files a person worked on lately, for each kind of file (circuits, charts), and the folder
// where that kind's file dialogs start: kept with the settings (LesPreferences), the latest first.
#include <cstddef>
#include <string>
#include <vector>

constexpr size_t MaxFichiersRecents = 8;

enum class TGenreFichier { Circuit, Graf };

// The recent files, latest first; at most MaxFichiersRecents.
std::vector<std::string> FichiersRecents(TGenreFichier genre);
// A file opened or saved: first in the list (once, by its absolute canonical path), and its folder
// is where the dialogs start.
void NoterFichierRecent(TGenreFichier genre, const std::string& chemin);
void OublierFichiersRecents(TGenreFichier genre);
// The absolute path with ".", ".." and links resolved as far as the file exists; the path as given
// when even that fails.
std::string CheminCanonique(const std::string& chemin);
// The folder of the last file opened or saved, "." before any.
std::string DernierDossier(TGenreFichier genre);
