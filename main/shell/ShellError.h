// A run-time error inside the main program: an error number and its description. Errors of
// this kind end the step that raised them; the start-up reports them with its step label.
#pragma once

#include <QString>

#include <exception>
#include <string>

namespace helmshell {

// Numbers given to errors that carry none of their own.
constexpr int kFehlerKlasseNichtErzeugbar = 429;   // a component class cannot be created
constexpr int kFehlerLaufzeit = 440;               // any other error raised inside a component

class ShellError : public std::exception {
public:
    ShellError(int number, QString description)
        : number_(number), description_(std::move(description)),
          what_(description_.toStdString())
    {
    }
    int number() const { return number_; }
    const QString& description() const { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    int number_;
    QString description_;
    std::string what_;
};

// Number and description of any exception (ShellError keeps its own number).
struct ErrorInfo {
    int number = kFehlerLaufzeit;
    QString description;
};
ErrorInfo errorInfo(const std::exception& e);

}  // namespace helmshell
