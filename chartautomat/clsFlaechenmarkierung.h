// The covered-area marking of the chart automat: legs travelled by the boat (jobs of the
// logbook's job queue) are painted as strips into the chart tiles themselves, raising the
// coverage counter of every tile pixel inside the strip, and the covered area of the most
// detailed charts is summed per coverage count.
//
// The automat keeps one object of this class for its life and hands every call what it needs
// of the automat (the Umgebung below). Tiles are edited through one clsBitmapEdit, created at
// the first call on the tile folder of that moment; when the object ends, tiles still open are
// saved and freed.
//
// Job rows: ID, v0, v1 (knots at start and end), deltaT (seconds), XPos0, YPos0, XPos1, YPos1
// (WGS 84 longitude and latitude of start and end). A job whose values are not numbers is
// refused like an implausible one.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "chartautomat/Abdeckung.h"
#include "chartautomat/clsBitmapEdit.h"
#include "support/Database.h"
#include "support/tiles/HeaderCipher.h"

class clsFlaechenmarkierung {
public:
    // What a call uses of the automat.
    struct Umgebung {
        modHVX::ConnectionPtr con;        // the chart database
        QString kartenpfad;               // the tile folder (taken at the first call only)
        std::optional<tiles::TileKey> kachelSchluessel;  // for enciphered tiles (first call)
        int32_t groessterAktiverMassstab = 100000000;
        // WGS 84 to the chart set's coordinate system.
        std::function<void(double lg, double bg, double& x, double& y)> wgsInZielsystem;
        // Chart-system point to a pixel of the named tile; false when it cannot be converted.
        std::function<bool(const QString& kachel, double x, double y, int32_t& tx, int32_t& ty)>
            kachelGeoInPixel;
        // Called for every tile file that was rewritten (the automat reloads it).
        std::function<void(const QString& kachel)> kachelGeaendert;
        // A chart set in geographic coordinates (degrees): the ellipsoid of its datum (semi-major
        // axis in metres, flattening), so that areas come out in square metres. Empty for grid
        // systems, whose units are metres already.
        std::optional<std::pair<double, double>> ellipsoid;
    };

    // Time limit of one BitmapEdit call, and jobs per call.
    static constexpr int32_t kZeitgrenzeMs = 5000;
    static constexpr int kJobsProAufruf = 5;

    clsFlaechenmarkierung();
    ~clsFlaechenmarkierung();
    clsFlaechenmarkierung(const clsFlaechenmarkierung&) = delete;
    clsFlaechenmarkierung& operator=(const clsFlaechenmarkierung&) = delete;

    // Stores the strip settings.
    void InitBitmapEdit(double dblBreite, double dblDeltaX, double dblDeltaY, double dblAbstand);
    const ka::StreifenParameter& Streifen() const { return streifen_; }

    // Paints up to five jobs from the current row of dyJobs on, leaving dyJobs on the row after
    // the last one handled. alngFinishedId gets, from index 0 (grown as needed, later entries
    // kept), the id of each job handled: the id for a painted job, the negated id for a refused
    // one, one cut short by the time limit (when blnTimeout) or one whose tiles could not be
    // looked up. Result: the number of jobs handled; 0 while a call is running or at the end of
    // dyJobs; -1 when dyJobs has no job fields (logged).
    int32_t BitmapEdit(const Umgebung& u, modHVX::Recordset& dyJobs,
                       std::vector<int32_t>& alngFinishedId, bool blnTimeout = true);

    // Sums over the active tiles of the smallest scale number: adblFlaecheBef (indices 0..8)
    // element n the area of the pixels covered n + 1 times (element 8 stays 0), dblScanFlaeche
    // the area of all pixels examined; areas in square units of the chart set's system. true
    // when at least one tile was examined; false (the array as it was) without active tiles.
    bool FlaecheCalc(const Umgebung& u, std::vector<double>& adblFlaecheBef,
                     double& dblScanFlaeche);

    // The tiles the last job painted, separated by ";".
    QString GeaenderteKacheln() const { return geaendert_; }
    bool EditorOffen() const { return editor_ != nullptr; }
    // Saves and frees the tiles still open and drops the editor (as at the end of the object).
    bool Beenden();

    // Milliseconds of the time limit; tests put their own clock here.
    void setUhr(std::function<int32_t()> uhr) { uhr_ = std::move(uhr); }

private:
    enum class Ausgang { Gemalt, Abgewiesen };
    void EditorSicherstellen(const Umgebung& u);
    Ausgang JobMalen(const Umgebung& u, const modHVX::Recordset& job, bool blnTimeout,
                     int32_t start, int32_t& id);
    void Log(const QString& operation, int32_t nr, const QString& text) const;

    ka::StreifenParameter streifen_;
    std::unique_ptr<clsBitmapEdit> editor_;
    bool beschaeftigt_ = false;
    QString geaendert_;
    std::function<int32_t()> uhr_;
};
