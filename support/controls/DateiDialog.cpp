/*
 * Builds a modal dialog that picks one existing file and returns its path, or an empty string when
 * nothing was chosen. The set-up routine sizes the dialog to the screen and puts a proxy between
 * the file system model and the views, which words sizes and dates in the default locale. It fits
 * the column widths again after each folder load, because the texts are not there earlier. The
 * set-up can also run alone on a dialog that the caller owns.
 */
#include "support/controls/DateiDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QStandardPaths>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace helmui {

namespace {

// The file system model words the size and date columns in the system's locale (QLocale::system(),
// from LANG), not in the program's German one; this proxy words them in the program's locale.
class DeutscheSpalten : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The cast gives null when the source is another kind of model; the texts then pass
        // through unchanged.
        auto* modell = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !modell || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex quelle = mapToSource(index);
        const QLocale deutsch;
        switch (index.column()) {
        case 1:
            // A folder has no file size to word, so the model's own text stands.
            if (modell->isDir(quelle))
                return QIdentityProxyModel::data(index, role);
            return deutsch.formattedDataSize(modell->size(quelle));
        case 3:
            return deutsch.toString(modell->lastModified(quelle), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }
};

}  // namespace

QString StartOrdner(const QString& bevorzugt)
{
    if (!bevorzugt.isEmpty() && QFileInfo(bevorzugt).isDir())
        return bevorzugt;
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(dokumente).isDir() ? dokumente : QDir::homePath();
}

void DateiDialogEinrichten(QFileDialog& dialog)
{
    // This comes first: a native dialog has no Qt views or model to find and takes no proxy.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setProxyModel(new DeutscheSpalten(&dialog));
    const QScreen* schirm = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    const QRect frei = schirm ? schirm->availableGeometry() : QRect(0, 0, 1024, 768);
    // A free area of 1920 x 1040 gives 960 x 600, one of 800 x 600 gives 760 x 520.
    dialog.resize(std::min(frei.width() - 40, 960), std::min(frei.height() - 80, 600));
    const auto anpassen = [&dialog] {
        for (QTreeView* v : dialog.findChildren<QTreeView*>())
            v->header()->resizeSections(QHeaderView::ResizeToContents);
    };
    // The zero timer lets the views take up the loaded rows before they are measured. With the
    // dialog as its context, a pending call is dropped when the dialog goes, so the captured
    // reference stays valid.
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
