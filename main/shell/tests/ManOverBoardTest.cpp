// The man-over-board point: where it goes in each state, the guard against a second request,
// and the keys.
#include "main/shell/ManOverBoard.h"

#include "testing/TestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <optional>
#include <vector>

namespace {

using helmshell::DecideMob;
using helmshell::GeoPoint;
using helmshell::MobDecision;
using helmshell::MobInputs;

// The three points differ from each other in both values, so the coordinate checks cannot pass
// with a point taken from the wrong source.
constexpr GeoPoint kFix{7.10, 53.40};
constexpr GeoPoint kDr{7.12, 53.41};
constexpr GeoPoint kPlan{8.00, 54.00};  // centre of the last chart field, far from the boat

struct MobCase {
    const char* what;
    // B goes into intBetriebsart and S into intNavStatus of the inputs.
    int B, S;
    // An empty optional means that this source has no position, which forces the choice on to the
    // next source.
    std::optional<GeoPoint> fix, dr;
    MobDecision::Source source;
    MobDecision::Refusal refusal;
};

// In these rows S 3 and B 1 refuse even with a known position, S 1 prefers dead reckoning, the
// other states prefer the fix, and the plan location is the last resort.
TEST(ManOverBoard, WhereThePointGoes)
{
    using S = MobDecision;
    // Inside this test S names the decision class, which supplies the enumerators for both source
    // and refusal; c.S below is the row's status number.
    const MobCase cases[] = {
        {"GPS with a fix", 0, 0, kFix, std::nullopt, S::GpsFix, S::NotRefused},
        {"GPS, last fix not valid any more", 0, 0, kFix, std::nullopt, S::GpsFix, S::NotRefused},
        {"dead reckoning running", 0, 1, kFix, kDr, S::DeadReckoning, S::NotRefused},
        {"dead reckoning without its position yet", 0, 1, kFix, std::nullopt, S::GpsFix,
         S::NotRefused},
        {"signal lost: last fix", 0, 4, kFix, kDr, S::GpsFix, S::NotRefused},
        {"signal lost, only an earlier dead-reckoning position", 0, 4, std::nullopt, kDr,
         S::DeadReckoning, S::NotRefused},
        {"picking the dead-reckoning start", 0, 5, kFix, kDr, S::GpsFix, S::NotRefused},
        {"no position ever known: plan location", 0, 4, std::nullopt, std::nullopt, S::Planort,
         S::NotRefused},
        {"no position ever known in GPS state", 0, 0, std::nullopt, std::nullopt, S::Planort,
         S::NotRefused},
        {"replay: refused", 0, 3, kFix, kDr, S::Refused, S::Replay},
        {"planning: refused", 1, 0, kFix, kDr, S::Refused, S::Planning},
        {"planning without a fix: refused", 1, 4, std::nullopt, std::nullopt, S::Refused,
         S::Planning},
    };
    for (const MobCase& c : cases) {
        SCOPED_TRACE(c.what);
        MobInputs in;
        in.intBetriebsart = c.B;
        in.intNavStatus = c.S;
        in.lastGpsFix = c.fix;
        in.deadReckoning = c.dr;
        in.planort = kPlan;
        const MobDecision d = DecideMob(in);
        EXPECT_EQ(d.source, c.source);
        EXPECT_EQ(d.refusal, c.refusal);
        if (!d.set())
            continue;
        // The expected point follows from the row's source, not from d. A row that names GpsFix or
        // DeadReckoning must fill that optional, because it is dereferenced here: the row with
        // only an earlier dead-reckoning position expects 7.12 / 53.41.
        const GeoPoint want = c.source == S::GpsFix ? *c.fix
                              : c.source == S::DeadReckoning ? *c.dr
                                                             : kPlan;
        EXPECT_DOUBLE_EQ(d.position.lg, want.lg);
        EXPECT_DOUBLE_EQ(d.position.bg, want.bg);
    }
}

// Logs the controller's calls in the order they arrive, so a test can check the sequence and the
// arguments without a chart or a store.
struct RecordingTarget : helmshell::IMobTarget {
    // Fields that a method has no argument for keep neutral values. For kat that is -1, because 0
    // is a value Save really receives.
    struct Call {
        std::string op;
        double lg = 0, bg = 0;
        QString name, text;
        int kat = -1;
        bool mob = false;
    };
    std::vector<Call> calls;
    // Runs inside Save, while the controller is still in the middle of its run.
    std::function<void()> duringSave;
    bool saveOk = true;

    bool SetPoint(double lg, double bg, const QString& name) override
    {
        calls.push_back({"SetPoint", lg, bg, name, QString(), -1, false});
        return true;
    }
    bool Save(const QString& name, int kat, const QString& text, bool mob) override
    {
        calls.push_back({"Save", 0, 0, name, text, kat, mob});
        // The call is logged before the hook runs, so Save stands ahead of whatever the hook
        // causes. An empty std::function would throw if called.
        if (duringSave)
            duringSave();
        return saveOk;
    }
    void ShowCoursePilot() override
    {
        calls.push_back({"ShowCoursePilot", 0, 0, QString(), QString(), -1, false});
    }
    void NotStored() override { calls.push_back({"NotStored", 0, 0, QString(), QString(), -1, false}); }
};

TEST(ManOverBoard, SetsStoresAndShowsThePoint)
{
    helmshell::MobController mob;
    RecordingTarget target;
    MobInputs in;
    in.lastGpsFix = kFix;
    in.planort = kPlan;
    const MobDecision d = mob.Run(in, target, QStringLiteral("Anker / MOB"));
    ASSERT_TRUE(d.set());
    // Ends the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(target.calls.size(), 3u);
    EXPECT_EQ(target.calls[0].op, "SetPoint");
    EXPECT_DOUBLE_EQ(target.calls[0].lg, kFix.lg);
    EXPECT_DOUBLE_EQ(target.calls[0].bg, kFix.bg);
    EXPECT_EQ(target.calls[1].op, "Save");
    EXPECT_EQ(target.calls[1].name, QStringLiteral("Anker / MOB"));
    EXPECT_EQ(target.calls[1].kat, 0);
    EXPECT_EQ(target.calls[1].text, QStringLiteral("MOB-Funktion"));
    EXPECT_TRUE(target.calls[1].mob);
    EXPECT_EQ(target.calls[2].op, "ShowCoursePilot");
    // The guard covers the run alone and has to be free again once Run has returned.
    EXPECT_FALSE(mob.InMob());
}

TEST(ManOverBoard, ASecondRequestWhileStoringIsIgnoredAndKeepsTheGuard)
{
    helmshell::MobController mob;
    RecordingTarget target;
    MobInputs in;
    in.lastGpsFix = kFix;
    // Stays empty if the hook is not reached, so the test cannot pass without a nested request.
    std::optional<MobDecision> nested;
    bool guardAfterNested = false;
    // If the nested request got as far as Save, this hook would call itself without end; the guard
    // has to turn it away earlier.
    target.duringSave = [&] {
        nested = mob.Run(in, target, QStringLiteral("Anker / MOB"));
        // Read after the nested run has returned: its early exit must not reset the guard that the
        // outer run still holds.
        guardAfterNested = mob.InMob();
    };
    mob.Run(in, target, QStringLiteral("Anker / MOB"));
    ASSERT_TRUE(nested.has_value());
    EXPECT_EQ(nested->refusal, MobDecision::Busy);
    EXPECT_TRUE(guardAfterNested);
    EXPECT_EQ(target.calls.size(), 3u);  // the nested request added nothing
    EXPECT_FALSE(mob.InMob());
}

TEST(ManOverBoard, AFailedStoreKeepsTheGuidanceSaysItAndReleasesTheGuard)
{
    helmshell::MobController mob;
    RecordingTarget target;
    // Save is still logged but reports failure, which adds NotStored at the end and leaves the
    // decision set.
    target.saveOk = false;
    MobInputs in;
    in.lastGpsFix = kFix;
    EXPECT_TRUE(mob.Run(in, target, QStringLiteral("Anker / MOB")).set());
    // The point stays set and is guided to; the failure is said once the pilot shows.
    std::vector<std::string> ops;
    for (const auto& c : target.calls)
        ops.push_back(c.op);
    EXPECT_EQ(ops, (std::vector<std::string>{"SetPoint", "Save", "ShowCoursePilot", "NotStored"}));
    EXPECT_FALSE(mob.InMob());
}

TEST(ManOverBoard, KeyRules)
{
    // Owns the widgets below as their parent, so none of them is deleted by hand.
    QWidget window;
    auto* button = new QPushButton(&window);
    auto* line = new QLineEdit(&window);
    auto* readOnly = new QLineEdit(&window);
    readOnly->setReadOnly(true);
    auto* spin = new QSpinBox(&window);
    auto* combo = new QComboBox(&window);
    auto* editableCombo = new QComboBox(&window);
    editableCombo->setEditable(true);

    struct KeyCase {
        const char* what;
        int key;
        Qt::KeyboardModifiers mods;
        // Null means that no widget has the focus.
        QWidget* focus;
        bool mob;
        bool protocol;
    };
    // M is left to a widget that would take it as typed text, so the read-only line and the plain
    // combo box do not block it, while the spin box does. Each row is run through both key
    // functions, so a key of one must not trigger the other.
    const KeyCase cases[] = {
        {"plain M", Qt::Key_M, Qt::NoModifier, nullptr, true, false},
        {"plain M on a button", Qt::Key_M, Qt::NoModifier, button, true, false},
        {"M from the keypad", Qt::Key_M, Qt::KeypadModifier, nullptr, true, false},
        {"Shift+M", Qt::Key_M, Qt::ShiftModifier, nullptr, false, false},
        {"Ctrl+M", Qt::Key_M, Qt::ControlModifier, nullptr, false, false},
        {"Alt+M", Qt::Key_M, Qt::AltModifier, nullptr, false, false},
        {"M in a text field", Qt::Key_M, Qt::NoModifier, line, false, false},
        {"M in a read-only field", Qt::Key_M, Qt::NoModifier, readOnly, true, false},
        {"M in a spin box", Qt::Key_M, Qt::NoModifier, spin, false, false},
        {"M on a plain combo box", Qt::Key_M, Qt::NoModifier, combo, true, false},
        {"M in an editable combo box", Qt::Key_M, Qt::NoModifier, editableCombo, false, false},
        {"N", Qt::Key_N, Qt::NoModifier, nullptr, false, false},
        {"Ctrl+F7", Qt::Key_F7, Qt::ControlModifier, nullptr, false, true},
        {"F7", Qt::Key_F7, Qt::NoModifier, nullptr, false, false},
        {"Ctrl+Shift+F7", Qt::Key_F7, Qt::ControlModifier | Qt::ShiftModifier, nullptr, false,
         false},
        {"Ctrl+Alt+F7", Qt::Key_F7, Qt::ControlModifier | Qt::AltModifier, nullptr, false, false},
    };
    // The fourth argument marks a key repeat; without this rule, holding M down would request the
    // point again and again. The loop below leaves it out.
    EXPECT_FALSE(helmshell::IsMobKey(Qt::Key_M, Qt::NoModifier, nullptr, true))
        << "a repeated release of a held M";
    for (const KeyCase& c : cases) {
        EXPECT_EQ(helmshell::IsMobKey(c.key, c.mods, c.focus), c.mob) << c.what;
        // Takes no focus widget, so Ctrl+F7 works wherever the focus is.
        EXPECT_EQ(helmshell::IsProtocolKey(c.key, c.mods), c.protocol) << c.what;
    }
}

}  // namespace
