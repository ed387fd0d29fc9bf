// The chart window as the chart automat touches it outside the scene: cleared to its
// background colour while no GPS position is shown.
#pragma once

class QWidget;

namespace ka {

// Fills the window with its background colour (for an OpenGL window: its frame buffer) and
// has it repainted.
void FensterLeeren(QWidget* fenster);

}  // namespace ka
