// Helpers of the GPS window tests: a configuration stand-in that gives the program's own texts
// and pictures, with a chosen edition, and the folder the window pictures are saved to.
#pragma once

#include "GpsTestHilfe.h"
#include "KomponentenHilfe.h"
#include "config/clsZRM3Cfg.h"
#include "gps/clsZRM3Gps.h"
#include "testing/TestSupport.h"

#include <QDir>
#include <QWidget>

namespace gpstest {

class TextKonfig : public TestKonfig {
public:
    TextKonfig(QString ini, qint16 appTyp) : TestKonfig(std::move(ini)), appTyp_(appTyp) {}
    QString ResourceString(const QString& k, const QString& m, qint32 id,
                           const QString& def) const override
    {
        const auto t = clsZRM3Cfg::TextByNumber(id);
        if (!t)
            return TestKonfig::ResourceString(k, m, id, def);
        QString s = *t;
        s.replace(QLatin1String("#p"), QLatin1String("\n"));
        return s;
    }
    QPixmap ResourcePic(qint16 id) const override { return clsZRM3Cfg::PictureByNumber(id); }
    qint16 AppTyp() const override { return appTyp_; }

private:
    qint16 appTyp_;
};

// A started GPS component without a port (port -1, no port choice) on a clock of the test, with
// the program's own texts: what the window tests open their windows on.
class PortloseKomponente : public helmtest::TempDirTest {
protected:
    void SetUp() override
    {
        helmtest::TempDirTest::SetUp();
        ASSERT_TRUE(helmtest::writeTextFile(path("helm.ini"), "[Allgemein]\nPort=-1\n"));
        konfig = std::make_unique<TextKonfig>(path("helm.ini"), 0);
        gps.setUhr(&uhr);
        gps.portAuswahl = [](clsZRM3Gps&) {};
    }
    // Starts the component (after a test set its hooks).
    void starten() { ASSERT_TRUE(gps.Init(*konfig, 0)); }

    TestUhr uhr;
    std::unique_ptr<TextKonfig> konfig;
    clsZRM3Gps gps;
};

// Saves the window's picture as <name>.png into the folder HELM_SHOTS names (none without it).
inline void bildSpeichern(QWidget& w, const QString& name)
{
    if (!helmtest::shotsDir().isEmpty())
        helmtest::saveShot(w.grab().toImage(), name + QStringLiteral(".png"));
}

}  // namespace gpstest
