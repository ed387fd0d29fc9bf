// A file-size limit for the test process, as on a disk that has filled up.
#pragma once

#include <csignal>

#include <sys/resource.h>

namespace helmtest {

// While it lives every write of this process past `bytes` of a file fails (EFBIG) instead of
// raising SIGXFSZ.
class Dateigrenze {
public:
    explicit Dateigrenze(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &alt_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = alt_;
        r.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~Dateigrenze()
    {
        setrlimit(RLIMIT_FSIZE, &alt_);
        std::signal(SIGXFSZ, signal_);
    }
    Dateigrenze(const Dateigrenze&) = delete;
    Dateigrenze& operator=(const Dateigrenze&) = delete;

private:
    rlimit alt_{};
    void (*signal_)(int) = SIG_DFL;
};

}  // namespace helmtest
