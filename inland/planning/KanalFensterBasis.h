// What the inland component's windows share: their texts through the configuration object, the
// theme, the standard button faces, and the error box of a window procedure.
#pragma once

#include <QPixmap>
#include <QString>

class QWidget;
class clsZRM3Cfg;

namespace zrm3kanal {

// Text nr of the inland component's module, the German text without a configuration object.
QString KanalText(const clsZRM3Cfg* cfg, const QString& modul, qint32 nr, const QString& deutsch);
// Picture nr of the picture table (a null pixmap when missing).
QPixmap KanalBild(const clsZRM3Cfg* cfg, qint16 nr);
// The theme when there is a configuration object.
void KanalFormat(const clsZRM3Cfg* cfg, QWidget* w);

// How the inland windows ask and tell; tests replace it.
struct KanalDialoge {
    // Critical box "<nummer>  <text>" with the window's procedure as title.
    static void Fehler(QWidget* parent, const QString& titel, qint32 nummer, const QString& text);
    static void Hinweis(QWidget* parent, const QString& titel, const QString& text);
    static void Warnung(QWidget* parent, const QString& titel, const QString& text);
    // Yes/No question; true for Yes.
    static bool Frage(QWidget* parent, const QString& titel, const QString& text);
    // Replaceable for tests: each gets (kind, title, text) and answers the question.
    enum class Art { Fehler, Hinweis, Warnung, Frage };
    using Hook = bool (*)(Art art, const QString& titel, const QString& text);
    static Hook setHook(Hook hook);
};

}  // namespace zrm3kanal
