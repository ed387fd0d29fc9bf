// The drop-down list of the inland information window: on the open list Esc and Return are the
// list's own keys (Esc closes the list, Return picks the radius entry); the window stays open, and
// the next Esc closes it as its close box does.
#include "KanalinfoFixture.h"
#include "ListenTasten.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

class KanalinfoListe : public KanalinfoFixture {};

TEST_F(KanalinfoListe, OffeneListeNimmtEscUndReturn)
{
    start(Start{});
    f->show();
    f->fpSuche->SetCellIndex(0);
    f->fpSuche->SetValue(true);
    ASSERT_EQ(f->lngAnsicht, 3);
    f->cmbUmkreis->show();   // as after a radius search
    EXPECT_TRUE(helmtest::ListeNimmtIhreTasten(f.get(), f->cmbUmkreis, [&] { return f->blnShow; }));
    helmtest::Tastendruck(Qt::Key_Escape, f.get());
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->blnShow);
}

}  // namespace
