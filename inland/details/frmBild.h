// The picture window: one picture of an inland object at its own size, with scroll bars when
// it is larger than the screen allows, or an empty picture when there is none to show. Sized
// once on its first activation after Init; a double click on the picture (also the empty one)
// or the close box ends it by hiding it (the caller deletes the window).
#pragma once

#include "inland/details/BildFensterMass.h"

#include <QDialog>
#include <QSize>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QScrollBar;
class clsZRM3Cfg;

namespace helmshell {
class IZRM3QGF;
}

namespace zrm3kanal {

class frmBild : public QDialog {
    Q_OBJECT
public:
    frmBild(const clsZRM3Cfg* cfg, helmshell::IZRM3QGF* qgf, QWidget* parent = nullptr);

    // Loads strPfad/strBildname through the picture loader and takes strBezeichnung as caption.
    // A refused name, a missing file or a failed load give an empty picture instead: a white
    // area of the picture's design size that says the picture is missing or unreadable. Always
    // true.
    bool Init(const QString& strBezeichnung, const QString& strBildname, const QString& strPfad);

    // The sizing of the first activation (later activations change nothing).
    void Form_Activate();
    // The screen the sizing works with (pixels); the window's screen when not set.
    void SetBildschirm(const QSize& px) { bildschirm_ = px; }

    bool BildGeladen() const { return geladen_; }
    bool blnAktiviert() const { return aktiviert_; }
    const BildFensterMass& Mass() const { return mass_; }
    QLabel* picBild() const { return picBild_; }
    QScrollBar* HScroll() const { return hScroll_; }
    QScrollBar* VScroll() const { return vScroll_; }
    QWidget* pbLeer() const { return pbLeer_; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    const clsZRM3Cfg* cfg_;
    helmshell::IZRM3QGF* qgf_;
    QLabel* picBild_;
    QScrollBar* hScroll_;
    QScrollBar* vScroll_;
    QWidget* pbLeer_;
    bool aktiviert_ = false;
    bool geladen_ = false;
    std::optional<QSize> bildschirm_;
    BildFensterMass mass_;
};

// The text window: a longer text of an object in a box that fills the window.
class frmInfoText : public QDialog {
    Q_OBJECT
public:
    explicit frmInfoText(const clsZRM3Cfg* cfg, QWidget* parent = nullptr);
    bool Init(const QString& strBezeichnung, const QString& strText);
    QString Text() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QPlainTextEdit* txtInfoText_;
};

}  // namespace zrm3kanal
