// What the GPS component needs of the configuration object: the settings file, the numbered
// texts, the edition, the simulation mode and the window formatting. The configuration object
// stands behind it (CfgGpsKonfig); tests use a small table of their own.
#pragma once

#include <QPixmap>
#include <QString>

class QWidget;
class clsZRM3Cfg;

namespace zrm3gps {

class IGpsKonfig {
public:
    virtual ~IGpsKonfig() = default;
    // Full path of the edition's settings file.
    virtual QString iniDatei() const = 0;
    // Text number lngID ("#p" as a line break); "x?x" as default gives "?? ID=<id> ??".
    virtual QString ResourceString(const QString& strKomponente, const QString& strModul,
                                   qint32 lngID,
                                   const QString& strDefault = QStringLiteral("x?x")) const = 0;
    virtual qint16 AppTyp() const = 0;
    virtual bool Simulationsmodus() const = 0;
    // Colour theme of a window.
    virtual void FormatForm(QWidget* fenster) const { (void)fenster; }
    // Picture number intID of the program's pictures; an empty picture when there is none.
    virtual QPixmap ResourcePic(qint16 intID) const
    {
        (void)intID;
        return {};
    }
};

#ifdef HELM_HAVE_ZRM3CFG
// The configuration object behind the interface (it must outlive the adapter).
class CfgGpsKonfig : public IGpsKonfig {
public:
    explicit CfgGpsKonfig(clsZRM3Cfg& cfg) : cfg_(cfg) {}
    QString iniDatei() const override;
    QString ResourceString(const QString& strKomponente, const QString& strModul, qint32 lngID,
                           const QString& strDefault) const override;
    qint16 AppTyp() const override;
    bool Simulationsmodus() const override;
    void FormatForm(QWidget* fenster) const override;
    QPixmap ResourcePic(qint16 intID) const override;

private:
    clsZRM3Cfg& cfg_;
};
#endif

}  // namespace zrm3gps
