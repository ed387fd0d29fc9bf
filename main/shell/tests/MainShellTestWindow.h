// A main window assembled from the shell's parts, for the tests of the layout, texts and menu
// state: chart window, menu column with every button, the info boxes and the panels, placed,
// coloured and captioned as the initialisation does.
#pragma once

#include "config/ColourTheme.h"
#include "config/clsZRM3Cfg.h"
#include "main/shell/MainControls.h"
#include "main/shell/MainLayout.h"
#include "main/shell/MainPanels.h"
#include "main/shell/MainTexts.h"
#include "main/shell/ucJobStatus.h"
#include "support/controls/PictureBox.h"
#include "support/controls/fpBln.h"

#include <QLabel>
#include <QWidget>

#include <memory>

namespace shelltest {

// Builds a complete main window in one call and keeps its parts open for tests to inspect. build()
// creates the frame and the controls, computes and applies the layout, formats and colours the
// window, and writes the texts last, before tool tips and panel visibility are set. Until it has
// run, the plain pointers are null. The window is owned here; the plain pointers refer to parts
// made for it and are not deleted here.
struct TestMainWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    helmui::PictureBox* pbKarte = nullptr;
    helmui::PictureBox* pbMenu = nullptr;
    helmui::PictureBox* pbGPSInfo = nullptr;
    QLabel* lblGPSInfo = nullptr;
    helmui::fpBln* balloon = nullptr;
    helmshell::MainControls controls;
    helmshell::MainLayout layout;
    helmshell::ControlTextsResult texts;

    void build(QSize screen, clsZRM3Cfg& cfg)
    {
        window->setWindowFlag(Qt::FramelessWindowHint);
        window->resize(screen);
        QPalette pal = window->palette();
        pal.setColor(QPalette::Window, QColor(224, 224, 224));
        window->setPalette(pal);
        window->setAutoFillBackground(true);

        const helmshell::MainWindowFrame frame =
            helmshell::CreateMainWindowFrame(window.get(), controls);
        pbKarte = frame.pbKarte;
        pbMenu = frame.pbMenu;
        pbGPSInfo = frame.pbGPSInfo;
        lblGPSInfo = frame.lblGPSInfo;
        balloon = new helmui::fpBln(window.get());

        layout = helmshell::ComputeMainLayout(screen);
        helmshell::ApplyMainLayout(layout, controls, cfg.AppTyp());
        // Checked for null because the set of controls need not contain a job-status control.
        if (helmshell::ucJobStatus* job = controls.jobStatus())
            job->setConfig(&cfg);
        cfg.FormatForm(window.get());
        pbKarte->SetBackColor(helmui::RGB(255, 255, 255));
        pbGPSInfo->SetBackColor(helmui::RGB(255, 255, 255));
        helmshell::SetButtonColours(window.get(), controls, ZRM3Cfg::ButtonBackColor(cfg));
        // Has to follow the layout, since button pictures are fitted to the size of their cells.
        // The result stays in texts, so a test can ask which controls or pictures were not found.
        texts = helmshell::SetControlTexts(controls, cfg, balloon);
        helmshell::ApplyToolTipSetting(controls, balloon, cfg.blnToolTip);
        helmshell::ApplyPanelStartVisibility(controls);
    }
};

}  // namespace shelltest
