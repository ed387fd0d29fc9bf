// Where the picture tile loader's message boxes go. The program shows them as message boxes;
// tests put a recorder in their place.
#pragma once

#include <QString>

#include <functional>

namespace QGFLoader {

enum class MessageIcon { Critical, Warning };

using MessageSink = std::function<void(MessageIcon icon, const QString& title, const QString& text)>;

// The sink in use (message boxes unless replaced).
void ShowMessage(MessageIcon icon, const QString& title, const QString& text);
// Replaces the sink; an empty function brings the message boxes back.
void SetMessageSink(MessageSink sink);

}  // namespace QGFLoader
