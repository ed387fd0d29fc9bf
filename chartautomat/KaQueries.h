// The parameterised chart queries, kept as named queries in code (support/Database.h). Every
// value is bound; none becomes part of the SQL text.
#pragma once

#include <QString>

namespace ka {

inline const QString kQueryKartenAnPosition = QStringLiteral("KartenAnPosition");
inline const QString kQueryFeldkachelAnPosition = QStringLiteral("FeldkachelAnPosition");
inline const QString kQueryKartenImBereich = QStringLiteral("KartenImBereich");

// Registers the three queries (again: harmless).
void RegisterKartenQueries();

}  // namespace ka
