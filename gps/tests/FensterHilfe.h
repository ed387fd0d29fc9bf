// Helpers of the GPS window tests: a configuration stand-in that gives the program's own texts
// and pictures, with a chosen edition, and the folder the window pictures are saved to.
#pragma once

#include "KomponentenHilfe.h"
#include "config/clsZRM3Cfg.h"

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

// Saves the window's picture as <build>/shots/<name>.png.
inline void bildSpeichern(QWidget& w, const QString& name)
{
    const QString ordner = QStringLiteral(HELM_BINARY_DIR) + QStringLiteral("/shots");
    QDir().mkpath(ordner);
    w.grab().save(ordner + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace gpstest
