// Recording fake of the picture tile loader: every call goes into the test's recorder, its
// destruction as "~clsZRM3QGF"; LoadQGF gives the picture set for a file name (an empty picture
// with -103 for any other file).
#pragma once

#include "pictures/interfaces/IZRM3QGFShell.h"
#include "testing/RecordingFake.h"

#include <QMap>

namespace testfakes {

class FakeZRM3QGF : public helmshell::IZRM3QGF {
public:
    explicit FakeZRM3QGF(Recorder& rec, Behaviour beh = {}) : rec_(rec), beh_(std::move(beh)) {}
    ~FakeZRM3QGF() override { rec_.add(QStringLiteral("~clsZRM3QGF")); }

    // The picture LoadQGF gives for this file.
    void setPicture(const QString& file, const QImage& image) { pictures_[file] = image; }

    bool Init(const QString& ini, const QString& karten, const QString& app) override
    {
        beh_.apply(rec_, QStringLiteral("clsZRM3QGF.Init(%1,%2,%3)").arg(ini, karten, app));
        return beh_.initResult;
    }
    void InitDC(const tiles::TileDevice* hDC) override
    {
        rec_.add(QStringLiteral("InitDC(%1)").arg(p(hDC)));
    }
    QGFLoader::Picture LoadQGF(const std::optional<QString>& file) override
    {
        rec_.add(QStringLiteral("LoadQGF(%1)").arg(file.value_or(QStringLiteral("<none>"))));
        QGFLoader::Picture picture;
        if (!file) {
            error_ = -101;
        } else if (pictures_.contains(*file)) {
            picture.bitmap = pictures_.value(*file);
            error_ = 0;
        } else {
            error_ = -103;
        }
        return picture;
    }
    bool DecodeQGF(const QString& source, const QString& destination) override
    {
        rec_.add(QStringLiteral("DecodeQGF(%1,%2)").arg(source, destination));
        error_ = -103;
        return false;
    }
    int ErrorNumber() const override { return error_; }

private:
    Recorder& rec_;
    Behaviour beh_;
    QMap<QString, QImage> pictures_;
    int error_ = 0;
};

}  // namespace testfakes
