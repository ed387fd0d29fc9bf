// The chart-set installation component: lets the user choose the source, recognises the kind
// of set and runs the installation window over its background window; recolours the catalogue
// overview charts.
#pragma once

#include "chartimport/component/CDSelectLogik.h"
#include "chartimport/component/KopierLogik.h"
#include "chartimport/engine/ChartImportState.h"
#include "chartimport/interfaces/IChartImportShell.h"

#include <QObject>

#include <functional>

class QDialog;

class clsChartImport : public QObject, public helmshell::IChartImport {
    Q_OBJECT
public:
    explicit clsChartImport(QObject* parent = nullptr);
    ~clsChartImport() override;

    bool Init(clsZRM3Cfg& objZRM3Cfg, helmshell::IZRM3QGF* objQGFLoader) override;
    bool CDImport() override;
    bool CDImportKIS() override;
    bool KatalogkartenUpdate();

    // The component-wide state (the windows and the installation steps share it).
    ChartImport::ChartImportState state;

    // ---- hooks for the tests -----------------------------------------------------------------
    // Shows a window modally; default QDialog::exec().
    using ModalShow = std::function<void(QDialog&)>;
    void setModalShow(ModalShow show) { modalShow_ = std::move(show); }
    // The source dialog's hooks (sources, file dialog, messages).
    void setQuellenHooks(ChartImport::CDSelectLogik::Hooks hooks) { quellenHooks_ = std::move(hooks); }
    // The clock of the hint pictures.
    void setUhr(ChartImport::Hinweisuhr::Uhr uhr) { uhr_ = std::move(uhr); }

private:
    bool SatzSuchen();
    QString Text(qint32 id) const;
    // Source dialog in CD mode (cdOnly) or file mode; false when it was cancelled.
    bool QuelleWaehlen(bool cdOnly, QString& sLw, QString& sFullfilename);
    void Installieren(qint16 installtype);
    void zeigen(QDialog& d);

    ModalShow modalShow_;
    ChartImport::CDSelectLogik::Hooks quellenHooks_;
    ChartImport::Hinweisuhr::Uhr uhr_;
};
