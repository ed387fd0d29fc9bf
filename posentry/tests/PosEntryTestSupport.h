// Shared helpers of the position entry tests: a German locale for the whole test, and readable
// names for focus targets.
#pragma once

#include "posentry/clsZeichenfelder.h"

#include "config/clsZRM3Cfg.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <ostream>
#include <string>

namespace posentrytest {

// Runs a test as on a German system: Qt's default locale and, where installed, the C locale
// of the process, so a "," decimal mark cannot slip into any number text.
class DeutschTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        alt_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const char* c = std::setlocale(LC_NUMERIC, nullptr);
        altC_ = c ? c : "C";
        if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
            std::setlocale(LC_NUMERIC, "de_DE");
    }
    void TearDown() override
    {
        QLocale::setDefault(alt_);
        std::setlocale(LC_NUMERIC, altC_.c_str());
    }

private:
    QLocale alt_;
    std::string altC_;
};

template <typename P>
class DeutschTestP : public DeutschTest, public ::testing::WithParamInterface<P> {};

// A configuration object of the given edition (0 sea, 1 further variant, 2 inland) whose
// folders lie in the temporary folder.
inline std::unique_ptr<clsZRM3Cfg> NeueKonfiguration(const QTemporaryDir& tmp, qint16 appTyp)
{
    auto cfg = std::make_unique<clsZRM3Cfg>();
    cfg->setDokumenteOrdner(tmp.filePath(QStringLiteral("Dokumente")));
    cfg->Init(appTyp, tmp.filePath(QStringLiteral("Programm")));
    return cfg;
}

inline const char* FeldName(modPosEntry::Feld f)
{
    using modPosEntry::Feld;
    switch (f) {
    case Feld::Keins: return "Keins";
    case Feld::Breite: return "Breite";
    case Feld::Laenge: return "Laenge";
    case Feld::KueG: return "KueG";
    case Feld::VueG: return "VueG";
    case Feld::PosAusKarte: return "PosAusKarte";
    case Feld::Rechtswert: return "Rechtswert";
    case Feld::Hochwert: return "Hochwert";
    case Feld::Ok: return "Ok";
    case Feld::Abbrechen: return "Abbrechen";
    }
    return "?";
}

}  // namespace posentrytest

namespace modPosEntry {
inline void PrintTo(const Fokus& f, std::ostream* os)
{
    *os << posentrytest::FeldName(f.feld);
    if (f.feld == Feld::Breite || f.feld == Feld::Laenge || f.feld == Feld::KueG
        || f.feld == Feld::VueG)
        *os << "(" << f.index << ")";
}
}  // namespace modPosEntry
