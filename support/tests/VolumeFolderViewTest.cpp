// The volume list and folder tree on an injected list of volumes.
#include "support/controls/VolumeFolderView.h"

#include <QApplication>
#include <QComboBox>
#include <QFileSystemModel>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(VolumeFolderView, TheFolderChoosesItsVolumeAndAVolumeChoosesItsRoot)
{
    QTemporaryDir a, b;
    ASSERT_TRUE(a.isValid() && b.isValid());
    QDir().mkpath(b.path() + "/Daten/Nord");
    QDir().mkpath(a.path() + "/inner");
    helmui::VolumeFolderView view;
    view.setVolumes({{a.path(), "Erste"}, {b.path(), "Zweite"}, {a.path() + "/inner", "Innen"}});
    ASSERT_EQ(view.volumeList()->count(), 3);
    EXPECT_EQ(view.volumeList()->itemText(1), QStringLiteral("Zweite"));

    QSignalSpy changed(&view, &helmui::VolumeFolderView::pathChanged);
    view.setPath(b.path() + "/Daten/Nord");
    EXPECT_EQ(view.currentVolume(), 1);
    EXPECT_EQ(view.volumeList()->currentIndex(), 1);
    EXPECT_EQ(changed.count(), 1);
    // A volume mounted inside another one wins for its folders.
    view.setPath(a.path() + "/inner");
    EXPECT_EQ(view.currentVolume(), 2);
    view.setPath(a.path());
    EXPECT_EQ(view.currentVolume(), 0);
    // A folder beside every volume chooses none.
    view.setPath(QStringLiteral("/gibt/es/nicht"));
    EXPECT_EQ(view.currentVolume(), -1);
    // Picking a volume in the list goes to its top folder.
    view.volumeList()->setCurrentIndex(1);
    EXPECT_EQ(view.path(), QDir::cleanPath(b.path()));
}

// A folder among many in a small tree: once the model has read the folders around it, it is the
// current row and lies in view, and its long name is not cut (the column is as wide as the
// name, a scroll bar reaches it).
TEST(VolumeFolderView, TheChosenFolderIsInViewAndItsNameWholeOnceTheFoldersAreRead)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString daten = tmp.path() + "/Daten";
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(QDir().mkpath(daten + QStringLiteral("/A%1").arg(i, 2, 10, QLatin1Char('0'))));
    const QString ziel = daten + "/NOK261228_061401";
    ASSERT_TRUE(QDir().mkpath(ziel + "/Unterordner"));

    helmui::VolumeFolderView view;
    view.resize(150, 160);
    view.setVolumes({{tmp.path(), "Daten"}});
    view.setPath(ziel);
    view.show();
    QTreeView* tree = view.folderTree();
    const QModelIndex eltern = view.folderModel()->index(daten);
    ASSERT_TRUE(eltern.isValid());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.folderModel()->rowCount(eltern) == 61; }, 20000));
    const auto imBlick = [&] {
        const QModelIndex i = view.folderModel()->index(ziel);
        const QRect r = tree->visualRect(i);
        return i.isValid() && tree->currentIndex() == i && r.isValid() && r.top() >= 0
            && r.bottom() < tree->viewport()->height();
    };
    EXPECT_TRUE(QTest::qWaitFor(imBlick, 20000)) << "the chosen folder is not the current row in view";
    const QModelIndex i = view.folderModel()->index(ziel);
    EXPECT_GE(tree->columnWidth(0), static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(0));
    EXPECT_GE(tree->visualRect(i).width(),
              tree->fontMetrics().horizontalAdvance(QStringLiteral("NOK261228_061401")));
    EXPECT_GT(tree->horizontalScrollBar()->maximum(), 0) << "the name is wider than the view";
}

TEST(VolumeFolderView, TheMachinesVolumesIncludeTheRoot)
{
    const std::vector<helmui::Volume> v = helmui::VolumeFolderView::MountedVolumes();
    ASSERT_FALSE(v.empty());
    EXPECT_TRUE(std::any_of(v.begin(), v.end(), [](const helmui::Volume& x) { return x.rootPath == "/"; }));
}

}  // namespace
