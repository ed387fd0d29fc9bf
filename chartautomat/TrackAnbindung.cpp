/*
 * Keeps one pointer to the published binding without owning it, so the publisher must withdraw it
 * before the binding is destroyed.
 */
#include "chartautomat/TrackAnbindung.h"

namespace ka {

namespace {
const TrackAnbindung* g_anbindung = nullptr;
}  // namespace

void TrackAnbindungVeroeffentlichen(const TrackAnbindung* anbindung) { g_anbindung = anbindung; }

void TrackAnbindungZuruecknehmen(const TrackAnbindung* anbindung)
{
    if (g_anbindung == anbindung)
        g_anbindung = nullptr;
}

const TrackAnbindung* VeroeffentlichteTrackAnbindung() { return g_anbindung; }

}  // namespace ka
