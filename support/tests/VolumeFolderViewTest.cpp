// The volume list and folder tree on an injected list of volumes.
#include "support/controls/VolumeFolderView.h"

#include <QComboBox>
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

TEST(VolumeFolderView, TheMachinesVolumesIncludeTheRoot)
{
    const std::vector<helmui::Volume> v = helmui::VolumeFolderView::MountedVolumes();
    ASSERT_FALSE(v.empty());
    EXPECT_TRUE(std::any_of(v.begin(), v.end(), [](const helmui::Volume& x) { return x.rootPath == "/"; }));
}

}  // namespace
