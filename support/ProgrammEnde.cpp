/*
 * Keeps one atomic flag, false at start, for the functions here to share.
 */
#include "support/ProgrammEnde.h"

#include <atomic>

namespace modHVX {

namespace {
std::atomic<bool> g_endeVonAussen{false};
}  // namespace

void SetEndeVonAussen(bool angefordert) { g_endeVonAussen = angefordert; }
bool EndeVonAussen() { return g_endeVonAussen; }

}  // namespace modHVX
