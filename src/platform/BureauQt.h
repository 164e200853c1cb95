#pragma once
// What both windows share of a desktop program's habits: the recent files submenu of a file
// menu, and the files a person drops on a window.
#include <QMenu>
#include <functional>
#include <string>
#include <vector>

#include "platform/Recents.h"

class QDragEnterEvent;
class QDropEvent;
class QMimeData;
class QObject;

// A "recent files" submenu (Tag tag) put before `avant` in `menu`: the kind's recent files,
// filled afresh each time it opens (a file's path as its text; ouvrir is called with it), then
// an item (Tag tagVider) that empties the list.
QMenu* MenuRecents(QMenu* menu, QAction* avant, TGenreFichier genre, int32_t tag, int32_t tagVider,
                   std::function<void(const std::string&)> ouvrir);

// The local files a drop carries, circuits (.gct) before the rest, each kind in its order.
std::vector<std::string> FichiersDeposes(const QMimeData* donnees);

// A window's drag and drop of files: a drag is accepted when it carries local files; a drop opens
// them once it is over (opening may ask about unsaved work in a modal box), `ouvrir` for each
// file, each under Proteger so that one refused file does not stop the others, then `apres`.
void AccepterGlisser(QDragEnterEvent* e);
void OuvrirDepot(QObject* fenetre, QDropEvent* e, std::function<void(const std::string&)> ouvrir,
                 std::function<void()> apres);
