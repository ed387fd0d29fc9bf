#include "chartautomat/KaAnzeigefenster.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPalette>
#include <QWidget>

namespace ka {

namespace {

void Leeren(QOpenGLWidget* gl, const QColor& c)
{
    if (!gl->isValid())
        return;
    gl->makeCurrent();
    if (QOpenGLContext* ctx = QOpenGLContext::currentContext()) {
        QOpenGLFunctions* f = ctx->functions();
        f->glClearColor(float(c.redF()), float(c.greenF()), float(c.blueF()), 1.0f);
        f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    gl->doneCurrent();
    gl->update();
}

}  // namespace

void FensterLeeren(QWidget* fenster)
{
    if (!fenster)
        return;
    // The scene draws into the window itself when it is an OpenGL window, else into a surface
    // of its own that fills the window.
    const QColor c = fenster->palette().color(fenster->backgroundRole());
    if (auto* gl = qobject_cast<QOpenGLWidget*>(fenster))
        Leeren(gl, c);
    for (QOpenGLWidget* kind : fenster->findChildren<QOpenGLWidget*>(Qt::FindDirectChildrenOnly))
        Leeren(kind, c);
    fenster->update();
}

}  // namespace ka
