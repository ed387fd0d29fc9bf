// The fuel station window: the frame with an icon for the fuels sold and the route description
// in the text window. Chosen by point, or by its own key (the harbour's button); the key wins.
#pragma once

#include "inland/details/DetailFenster.h"

namespace helmui {
class PictureBox;
}

namespace zrm3kanal {

class frmTankstellen : public clsDetailFenster {
    Q_OBJECT
public:
    explicit frmTankstellen(const DetailUmgebung& umgebung, QWidget* parent = nullptr);

    // Either id may be -1; both -1 gives false without a query.
    bool Init(qint32& lngPunkteIDInit, qint32& lngTankstellenIDInit);
    bool Init(qint32 lngPunkteIDInit) override;

    qint32 lngTankstellenID() const { return lngObjektID_; }
    QString strWegbeschreibung() const { return strWegbeschreibung_; }
    // The fuel picture's number (0: none).
    int Kraftstoffbild() const { return kraftstoffbild_; }
    QWidget* fraPic() const { return fraPic_; }
    helmui::PictureBox* picTankstelle() const { return picTankstelle_; }

protected:
    QString Bedingung(QVariantList& werte) const override;
    void EigeneDaten(const modHVX::Recordset& rs) override;
    void EigenesLaden() override;
    void LayoutBlock() override;

private:
    QString strWegbeschreibung_;
    int kraftstoffbild_ = 0;
    QWidget* fraPic_;
    helmui::PictureBox* picTankstelle_;
    helmui::PictureBox* picAnLand_;
};

}  // namespace zrm3kanal
