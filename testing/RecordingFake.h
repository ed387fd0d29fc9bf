// What the recording fakes of the component interfaces share: one list of calls that every fake
// of a test writes into (so a test can check the order across components), and how a fake
// behaves at its Init.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace testfakes {

struct Recorder {
    QStringList calls;
    void add(const QString& call) { calls << call; }
    int count(const QString& call) const { return static_cast<int>(calls.count(call)); }
    int indexOf(const QString& call) const { return static_cast<int>(calls.indexOf(call)); }
};

// How the fake of one class behaves at Init: its result, and what else happens there (a test
// that needs Init to fail with an error throws from atInit).
struct Behaviour {
    bool initResult = true;
    std::function<void()> atInit;
    void apply(Recorder& rec, const QString& call) const
    {
        rec.add(call);
        if (atInit)
            atInit();
    }
};

inline QString b(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
inline QString p(const void* ptr) { return ptr ? QStringLiteral("obj") : QStringLiteral("null"); }

}  // namespace testfakes
