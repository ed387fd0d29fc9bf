// Whether the program has been asked to end from outside: a termination signal, or the window
// system closing the main window. The main window notes it when such an end comes (the one
// mark of the program); work that runs meanwhile in an event loop of its own, such as an
// installation that waits for an answer, reads it so that it stops before it leaves a half-done
// result behind instead of taking a box closed unanswered for an answer.
#pragma once

namespace modHVX {

// Notes (or, for a new main window, clears) that an end from outside was asked for.
void SetEndeVonAussen(bool angefordert);
bool EndeVonAussen();

}  // namespace modHVX
