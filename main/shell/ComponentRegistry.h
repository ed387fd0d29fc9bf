// The factories of the program's components, keyed by their class names ("clsZRM3Gps", ...).
//
// The start-up creates each component through this registry. A class without an entry is a
// component that this build does not contain: its creation step is left out and every call
// into it is skipped. Making a component available is one add() call (see BuiltComponents.cpp).
#pragma once

#include "main/shell/ShellError.h"

#include <QString>
#include <QStringList>

#include <any>
#include <functional>
#include <map>
#include <memory>

namespace helmshell {

// The class names of the components, as the start-up creates them.
namespace klasse {
inline const QString ZRM3Cfg = QStringLiteral("clsZRM3Cfg");
inline const QString Kartenautomat = QStringLiteral("clsKartenautomat");
inline const QString ZRM3QGF = QStringLiteral("clsZRM3QGF");
inline const QString PosEntry = QStringLiteral("clsPosEntry");
inline const QString ChartImport = QStringLiteral("clsChartImport");
inline const QString Schatztruhe = QStringLiteral("clsZRM3Schatztruhe");
inline const QString Logbuch = QStringLiteral("clsZRM3Logbuch");
inline const QString KWS = QStringLiteral("clsZRM3KWS");
inline const QString Kanal = QStringLiteral("clsZRM3Kanal");
inline const QString Gps = QStringLiteral("clsZRM3Gps");
}  // namespace klasse

class ComponentRegistry {
public:
    template <class Interface>
    using Factory = std::function<std::unique_ptr<Interface>()>;

    // Adds or replaces the factory of a class.
    template <class Interface>
    void add(const QString& className, Factory<Interface> factory)
    {
        factories_[className] = std::move(factory);
    }

    bool has(const QString& className) const { return factories_.count(className) != 0; }
    void remove(const QString& className) { factories_.erase(className); }
    QStringList classNames() const
    {
        QStringList names;
        for (const auto& entry : factories_)
            names << entry.first;
        return names;
    }

    // A new object of the class; null when the class has no entry. Throws ShellError 429
    // when the entry is of another interface or its factory gives nothing (the creation
    // procedures report that as a failure of the creation).
    template <class Interface>
    std::unique_ptr<Interface> create(const QString& className) const
    {
        const auto it = factories_.find(className);
        if (it == factories_.end())
            return nullptr;
        const auto* factory = std::any_cast<Factory<Interface>>(&it->second);
        if (!factory || !*factory)
            throw ShellError(kFehlerKlasseNichtErzeugbar,
                             QStringLiteral("Die Klasse %1 kann nicht erzeugt werden.").arg(className));
        std::unique_ptr<Interface> object = (*factory)();
        if (!object)
            throw ShellError(kFehlerKlasseNichtErzeugbar,
                             QStringLiteral("Die Klasse %1 kann nicht erzeugt werden.").arg(className));
        return object;
    }

private:
    std::map<QString, std::any> factories_;
};

// Options of the build's components (documents folder for the configuration object, ...).
struct ComponentOptions {
    QString documentsFolder;   // empty: the system's documents folder
    // Where the configuration object's messages go (icon as QMessageBox::Icon, title, text);
    // empty: message boxes.
    std::function<void(int icon, const QString& title, const QString& text)> configMessages;
};

// Adds every component that this build contains.
void registerBuiltComponents(ComponentRegistry& registry, const ComponentOptions& options = {});

}  // namespace helmshell
