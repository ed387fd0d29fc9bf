// The configuration object's own entries into the colour theme and the data-basis chooser.
#include "config/clsZRM3Cfg.h"
#include "config/FormatForm.h"
#include "config/frmDatenbasis.h"

bool clsZRM3Cfg::FormatForm(QObject* frm) const { return ZRM3Cfg::FormatForm(*this, frm); }

qint16 clsZRM3Cfg::AuswahlDatenbasis() { return ZRM3Cfg::AuswahlDatenbasis(*this); }
