// The keys of an open drop-down list in a dialog, sent as the keyboard delivers them (offscreen):
// what the tests of every window with such a list check with one helper.
#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <functional>

class QComboBox;
class QWidget;

namespace helmtest {

// The popup of the list while it is open, else null.
QWidget* OffeneListe(const QComboBox* liste);

// A whole key stroke as the keyboard delivers it: the press to the focus widget of the window in
// front (an open list's popup takes it), the release to whatever holds the focus once the press
// has been handled (the dialog, when the press closed the list or a window above it).
void Tastendruck(int key, QWidget* dialog);

// For a list of a shown dialog: Esc on the open list closes the list, and the dialog stays open;
// Return on the open list picks another entry (the one below the current one, the one above at
// the end of the list), the list closes and the dialog stays open, and `nichtsGetan` (when given:
// the dialog's default button did not run) still holds. The list's current entry is put back.
::testing::AssertionResult ListeNimmtIhreTasten(QWidget* dialog, QComboBox* liste,
                                                 const std::function<bool()>& nichtsGetan = {});

}  // namespace helmtest
