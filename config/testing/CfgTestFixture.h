// Test fixture for every test program that needs a configuration object: a program folder and
// a documents folder inside a fresh temporary folder, a seed settings file in the program
// folder, and a clsZRM3Cfg initialised on them. The databases the configuration expects are
// created from the schema templates on the first Init, exactly as on a new installation.
//
// Header only: include it from a test program that links ZRM3Cfg.
//
//   class MyTest : public cfgtest::CfgFixture {};
//   TEST_F(MyTest, Something) {
//       ASSERT_TRUE(initConfig(2));          // inland edition, like the main program
//       cfg->ResourceString("ZRM3", "frmMain", 400);
//   }
//
// Messages that the configuration object would show are collected in `messages` instead.
#pragma once

#include "config/clsZRM3Cfg.h"
#include "support/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace cfgtest {

struct ShownMessage {
    int icon = 0;
    QString title;
    QString text;
};

class CfgFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        ASSERT_TRUE(QDir().mkpath(programDir()));
        ASSERT_TRUE(QDir().mkpath(documentsDir()));
    }

    // The program folder (with "/"), the documents folder and the family folder in it.
    QString programDir() const { return tmp_.filePath(QStringLiteral("Programm")) + QLatin1Char('/'); }
    QString documentsDir() const { return tmp_.filePath(QStringLiteral("Dokumente")); }
    QString familyDir() const { return documentsDir() + QStringLiteral("/DO_Vuraduvade"); }
    QString tempPath(const QString& name = {}) const
    {
        return name.isEmpty() ? tmp_.path() : tmp_.filePath(name);
    }

    // Settings base name of an edition (as Init uses it).
    static QString baseName(qint16 code, bool light = false)
    {
        switch (code) {
        case 0: return light ? QStringLiteral("ZRM3_Light") : QStringLiteral("ZRM3");
        case 1: return QStringLiteral("ZRM3");
        case 2: return light ? QStringLiteral("ZRMKanal_Light") : QStringLiteral("ZRMKanal");
        default: return QString();
        }
    }

    // The smallest settings file Init accepts, with the keys of `extraLines` (INI text) set
    // over it: a key of the extra lines replaces the seed's key of the same name.
    static QByteArray seedText(const QByteArray& extraLines = {})
    {
        IniFile seed;
        seed.setText(QStringLiteral("; seed settings for the tests\r\n"
                                    "[Allgemein]\r\nSprache=0\r\n"
                                    "[Database]\r\nDB=zrm3.mdb\r\n"
                                    "[Katalog]\r\nAktuell=1\r\n"));
        IniFile extra;
        extra.setText(QString::fromUtf8(extraLines));
        for (const QString& section : extra.sections())
            for (const QString& key : extra.keys(section))
                seed.writeString(section, key, extra.readString(section, key));
        return seed.text().toUtf8();
    }

    // Writes the seed settings file of the edition into the program folder.
    void writeSeed(qint16 code = 2, const QByteArray& extraLines = {}, bool light = false)
    {
        QFile f(programDir() + baseName(code, light) + QStringLiteral(".ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray text = seedText(extraLines);
        ASSERT_EQ(f.write(text), text.size());
    }

    // A new configuration object that reports its messages into `messages` and uses the
    // temporary documents folder (nothing is initialised yet).
    std::unique_ptr<clsZRM3Cfg> makeConfig()
    {
        auto c = std::make_unique<clsZRM3Cfg>();
        c->setDokumenteOrdner(documentsDir());
        c->setMessageHandler([this](int icon, const QString& title, const QString& text) {
            messages.push_back({icon, title, text});
        });
        return c;
    }

    // Seeds the edition (when no seed exists yet), makes `cfg` and runs Init.
    bool initConfig(qint16 code = 2)
    {
        if (!QFile::exists(programDir() + baseName(code) + QStringLiteral(".ini")) && code >= 0
            && code <= 2)
            writeSeed(code);
        cfg = makeConfig();
        return cfg->Init(code, programDir());
    }

    // All collected message texts, one per line, for failure output.
    QString messageLog() const
    {
        QStringList lines;
        for (const ShownMessage& m : messages)
            lines << m.title + QStringLiteral(": ") + m.text;
        return lines.join(QLatin1Char('\n'));
    }

    std::unique_ptr<clsZRM3Cfg> cfg;
    std::vector<ShownMessage> messages;

private:
    QTemporaryDir tmp_;
};

}  // namespace cfgtest
