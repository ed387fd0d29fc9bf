#include "config/clsZRM3Cfg.h"

#include "support/FehlerGrund.h"

#include "config/CfgPaths.h"

#include "support/Database.h"
#include "support/DbSchema.h"
#include "support/IniFile.h"
#include "support/modHVX.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>


namespace {

const QString kFamilienOrdner = QStringLiteral("DO_Vuraduvade");
const QString kLogKomponente = QStringLiteral("ZRM3Cfg");   // log file "ZRM3Cfg.log"

using ZRM3Cfg::withSlash;

}  // namespace

clsZRM3Cfg::clsZRM3Cfg(QObject* parent) : QObject(parent)
{
    databaseCreator_ = [](const QString& path, const QString& schema) {
        return modHVX::CreateDatabaseFromSchema(path, schema);
    };
    // The database layer words the faults of a file with the program's texts.
    modHVX::SetDbTextSource([](int number) { return TextByNumber(number).value_or(QString()); });
}

clsZRM3Cfg::~clsZRM3Cfg() = default;

bool clsZRM3Cfg::Init(qint16 intClientApp, const QString& strAppRootPath)
{
    return initCommon(intClientApp, strAppRootPath, false);
}

bool clsZRM3Cfg::InitLight(qint16 intClientApp, const QString& strAppRootPath)
{
    return initCommon(intClientApp, strAppRootPath, true);
}

bool clsZRM3Cfg::initCommon(qint16 intClientApp, const QString& strAppRootPath, bool light)
{
    clientApp_ = intClientApp;
    initFehler_.clear();
    const QString root = strAppRootPath.trimmed();
    if (root.isEmpty()) {
        // An empty program folder would turn every derived folder into one at the file-system
        // root; the program never writes there.
        initFehler_ = QStringLiteral("Kein Programmverzeichnis angegeben.");
        return false;
    }
    programmPfad_ = withSlash(root);
    return BuildIniPath(light);
}

QString clsZRM3Cfg::MyDocumentsPath() const
{
    if (!dokumenteOverride_.trimmed().isEmpty())
        return dokumenteOverride_.trimmed();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool clsZRM3Cfg::BuildIniPath(bool light)
{
    QString docs = MyDocumentsPath();
    // Without a documents folder the family folder goes into the home folder, never into the
    // file-system root.
    if (docs.isEmpty() || QDir::cleanPath(docs) == QLatin1String("/"))
        docs = QDir::homePath();
    if (docs.isEmpty() || QDir::cleanPath(docs) == QLatin1String("/")) {
        initFehler_ = QStringLiteral("Der Ordner für die eigenen Dateien ist nicht bekannt.");
        return false;
    }
    dokumentePfad_ = docs;
    familienPfad_ = withSlash(docs) + kFamilienOrdner;

    if (!QFileInfo(familienPfad_).isDir()) {
        // The documents folder itself may be missing on a fresh system; it is created with it.
        if (!QDir().mkpath(familienPfad_)) {
            initFehler_ = QStringLiteral("Der Ordner %1 kann nicht angelegt werden.")
                              .arg(QDir::toNativeSeparators(familienPfad_));
            return false;
        }
    }

    switch (clientApp_) {
    case 0:
        iniBasis_ = light ? QStringLiteral("ZRM3_Light") : QStringLiteral("ZRM3");
        break;
    case 1:
        iniBasis_ = QStringLiteral("ZRM3");
        break;
    case 2:
        iniBasis_ = light ? QStringLiteral("ZRMKanal_Light") : QStringLiteral("ZRMKanal");
        break;
    default:
        iniBasis_.clear();
        return false;
    }

    // One settings file per edition: "<base>.Ini" in the family folder. The installation
    // delivers its seed as "<base>.ini" (or "<base>.Ini") in the program folder; it is copied
    // once and never over an existing settings file.
    strIniDatei = familienPfad_ + QLatin1Char('/') + iniBasis_ + QStringLiteral(".Ini");
    // A settings file of 0 bytes holds no setting; it is what a write that could not finish
    // left behind (a full disk at the first start), so it is seeded again like a missing one.
    const QFileInfo vorhanden(strIniDatei);
    const bool leer = vorhanden.isFile() && vorhanden.size() == 0;
    if (!vorhanden.exists() || leer) {
        for (const QString& ext : {QStringLiteral(".ini"), QStringLiteral(".Ini"),
                                   QStringLiteral(".INI")}) {
            const QString seed = programmPfad_ + iniBasis_ + ext;
            if (!QFileInfo(seed).isFile())
                continue;
            // A copy that cannot finish leaves no file (nor a part of one): the next start
            // seeds again. Without the settings nothing can start, so that is said here.
            QString grund;
            if (!modHVX::CopyFileOver(seed, strIniDatei, leer, &grund)) {
                initFehler_ = ResourceString(QStringLiteral("ZRM3Cfg"), QStringLiteral("clsZRM3Cfg"), 1930)
                                  .replace(QLatin1String("%1"), QDir::toNativeSeparators(strIniDatei))
                                  .replace(QLatin1String("%2"), grund)
                                  .replace(QLatin1String("%3"), fehlergrund::RatZu(grund));
                sagen(QMessageBox::Critical, ApplTitle(), initFehler_);
                return false;
            }
            break;
        }
    }

    QString install = programmPfad_;
    if (install.size() > 1)
        install.chop(1);
    IniFile::writeValue(strIniDatei, QStringLiteral("Allgemein"), QStringLiteral("Installpfad"),
                        install);

    if (!ReadIniSettings(strIniDatei))
        return false;

    dblAktFaktor = 1.0;
    strAktEinheit = QStringLiteral("sm");
    return true;
}

QString clsZRM3Cfg::ApplTitle() const
{
    switch (clientApp_) {
    case 0:
        return QStringLiteral("Yacht Wavelore 3D");
    case 1:
        return QStringLiteral("Pelorix Route");
    case 2:
        return QStringLiteral("Kanal Wavelore");
    default:
        return QStringLiteral("?-?-?-?");
    }
}

namespace {

void logLine(const QString& title, const QString& text)
{
    QString line = title + QStringLiteral(": ") + text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    modHVX::LogZeileSchreiben(kLogKomponente, QStringLiteral("clsZRM3Cfg"), 0, line);
}

// Without a window system (no widget application, or the offscreen platform of the tests)
// nobody could close a modal box.
bool ohneFenster()
{
    return !qobject_cast<QApplication*>(QCoreApplication::instance())
        || QGuiApplication::platformName() == QLatin1String("offscreen");
}

}  // namespace

void clsZRM3Cfg::message(int icon, const QString& title, const QString& text) const
{
    if (messageHandler_) {
        messageHandler_(icon, title, text);
        return;
    }
    // Without a window system the message goes to the component's log file ("ZRM3Cfg.log"
    // in the user's log folder), on one line.
    if (ohneFenster()) {
        logLine(title, text);
        return;
    }
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), title, text, QMessageBox::Ok);
    box.exec();
}

void clsZRM3Cfg::sagen(int icon, const QString& title, const QString& text) const
{
    if (messageHandler_ || !ohneFenster())
        logLine(title, text);
    message(icon, title, text);
}

QString clsZRM3Cfg::Kartenpfad()
{
    if (!QFileInfo(kartenPfad_).isDir()) {
        message(QMessageBox::Critical, ApplTitle(),
                ResourceString(QStringLiteral("ZRM3Cfg"), QStringLiteral("clsZRM3Cfg"), 1157)
                    .replace(QLatin1String("%1"), QDir::toNativeSeparators(kartenPfad_)));
    }
    return kartenPfad_;
}

bool clsZRM3Cfg::ensureDatabase(const QString& target, const QString& seed,
                                const QString& schema)
{
    // A start that was ended while it made this database left its temporary files.
    modHVX::RemoveStaleCreationFiles(target);
    // A database of 0 bytes holds no table; only a write that could not finish leaves one (a
    // full disk while it was seeded), so it is seeded again like a missing one. (One with a
    // journal beside it is a transaction to roll back, not an empty file.)
    const QFileInfo info(target);
    if (info.isFile() && info.size() == 0 && !QFileInfo::exists(target + QStringLiteral("-journal"))
        && !QFileInfo::exists(target + QStringLiteral("-wal"))) {
        logLine(QFileInfo(target).fileName(),
                QStringLiteral("Die Datenbank %1 ist leer (0 Bytes) und wird neu angelegt.")
                    .arg(QDir::toNativeSeparators(target)));
        QFile::remove(target);
    }
    if (modHVX::FileExists(target)) {
        // What a writer killed inside a transaction left (a chart-set installation, say) is
        // rolled back here, before any reader opens the database read-only.
        modHVX::RecoverInterruptedWrite(target);
        return true;
    }
    if (!seed.isEmpty())
        modHVX::CopyFileOver(seed, target, false);
    if (!modHVX::FileExists(target) && !schema.isEmpty() && databaseCreator_)
        databaseCreator_(target, schema);
    return modHVX::FileExists(target);
}
