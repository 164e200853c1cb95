#pragma once
// The user's data folder as the desktop places it, and paths between the program and Qt.
#include <QString>
#include <QUrl>
#include <string>

// A path is bytes; Qt holds it as a QString. Between the two only through the file system's own
// encoding (QFile::encodeName and decodeName): a file chosen in a dialog or a folder Qt made
// reaches the file system as it named it. Where bytes need not pass through Qt at all (the
// files the program writes), they do not.
QString CheminVersQt(const std::string& chemin);
std::string CheminDeQt(const QString& chemin);
// The local file of a dropped URL, its bytes as the URL encodes them (a name in Latin-1 arrives
// as %E9, which no text can hold).
std::string CheminDUrl(const QUrl& url);

// The "grafsim" folder of the user's data location (Qt's generic data location, which honours
// XDG_DATA_HOME: ~/.local/share/grafsim), the same for every program of the suite whatever its
// own name; empty when the desktop gives none. The folder need not exist yet.
std::string TrouverDossierUtilisateur();
