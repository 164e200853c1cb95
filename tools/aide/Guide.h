#pragma once
// The help builder: the user guide, written in Markdown, laid out and printed to PDF.
#include <QString>

class QTextDocument;

// Fills `doc` with the guide, its pictures and its page breaks, ready to print. False with
// `erreur` set when the guide or one of its pictures cannot be read.
bool PreparerGuide(QTextDocument& doc, const QString& guide, QString& erreur);

// Lays out the Markdown file `guide` (UTF-8, GitHub dialect) with its pictures and prints it to
// the A4 PDF file `pdf`. Pictures are named relative to the guide's folder; each is shown at half
// its pixel size (they are drawn at twice the resolution they take on the page), never wider than
// the text. Every level-1 heading but the first starts a new page, so each language of the guide
// begins on a page of its own. On success `pages` is the number of pages written. On failure
// `erreur` says why and `pdf` is left as it was.
bool ConstruireAide(const QString& guide, const QString& pdf, QString& erreur, int& pages);

// The number of pages of a PDF held in memory (its page objects), 0 when none is found.
int CompterPages(const QByteArray& pdf);
