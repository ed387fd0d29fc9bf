// Fixture of the component tests: the component class on a fresh configuration (inland
// edition), every message box recorded and answered from a list, the source dialog driven
// through its logic, and the installation window's copy timer run at once.
#pragma once

#include "ChartImportFixture.h"

#include "chartimport/component/clsChartImport.h"
#include "chartimport/component/frmCDSelect.h"
#include "chartimport/component/frmCopy.h"
#include "chartimport/engine/Meldungen.h"

#include <QDialog>

namespace citest {

struct Box {
    ChartImport::Symbol symbol;
    QString titel;
    QString text;
};

class KomponenteFixture : public InstallFixture {
protected:
    void SetUp() override
    {
        InstallFixture::SetUp();
        altHook_ = ChartImport::SetMeldungsHook(
            [this](ChartImport::Symbol s, const QString& titel, const QString& text, ChartImport::Knoepfe kn) {
                boxen.push_back({s, titel, text});
                if (kn == ChartImport::Knoepfe::Ok)
                    return true;
                if (antworten.isEmpty())
                    return true;
                return antworten.takeFirst();
            });
        altWarten_ = ChartImport::SetWartenHook([](int) {});
        altDb_ = modHVX::SetDbMessageHook([this](const QString& t) { boxen.push_back({ChartImport::Symbol::Ausrufezeichen, QString(), t}); });
    }
    void TearDown() override
    {
        ChartImport::SetMeldungsHook(altHook_);
        ChartImport::SetWartenHook(altWarten_);
        modHVX::SetDbMessageHook(altDb_);
        InstallFixture::TearDown();
    }

    // The component on the configuration; the source dialog lists `quellen` (or chooses `datei`
    // in file and debug mode).
    void Komponente(qint16 edition = 2)
    {
        ASSERT_TRUE(initConfig(edition)) << messageLog().toStdString();
        ci = std::make_unique<clsChartImport>();
        ASSERT_TRUE(ci->Init(*cfg, nullptr));
        ChartImport::CDSelectLogik::Hooks h;
        h.quellen = [this] { return quellen; };
        h.dateiWaehlen = [this]() -> std::optional<QString> {
            ++dateiDialoge;
            if (datei.isEmpty())
                return std::nullopt;
            return datei;
        };
        ci->setQuellenHooks(h);
        ci->setModalShow([this](QDialog& d) {
            if (auto* cd = qobject_cast<ChartImport::frmCDSelect*>(&d)) {
                cd->Logik().Aktivieren();
                if (!cd->Logik().Verborgen())
                    cd->Logik().Ok();
            } else if (auto* copy = qobject_cast<ChartImport::frmCopy*>(&d)) {
                if (beimKopieren)
                    beimKopieren(*copy);
                copy->Kopieren();
            }
        });
    }

    QStringList Texte() const
    {
        QStringList t;
        for (const Box& b : boxen)
            t << b.text;
        return t;
    }

    std::unique_ptr<clsChartImport> ci;
    std::vector<ChartImport::Quelle> quellen;
    QString datei;
    int dateiDialoge = 0;
    std::vector<Box> boxen;
    QList<bool> antworten;
    std::function<void(ChartImport::frmCopy&)> beimKopieren;

private:
    ChartImport::MeldungsHook altHook_;
    ChartImport::WartenHook altWarten_;
    modHVX::DbMessageHook altDb_;
};

}  // namespace citest
