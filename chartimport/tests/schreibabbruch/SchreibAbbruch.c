/* Preloaded into the installation driver by the kill test. Counts every call that changes a
 * regular file or the folder tree (write, pwrite, truncate, sync, rename, unlink) and, with
 * HELM_ABBRUCH_BEI=n, kills the process with SIGKILL at the n-th call, before the call runs:
 * inside a database statement, halfway through a file copy, between a write and its rename.
 * With HELM_ABBRUCH_ZAEHLER=file the number of calls is written to that file at exit. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

static long zaehler;
static long abbruchBei;

__attribute__((constructor)) static void starten(void)
{
    const char* bei = getenv("HELM_ABBRUCH_BEI");
    abbruchBei = bei ? atol(bei) : 0;
}

__attribute__((destructor)) static void enden(void)
{
    const char* datei = getenv("HELM_ABBRUCH_ZAEHLER");
    if (!datei)
        return;
    FILE* f = fopen(datei, "w");
    if (f) {
        fprintf(f, "%ld\n", zaehler);
        fclose(f);
    }
}

static void schritt(void)
{
    ++zaehler;
    if (abbruchBei > 0 && zaehler >= abbruchBei)
        kill(getpid(), SIGKILL);
}

static int regulaer(int fd)
{
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

/* The next definition of the call in the search order: the C library's (or a sanitizer's). */
#define ECHT(name) \
    static __typeof__(&name) echt_##name; \
    if (!echt_##name) \
        echt_##name = (__typeof__(&name))dlsym(RTLD_NEXT, #name)

ssize_t write(int fd, const void* puffer, size_t n)
{
    ECHT(write);
    if (regulaer(fd))
        schritt();
    return echt_write(fd, puffer, n);
}

ssize_t pwrite(int fd, const void* puffer, size_t n, off_t pos)
{
    ECHT(pwrite);
    if (regulaer(fd))
        schritt();
    return echt_pwrite(fd, puffer, n, pos);
}

ssize_t pwrite64(int fd, const void* puffer, size_t n, off64_t pos)
{
    ECHT(pwrite64);
    if (regulaer(fd))
        schritt();
    return echt_pwrite64(fd, puffer, n, pos);
}

int ftruncate(int fd, off_t laenge)
{
    ECHT(ftruncate);
    schritt();
    return echt_ftruncate(fd, laenge);
}

int ftruncate64(int fd, off64_t laenge)
{
    ECHT(ftruncate64);
    schritt();
    return echt_ftruncate64(fd, laenge);
}

int fsync(int fd)
{
    ECHT(fsync);
    schritt();
    return echt_fsync(fd);
}

int fdatasync(int fd)
{
    ECHT(fdatasync);
    schritt();
    return echt_fdatasync(fd);
}

int rename(const char* alt, const char* neu)
{
    ECHT(rename);
    schritt();
    return echt_rename(alt, neu);
}

int renameat(int altOrdner, const char* alt, int neuOrdner, const char* neu)
{
    ECHT(renameat);
    schritt();
    return echt_renameat(altOrdner, alt, neuOrdner, neu);
}

int renameat2(int altOrdner, const char* alt, int neuOrdner, const char* neu, unsigned int art)
{
    ECHT(renameat2);
    schritt();
    return echt_renameat2(altOrdner, alt, neuOrdner, neu, art);
}

int unlink(const char* pfad)
{
    ECHT(unlink);
    schritt();
    return echt_unlink(pfad);
}

int unlinkat(int ordner, const char* pfad, int art)
{
    ECHT(unlinkat);
    schritt();
    return echt_unlinkat(ordner, pfad, art);
}
