// The background window of an installation: 800 x 600 pixels, centred, the set's "setup.bmp"
// (else the built-in picture) over the whole window, and the hint picture at its lower right.
#pragma once

#include <QWidget>

class QLabel;

namespace ChartImport {

class frmHintergrund : public QWidget {
    Q_OBJECT
public:
    // Loads "setup.bmp" of the source folder when there is one.
    explicit frmHintergrund(const QString& strQuelle, QWidget* parent = nullptr);

    // Shows the hint picture (a plain bitmap file) at the lower right, smaller where it would
    // reach under the installation window, which stays where it is; false (the picture stays
    // hidden) when the picture does not load.
    bool AnzeigeProdukt(const QString& sBilddatei, QWidget* installationsfenster);
    // From now on the window takes no input (the installation runs).
    void Sperren() { gesperrt_ = true; }
    bool Gesperrt() const { return gesperrt_; }

    QLabel* imgBackground() const { return imgBackground_; }
    QLabel* imgHinweis() const { return imgHinweis_; }
    // The built-in background picture.
    static QPixmap EingebautesBild();

protected:
    bool event(QEvent* e) override;

private:
    QLabel* imgBackground_ = nullptr;
    QLabel* imgHinweis_ = nullptr;
    bool gesperrt_ = false;
};

}  // namespace ChartImport
