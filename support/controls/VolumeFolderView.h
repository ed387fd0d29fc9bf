// A volume list above a folder tree: the user picks a mounted volume, then a folder on it. The
// volumes come from QStorageInfo unless a list is given (tests give their own folders).
#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QComboBox;
class QFileSystemModel;
class QTreeView;

namespace helmui {

struct Volume {
    QString rootPath;   // the volume's top folder
    QString name;       // what the list shows
};

class VolumeFolderView : public QWidget {
    Q_OBJECT
public:
    explicit VolumeFolderView(QWidget* parent = nullptr);

    // The mounted, ready volumes of the machine.
    static std::vector<Volume> MountedVolumes();
    // Replaces the volume list.
    void setVolumes(std::vector<Volume> volumes);
    const std::vector<Volume>& volumes() const { return volumes_; }

    // The chosen folder; setting it also chooses the volume that holds it.
    QString path() const { return path_; }
    void setPath(const QString& folder);
    // The volume that holds the chosen folder (-1: none of the list).
    int currentVolume() const;
    // Lists the folder's contents again (a new folder appeared).
    void refresh();

    QComboBox* volumeList() const { return drives_; }
    QTreeView* folderTree() const { return tree_; }
    QFileSystemModel* folderModel() const { return model_; }

signals:
    void pathChanged(const QString& folder);

private:
    void volumeChosen(int index);
    // Makes the chosen folder the current row, open and in view.
    void zeigeGewaehlten();

    QComboBox* drives_ = nullptr;
    QTreeView* tree_ = nullptr;
    QFileSystemModel* model_ = nullptr;
    std::vector<Volume> volumes_;
    QString path_;
    bool setting_ = false;
    bool zeigen_ = false;   // the chosen folder is kept in view while the model reads
};

}  // namespace helmui
