// The source choice shows each source whole, also the long folder paths of sources on disk: the
// list and the window grow to the widest, the window stays on the screen.
#include "KomponenteFixture.h"

#include "chartimport/component/frmCDSelect.h"
#include "support/controls/TextRaum.h"
#include "support/controls/ucZRMButton.h"

#include <QComboBox>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace ChartImport;
using namespace citest;

namespace {

class QuellwahlTexteTest : public KomponenteFixture {
protected:
    void SetUp() override
    {
        KomponenteFixture::SetUp();
        ASSERT_TRUE(initConfig(2));
    }
};

TEST_F(QuellwahlTexteTest, JedeQuelleStehtGanzInDerListe)
{
    const QString kurz = QStringLiteral("E:");
    const QString lang = QStringLiteral("/home/skipper/Dokumente/Seekarten/NOK-Binnen");
    CDSelectLogik::Hooks h;
    h.quellen = [&] { return std::vector<Quelle>{{kurz, kurz}, {lang, lang}}; };
    h.warnung = [](qint32) {};
    frmCDSelect d(*cfg, true, h);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QApplication::processEvents();
    for (int i = 0; i < d.ComboLw()->count(); ++i) {
        d.ComboLw()->setCurrentIndex(i);
        bool gefunden = false;
        for (const helmui::TextImRaum& t : helmui::TexteImFenster(&d)) {
            EXPECT_TRUE(t.Passt()) << helmui::TextraumZeile(&d, t).toStdString();
            gefunden = gefunden || t.text == d.ComboLw()->itemText(i);
        }
        EXPECT_TRUE(gefunden) << i;
    }
    EXPECT_EQ(d.ComboLw()->itemText(1), lang);
    EXPECT_GT(d.width(), 417);
    EXPECT_TRUE(d.screen()->availableGeometry().contains(d.frameGeometry()));
    // The buttons keep their edges: OK at the left, cancel at the right.
    EXPECT_EQ(d.cmdOk()->x(), 40);
    EXPECT_EQ(d.width() - d.cmdCancel()->x() - d.cmdCancel()->width(), 417 - 240 - d.cmdCancel()->width());
}

}  // namespace
