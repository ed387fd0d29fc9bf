/*
 * Turns a page number and an edition code into the picture and options to show. SeiteZuNummer
 * finds the table row, then AuftragFuer picks one of its two columns and drops the options that do
 * not belong to that column.
 */
#include "infochest/HilfeSeiten.h"

#include <array>

namespace Schatztruhe {

namespace {

// page, inland file, 800 x 600, sea file, 800 x 600, asks the code, paging, second loader, link
constexpr std::array<HilfeSeite, 10> kSeiten = {{
    {1, "TonFeu.bmp", true, "trennung.bmp", false, true, false, false, false},
    {2, "VerGeb.bmp", true, "warn1.bmp", false, true, true, false, false},
    {3, "Hinweise.bmp", true, "fisch.bmp", false, true, false, false, false},
    {4, "wind.bmp", false, "wind.bmp", false, false, false, false, false},
    {5, "seegang.bmp", false, "seegang.bmp", false, false, false, false, false},
    {6, "flaggena.bmp", false, "flaggena.bmp", false, false, false, false, false},
    {7, "picmenu.bmp", true, "picmenu.bmp", true, false, false, true, false},
    {8, "pichafen.bmp", false, "pichafen.bmp", false, false, false, false, false},
    {10, "ZeiSym.bmp", true, "ZeiSym.bmp", true, false, false, false, false},
    {11, "SkipperWWW.bmp", true, nullptr, false, true, false, false, true},
}};

constexpr qint16 kInlandAusgabe = 2;

}  // namespace

std::optional<HilfeSeite> SeiteZuNummer(int intTyp)
{
    // Searched by value because the numbers have a gap at 9 and so cannot serve as an index.
    for (const HilfeSeite& s : kSeiten)
        if (s.intTyp == intTyp)
            return s;
    return std::nullopt;
}

std::optional<HilfeAuftrag> AuftragFuer(const HilfeSeite& seite, qint16 appTyp)
{
    // Pages that don't ask for the code use the inland column in every edition. Page 2 does ask:
    // code 2 gives VerGeb.bmp at the large size, any other code gives warn1.bmp at the load size
    // with paging.
    const bool inland = !seite.ausgabeAbfragen || appTyp == kInlandAusgabe;
    const char* datei = inland ? seite.inland : seite.see;
    if (datei == nullptr)
        return std::nullopt;
    HilfeAuftrag a;
    a.datei = QString::fromUtf8(datei);
    a.gross = inland ? seite.inlandGross : seite.seeGross;
    a.blaettern = !inland && seite.seeBlaettern;
    a.zweiterLader = seite.zweiterLader;
    a.webLink = inland && seite.webLink;
    return a;
}

}  // namespace Schatztruhe
