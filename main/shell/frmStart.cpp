/*
 * Draws the start screen and keeps its three labels placed as the window changes size. The
 * start-up calls Load and Disable first, then Init, which fills in caption, version and picture,
 * and after Show it feeds in progress values. All positions come from the startlayout functions
 * and the current window size, so resizeEvent works them out again. lastProgress_ remembers the
 * last accepted percentage for that purpose, and inputBlocked_ makes event() swallow mouse and key
 * input.
 */
#include "main/shell/frmStart.h"

#include "config/clsZRM3Cfg.h"
#include "main/shell/BuildVersion.h"
#include "main/shell/StartScreenLayout.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPalette>
#include <QScreen>

namespace helmshell {

frmStart::frmStart(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      major_(kVersionMajor), minor_(kVersionMinor), revision_(kVersionRevision)
{
    setObjectName(QStringLiteral("frmStart"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 255));   // colour value 16777215
    setPalette(pal);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);

    imgInfo = new QLabel(this);
    imgInfo->setObjectName(QStringLiteral("imgInfo"));
    imgInfo->setFrameShape(QFrame::NoFrame);
    imgInfo->hide();

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAttribute(Qt::WA_TranslucentBackground);
    QFont vf(QStringLiteral("Arial"));
    vf.setPointSizeF(14.25);
    lblVersion->setFont(vf);

    lblProgress = new QLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setAutoFillBackground(true);
    QPalette bar = lblProgress->palette();
    bar.setColor(QPalette::Window, QColor(128, 128, 128));   // colour value 8421504
    lblProgress->setPalette(bar);
    lblProgress->hide();
}

// Takes effect with the next InitWith, which builds the caption and the label text from these
// numbers.
void frmStart::setVersion(int major, int minor, int revision)
{
    major_ = major;
    minor_ = minor;
    revision_ = revision;
}

void frmStart::Load()
{
    if (QScreen* screen = QApplication::primaryScreen())
        setGeometry(screen->geometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    lblProgress->setGeometry(startlayout::progressAtLoad(size()));
    lblProgress->hide();
}

// Call this before Show: changing a window flag makes Qt hide a window that is already visible.
void frmStart::Disable()
{
    // The window takes no input, but keeps its colours (a disabled widget would be drawn grey).
    inputBlocked_ = true;
    setFocusPolicy(Qt::NoFocus);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, true);
    // The labels let mouse events through to the window, where event() swallows them.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

bool frmStart::event(QEvent* event)
{
    if (inputBlocked_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::ShortcutOverride:
            // Accepted and reported as handled, so the event goes neither to the base class nor on
            // to a parent.
            event->accept();
            return true;
        default:
            break;
        }
    }
    return QWidget::event(event);
}

void frmStart::Init(clsZRM3Cfg& cfg)
{
    InitWith(cfg.ApplTitle(), cfg.strBilderpfad);
}

void frmStart::InitWith(const QString& applTitle, const QString& pictureFolder)
{
    setWindowTitle(startlayout::caption(applTitle, major_, minor_));
    lblVersion->setText(startlayout::versionText(major_, minor_, revision_));
    // The label must have its final size before placeVersion, which computes the position from it.
    lblVersion->adjustSize();
    placeVersion();

    // A missing or unreadable picture leaves the window without it.
    QString folder = pictureFolder;
    // "pics" gives "pics/TITEL.BMP" and "pics/" the same; an empty folder leaves the bare file
    // name, looked up in the current directory.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString file = folder + QStringLiteral("TITEL.BMP");
    QImage image;
    if (QFileInfo(file).isFile()) {
        QImageReader reader(file);
        image = reader.read();
    }
    // Covers both a file that is not there and one the reader cannot decode. A picture from an
    // earlier call is removed as well.
    if (image.isNull()) {
        imgInfo->clear();
        imgInfo->hide();
        return;
    }
    imgInfo->setPixmap(QPixmap::fromImage(image));
    imgInfo->resize(image.size());
    placePicture();
    imgInfo->show();
}

void frmStart::Show()
{
    show();
}

void frmStart::Refresh()
{
    // Paints at once instead of waiting for the event loop, which is not running freely during the
    // start-up.
    repaint();
}

void frmStart::setProgressValue(float percent)
{
    // No width means the value is not usable: the bar and lastProgress_ then keep their former
    // state.
    const auto width = startlayout::progressWidth(size().width(), percent);
    if (!width)
        return;
    lastProgress_ = percent;
    QRect r = lblProgress->geometry();
    r.setWidth(*width);
    lblProgress->setGeometry(r);
    lblProgress->show();
    lblProgress->raise();
}

void frmStart::Unload()
{
    hide();
    close();
}

void frmStart::placeVersion()
{
    lblVersion->move(startlayout::versionOrigin(size(), lblVersion->size()));
}

void frmStart::placePicture()
{
    if (!imgInfo->pixmap().isNull())
        imgInfo->move(startlayout::pictureOrigin(size(), imgInfo->size()));
}

void frmStart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The window takes the screen's size once it is shown: every placement follows it.
    QRect bar = startlayout::progressAtLoad(size());
    // progressAtLoad supplies place and height for the new size, and the old width is kept for the
    // moment. If a percentage was set, the width is then recomputed from it; the initial -1 means
    // none has been set yet.
    bar.setWidth(lblProgress->width());
    lblProgress->setGeometry(bar);
    if (lastProgress_ >= 0.0F) {
        if (const auto w = startlayout::progressWidth(size().width(), lastProgress_))
            lblProgress->resize(*w, lblProgress->height());
    }
    placeVersion();
    placePicture();
}

}  // namespace helmshell
