/* Preloaded into a program by the tests that break its writes.
 *
 * Killing: counts every call that changes a regular file or the folder tree (write, pwrite,
 * truncate, sync, rename, unlink) and, with HELM_ABBRUCH_BEI=n, kills the process with SIGKILL
 * at the n-th call, before the call runs: inside a database statement, halfway through a file
 * copy, between a write and its rename. With HELM_ABBRUCH_ZAEHLER=file the number of calls is
 * written to that file at exit.
 *
 * Failing: with HELM_FEHLER_AUFRUF=call[,call...] (write, fsync, fdatasync, close, rename,
 * link, ftruncate, dirsync: an fsync of a folder) the chosen calls fail instead of running, as
 * on a full disk or a broken one:
 * they return -1 with errno HELM_FEHLER_ART ("ENOSPC" (the default), "EIO" or a number). Only
 * calls on files below the folder HELM_FEHLER_ORDNER fail (every file when it is not set):
 * writes, syncs and closes of files opened for writing, syncs of the folder itself or of a
 * folder inside it, renames from or into the folder, links
 * into it (link and linkat, which give a file without a name its name). With
 * HELM_FEHLER_AB=n the n-th such call is the first that fails; every later one fails too, as a
 * full disk stays full. A failing close still closes the file, as the system's does. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

static long zaehler;
static long abbruchBei;

/* The failing calls. */
enum { F_WRITE = 1, F_FSYNC = 2, F_FDATASYNC = 4, F_CLOSE = 8, F_RENAME = 16, F_FTRUNCATE = 32, F_LINK = 64,
       F_ORDNERSYNC = 128 };
static int fehlerAufrufe;
static int fehlerArt = ENOSPC;
static char fehlerOrdner[PATH_MAX];
static size_t fehlerOrdnerLaenge;
static long fehlerAb = 1;
static long fehlerZaehler;

static void fehlerLesen(void)
{
    const char* aufrufe = getenv("HELM_FEHLER_AUFRUF");
    if (!aufrufe || !*aufrufe)
        return;
    static const struct {
        const char* name;
        int bit;
    } namen[] = {{"write", F_WRITE},   {"fsync", F_FSYNC},   {"fdatasync", F_FDATASYNC},
                 {"close", F_CLOSE},   {"rename", F_RENAME}, {"ftruncate", F_FTRUNCATE},
                 {"link", F_LINK},     {"dirsync", F_ORDNERSYNC}};
    const char* p = aufrufe;
    while (*p) {
        const char* ende = strchr(p, ',');
        const size_t n = ende ? (size_t)(ende - p) : strlen(p);
        for (size_t i = 0; i < sizeof namen / sizeof namen[0]; ++i)
            if (strlen(namen[i].name) == n && strncmp(namen[i].name, p, n) == 0)
                fehlerAufrufe |= namen[i].bit;
        p += n;
        if (*p == ',')
            ++p;
    }
    const char* art = getenv("HELM_FEHLER_ART");
    if (art && strcmp(art, "EIO") == 0)
        fehlerArt = EIO;
    else if (art && strcmp(art, "ENOSPC") != 0 && atoi(art) > 0)
        fehlerArt = atoi(art);
    const char* ab = getenv("HELM_FEHLER_AB");
    if (ab && atol(ab) > 0)
        fehlerAb = atol(ab);
    const char* ordner = getenv("HELM_FEHLER_ORDNER");
    if (ordner && *ordner && realpath(ordner, fehlerOrdner)) {
        fehlerOrdnerLaenge = strlen(fehlerOrdner);
    } else if (ordner && *ordner) {
        strncpy(fehlerOrdner, ordner, sizeof fehlerOrdner - 1);
        fehlerOrdnerLaenge = strlen(fehlerOrdner);
    }
}

__attribute__((constructor)) static void starten(void)
{
    const char* bei = getenv("HELM_ABBRUCH_BEI");
    abbruchBei = bei ? atol(bei) : 0;
    fehlerLesen();
}

/* Whether the absolute path lies below the chosen folder. */
static int imOrdner(const char* pfad)
{
    if (fehlerOrdnerLaenge == 0)
        return 1;
    return strncmp(pfad, fehlerOrdner, fehlerOrdnerLaenge) == 0
           && (pfad[fehlerOrdnerLaenge] == '/' || pfad[fehlerOrdnerLaenge] == '\0');
}

/* Whether the open file stands below the folder (any file when no folder is set). */
static int offenImOrdner(int fd)
{
    if (fehlerOrdnerLaenge == 0)
        return 1;
    char link[64], pfad[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, pfad, sizeof pfad - 1);
    if (n <= 0)
        return 0;
    pfad[n] = '\0';
    return imOrdner(pfad);
}

/* Whether the open file is a regular file opened for writing below the folder. */
static int schreibdateiImOrdner(int fd)
{
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    const int modus = fcntl(fd, F_GETFL);
    if (modus < 0 || (modus & O_ACCMODE) == O_RDONLY)
        return 0;
    return offenImOrdner(fd);
}

/* Whether the open file is the folder or a folder below it. */
static int ordnerImOrdner(int fd)
{
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode))
        return 0;
    return offenImOrdner(fd);
}

/* The path as an absolute one (relative to the folder ordnerFd, or the working folder). */
static int pfadImOrdner(int ordnerFd, const char* pfad)
{
    if (!pfad)
        return 0;
    if (fehlerOrdnerLaenge == 0)
        return 1;
    char voll[PATH_MAX * 2];
    if (pfad[0] == '/') {
        snprintf(voll, sizeof voll, "%s", pfad);
    } else {
        char basis[PATH_MAX];
        if (ordnerFd == AT_FDCWD) {
            if (!getcwd(basis, sizeof basis))
                return 0;
        } else {
            char link[64];
            snprintf(link, sizeof link, "/proc/self/fd/%d", ordnerFd);
            const ssize_t n = readlink(link, basis, sizeof basis - 1);
            if (n <= 0)
                return 0;
            basis[n] = '\0';
        }
        snprintf(voll, sizeof voll, "%s/%s", basis, pfad);
    }
    return imOrdner(voll);
}

/* Whether this call fails: it is one of the chosen ones, on a file of the folder, and the
 * count of such calls has reached HELM_FEHLER_AB. */
static int scheitert(int aufruf, int betroffen)
{
    if (!(fehlerAufrufe & aufruf) || !betroffen)
        return 0;
    return ++fehlerZaehler >= fehlerAb;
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

/* The failure of a call: its errno and -1. */
#define SCHEITERN() \
    do { \
        errno = fehlerArt; \
        return -1; \
    } while (0)

ssize_t write(int fd, const void* puffer, size_t n)
{
    ECHT(write);
    if (regulaer(fd))
        schritt();
    if (fehlerAufrufe && scheitert(F_WRITE, schreibdateiImOrdner(fd)))
        SCHEITERN();
    return echt_write(fd, puffer, n);
}

ssize_t pwrite(int fd, const void* puffer, size_t n, off_t pos)
{
    ECHT(pwrite);
    if (regulaer(fd))
        schritt();
    if (fehlerAufrufe && scheitert(F_WRITE, schreibdateiImOrdner(fd)))
        SCHEITERN();
    return echt_pwrite(fd, puffer, n, pos);
}

ssize_t pwrite64(int fd, const void* puffer, size_t n, off64_t pos)
{
    ECHT(pwrite64);
    if (regulaer(fd))
        schritt();
    if (fehlerAufrufe && scheitert(F_WRITE, schreibdateiImOrdner(fd)))
        SCHEITERN();
    return echt_pwrite64(fd, puffer, n, pos);
}

int ftruncate(int fd, off_t laenge)
{
    ECHT(ftruncate);
    schritt();
    if (fehlerAufrufe && scheitert(F_FTRUNCATE, schreibdateiImOrdner(fd)))
        SCHEITERN();
    return echt_ftruncate(fd, laenge);
}

int ftruncate64(int fd, off64_t laenge)
{
    ECHT(ftruncate64);
    schritt();
    if (fehlerAufrufe && scheitert(F_FTRUNCATE, schreibdateiImOrdner(fd)))
        SCHEITERN();
    return echt_ftruncate64(fd, laenge);
}

int fsync(int fd)
{
    ECHT(fsync);
    schritt();
    if (fehlerAufrufe && scheitert(F_FSYNC, schreibdateiImOrdner(fd)))
        SCHEITERN();
    if (fehlerAufrufe && scheitert(F_ORDNERSYNC, ordnerImOrdner(fd)))
        SCHEITERN();
    return echt_fsync(fd);
}

int fdatasync(int fd)
{
    ECHT(fdatasync);
    schritt();
    if (fehlerAufrufe && scheitert(F_FDATASYNC, schreibdateiImOrdner(fd)))
        SCHEITERN();
    return echt_fdatasync(fd);
}

int close(int fd)
{
    ECHT(close);
    /* Not counted: a close changes no file. */
    if (fehlerAufrufe && scheitert(F_CLOSE, schreibdateiImOrdner(fd))) {
        echt_close(fd);
        SCHEITERN();
    }
    return echt_close(fd);
}

int rename(const char* alt, const char* neu)
{
    ECHT(rename);
    schritt();
    if (fehlerAufrufe
        && scheitert(F_RENAME, pfadImOrdner(AT_FDCWD, alt) || pfadImOrdner(AT_FDCWD, neu)))
        SCHEITERN();
    return echt_rename(alt, neu);
}

int renameat(int altOrdner, const char* alt, int neuOrdner, const char* neu)
{
    ECHT(renameat);
    schritt();
    if (fehlerAufrufe
        && scheitert(F_RENAME, pfadImOrdner(altOrdner, alt) || pfadImOrdner(neuOrdner, neu)))
        SCHEITERN();
    return echt_renameat(altOrdner, alt, neuOrdner, neu);
}

int renameat2(int altOrdner, const char* alt, int neuOrdner, const char* neu, unsigned int art)
{
    ECHT(renameat2);
    schritt();
    if (fehlerAufrufe
        && scheitert(F_RENAME, pfadImOrdner(altOrdner, alt) || pfadImOrdner(neuOrdner, neu)))
        SCHEITERN();
    return echt_renameat2(altOrdner, alt, neuOrdner, neu, art);
}

/* Not counted either: a new name for a file that is there already. */
int link(const char* alt, const char* neu)
{
    ECHT(link);
    if (fehlerAufrufe && scheitert(F_LINK, pfadImOrdner(AT_FDCWD, neu)))
        SCHEITERN();
    return echt_link(alt, neu);
}

int linkat(int altOrdner, const char* alt, int neuOrdner, const char* neu, int art)
{
    ECHT(linkat);
    if (fehlerAufrufe && scheitert(F_LINK, pfadImOrdner(neuOrdner, neu)))
        SCHEITERN();
    return echt_linkat(altOrdner, alt, neuOrdner, neu, art);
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
