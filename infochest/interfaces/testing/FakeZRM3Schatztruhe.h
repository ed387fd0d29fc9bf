// Recording fake of the information chest: every call goes into the test's recorder.
#pragma once

#include "infochest/interfaces/IZRM3SchatztruheShell.h"
#include "testing/RecordingFake.h"

namespace testfakes {

// Writes each call as one line of text into a recorder owned by the test, so that a test can
// compare the calls, their arguments and their order. Only Init has a result the test can choose,
// through the Behaviour given at construction; the page and about calls record their arguments and
// return false.
class FakeZRM3Schatztruhe : public helmshell::IZRM3Schatztruhe {
public:
    explicit FakeZRM3Schatztruhe(Recorder& rec, Behaviour beh = {}) : rec_(rec), beh_(std::move(beh)) {}

    bool Init(clsZRM3Cfg&, helmshell::IZRM3QGF* qgf) override
    {
        beh_.apply(rec_, QStringLiteral("clsZRM3Schatztruhe.Init(%1)").arg(p(qgf)));
        return beh_.initResult;
    }
    bool ShowHilfe(qint16& intTyp) override
    {
        rec_.add(QStringLiteral("ShowHilfe(%1)").arg(intTyp));
        return false;
    }
    bool ShowHilfeSender(qint16 katalog, const QString& name) override
    {
        rec_.add(QStringLiteral("ShowHilfeSender(%1,%2)").arg(katalog).arg(name));
        return false;
    }
    bool ShowHilfeWetterkarte(qint16 katalog, const QString& name) override
    {
        rec_.add(QStringLiteral("ShowHilfeWetterkarte(%1,%2)").arg(katalog).arg(name));
        return false;
    }
    bool ShowAbout(const QString& karten, const QString& programm) override
    {
        // Both texts go in with a single arg call, so a "%2" inside karten stays as it is.
        rec_.add(QStringLiteral("ShowAbout(%1,%2)").arg(karten, programm));
        return false;
    }

private:
    Recorder& rec_;
    Behaviour beh_;
};

}  // namespace testfakes
