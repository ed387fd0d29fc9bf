// The lock window: the frame with the lock's type, chambers, lift, width, length and passage
// time directly below the panel's content, and the operating-times button.
#pragma once

#include "inland/details/DetailFenster.h"

namespace zrm3kanal {

class frmSchleusen : public clsDetailFenster {
    Q_OBJECT
public:
    explicit frmSchleusen(const DetailUmgebung& umgebung, QWidget* parent = nullptr);

    QWidget* fraDaten() const { return fraDaten_; }
    QLabel* lblTyp() const { return lblTyp_; }
    QLabel* lbAnzahlKammern() const { return lbAnzahlKammern_; }
    QLabel* lblHubHoeheMax() const { return lblHubHoeheMax_; }
    QLabel* lblBreite() const { return lblBreite_; }
    QLabel* lblLaenge() const { return lblLaenge_; }
    QLabel* lblDurchgangszeit() const { return lblDurchgangszeit_; }
    helmui::ucZRMButton* pbBZ() const { return pbBZ_; }

protected:
    void EigeneDaten(const modHVX::Recordset& rs) override;
    void EigenesLaden() override;
    void LayoutBlock() override;
    void LayoutEigen() override;

private:
    void betriebszeiten();

    QWidget* fraDaten_;
    QLabel* lblTyp_;
    QLabel* lbAnzahlKammern_;
    QLabel* lblHubHoeheMax_;
    QLabel* lblBreite_;
    QLabel* lblLaenge_;
    QLabel* lblDurchgangszeit_;
    helmui::ucZRMButton* pbBZ_;
};

// The bridge window: the frame with category, clearance height and width and passage time;
// the only sizable detail window.
class frmBruecken : public clsDetailFenster {
    Q_OBJECT
public:
    explicit frmBruecken(const DetailUmgebung& umgebung, QWidget* parent = nullptr);

    QWidget* fraDaten() const { return fraDaten_; }
    QLabel* lblKategorie() const { return lblKategorie_; }
    QLabel* lblDurchfHoehe() const { return lblDurchfHoehe_; }
    QLabel* lblDurchBreite() const { return lblDurchBreite_; }
    QLabel* lblDurchgangszeit() const { return lblDurchgangszeit_; }

protected:
    void EigeneDaten(const modHVX::Recordset& rs) override;
    void LayoutBlock() override;

private:
    QWidget* fraDaten_;
    QLabel* lblKategorie_;
    QLabel* lblDurchfHoehe_;
    QLabel* lblDurchBreite_;
    QLabel* lblDurchgangszeit_;
};

// The berth window: the frame without phones and radio channel, and the (empty) picture box of
// the pleasure-craft flag.
class frmLiegestellen : public clsDetailFenster {
    Q_OBJECT
public:
    explicit frmLiegestellen(const DetailUmgebung& umgebung, QWidget* parent = nullptr);
    QWidget* picSportboote() const { return picSportboote_; }

protected:
    void EigeneDaten(const modHVX::Recordset& rs) override;
    void LayoutBlock() override;

private:
    QWidget* picSportboote_;
};

// The weir window: the panel alone, without phones and radio channel.
class frmWehre : public clsDetailFenster {
    Q_OBJECT
public:
    explicit frmWehre(const DetailUmgebung& umgebung, QWidget* parent = nullptr);
};

}  // namespace zrm3kanal
