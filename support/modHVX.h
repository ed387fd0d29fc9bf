// General helpers shared by the program and every component: placing windows, the busy pointer,
// focus, file and folder tests and copies, paths, single settings values, rounding, the
// stopwatch, the millisecond tick and the wait that keeps the windows alive.
// (The database helpers of the same module are in support/Database.h, the program title and the
// log folder in support/AppTitle.h.)
#pragma once

#include "support/AppTitle.h"

#include <QString>
#include <QtGlobal>

#include <type_traits>

class QByteArray;
class QWidget;

namespace modHVX {

// --- windows -----------------------------------------------------------------------------
// Moves the window to the middle of its screen: left = (screen width − window width) / 2,
// top = (screen height − window height) / 2, each halved with truncation toward zero, in
// pixels. A window larger than the screen gets a negative position, as the formula says.
void CenterForm(QWidget* window);
// The same, but centred in the screen width less the 150-pixel menu strip.
void CenterFormBesideMenu(QWidget* window);
// Keeps the window above all others (on) or not (off); shows it, keeps position and size.
// A null window is ignored.
void SetTopMost(QWidget* window, bool on);
// The busy (hourglass) pointer for the whole program, and back to the normal pointer.
void ShowHourglass();
void HideHourglass();
// Gives the control the focus; a null, hidden or disabled control is left alone.
void SafeSetFocus(QWidget* control);
// The window a message box belongs to: the modal window in front while one runs, so that the
// box is not blocked by it and takes its keys and clicks; else the active window (null: none).
QWidget* MeldungsFenster();
// Shows a window that does not hold up its caller (a message box shown without waiting) as a
// window of MeldungsFenster(), in front of it. When that window is a dialog that closes first,
// the box goes over to the window below it and stays open until it is closed itself.
void ZeigeNebenher(QWidget* box);

// --- files and folders (paths are used as given) -----------------------------------------
// true when the path names an existing file (not a folder).
bool FileExists(const QString& path);
// true when the path names an existing folder or file.
bool DirExists(const QString& path);
// Deletes the file when it exists; true only when it existed and is gone.
bool DeleteFileIfExists(const QString& path);
// Copies source to target. An existing target is left as it is unless overwrite is set (the
// result is then still true). The copy goes to a new file that takes the target's name only
// once it is complete on the disk (support/DateiErsatz.h), so a failed copy (missing source,
// full disk) keeps the old target, or leaves no file where there was none. false on any
// failure, with the reason in `fehler` when given.
bool CopyFileOver(const QString& source, const QString& target, bool overwrite,
                  QString* fehler = nullptr);
// Splits a path into folder (without its trailing separator), name and extension. "\", "/"
// and ":" separate folders; the extension is the text behind the last "." of the last path
// element only ("C:\Ordner.alt\Datei" has no extension).
void SplitPath(const QString& path, QString& folder, QString& name, QString& extension);

// --- settings file: one value per call (see support/IniFile.h for the rules) -------------
bool WriteIniString(const QString& file, const QString& section, const QString& key,
                    const QString& value);
QString ReadIniString(const QString& file, const QString& section, const QString& key,
                      const QString& defaultValue = QString());

// --- numbers -----------------------------------------------------------------------------
// Halves rounded up: 2.5 -> 3, -2.5 -> -2, -2.6 -> -3.
double RoundHalfUp(double x);
// a when a > b, else b (so b when they are equal).
template <typename A, typename B>
constexpr std::common_type_t<A, B> MaxOf(const A& a, const B& b)
{
    return a > b ? a : b;
}
// a when a < b, else b (so b when they are equal).
template <typename A, typename B>
constexpr std::common_type_t<A, B> KleinererWert(const A& a, const B& b)
{
    return a < b ? a : b;
}

// --- timing ------------------------------------------------------------------------------
// A reading of the high-resolution counter (the first call fixes the counts per second).
qint64 PerfCounterStart();
// Seconds since the reading; 0 while PerfCounterStart was never called.
double PerfSecondsSince(qint64 start);
// Milliseconds since the system started, wrapping as a signed 32-bit number.
qint32 TickCount();

// Waits about the given time while the program goes on handling events (timers, clicks,
// other waits run meanwhile). The wait is named by the module title (the program's title
// unless one is given) and the label; while a wait of that name runs, another wait of the
// same name returns at once. A wait with another name nests: it must end before the outer
// one can return. 0 or a negative time returns at once.
void WaitPumping(qint32 milliseconds, const QString& label,
                 const QString& moduleTitle = QString());

// --- the three routines every component with an error log carries -----------------------
// Appends "dd.MM.yy hh:mm:ss<TAB>label<TAB>number<TAB>text<CR><LF>" to "<component>.log" in
// LogFolder(). Errors of the writing are ignored.
void LogZeileSchreiben(const QString& component, const QString& strQuelle, qint32 lngFehlerNr,
                       const QString& strText);
// Enlarges the window to the minimum size (pixels, its inner size) unless it is minimised.
// true when the size was large enough already (nothing changed); false when it was enlarged,
// when it is minimised and for a null window.
bool FormMindestgroesse(QWidget* window, int minWidth, int minHeight);

// --- text --------------------------------------------------------------------------------
// Text in the single-byte code page of the older files (Windows-1252).
QString DecodeWindows1252(const QByteArray& bytes);
// The text in Windows-1252; every character that the code page lacks (also one outside the
// basic plane) becomes one "?".
QByteArray EncodeWindows1252(const QString& text);
// A fixed-width text field of the older files: Windows-1252 up to its first NUL, without its
// control characters (ESC, TAB, line breaks and the like); padding stays.
QString ReadFixedText(const QByteArray& field);

}  // namespace modHVX
