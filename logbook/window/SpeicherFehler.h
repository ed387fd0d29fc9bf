// A failed save of a logbook page or entry: the database's error number and description, which
// the window shows with its message.
#pragma once

#include <QString>
#include <QtGlobal>

namespace zrm3logbuch {

struct SpeicherFehler {
    qint32 nummer = 0;
    QString text;
};

}  // namespace zrm3logbuch
