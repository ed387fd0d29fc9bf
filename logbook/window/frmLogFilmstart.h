// The replay start dialog: a date and a time of day, and under them the day from 00:00 to 24:00
// with its recorded span in green and the chosen start as a dotted line. OK writes the start
// time into the target its opener gives and answers bStart True; Zurück and Esc answer False.
#pragma once

#include "logbook/window/LogFilmstartLogik.h"

#include <QDateTime>
#include <QDialog>
#include <QWidget>

#include <array>

class QLabel;

namespace helmui {
class DateTimeField;
class ucZRMButton;
}  // namespace helmui

namespace zrm3logbuch {

class clsZRM3Logbuch;

// The day bar: minutes 0..1440 across its width.
class LogTagesbalken : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void setSpanne(const Tagesspanne& s);
    const Tagesspanne& spanne() const { return spanne_; }
    // The start line at that minute; hidden with -1.
    void setStartMinute(int minute);
    int startMinute() const { return start_; }
    // The pixel column of a minute in a bar of that width.
    static int PixelX(int minute, int breite) { return minute * breite / 1440; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Tagesspanne spanne_;
    int start_ = -1;
};

class frmLogFilmstart : public QDialog {
    Q_OBJECT
public:
    explicit frmLogFilmstart(QWidget* parent = nullptr);

    // The logbook: the dialog shows the day of its window (dtLogbuchDatum) at 00:00.
    void StartZeit(clsZRM3Logbuch& oLog);
    // Where OK writes the start time (the logbook window's dtFilmstart).
    void setZiel(QDateTime* dtFilmstart) { ziel_ = dtFilmstart; }
    bool bStart = false;

    void cmdOk_Click();
    void cmdClose_Click();
    void txtDatum_Spin(int richtung);
    void txtUhrzeit_Spin(int richtung);

    std::array<QLabel*, 3> lblTitel{};
    std::array<QLabel*, 2> lblZeit{};
    helmui::DateTimeField* txtDatum = nullptr;
    helmui::DateTimeField* txtUhrzeit = nullptr;
    LogTagesbalken* pb = nullptr;
    helmui::ucZRMButton* cmdOk = nullptr;
    helmui::ucZRMButton* cmdClose = nullptr;

protected:

private:
    void tagZeichnen();
    void linieSetzen();

    clsZRM3Logbuch* log_ = nullptr;
    bool gesetzt_ = false;
    QDateTime* ziel_ = nullptr;
};

}  // namespace zrm3logbuch
