// The key-sequence cases of the entry boxes, run on the box model and on the real windows.
#pragma once

#include "posentry/clsZeichenfelder.h"

#include <ostream>

namespace posentrytest {

using V = modPosEntry::clsZeichenfelder::Variante;

// One key sequence and the state it must leave behind. The row members default to nullptr, so a
// case that is only about the focus can stop after fokus; to check a later row, the ones before it
// must be written out as nullptr.
struct FolgeCase {
    const char* name;
    V variante;
    const char* folge;
    const char* fokus;     // expected focus, as in the sequences ("B1", "OK")
    // Box numbers count the point as a place of its own. Latitude: letter 0, digits 1 to 4, point
    // 5, digits 6 to 9. Longitude: letter 0, digits 1 to 5, point 6, digits 7 to 10. Course: point
    // 3. Speed: point 2. A row text therefore has one character per place.
    const char* breite = nullptr;  // expected rows, "_" for an empty box; nullptr: not checked
    const char* laenge = nullptr;
    const char* kurs = nullptr;
    const char* fahrt = nullptr;
    // Set only for Enter in a speed box, where the focus stays put and OK is asked for instead.
    bool okAktion = false; // the last key asks for the OK action
};

inline void PrintTo(const FolgeCase& c, std::ostream* os) { *os << c.name << ": " << c.folge; }

inline constexpr V P = V::PosEntry;
inline constexpr V S = V::StartKoppelNav;
inline constexpr V G = V::StartKoppelNavGK;

// A typed digit replaces the box content and moves on; after longitude 10 it goes to OK, whereas
// the right arrow there rings back to the latitude letter. Backspace empties a held digit and
// stays, but on an empty box it empties the one before and moves there. In "backspace walks back"
// the digits 5 3 3 0 1 leave the focus in box 7; three backspaces then empty 6, 4 and 3, skipping
// the point. A letter box moves on to box 1 even after a reset, so backspace from an empty box 1
// ends in box 1 again.
inline const FolgeCase kPositionszeilen[] = {
    FolgeCase{"small s becomes S", P, "@B0 s", "B1", "S____.____", "E_____.____"},
    FolgeCase{"digit in letter box gives N", P, "@B0 s @B0 7", "B1", "N____.____", nullptr},
    FolgeCase{"non-digit emptied, focus stays", P, "@B1 a", "B1", "N____.____", nullptr},
    FolgeCase{"typed digit replaces", P, "@B1 5 @B1 6", "B2", "N6___.____", nullptr},
    FolgeCase{"digit in box 4 jumps the point", P, "@B4 5", "B6", "N___5.____", nullptr},
    FolgeCase{"digit in box 9 to longitude letter", P, "@B9 5", "L0", "N____.___5", nullptr},
    FolgeCase{"digit in longitude 10 to OK", P, "@L10 1", "OK", nullptr, "E_____.___1"},
    FolgeCase{"digit in longitude 5 jumps the point", P, "@L5 1", "L7", nullptr, "E____1.____"},
    FolgeCase{"whole position typed through", P, "@B0 n 5 3 3 0 1 2 3 4 e 0 0 7 1 5 0 0 0 0",
              "OK", "N5330.1234", "E00715.0000"},
    FolgeCase{"W typed in longitude letter", P, "@L0 w", "L1", nullptr, "W_____.____"},
    FolgeCase{"S in longitude letter gives E", P, "@L0 W @L0 s", "L1", nullptr, "E_____.____"},
    FolgeCase{"right over the point", P, "@B4 <Right>", "B6", nullptr, nullptr},
    FolgeCase{"left over the point", P, "@B6 <Left>", "B4", nullptr, nullptr},
    FolgeCase{"left in longitude 7", P, "@L7 <Left>", "L5", nullptr, nullptr},
    FolgeCase{"left in box 1", P, "@B1 <Left>", "B0", nullptr, nullptr},
    FolgeCase{"left from latitude letter", P, "@B0 <Left>", "L10", nullptr, nullptr},
    FolgeCase{"left from longitude letter", P, "@L0 <Left>", "B9", nullptr, nullptr},
    FolgeCase{"right from latitude 9", P, "@B9 <Right>", "L0", nullptr, nullptr},
    FolgeCase{"right from longitude 10", P, "@L10 <Right>", "B0", nullptr, nullptr},
    FolgeCase{"arrows change no text", P, "@B1 5 3 <Left> <Left> <Right>", "B2", "N53__.____", nullptr},
    FolgeCase{"backspace on empty box 6 empties 4", P, "@B1 5 3 3 0 @B6 <BS>", "B4",
              "N533_.____", nullptr},
    FolgeCase{"backspace on empty box empties the one before", P, "@B1 5 3 3 <BS>", "B3",
              "N53__.____", nullptr},
    FolgeCase{"backspace on empty box 1 turns S into N", P, "@B0 S @B1 <BS>", "B1",
              "N____.____", nullptr},
    FolgeCase{"backspace deletes a held digit", P, "@B1 5 3 @B1 <BS>", "B1", "N_3__.____", nullptr},
    FolgeCase{"delete on letter resets it", P, "@B0 S @B0 <Del>", "B1", "N____.____", nullptr},
    FolgeCase{"backspace walks back", P, "@B1 5 3 3 0 1 <BS> <BS> <BS>", "B3", "N53__.____", nullptr},
    FolgeCase{"up toggles longitude letter", P, "@L0 <Up>", "L1", nullptr, "W_____.____"},
    FolgeCase{"down toggles back", P, "@L0 <Up> @L0 <Down>", "L1", nullptr, "E_____.____"},
    FolgeCase{"down toggles latitude", P, "@B0 <Down>", "B1", "S____.____", nullptr},
    FolgeCase{"up in a digit box does nothing", P, "@B3 <Up>", "B3", "N____.____", nullptr},
    FolgeCase{"enter in latitude goes to OK", P, "@B3 <Enter>", "OK", nullptr, nullptr},
    FolgeCase{"enter in longitude letter goes to OK", P, "@L0 <Enter>", "OK", nullptr, nullptr},
    FolgeCase{"keys at OK do nothing", P, "@OK 5 <Left>", "OK", "N____.____", "E_____.____"}};

// Enter depends on the row: from the position it goes to OK, from the course to speed 0, and in
// the speed it asks for the OK action. The position and the course are not joined when typing, as
// a digit in longitude 10 goes to OK, yet left from course 0 leads back to longitude 10. Backspace
// in an empty speed 0 does not reach into the course, although the left arrow does.
inline const FolgeCase kStartfenster[] = {
    FolgeCase{"course and speed typed through", S, "@K0 0 4 5 5 1 2 5", "OK", nullptr, nullptr,
              "045.5", "12.5"},
    FolgeCase{"digit in course 2 jumps the point", S, "@K2 1", "K4", nullptr, nullptr, "__1._"},
    FolgeCase{"digit in course 4 to speed 0", S, "@K4 1", "V0", nullptr, nullptr, "___.1"},
    FolgeCase{"digit in speed 1 jumps the point", S, "@V1 1", "V3", nullptr, nullptr, nullptr, "_1._"},
    FolgeCase{"digit in speed 3 to OK", S, "@V3 1", "OK", nullptr, nullptr, nullptr, "__.1"},
    FolgeCase{"letter in course box emptied", S, "@K1 x", "K1", nullptr, nullptr, "___._"},
    FolgeCase{"longitude 10 digit goes to OK", S, "@L10 1", "OK"},
    FolgeCase{"right in longitude 10 rings to latitude", S, "@L10 <Right>", "B0"},
    FolgeCase{"enter in position box to OK", S, "@B4 <Enter>", "OK"},
    FolgeCase{"enter in course box to speed 0", S, "@K2 <Enter>", "V0"},
    FolgeCase{"enter in speed box runs OK", S, "@V1 <Enter>", "V1", nullptr, nullptr, nullptr,
              nullptr, true},
    FolgeCase{"left in course 0 to longitude 10", S, "@K0 <Left>", "L10"},
    FolgeCase{"left in speed 0 to course 4", S, "@V0 <Left>", "K4"},
    FolgeCase{"left in course 4 over the point", S, "@K4 <Left>", "K2"},
    FolgeCase{"right in course 4 to speed 0", S, "@K4 <Right>", "V0"},
    FolgeCase{"right in course 2 over the point", S, "@K2 <Right>", "K4"},
    FolgeCase{"right in speed 3 to OK", S, "@V3 <Right>", "OK"},
    FolgeCase{"backspace in empty course 4 empties 2", S, "@K0 1 2 3 <BS>", "K2", nullptr, nullptr,
              "12_._"},
    FolgeCase{"backspace in empty speed 0 does nothing", S, "@V0 <BS>", "V0"},
    FolgeCase{"up in course box does nothing", S, "@K0 <Up>", "K0"}};

// Here left in course 0 has no longitude box to go to and stays, unlike in kStartfenster; the
// other moves listed match that table.
inline const FolgeCase kStartfensterGK[] = {
    FolgeCase{"left in course 0 stays", G, "@K0 <Left>", "K0"},
    FolgeCase{"left in speed 0 to course 4", G, "@V0 <Left>", "K4"},
    FolgeCase{"enter in course box to speed 0", G, "@K2 <Enter>", "V0"},
    FolgeCase{"enter in speed box runs OK", G, "@V3 <Enter>", "V3", nullptr, nullptr, nullptr,
              nullptr, true},
    FolgeCase{"digit in speed 3 to OK", G, "@V3 7", "OK", nullptr, nullptr, nullptr, "__.7"}};

}  // namespace posentrytest
