// A whole PocketPC file imported into a fresh logbook: the import stores every point of the file
// or none, and answers True exactly when it stored them.
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/PocketPcTrack.h"
#include "logbook/engine/clsZRM3Logbuch.h"
#include "support/Database.h"
#include "support/DbSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>

namespace {

// A failed query aborts instead of giving 0, which could pass for an empty table.
int zaehlen(const modHVX::ConnectionPtr& c)
{
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_RecordsetExt(c, rs, QStringLiteral("SELECT COUNT(*) FROM GPRMC"), true))
        std::abort();
    return rs->Value(0).toInt();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // QCoreApplication keeps references to argc and argv, so they must live as long as the static
    // application object.
    static int argc = 1;
    static char name[] = "fuzz_ppc_import";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // The texts of the program are not loaded here; their warnings would only slow the run.
    static const auto stumm = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    (void)stumm;
    static const QString pfad = QDir::tempPath() + QStringLiteral("/fuzz_ppc_import-%1.txt").arg(QCoreApplication::applicationPid());
    // Replaces the message display, since a dialog would halt the run on the first bad file.
    zrm3logbuch::Global().meldung = [](QMessageBox::Icon, const QString&, const QString&, bool) {};
    modHVX::SetDbMessageHook([](const QString&) {});

    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(reinterpret_cast<const char*>(data), qint64(size));
    f.close();

    zrm3logbuch::clsZRM3Logbuch log;
    auto c = std::make_shared<modHVX::Connection>();
    if (!c->Open(QStringLiteral(":memory:"), modHVX::OpenMode::ReadWriteCreate)
        || !c->ExecuteScript(QString::fromUtf8(modHVX::DbSchemaText(QStringLiteral("logbuch")))))
        std::abort();
    // One row is already there before the import, so the count below subtracts 1.
    c->Execute(QStringLiteral("INSERT INTO GPRMC (TimeStamp, TrackKennung) VALUES ('2000-01-01 00:00:00', 0)"));
    log.conLog = c;
    log.iLogStatus = 0;

    int erwartet = 0;
    bool lesbar = true;
    // The expected result comes from the line reader alone: blank lines neither count nor spoil
    // the file, while any other refusal makes it unreadable as a whole.
    for (const QString& z : zrm3logbuch::ppc::Zeilen(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))) {
        zrm3logbuch::ppc::Punkt p;
        const auto e = zrm3logbuch::ppc::ZeileLesen(z, p);
        if (e == zrm3logbuch::ppc::Ergebnis::Ok)
            ++erwartet;
        else if (e != zrm3logbuch::ppc::Ergebnis::Leer)
            lesbar = false;
    }
    const bool ok = log.ImportPocketPCTrack(pfad);
    const int neu = zaehlen(c) - 1;
    // Two good lines and a blank one must give True and 2 new rows; one bad line among them must
    // give False and 0.
    if (ok != lesbar || neu != (ok ? erwartet : 0))
        std::abort();
    // The logbook gives up its share of the connection first, so it no longer holds it when it is
    // closed.
    log.conLog.reset();
    c->Close();
    return 0;
}
