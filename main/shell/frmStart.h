// The start screen: a white full-screen window with the title picture in the middle, the
// program version in the top right corner and a grey progress bar along the bottom edge. It
// takes no input and has no task-bar entry.
#pragma once

#include "main/shell/StartupHost.h"

#include <QWidget>

class QLabel;

namespace helmshell {

class frmStart : public QWidget, public IStartScreen {
    Q_OBJECT
public:
    explicit frmStart(QWidget* parent = nullptr);

    // The version of the program (from the build unless set otherwise).
    void setVersion(int major, int minor, int revision);

    // IStartScreen
    void Load() override;
    void Disable() override;
    void Init(clsZRM3Cfg& cfg) override;
    void Show() override;
    void Refresh() override;
    void setProgressValue(float percent) override;
    void Unload() override;

    // Sets the caption, the version label and the picture (from the given picture folder).
    void InitWith(const QString& applTitle, const QString& pictureFolder);

    QLabel* imgInfo = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblProgress = nullptr;

    // Whether the window refuses input (after Disable).
    bool inputBlocked() const { return inputBlocked_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void placeVersion();
    void placePicture();

    int major_;
    int minor_;
    int revision_;
    float lastProgress_ = -1.0F;
    bool inputBlocked_ = false;
};

}  // namespace helmshell
