// The program's window for choosing a file to open: Qt's own dialog (in German), as large as the
// screen allows up to a comfortable size, with its columns (name, size, kind, date) as wide as
// their texts once the folder is read, sizes and dates worded in the program's (German) locale, so that the folder path and every entry can be read whole.
#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace helmui {

// The chosen file; empty when the user cancelled.
QString DateiOeffnen(QWidget* parent, const QString& titel, const QString& ordner, const QString& filter = {});

// The folder a file dialog opens in: the given one when it is a folder, else the user's
// documents folder (else the home folder); never the working folder the program was started in.
QString StartOrdner(const QString& bevorzugt = {});

// Gives a file dialog that size and its columns that fitting (for a dialog a caller sets up
// itself).
void DateiDialogEinrichten(QFileDialog& dialog);

}  // namespace helmui
