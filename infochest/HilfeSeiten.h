// The reference pages of the information chest's menu: for each page number the picture file
// of the inland edition (client-application code 2) and of the other editions, its size in the
// help window and what the page adds (the warning-area paging, the second picture loader, the
// web link).
#pragma once

#include <QString>

#include <optional>

namespace Schatztruhe {

// One row of the page table.
struct HilfeSeite {
    int intTyp = 0;
    const char* inland = nullptr;  // picture file of the inland column
    bool inlandGross = false;      // inland column drawn at 800 x 600 pixels
    const char* see = nullptr;     // picture file of the sea column; null: the page has none
    bool seeGross = false;         // sea column drawn at 800 x 600 pixels
    bool ausgabeAbfragen = false;  // the page asks for the client-application code
    bool seeBlaettern = false;     // sea column: warning-area page with its page button
    bool zweiterLader = false;     // an empty picture is read once more with the plain reader
    bool webLink = false;          // the web-link label is shown
};

// The row of a page number; empty for numbers without a page (outside 1 to 11, and 9).
std::optional<HilfeSeite> SeiteZuNummer(int intTyp);

// What one page shows in one edition.
struct HilfeAuftrag {
    QString datei;                 // picture file name inside the picture folder
    bool gross = false;            // 800 x 600 pixels, centred again; else the load size
    bool blaettern = false;        // bType 1 and the page button
    bool zweiterLader = false;
    bool webLink = false;
};

// The page in the edition of the client-application code; empty when the page shows nothing
// there (page 11 outside the inland edition).
std::optional<HilfeAuftrag> AuftragFuer(const HilfeSeite& seite, qint16 appTyp);

}  // namespace Schatztruhe
