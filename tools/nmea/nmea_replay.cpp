// Plays an NMEA log into a pseudo-terminal, so the program can read it as if a receiver were
// connected: opens a pseudo-terminal pair, prints the device path to configure, and writes the
// log's lines at the pace of their time stamps (or at a fixed rate).
//
//   nmea_replay [--rate N] [--speed F] [--loop] [--now] [--link PATH] [--ini FILE [--port N]] LOGFILE
//
//   --rate N     N lines per second (0.01 to 100000) instead of the pace of the time stamps
//   --speed F    play F times faster than recorded (0.001 to 100000; time stamps only)
//   --loop       start again at the end
//   --now        the trip happens now: every date and time of the sentences is moved so that
//                the log starts at the moment it is started (UTC), each pass of --loop going
//                on from where the one before ended
//   --link PATH  also make PATH a link to the device (a stable name across restarts)
//   --ini FILE   point the GPS settings in FILE at the device: [Allgemein] Port=N and
//                [Schnittstellen] COMN=<link or device> (N from --port, default 1)
#include "gps/NmeaLogLauf.h"
#include "support/IniFile.h"
#include "tools/nmea/lib/NmeaZeitVersatz.h"

#include <QString>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

std::atomic<bool> ende{false};
void beenden(int) { ende = true; }

int nutzung()
{
    std::fprintf(stderr, "usage: nmea_replay [--rate N] [--speed F] [--loop] [--now] [--link PATH] "
                         "[--ini FILE [--port N]] LOGFILE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    double rate = 0, speed = 1;
    bool schleife = false, jetzt = false;
    std::string link, ini, datei;
    int port = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto wert = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        // Rates and speeds outside these ranges give no playable pace (and NaN none at all).
        if (a == "--rate") {
            const char* w = wert();
            if (!w || !((rate = std::atof(w)) >= 0.01 && rate <= 100000))
                return nutzung();
        } else if (a == "--speed") {
            const char* w = wert();
            if (!w || !((speed = std::atof(w)) >= 0.001 && speed <= 100000))
                return nutzung();
        } else if (a == "--loop") {
            schleife = true;
        } else if (a == "--now") {
            jetzt = true;
        } else if (a == "--link") {
            const char* w = wert();
            if (!w)
                return nutzung();
            link = w;
        } else if (a == "--ini") {
            const char* w = wert();
            if (!w)
                return nutzung();
            ini = w;
        } else if (a == "--port") {
            const char* w = wert();
            if (!w || (port = std::atoi(w)) < 1 || port > 64)
                return nutzung();
        } else if (datei.empty() && (a.empty() || a[0] != '-')) {
            datei = a;
        } else {
            return nutzung();
        }
    }
    if (datei.empty())
        return nutzung();
    std::ifstream in(datei, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "nmea_replay: %s kann nicht gelesen werden\n", datei.c_str());
        return 1;
    }
    const std::string log =
        zrm3gps::LogOhneKommentare(std::string(std::istreambuf_iterator<char>(in), {}));
    // This year, for the log's dates and for the shifted ones.
    int jahr = 0;
    {
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        gmtime_r(&t, &tm);
        jahr = tm.tm_year + 1900;
    }
    const zrm3gps::LogUhr uhr(log, jahr);

    // The lines with the moment (ms after the start) at which each goes out.
    struct Zeile {
        std::size_t anfang, laenge;
        std::int64_t ms;
    };
    std::vector<Zeile> zeilen;
    for (std::size_t a = 0; a < log.size();) {
        std::size_t e = log.find('\n', a);
        e = e == std::string::npos ? log.size() : e + 1;
        const std::int64_t ms = rate > 0 ? static_cast<std::int64_t>(zeilen.size() * 1000.0 / rate)
                                         : static_cast<std::int64_t>(uhr.zeitBis(e).tickMs / speed);
        zeilen.push_back({a, e - a, ms});
        a = e;
    }
    if (zeilen.empty()) {
        std::fprintf(stderr, "nmea_replay: %s ist leer\n", datei.c_str());
        return 1;
    }

    int master = -1, slave = -1;
    char name[256] = {0};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        std::fprintf(stderr, "nmea_replay: kein Pseudoterminal: %s\n", std::strerror(errno));
        return 1;
    }
    // Raw line, so CR LF arrives as sent; the program's port opens the device itself.
    termios t{};
    ::tcgetattr(slave, &t);
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, B4800);
    ::cfsetospeed(&t, B4800);
    ::tcsetattr(slave, TCSANOW, &t);
    ::close(slave);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);

    std::string geraet = name;
    if (!link.empty()) {
        // Only a link (of an earlier run) is replaced; any other file at that path stays.
        struct stat st{};
        if (::lstat(link.c_str(), &st) == 0) {
            if (!S_ISLNK(st.st_mode)) {
                std::fprintf(stderr, "nmea_replay: %s ist kein Verweis und bleibt, wie es ist\n",
                             link.c_str());
                ::close(master);
                return 1;
            }
            ::unlink(link.c_str());
        }
        if (::symlink(name, link.c_str()) != 0) {
            std::fprintf(stderr, "nmea_replay: Verweis %s geht nicht: %s\n", link.c_str(),
                         std::strerror(errno));
            return 1;
        }
        geraet = link;
    }
    if (!ini.empty()) {
        IniFile datei(QString::fromLocal8Bit(ini.c_str()));
        datei.writeString(QStringLiteral("Allgemein"), QStringLiteral("Port"), QString::number(port));
        datei.writeString(QStringLiteral("Schnittstellen"), QStringLiteral("COM%1").arg(port),
                          QString::fromLocal8Bit(geraet.c_str()));
        if (!datei.save()) {
            std::fprintf(stderr, "nmea_replay: %s kann nicht geschrieben werden\n", ini.c_str());
            return 1;
        }
    }
    std::printf("%s\n", geraet.c_str());
    std::fprintf(stderr,
                 "nmea_replay: Geraet %s (%s); GPS-Einstellungen: [Allgemein] Port=%d, "
                 "[Schnittstellen] COM%d=%s\n",
                 geraet.c_str(), name, port, port, geraet.c_str());
    std::fflush(stdout);

    std::signal(SIGINT, beenden);
    std::signal(SIGTERM, beenden);
    std::signal(SIGPIPE, SIG_IGN);
    using Uhr = std::chrono::steady_clock;
    std::uint64_t verworfen = 0;
    // With --now: the log's first time and its span, and the shift of the pass.
    const std::int64_t logAnfang = uhr.zeitBis(0).utcMs;
    const std::int64_t spanne = uhr.zeitBis(log.size()).utcMs - logAnfang;
    std::optional<std::int64_t> versatz;
    do {
        const auto start = Uhr::now();
        if (jetzt) {
            const std::int64_t nunMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::system_clock::now().time_since_epoch())
                                           .count();
            versatz = nmeazeit::VersatzFuerLauf(nunMs, logAnfang, spanne, versatz);
        }
        for (const Zeile& z : zeilen) {
            if (ende)
                break;
            std::this_thread::sleep_until(start + std::chrono::milliseconds(z.ms));
            // Like a receiver, the log goes on whether anybody listens: a full line is dropped.
            std::string verschoben;
            const char* daten = log.data() + z.anfang;
            std::size_t laenge = z.laenge;
            if (versatz) {
                verschoben = nmeazeit::VerschobeZeile(std::string_view(daten, laenge), *versatz, jahr);
                daten = verschoben.data();
                laenge = verschoben.size();
            }
            const ssize_t n = ::write(master, daten, laenge);
            if (n < 0 && errno != EAGAIN && errno != EIO)
                break;
            if (n < 0)
                ++verworfen;
        }
        // A pause of one line between two rounds.
        if (schleife && !ende)
            std::this_thread::sleep_for(std::chrono::milliseconds(rate > 0 ? static_cast<int>(1000 / rate) : 1000));
    } while (schleife && !ende);
    if (verworfen)
        std::fprintf(stderr, "nmea_replay: %llu Zeilen verworfen (niemand las)\n",
                     static_cast<unsigned long long>(verworfen));
    ::close(master);
    if (!link.empty())
        ::unlink(link.c_str());
    return 0;
}
