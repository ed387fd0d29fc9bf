// What the main window's GL tests share: the demo chart set, written once per test suite by the
// build's demochart tool into a temporary folder.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace gltest {

class DemoCharts {
public:
    // Writes the set; false when the tool failed.
    bool make()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/demochart"), {dir_->path()});
        made_ = p.waitForFinished(120000) && p.exitCode() == 0;
        return made_;
    }
    void release() { dir_.reset(); }
    bool made() const { return made_; }
    QString path() const { return dir_ ? dir_->path() : QString(); }
    QString filePath(const QString& name) const { return dir_ ? dir_->filePath(name) : QString(); }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    bool made_ = false;
};

}  // namespace gltest
