#pragma once
// A file watched for changes made by another program (the element creator writes the library the
// simulator reads). A save lands as a new file renamed over the old one, which a watch on the file
// alone loses: its folder is watched too. Changes that come together are told once, a moment
// after the last, when the file is whole.
#include <functional>
#include <string>

// Calls `changement` on the GUI thread whenever the file at `chemin` is created, written,
// replaced or removed. A new call replaces the watch before it; an empty path ends it.
void SurveillerFichier(const std::string& chemin, std::function<void()> changement);
