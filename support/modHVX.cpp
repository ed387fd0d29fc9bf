/*
 * Collects helpers for windows, files, settings, timing, logging and text that the rest of the
 * program calls as free functions. Most stand alone, but a few share state: the timer pair shares
 * a frequency that the first start sets, and WaitPumping keeps a locked set of the waits now
 * running. ZeigeNebenher shows a box without blocking and hands it from a closing dialog to the
 * window beneath. The text functions at the end convert between Windows-1252 bytes and QString
 * through one table.
 */
#include "support/modHVX.h"

#include "support/DateiErsatz.h"
#include "support/IniFile.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

namespace modHVX {

// --- windows -----------------------------------------------------------------------------

namespace {

constexpr int kMenuStripPixels = 150;

// Without any screen the result is a null rectangle, which placeCentred takes as a reason to leave
// the window where it is.
QRect screenRectOf(const QWidget* window)
{
    QScreen* screen = window->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? QRect() : screen->geometry();
}

// Centres the top-level window, frame included, on its own screen, after taking the reserved width
// off the free space. On a 1920 pixel screen an 800 pixel window goes to 560, or with 150 reserved
// to (1920 - 800 - 150) / 2 = 485. The screen's own offset is added so that this also works on a
// second monitor.
void placeCentred(QWidget* window, int reservedWidth)
{
    if (window == nullptr)
        return;
    QWidget* top = window->window();
    const QRect screen = screenRectOf(top);
    if (!screen.isValid())
        return;
    const QSize size = top->frameGeometry().size();
    // Integer division truncates toward zero, as the placement rule wants.
    const int left = (screen.width() - size.width() - reservedWidth) / 2;
    const int upper = (screen.height() - size.height()) / 2;
    top->move(screen.left() + left, screen.top() + upper);
}

}  // namespace

void CenterForm(QWidget* window) { placeCentred(window, 0); }

void CenterFormBesideMenu(QWidget* window) { placeCentred(window, kMenuStripPixels); }

void SetTopMost(QWidget* window, bool on)
{
    if (window == nullptr)
        return;
    QWidget* top = window->window();
    const QRect geometry = top->geometry();
    // A window that was neither moved nor shown has no position worth keeping, so its placement is
    // left to the window system. The geometry must be read before the flag changes.
    const bool wasPlaced = top->testAttribute(Qt::WA_Moved) || top->isVisible();
    top->setWindowFlag(Qt::WindowStaysOnTopHint, on);  // hides the window
    if (wasPlaced)
        top->setGeometry(geometry);
    // Runs in every case, so a window that was hidden before the call is visible afterwards.
    top->show();
}

// Finds the window a message should belong to. A modal window comes first, because it blocks input
// to the others. The result is null without a widget application or when none of its windows is
// active.
QWidget* MeldungsFenster()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

namespace {

// Makes the box a child of the given window and, if that is a dialog, moves it on when the dialog
// finishes. Otherwise the box would be hidden and destroyed along with its parent. Each move calls
// this function again, so a box can pass down through a stack of dialogs.
void nebenherBinden(QWidget* box, QWidget* fenster)
{
    // The box may itself be the active window, and a widget cannot be its own parent.
    if (fenster == box)
        fenster = nullptr;
    if (box->parentWidget() != fenster) {
        const bool sichtbar = box->isVisible();
        box->setParent(fenster, box->windowFlags());   // hides the box
        if (sichtbar)
            box->show();
    }
    auto* dialog = qobject_cast<QDialog*>(fenster);
    if (!dialog)
        return;
    // With the box as context object, the connection ends when the box is destroyed.
    QObject::connect(dialog, &QDialog::finished, box, [box, dialog] {
        // The box may have been bound elsewhere since, or a second connection to the same dialog
        // may have moved it already; then there is nothing to do.
        if (box->parentWidget() != dialog)
            return;
        // Prefers the window the dialog belongs to. If that is missing or hidden, the active
        // window is used, but not the finishing dialog itself; with no candidate the box ends up
        // without a parent.
        QWidget* darunter = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        if (!darunter || !darunter->isVisible()) {
            darunter = MeldungsFenster();
            if (darunter == dialog)
                darunter = nullptr;
        }
        nebenherBinden(box, darunter);
    });
}

}  // namespace

void ZeigeNebenher(QWidget* box)
{
    if (box == nullptr)
        return;
    // The window type has to be set before binding: setParent receives these flags, and without a
    // window type the box would be embedded inside its parent.
    box->setWindowFlag(Qt::Dialog);
    nebenherBinden(box, MeldungsFenster());
    box->show();
    box->raise();
}

// Qt stacks override cursors. Checking the top one keeps repeated calls from piling up wait
// cursors.
void ShowHourglass()
{
    const QCursor* current = QGuiApplication::overrideCursor();
    if (current == nullptr || current->shape() != Qt::WaitCursor)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

// Empties the whole stack, including override cursors set elsewhere. One call therefore ends the
// hourglass however many times it was requested.
void HideHourglass()
{
    while (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
}

void SafeSetFocus(QWidget* control)
{
    if (control != nullptr && control->isVisible() && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

// --- files and folders -------------------------------------------------------------------

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    return QFileInfo(path).isFile();
}

bool DirExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    // Answers for whatever exists at the path, file or folder alike.
    return QFileInfo::exists(path);
}

// False means either that there was no such file or that removing it failed.
bool DeleteFileIfExists(const QString& path)
{
    if (!FileExists(path))
        return false;
    return QFile::remove(path);
}

bool CopyFileOver(const QString& source, const QString& target, bool overwrite, QString* fehler)
{
    if (source.isEmpty() || target.isEmpty())
        return false;
    // Has to be asked before the copy, since afterwards the target exists either way. An existing
    // target with overwrite off counts as success and stays untouched.
    const bool replaces = QFileInfo::exists(target);
    if (replaces && !overwrite)
        return true;
    if (!DateiErsatz::Kopieren(source, target, fehler))
        return false;
    // A replaced file keeps its permissions; a new one gets the source's.
    if (!replaces)
        QFile::setPermissions(target, QFile::permissions(source));
    return true;
}

// Cuts at the last backslash, slash or colon and drops that character. "C:\data\rep.tar.gz" gives
// "C:\data", "rep.tar" and "gz"; ".ini" gives an empty name and "ini". Path and folder must be
// different objects, because folder is assigned before path is read for the last time.
void SplitPath(const QString& path, QString& folder, QString& name, QString& extension)
{
    int sep = -1;
    for (int i = path.size() - 1; i >= 0; --i) {
        const QChar c = path.at(i);
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':')) {
            sep = i;
            break;
        }
    }
    folder = sep < 0 ? QString() : path.left(sep);
    const QString last = path.mid(sep + 1);
    const int dot = last.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) {
        name = last;
        extension.clear();
    } else {
        name = last.left(dot);
        extension = last.mid(dot + 1);
    }
}

// --- settings file -----------------------------------------------------------------------

bool WriteIniString(const QString& file, const QString& section, const QString& key,
                    const QString& value)
{
    return IniFile::writeValue(file, section, key, value);
}

QString ReadIniString(const QString& file, const QString& section, const QString& key,
                      const QString& defaultValue)
{
    return IniFile::readValue(file, section, key, defaultValue);
}

// --- numbers -----------------------------------------------------------------------------

double RoundHalfUp(double x)
{
    // Halves go toward positive infinity: 2.5 gives 3, -2.5 gives -2, and 2.4 gives 2.
    const double whole = std::floor(x);
    return whole + 1.0 <= x + 0.5 ? whole + 1.0 : whole;
}

// --- timing ------------------------------------------------------------------------------

namespace {
qint64 g_perfFrequency = 0;  // counts per second; fixed by the first PerfCounterStart
}

qint64 PerfCounterStart()
{
    using Clock = std::chrono::steady_clock;
    if (g_perfFrequency == 0)
        g_perfFrequency = static_cast<qint64>(Clock::period::den / Clock::period::num);
    return static_cast<qint64>(Clock::now().time_since_epoch().count());
}

double PerfSecondsSince(qint64 start)
{
    // Zero means that PerfCounterStart has not run yet, so there is no rate to divide by.
    if (g_perfFrequency == 0)
        return 0.0;
    const auto now =
        static_cast<qint64>(std::chrono::steady_clock::now().time_since_epoch().count());
    return static_cast<double>(now - start) / static_cast<double>(g_perfFrequency);
}

qint32 TickCount()
{
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0)
        clock_gettime(CLOCK_MONOTONIC, &ts);
    const auto ms = static_cast<quint64>(ts.tv_sec) * 1000u
                    + static_cast<quint64>(ts.tv_nsec) / 1000000u;
    return static_cast<qint32>(static_cast<quint32>(ms & 0xFFFFFFFFu));
}

namespace {

// Names of the waits that are running now, in any thread.
struct ActiveWaits {
    QMutex mutex;
    QSet<QString> names;

    // Test and insert happen under one lock, so two threads cannot both take the same name.
    bool enter(const QString& name)
    {
        const QMutexLocker lock(&mutex);
        if (names.contains(name))
            return false;
        names.insert(name);
        return true;
    }
    void leave(const QString& name)
    {
        const QMutexLocker lock(&mutex);
        names.remove(name);
    }
};

ActiveWaits& activeWaits()
{
    static ActiveWaits waits;
    return waits;
}

}  // namespace

// Waits while events go on being handled. If a wait of the same name is already running in any
// thread, the call returns at once without waiting; this stops an event handler from nesting the
// same wait. The name is title and label joined without a separator, so different pairs that join
// to the same text count as one wait.
void WaitPumping(qint32 milliseconds, const QString& label, const QString& moduleTitle)
{
    QString name = (moduleTitle.isEmpty() ? ApplTitle() : moduleTitle) + label;
    name.remove(QLatin1Char('\\'));
    name.truncate(260);

    // The duration is tested first, so that a call with nothing to wait for does not take a name
    // that would then stay taken.
    if (milliseconds <= 0 || !activeWaits().enter(name))
        return;
    // Gives the name back on every way out of the function, the early return below included.
    struct Release {
        QString name;
        ~Release() { activeWaits().leave(name); }
    } release{name};

    if (QCoreApplication::instance() == nullptr) {
        // Without an application object there are no events to handle: just pause.
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(milliseconds);
    // User input is handled too, so the caller's objects may have changed on return. A wait of
    // another name started inside delays this one: 500 ms begun 50 ms into a wait of 100 ms makes
    // the outer one return after about 550 ms.
    loop.exec(QEventLoop::AllEvents);
}

// --- log and window size -----------------------------------------------------------------

void LogZeileSchreiben(const QString& component, const QString& strQuelle, qint32 lngFehlerNr,
                       const QString& strText)
{
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yy hh:mm:ss"))
                         + QLatin1Char('\t') + strQuelle + QLatin1Char('\t')
                         + QString::number(lngFehlerNr) + QLatin1Char('\t') + strText
                         + QStringLiteral("\r\n");
    QFile file(LogFolder() + QLatin1Char('/') + component + QStringLiteral(".log"));
    // Logging fails silently: the folder is not created here, and a line that cannot be written is
    // dropped.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(line.toUtf8());
}

// True means the window was already large enough. With a minimum of 400 x 300, a window of 350 x
// 500 is resized to 400 x 500 and the call returns false. Null and minimised windows also give
// false and are left alone.
bool FormMindestgroesse(QWidget* window, int minWidth, int minHeight)
{
    if (window == nullptr || window->isMinimized())
        return false;
    const int width = qMax(window->width(), minWidth);
    const int height = qMax(window->height(), minHeight);
    if (width == window->width() && height == window->height())
        return true;
    window->resize(width, height);
    return false;
}

// --- text --------------------------------------------------------------------------------

namespace {

// The characters that Windows-1252 puts at 0x80..0x9F (0 where the code page has none; those
// bytes are read as the control character of the same number).
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

QString DecodeWindows1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // Plain char may be signed; without the cast, bytes from 0x80 up would be negative and
        // miss the range test and the table index.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0x9F && kWindows1252High[b - 0x80] != 0)
            out.append(QChar(kWindows1252High[b - 0x80]));
        else
            out.append(QChar(static_cast<char16_t>(b)));
    }
    return out;
}

QByteArray EncodeWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    // Going through UCS-4 makes a character outside the basic plane one unit, so it yields one
    // question mark instead of two.
    for (const char32_t u : text.toUcs4()) {
        char byte = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            byte = static_cast<char>(u);
        } else {
            for (int i = 0; i < 32; ++i) {
                if (kWindows1252High[i] != 0 && kWindows1252High[i] == u) {
                    byte = static_cast<char>(0x80 + i);
                    break;
                }
            }
        }
        out.append(byte);
    }
    return out;
}

// Cuts at the first NUL, so leftover bytes behind it are not decoded, then removes control
// characters, tabs and line breaks included. The bytes "AB", tab, "C", NUL, "xy" give "ABC".
// Spaces used as padding stay.
QString ReadFixedText(const QByteArray& field)
{
    const qsizetype nul = field.indexOf('\0');
    QString text = DecodeWindows1252(nul < 0 ? field : field.left(nul));
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return text;
}

}  // namespace modHVX
