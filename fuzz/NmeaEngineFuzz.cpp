// The GPS reception engine on arbitrary bytes: cut in chunks of varying size, on a clock that
// moves by varying steps, with the watchdog ticking in between and an event handler that
// receives again while a receive is handled (as one that lets the event loop run would).
#include "gps/NmeaEmpfang.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using zrm3gps::NmeaEmpfang;
using zrm3gps::NmeaZeit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t schnitt = data[0];
    const uint8_t schritt = data[1];
    std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);

    NmeaEmpfang engine;
    NmeaZeit jetzt{0, 1797588000000LL};
    int verschachtelt = 0;
    auto& cb = engine.rueckrufe();
    cb.gpsDatenStatus = [&](bool, int) {
        // Every eighth recognised sentence receives the next few bytes again, nested.
        if ((schritt & 0x80) && verschachtelt < 30 && (engine.zaehler().erkannt & 7) == 0) {
            ++verschachtelt;
            engine.feed(rest.substr(0, std::min<std::size_t>(rest.size(), 40)), jetzt);
            --verschachtelt;
        }
    };
    cb.gpsDaten = [&] { (void)engine.daten().dblBreite; };
    cb.neuOeffnen = [] {};

    std::size_t i = 0;
    while (!rest.empty()) {
        std::size_t n = 1 + (schnitt + i * 7) % 300;
        if (n > rest.size())
            n = rest.size();
        engine.feed(rest.substr(0, n), jetzt);
        if (engine.rest().size() > NmeaEmpfang::MaxRest || engine.tiefe() != 0)
            std::abort();
        rest.remove_prefix(n);
        jetzt.tickMs += (schritt & 0x7f) * 37;
        jetzt.utcMs += (schritt & 0x7f) * 37;
        if (i % 5 == 4)
            engine.watchdogTick(jetzt);
        ++i;
    }
    engine.watchdogTick(NmeaZeit{jetzt.tickMs + 9000, jetzt.utcMs + 9000});
    return 0;
}
