// Fixture of the information-chest tests: a configuration object of the chosen edition, the
// recording fake picture loader, the component, and what the modal show saw of each window
// (the window is handed to a test action instead of running its own event loop).
#pragma once

#include "TestSupport.h"
#include "config/testing/CfgTestFixture.h"
#include "infochest/clsZRM3Schatztruhe.h"
#include "infochest/frmAbout.h"
#include "infochest/frmHilfe.h"
#include "pictures/interfaces/testing/FakeZRM3QGF.h"
#include "support/controls/PictureBox.h"
#include "support/modHVX.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <functional>
#include <memory>
#include <vector>

namespace chesttest {

using Schatztruhe::AboutFenster;
using Schatztruhe::frmAbout;
using Schatztruhe::frmHilfe;
using Schatztruhe::HilfeFenster;

// What one modal show of the help window looked like.
struct HilfeBild {
    QRect geometry;
    QSize picture;          // size of the picture (null size: empty picture)
    QRect picHilfe;         // the picture box inside the window
    quint8 bType = 0;
    bool button = false;
    QString buttonCaption;
    QRect buttonRect;
    bool label0 = false;
    QString label0Caption;
    QPoint label0Pos;       // in the window
    double label0Points = 0;
    bool label0Underline = false;
    int otherLabelsShown = 0;
};

// What one modal show of the about window looked like.
struct AboutBild {
    QRect geometry;
    QSize picture;
    QString version;
    QRect versionRect;
    QString pfad;
    QPoint pfadPos;
};

// The place CenterFormBesideMenu gives a window of this size on the primary screen.
inline QPoint placeBesideMenu(const QSize& size)
{
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    return {s.left() + (s.width() - size.width() - 150) / 2, s.top() + (s.height() - size.height()) / 2};
}

inline QImage filled(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

class ChestFixture : public cfgtest::CfgFixture {
protected:
    // Initialises the configuration of the edition and the component on the fake loader.
    void initChest(qint16 code, const QByteArray& extraSettings = {})
    {
        // The fakes of the previous round go first: their destruction is recorded too.
        chest.reset();
        qgf.reset();
        rec = {};
        messagesShown.clear();
        hilfeShows.clear();
        aboutShows.clear();
        if (!extraSettings.isEmpty())
            writeSeed(code, extraSettings);
        ASSERT_TRUE(initConfig(code)) << messageLog().toStdString();
        qgf = std::make_unique<testfakes::FakeZRM3QGF>(rec);
        makeChest();
        ASSERT_TRUE(chest->Init(*cfg, qgf.get()));
    }

    // A new component with the test's hooks (not initialised).
    void makeChest()
    {
        chest = std::make_unique<clsZRM3Schatztruhe>();
        chest->setModalShow([this](QDialog& d) {
            if (auto* h = qobject_cast<frmHilfe*>(&d)) {
                hilfeShows.push_back(snapshot(*h));
                if (onHilfe)
                    onHilfe(*h);
            } else if (auto* a = qobject_cast<frmAbout*>(&d)) {
                aboutShows.push_back(snapshot(*a));
                if (onAbout)
                    onAbout(*a);
            }
        });
        chest->setMessageHandler([this](int icon, const QString& title, const QString& text) {
            messagesShown.push_back({icon, title, text});
        });
        chest->setLinkOeffner([this](const QUrl& url) { opened << url.toString(); });
    }

    static HilfeBild snapshot(frmHilfe& h)
    {
        HilfeBild b;
        b.geometry = QRect(h.pos(), h.size());
        b.picture = h.Modell().Controls().picHilfe.size();
        b.picHilfe = h.picHilfe()->geometry();
        b.bType = h.Modell().bType;
        b.button = !h.pbWeiter()->isHidden();
        b.buttonCaption = h.pbWeiter()->text();
        b.buttonRect = h.pbWeiter()->geometry();
        QLabel* l = h.lblInfo(0);
        b.label0 = !l->isHidden();
        b.label0Caption = l->text();
        b.label0Pos = l->mapTo(&h, QPoint(0, 0));
        b.label0Points = l->font().pointSizeF();
        b.label0Underline = l->font().underline();
        for (int i = 1; i < 4; ++i)
            b.otherLabelsShown += h.lblInfo(i)->isHidden() ? 0 : 1;
        return b;
    }

    static AboutBild snapshot(frmAbout& a)
    {
        AboutBild b;
        b.geometry = QRect(a.pos(), a.size());
        b.picture = a.picCopy()->Picture().size();
        b.version = a.lblVersion()->text();
        b.versionRect = a.lblVersion()->geometry();
        b.pfad = a.lblPfad()->text();
        b.pfadPos = a.lblPfad()->mapTo(&a, QPoint(0, 0));
        return b;
    }

    QString bilder() const { return cfg->strBilderpfad; }
    QString loadCall(const QString& file) const { return QStringLiteral("LoadQGF(%1)").arg(bilder() + file); }
    QString text(qint32 id) const { return cfg->ResourceString("ZRM3Schatztruhe", "test", id); }

    testfakes::Recorder rec;
    std::unique_ptr<testfakes::FakeZRM3QGF> qgf;
    std::unique_ptr<clsZRM3Schatztruhe> chest;
    std::vector<cfgtest::ShownMessage> messagesShown;
    std::vector<HilfeBild> hilfeShows;
    std::vector<AboutBild> aboutShows;
    std::function<void(frmHilfe&)> onHilfe;
    std::function<void(frmAbout&)> onAbout;
    QStringList opened;
};

}  // namespace chesttest
