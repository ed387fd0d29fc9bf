// Recording fake of the chart automat: the database calls, the tile folder, the chart loads and
// the redraws go into the test's recorder ("KachelfeldLaden(lg,bg,scale)", "KarteAnzeigen(m)"),
// the record editor as "EditParameter", its destruction as "~clsKartenautomat". Chart loads answer from a script; the charts-present
// answers come from a list whose last entry stays.
#pragma once

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "testing/RecordingFake.h"

#include <deque>
#include <utility>
#include <vector>

namespace testfakes {

// Stands in for the chart automat in tests: calls worth checking are written as text into the
// recorder shared with the test, and answers come from public members the test sets beforehand.
// Chart loads take their result from ladungen and then from ladungStandard, while KarteAnzeigen
// and KarteRefresh share anzeigenErgebnis. Positions and GPS notices go into lists of their own,
// so their order relative to the recorded calls is not kept. Many other members do nothing or give
// a fixed answer without an entry, so the recorder does not show whether they were called.
class FakeKartenautomat : public helmshell::IKartenautomat {
public:
    // Holds rec by reference and kartenVorhanden as a bare pointer, so both must outlive the fake;
    // even the destructor still writes to the recorder. The test may refill the list after
    // construction, because nothing is copied from it.
    explicit FakeKartenautomat(Recorder& rec, Behaviour beh = {},
                               std::deque<bool>* kartenVorhanden = nullptr)
        : rec_(rec), beh_(std::move(beh)), karten_(kartenVorhanden)
    {
    }
    ~FakeKartenautomat() override { rec_.add(QStringLiteral("~clsKartenautomat")); }

    // The results of the next chart loads; once used up, every load gives ladungStandard. A
    // loaded field (result 1 or more) is at field pixel (1280, 1280) on chart "K1", scale
    // 250000, with two charts of that scale and a more detailed one of 50000.
    std::deque<int32_t> ladungen;
    int32_t ladungStandard = -1;
    // What KarteAnzeigen answers.
    bool anzeigenErgebnis = false;
    // The positions handed to HistoriePositionseintrag (longitude, latitude).
    std::vector<std::pair<double, double>> historie;
    // What KeinGPSAnzeigen was told, in order.
    std::vector<bool> keinGps;

    // User and password appear only as placeholders, so a test sees whether they were given but
    // not their values; an empty one stays empty between its commas. All texts go into one arg
    // call, which replaces the markers in a single pass, so a "%2" inside a database name is left
    // as it is. The configuration pointer is ignored.
    bool Init(const QString& db, const QString& wg, const QString& user, const QString& pwd,
              bool ro, clsZRM3Cfg*, int16_t code) override
    {
        beh_.apply(rec_, QStringLiteral("clsKartenautomat.Init(%1,%2,%3,%4,%5,%6)")
                             .arg(db, wg, user.isEmpty() ? QString() : QStringLiteral("<user>"),
                                  pwd.isEmpty() ? QString() : QStringLiteral("<pwd>"), b(ro),
                                  QString::number(code)));
        return beh_.initResult;
    }
    bool ChangeDatabaseState(bool open) override
    {
        rec_.add(QStringLiteral("ChangeDatabaseState(%1)").arg(b(open)));
        return true;
    }
    // Gives the same three values on every call and leaves no entry.
    int16_t SystemGeoParam(int16_t& k, int16_t& d, int16_t& l) override
    {
        k = 6;
        d = 10;
        l = 0;
        return 0;
    }
    void setKartenpfad(const QString& pfad) override
    {
        pfad_ = pfad;
        rec_.add(QStringLiteral("Kartenpfad=%1").arg(pfad));
    }
    QString Kartenpfad() const override { return pfad_; }
    // Without a list, or with an empty one, charts are present. With {false, true} the first call
    // answers false and drops that entry, and the second and all later calls answer true. The
    // test's own list shrinks as it is read.
    bool KartenVorhanden() override
    {
        rec_.add(QStringLiteral("KartenVorhanden"));
        if (!karten_ || karten_->empty())
            return true;
        // Copied before pop_front, which destroys the front element.
        const bool v = karten_->front();
        if (karten_->size() > 1)
            karten_->pop_front();
        return v;
    }

    void SetzeScreenParameter(int32_t, int32_t) override {}
    void setKanalVektordarstellung(bool) override {}
    bool Kartenkatalog(int32_t&) override { return false; }
    bool SetzeKatalogNr(int32_t) override { return true; }
    bool KatalogkartenParameter(int32_t&, QString&, QString&, double&, double&, int32_t&,
                                QString*) override
    {
        return false;
    }
    QString Katalogname() override { return {}; }
    int32_t Katalognummer() override { return -1; }

    bool EditParameter() override
    {
        rec_.add(QStringLiteral("EditParameter"));
        return true;
    }
    void HistoriePositionseintrag(double lg, double bg) override { historie.push_back({lg, bg}); }

    int32_t MinMassatabAnPosition(double, double) override { return -1000; }
    // The request is recorded before the result is known, so unsuccessful loads show up too. With
    // ladungen {0, 2} the first call returns 0, the second 2 with the outputs filled, and the
    // third ladungStandard. arg writes a double with six significant digits, so longitude
    // 10.1234567 is recorded as 10.1235; expected texts must be rounded the same way.
    int32_t KachelfeldLaden(double lg, double bg, int32_t soll, int32_t& x, int32_t& y,
                            QString& ref, int32_t& massstab, int32_t& anzahl, int32_t& vor,
                            int32_t& nach, int32_t& au, int32_t& auv, int32_t& aun,
                            int16_t& einheit) override
    {
        rec_.add(QStringLiteral("KachelfeldLaden(%1,%2,%3)").arg(lg).arg(bg).arg(soll));
        const int32_t r = ladungen.empty() ? ladungStandard : ladungen.front();
        if (!ladungen.empty())
            ladungen.pop_front();
        // Below 1 the outputs keep what the caller passed in, so a caller that reads them anyway
        // sees its own old values.
        if (r >= 1) {
            x = 1280;
            y = 1280;
            ref = QStringLiteral("K1");
            massstab = 250000;
            anzahl = 2;
            vor = 50000;
            nach = -1;
            au = 144;
            auv = 144;
            aun = -1;
            einheit = 0;
        }
        return r;
    }
    bool KachelfeldInfo(bool&, QString&, QString&, QString&) override { return false; }
    // Records m as it came in and never changes it, although it is passed by reference.
    bool KarteAnzeigen(int32_t& m) override
    {
        rec_.add(QStringLiteral("KarteAnzeigen(%1)").arg(m));
        return anzeigenErgebnis;
    }
    void KeinGPSAnzeigen(bool on, QWidget*) override { keinGps.push_back(on); }
    void Peilungslinie(int16_t, bool, bool, double, double, double, int32_t) override {}
    void HistorieReset() override {}
    void setHistorieAnzeige(int32_t) override {}

    // The offset is zero whatever the two positions are, so code under test sees any two points as
    // coinciding.
    int16_t VecDeltaSM(double, double, double, double, double& dx, double& dy) override
    {
        dx = 0.0;
        dy = 0.0;
        return 0;
    }
    // Returns 0 like VecDeltaSM but leaves both outputs unwritten, so the caller must have
    // initialised them.
    int16_t PositionVerschieben(double, double, double, double, double&, double&) override
    {
        return 0;
    }
    // This and the next three members convert one to one: 5.5 in gives 5.5 out, and the speed
    // factor 1.0 agrees with that. The optional unit text is not written.
    double SmInLaengenwert(double v, QString* = nullptr) override { return v; }
    double LaengenwertInSm(double v) override { return v; }
    double KnInGeschwindigkeitswert(double v, QString* = nullptr) override { return v; }
    double FaktorGeschwindigkeit() override { return 1.0; }
    void setPhi(double) override {}
    // Stays at 90 whatever setAlpha or ChangeAlpha was given; Phi behaves the same way.
    double Alpha() override { return 90.0; }
    void setAlpha(double) override {}
    void PositionVerschiebenXY(double, double, double&, double&) override {}
    void PositionVerschiebenLBeta(double, int32_t, double&, double&) override {}
    bool MapPixelInGeo(int32_t, int32_t, double&, double&) override { return false; }
    bool GeoInMapPixel(double, double, int32_t&, int32_t&) override { return false; }
    QString AktStand() override { return {}; }
    bool FlaecheCalc(std::vector<double>&, double&) override { return false; }

    // ---- camera, display and overlays: the drawing members are recorded, the camera kept --
    bool KarteRefresh() override
    {
        // Recorded under its own name, so a test can tell a refresh from a KarteAnzeigen call
        // although both give the same answer.
        rec_.add(QStringLiteral("KarteRefresh"));
        return anzeigenErgebnis;
    }
    void setPositionsstatus(bool) override {}
    void setIsGPSReferenz(bool) override {}
    double Phi() override { return 90.0; }
    void ChangePhi(double d) override { rec_.add(QStringLiteral("ChangePhi(%1)").arg(d)); }
    void ChangeL(double d) override { rec_.add(QStringLiteral("ChangeL(%1)").arg(d)); }
    void ChangeAlpha(double d) override { rec_.add(QStringLiteral("ChangeAlpha(%1)").arg(d)); }
    // Maps each display pixel onto itself, so (300, 200) stays (300, 200), and reports it as
    // inside the map even for negative coordinates.
    bool DisplayPixelInMapPixel(int32_t x, int32_t y, int32_t& px, int32_t& py,
                                bool& inMap) override
    {
        px = x;
        py = y;
        inMap = true;
        return true;
    }
    double LOriginalMassstab() override { return 0.0; }
    double LMassstab(int32_t) override { return 0.0; }
    int32_t EffektiverMassstab() override { return 0; }
    void Peilungswinkel(int16_t, double) override {}
    void Peilungsposition(int16_t, double, double) override {}
    void setPeilungVisible(int16_t, bool) override {}
    void setPeilungFarbe(int16_t, int32_t) override {}
    int32_t AbstandsRinge(int32_t, int32_t, double, int32_t, int32_t) override { return 0; }
    void Vorauspeilung(bool, double, double, double) override {}
    void Wendewinkel(bool, double, double) override {}
    void Schiffssymbol(int32_t, double) override {}
    bool SetSchiffsparam(int32_t&, double&, double&) override { return false; }
    // Only the incoming n is recorded; the two lists and n go back unchanged.
    int32_t RouteOptimiertAn(std::vector<int32_t>&, std::vector<int32_t>&, int32_t& n, int32_t,
                             double) override
    {
        rec_.add(QStringLiteral("RouteOptimiertAn(%1)").arg(n));
        return 0;
    }
    int32_t RouteOptimiertAus() override
    {
        rec_.add(QStringLiteral("RouteOptimiertAus"));
        return 0;
    }

private:
    Recorder& rec_;
    Behaviour beh_;
    // Not owned and may be null, which KartenVorhanden checks before reading.
    std::deque<bool>* karten_;
    QString pfad_;
};

}  // namespace testfakes
