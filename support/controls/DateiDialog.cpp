#include "support/controls/DateiDialog.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace helmui {

void DateiDialogEinrichten(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    const QScreen* schirm = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    const QRect frei = schirm ? schirm->availableGeometry() : QRect(0, 0, 1024, 768);
    dialog.resize(std::min(frei.width() - 40, 960), std::min(frei.height() - 80, 600));
    const auto anpassen = [&dialog] {
        for (QTreeView* v : dialog.findChildren<QTreeView*>())
            v->header()->resizeSections(QHeaderView::ResizeToContents);
    };
    if (auto* modell = dialog.findChild<QFileSystemModel*>())
        QObject::connect(modell, &QFileSystemModel::directoryLoaded, &dialog,
                         [&dialog, anpassen] { QTimer::singleShot(0, &dialog, anpassen); });
    QTimer::singleShot(0, &dialog, anpassen);
}

QString DateiOeffnen(QWidget* parent, const QString& titel, const QString& ordner, const QString& filter)
{
    QFileDialog dialog(parent, titel, ordner, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    DateiDialogEinrichten(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

}  // namespace helmui
