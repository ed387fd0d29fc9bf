#include "TestSupport.h"

#include <QFile>

namespace helmtest {

QString testDataDir() { return QStringLiteral(HELM_TESTDATA_DIR); }
QString dataDir() { return QStringLiteral(HELM_DATA_DIR); }
QString sharedDataDir() { return QStringLiteral(HELM_SHARED_DATA_DIR); }

bool writeTextFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

QByteArray readFileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

}  // namespace helmtest
