#include "support/controls/VolumeFolderView.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace helmui {

VolumeFolderView::VolumeFolderView(QWidget* parent) : QWidget(parent)
{
    drives_ = new QComboBox(this);
    drives_->setObjectName(QStringLiteral("drive"));
    tree_ = new QTreeView(this);
    tree_->setObjectName(QStringLiteral("dir"));
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath(QString());
    tree_->setModel(model_);
    for (int c = 1; c < model_->columnCount(); ++c)
        tree_->hideColumn(c);
    tree_->setHeaderHidden(true);
    // Names are never cut: the one column is as wide as its longest shown name, and a
    // horizontal scroll bar reaches what the view is too narrow for.
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tree_->setTextElideMode(Qt::ElideNone);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(drives_);
    layout->addWidget(tree_, 1);
    connect(drives_, &QComboBox::currentIndexChanged, this, &VolumeFolderView::volumeChosen);
    connect(tree_, &QTreeView::clicked, this, [this](const QModelIndex& i) {
        zeigen_ = false;
        path_ = QDir::cleanPath(model_->filePath(i));
        emit pathChanged(path_);
    });
    // The model reads the folders in the background: the rows above the chosen folder appear
    // (and are sorted) after setPath, and push it out of view. Until the user picks a folder of
    // his own, the chosen one is brought into view again whenever one of its folders has been
    // read or sorted.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& folder) {
        const QString f = QDir::cleanPath(folder);
        if (zeigen_ && (path_ == f || path_.startsWith(f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/'))))
            zeigeGewaehlten();
    });
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] {
        if (zeigen_)
            zeigeGewaehlten();
    });
    setVolumes(MountedVolumes());
}

std::vector<Volume> VolumeFolderView::MountedVolumes()
{
    std::vector<Volume> out;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        if (!s.isValid() || !s.isReady())
            continue;
        const QString name = s.displayName() == s.rootPath()
                                 ? s.rootPath()
                                 : QStringLiteral("%1 (%2)").arg(s.rootPath(), s.displayName());
        out.push_back({QDir::cleanPath(s.rootPath()), name});
    }
    return out;
}

void VolumeFolderView::setVolumes(std::vector<Volume> volumes)
{
    volumes_ = std::move(volumes);
    setting_ = true;
    drives_->clear();
    for (const Volume& v : volumes_)
        drives_->addItem(v.name);
    setting_ = false;
    if (!path_.isEmpty())
        setPath(path_);
}

int VolumeFolderView::currentVolume() const
{
    // The longest root that holds the folder (a volume mounted inside another wins).
    int best = -1;
    int bestLen = -1;
    const QString p = QDir::cleanPath(path_);
    for (size_t i = 0; i < volumes_.size(); ++i) {
        const QString r = QDir::cleanPath(volumes_[i].rootPath);
        const bool inside = p == r || p.startsWith(r.endsWith(QLatin1Char('/')) ? r : r + QLatin1Char('/'));
        if (inside && r.size() > bestLen) {
            best = static_cast<int>(i);
            bestLen = static_cast<int>(r.size());
        }
    }
    return best;
}

void VolumeFolderView::setPath(const QString& folder)
{
    path_ = QDir::cleanPath(folder);
    setting_ = true;
    drives_->setCurrentIndex(currentVolume());
    setting_ = false;
    zeigen_ = true;
    zeigeGewaehlten();
    emit pathChanged(path_);
}

void VolumeFolderView::zeigeGewaehlten()
{
    const QModelIndex i = model_->index(path_);
    if (!i.isValid())
        return;
    tree_->setCurrentIndex(i);
    tree_->expand(i);
    tree_->scrollTo(i, QAbstractItemView::PositionAtCenter);
    // Sideways the folder's name is shown whole where the view is wide enough for it, else from
    // its beginning (a fixed, greyed side cannot be scrolled by the user).
    const QRect r = tree_->visualRect(i);
    const int noetig = tree_->iconSize().width() + 12
        + tree_->fontMetrics().horizontalAdvance(model_->fileName(i));
    const int ueber = r.left() + noetig - tree_->viewport()->width();
    QScrollBar* h = tree_->horizontalScrollBar();
    h->setValue(h->value() + std::min(r.left() - 2, std::max(0, ueber)));
}

void VolumeFolderView::volumeChosen(int index)
{
    if (setting_ || index < 0 || index >= static_cast<int>(volumes_.size()))
        return;
    setPath(volumes_[static_cast<size_t>(index)].rootPath);
}

void VolumeFolderView::refresh()
{
    // The file-system model watches the folders it lists; a re-selection shows new entries.
    setPath(path_);
}

}  // namespace helmui
