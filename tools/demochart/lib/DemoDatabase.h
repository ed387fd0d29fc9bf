// Writes a chart set's chart database ("zrm3.mdb") from the schema: the tiles, their
// neighbours (from which the schema's view derives the 5 x 5 field), the coordinate system,
// the edition and the catalogue.
#pragma once

#include <QString>

#include "tools/demochart/lib/DemoLayout.h"

namespace demo {

// Creates the file (it must not exist yet). false with the reason in error.
bool WriteChartDatabase(const ChartSet& set, const QString& path, QString* error = nullptr);

}  // namespace demo
