// The course pilot's waypoint and route names stand whole in their lines of 150 pixels: a short
// name in the instrument's type, a longer one in smaller type, the longest a description may be
// on two lines; the numbers below them keep their own type.
#include "config/testing/CfgTestFixture.h"
#include "main/navview/ucKurspilot.h"
#include "support/controls/TextRaum.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CoursePilotNamesTest : public cfgtest::CfgFixture {
protected:
    void SetUp() override
    {
        CfgFixture::SetUp();
        ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
        pilot.setConfig(cfg.get());
        pilot.setGeometry(5, 3, 150, 700);
        pilot.StandardLayout();
        pilot.setFeldanzeige(5, true);
        pilot.setFeldanzeige(6, true);
        pilot.setValidWegpunkt(true);
        pilot.setValidRoute(true);
        pilot.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pilot));
    }
    std::optional<helmui::TextImRaum> befund(const QString& label)
    {
        for (const helmui::TextImRaum& t : helmui::TexteImFenster(&pilot))
            if (t.ort.endsWith(QLatin1Char('/') + label))
                return t;
        return std::nullopt;
    }

    helmnav::ucKurspilot pilot;
};

TEST_F(CoursePilotNamesTest, NamenStehenGanzInIhrerZeile)
{
    const struct {
        const char* name;
        double punkte;   // the type size it is shown in; 0: smaller than the instrument's
        bool zweiZeilen;
    } faelle[] = {
        {"NOK km 2", 12, false},
        {"Nord-Ostsee-Kanal", 12, false},
        {"Kieler Förde - Eckernförde", 0, false},
        {"Brunsbüttel – Rendsburg – Kiel-Holtenau (Demo)", 0, true},
        {"Cuxhaven - Brunsbüttel - Rendsburg - Kiel - Fehmarn", 0, true},   // 50 characters
    };
    for (const auto& f : faelle) {
        const QString name = QString::fromUtf8(f.name);
        SCOPED_TRACE(f.name);
        pilot.Route(name, QStringLiteral("11"), 49.72, QStringLiteral("16:34"), QStringLiteral("22:35"),
                    QStringLiteral("SM"));
        pilot.Wegpunkt(name, QStringLiteral("1"), 1.0, QStringLiteral("00:20"), QStringLiteral("06:21"),
                       QStringLiteral("SM"));
        QApplication::processEvents();
        for (const char* zeile : {"lblRName(0)", "lblWPName(0)"}) {
            QLabel* l = pilot.label(QString::fromLatin1(zeile));
            EXPECT_EQ(l->text(), name);
            const auto t = befund(QString::fromLatin1(zeile));
            ASSERT_TRUE(t) << zeile;
            EXPECT_TRUE(t->Passt()) << helmui::TextraumZeile(&pilot, *t).toStdString();
            if (f.punkte > 0)
                EXPECT_EQ(l->font().pointSizeF(), f.punkte) << zeile;
            else
                EXPECT_LT(l->font().pointSizeF(), 12) << zeile;
            EXPECT_EQ(l->wordWrap(), f.zweiZeilen) << zeile;
            EXPECT_TRUE(l->font().bold());
        }
        EXPECT_EQ(pilot.label(QStringLiteral("lblRName(1)"))->font().pointSizeF(), 12);
    }
}

}  // namespace
