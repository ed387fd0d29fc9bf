/*
 * Supplies the inland windows with texts, pictures, theme and message boxes, and copes without a
 * configuration object or a running GUI. The boxes share one path: each KanalDialoge method passes
 * its kind to zeige, which asks the process-wide hook first and opens a QMessageBox only when no
 * hook is set.
 */
#include "inland/planning/KanalFensterBasis.h"

#include "config/FormatForm.h"
#include "config/clsZRM3Cfg.h"
#include "inland/planning/modZRM3Kanal.h"

#include <QApplication>
#include <QMessageBox>

namespace zrm3kanal {

namespace {
KanalDialoge::Hook g_hook = nullptr;

// The result matters for Frage alone; the other kinds return false once the box is closed.
bool zeige(QWidget* parent, KanalDialoge::Art art, const QString& titel, const QString& text)
{
    if (g_hook)
        return g_hook(art, titel, text);
    // QMessageBox needs a QApplication, so under a plain QCoreApplication nothing is shown and a
    // question counts as answered No.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    switch (art) {
    case KanalDialoge::Art::Fehler:
        QMessageBox::critical(parent, titel, text);
        return false;
    case KanalDialoge::Art::Hinweis:
        QMessageBox::information(parent, titel, text);
        return false;
    case KanalDialoge::Art::Warnung:
        QMessageBox::warning(parent, titel, text);
        return false;
    case KanalDialoge::Art::Frage:
        return QMessageBox::question(parent, titel, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    return false;
}
}  // namespace

QString KanalText(const clsZRM3Cfg* cfg, const QString& modul, qint32 nr, const QString& deutsch)
{
    return cfg ? cfg->ResourceString(kLogName, modul, nr, deutsch) : deutsch;
}

// Without a configuration object the picture comes from the static lookup by number.
QPixmap KanalBild(const clsZRM3Cfg* cfg, qint16 nr)
{
    return cfg ? cfg->ResourcePic(nr) : clsZRM3Cfg::PictureByNumber(nr);
}

void KanalFormat(const clsZRM3Cfg* cfg, QWidget* w)
{
    if (cfg)
        ZRM3Cfg::FormatForm(*cfg, w);
}

void KanalDialoge::Fehler(QWidget* parent, const QString& titel, qint32 nummer, const QString& text)
{
    // Number 7 with text "abc" shows as "7  abc".
    zeige(parent, Art::Fehler, titel, QString::number(nummer) + QStringLiteral("  ") + text);
}

void KanalDialoge::Hinweis(QWidget* parent, const QString& titel, const QString& text)
{
    zeige(parent, Art::Hinweis, titel, text);
}

void KanalDialoge::Warnung(QWidget* parent, const QString& titel, const QString& text)
{
    zeige(parent, Art::Warnung, titel, text);
}

bool KanalDialoge::Frage(QWidget* parent, const QString& titel, const QString& text)
{
    return zeige(parent, Art::Frage, titel, text);
}

// Returns the previous hook so that a caller can put it back afterwards; nullptr restores the real
// boxes.
KanalDialoge::Hook KanalDialoge::setHook(Hook hook)
{
    Hook alt = g_hook;
    g_hook = hook;
    return alt;
}

}  // namespace zrm3kanal
