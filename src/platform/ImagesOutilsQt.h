#pragma once
// ToolbarImages: the pictures 0..11 shared by the tool bars and menus of the main window and of
// the GRAFCET window. 0 new, 1 open, 2 save, 3 quit, 4 GRAFCET, 5 execute, 6 delete, 7 modify,
// 8 stop, 9 spare, 10 mark, 11 view scroll.
#include <QIcon>

QIcon ImageOutil(int index);  // an empty icon for an index outside 0..11
