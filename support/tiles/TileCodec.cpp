/*
 * Reads the tile family and plain bitmaps into headers, colour table and raw pixel bytes, without
 * decoding the pixels. readTile builds a short-lived Reader, which opens the input once to learn
 * the kind from two bytes, closes it, and lets the method for that kind open it again from the
 * start. Those methods fill the result step by step and, if nothing fails, end in readPixels. The
 * first failure becomes the status, which sceneErrorCode turns into the scene's number. Palette
 * files go through readPaletteFile instead.
 */
#include "support/tiles/TileCodec.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include <sys/stat.h>

namespace tiles {

// ---- inputs ------------------------------------------------------------------------------

bool FileTileInput::open()
{
    close();
    if (path_.empty())
        return false;
    // Only regular files are opened: opening a named pipe for reading would wait for a writer.
    struct stat named {};
    if (::stat(path_.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return false;
    f_ = std::fopen(path_.c_str(), "rb");
    if (!f_)
        return false;
    struct stat st {};
    // Checked again on the open handle, because the path could name something else by now.
    if (fstat(fileno(f_), &st) != 0 || !S_ISREG(st.st_mode)) {
        close();  // a folder or device is no picture file
        return false;
    }
    if (std::fseek(f_, 0, SEEK_END) == 0) {
        size_ = std::ftell(f_);
        std::fseek(f_, 0, SEEK_SET);
    }
    if (size_ < 0)
        size_ = 0;
    return true;
}

size_t FileTileInput::read(void* dst, size_t n)
{
    return f_ ? std::fread(dst, 1, n, f_) : 0;
}

size_t FileTileInput::remaining() const
{
    if (!f_)
        return 0;
    const long pos = std::ftell(f_);
    // A position past the measured size means that size cannot be relied on, as when the file has
    // grown. SIZE_MAX lifts the limit, so callers must cap their own sizes and let the read find
    // the end.
    if (pos < 0 || pos > size_)
        return SIZE_MAX;
    return size_t(size_ - pos);
}

void FileTileInput::close()
{
    if (f_) {
        std::fclose(f_);
        f_ = nullptr;
    }
}

bool MemoryTileInput::open()
{
    ++opens_;
    // Fails exactly the open with this number. readTile opens its input twice, so 2 exercises the
    // reopen failure.
    if (opens_ == failOpen_)
        return false;
    pos_ = 0;
    isOpen_ = true;
    return true;
}

size_t MemoryTileInput::read(void* dst, size_t n)
{
    if (!isOpen_)
        return 0;
    const size_t k = std::min(n, size_ - pos_);
    if (k)
        std::memcpy(dst, data_ + pos_, k);
    pos_ += k;
    return k;
}

// ---- reader ------------------------------------------------------------------------------

TileKind tileKindOf(uint8_t b0, uint8_t b1)
{
    if (b0 == 'Q') {
        switch (b1) {
        case '2': return TileKind::Q2;
        case '3': return TileKind::Q3;
        case '4': return TileKind::Q4;
        case 'G': return TileKind::QG;
        case 'P': return TileKind::QP;
        default: break;
        }
    }
    if (b0 == 'B' && b1 == 'M')
        return TileKind::BM;
    return TileKind::Unknown;
}

// The check value at byte 20 is the sum of the six fields before it, but the flavours add
// differently. The scene adds unsigned numbers and wraps at 32 bits; otherwise the fields are
// signed and a sum outside 32 bits is refused. A 16-bit field of 0xFFFF with the other five 0
// therefore needs a check value of 65535 in the scene and -1 elsewhere.
bool q2CheckValueValid(const uint8_t* h, TileReaderFlavour flavour)
{
    if (flavour == TileReaderFlavour::Scene) {
        const uint32_t sum = getU32(h) + getU16(h + 4) + getU16(h + 6) + getU32(h + 8)
            + getU32(h + 12) + getU32(h + 16);
        return sum == getU32(h + 20);
    }
    const int64_t sum = int64_t(getI32(h)) + getI16(h + 4) + getI16(h + 6) + getI32(h + 8)
        + getI32(h + 12) + getI32(h + 16);
    if (sum < INT32_MIN || sum > INT32_MAX)
        return false;  // the sum overflows: the header is damaged
    return int32_t(sum) == getI32(h + 20);
}

namespace {

constexpr uint32_t kMaxInfoHeaderSize = 256;

class Reader {
public:
    Reader(TileInput& in, const TileReadOptions& o, TileReadResult& r) : in_(in), o_(o), r_(r) {}

    TileStatus run()
    {
        if (!in_.open())
            return TileStatus::OpenFailed;
        uint8_t magic[2];
        const size_t got = in_.read(magic, 2);
        // Closing here makes the second open start at byte 0, so the two magic bytes are read
        // again with the header.
        in_.close();
        if (got < 2)
            return TileStatus::MagicShort;
        r_.kind = tileKindOf(magic[0], magic[1]);
        switch (r_.kind) {
        case TileKind::QG: return TileStatus::KindQG;
        case TileKind::QP: return TileStatus::KindQP;
        case TileKind::Unknown: return TileStatus::KindUnknown;
        case TileKind::Q2: return readQ2();
        case TileKind::Q3:
        case TileKind::Q4:
        case TileKind::BM: return readBitmapKind();
        }
        return TileStatus::KindUnknown;
    }

private:
    bool readExact(void* dst, size_t n)
    {
        // The counts describe the latest read only; the short colour table cases use bytesRead
        // right afterwards to trim the table.
        r_.bytesRead = in_.read(dst, n);
        r_.bytesExpected = n;
        return r_.bytesRead == n;
    }

    TileStatus readQ2()
    {
        // These checks come before the input is opened again, and their order decides the status:
        // with neither palette nor key the answer is NoPalette.
        if (o_.q2NeedsDevice && !o_.deviceRecorded)
            return TileStatus::NoDevice;
        if (!o_.palette)
            return TileStatus::NoPalette;
        if (!o_.cipher)
            return TileStatus::NoKey;
        if (!in_.open())
            return TileStatus::ReopenFailed;
        uint8_t magic[2];
        if (!readExact(magic, 2))
            return TileStatus::Q2MagicShort;
        uint8_t h[24];
        if (!readExact(h, 24))
            return TileStatus::Q2HeaderShort;
        o_.cipher->decipherBlocks(h, 3);
        if (!q2CheckValueValid(h, o_.flavour))
            return TileStatus::Q2CheckMismatch;

        BmpInfoHeader& ih = r_.info;
        ih = BmpInfoHeader{};
        ih.size = kInfoHeaderSize;
        ih.width = getI32(h + 12);
        ih.height = getI32(h + 16);
        ih.planes = 1;
        ih.bitCount = 8;
        ih.compression = kCompressionRle8;
        ih.imageSize = getU32(h + 8);
        ih.clrUsed = 256;
        ih.clrImportant = 0;
        r_.colourTable.assign(o_.palette->begin(), o_.palette->end());
        r_.fileHeader = BmpFileHeader{};
        r_.fileHeader.type = kMagicBM;
        r_.fileHeader.fileSize = 0;
        // 14 + 40 + 1024 = 1078, the offset in an equivalent bitmap file. In the tile itself the
        // pixels start after 2 + 24 = 26 bytes.
        r_.fileHeader.pixelOffset = kFileHeaderSize + kInfoHeaderSize + 1024;
        return readPixels();
    }

    TileStatus readBitmapKind()
    {
        // Only the header behind the 14-byte file header is enciphered; the file header is parsed
        // as it stands for all three kinds.
        const bool enciphered = r_.kind != TileKind::BM;
        if (enciphered && !o_.cipher)
            return TileStatus::NoKey;
        if (!in_.open())
            return TileStatus::ReopenFailed;
        uint8_t fh[kFileHeaderSize];
        if (!readExact(fh, sizeof fh))
            return TileStatus::FileHeaderShort;
        r_.fileHeader = BmpFileHeader::parse(fh);
        uint8_t hdr[48];
        uint8_t rest[kMaxInfoHeaderSize];
        uint32_t headerBytes = kInfoHeaderSize;
        if (r_.kind == TileKind::Q4) {
            if (!readExact(hdr, 48))
                return TileStatus::Qg4HeaderShort;
            o_.cipher->decipherBlocks(hdr, 6);
            // Six blocks are deciphered, but the first 8 bytes are not part of the info header.
            r_.info = BmpInfoHeader::parse(hdr + 8);
        } else {
            if (!readExact(hdr, kInfoHeaderSize))
                return TileStatus::InfoHeaderShort;
            if (enciphered)
                o_.cipher->decipherBlocks(hdr, 5);
            r_.info = BmpInfoHeader::parse(hdr);
            // Plain bitmaps written by most tools carry a longer info header (108 or 124
            // bytes); its colour table follows the whole header.
            if (!enciphered && r_.info.size > uint32_t(kInfoHeaderSize)
                && r_.info.size <= kMaxInfoHeaderSize) {
                // A size of 124 means 84 more bytes go into rest; headerBytes keeps the true
                // length, because the size field is set back to 40 below.
                headerBytes = r_.info.size;
                if (!readExact(rest, r_.info.size - kInfoHeaderSize))
                    return TileStatus::InfoHeaderShort;
                r_.info.size = kInfoHeaderSize;
            }
        }
        if (r_.kind == TileKind::BM && o_.flavour == TileReaderFlavour::Loader)
            return readPlainPicture(headerBytes, rest);

        size_t tableBytes = 0;
        // 16 used colours take 64 bytes. A count of 0 or above 256 reads no table, and the pixels
        // are taken from right behind the header.
        const uint32_t used = r_.info.clrUsed;
        if (used >= 1 && used <= 256)
            tableBytes = size_t(used) * 4;
        if (tableBytes) {
            r_.colourTable.resize(tableBytes);
            if (!readExact(r_.colourTable.data(), tableBytes)) {
                r_.colourTable.resize(r_.bytesRead);
                return TileStatus::ColourTableShort;
            }
        }
        return readPixels();
    }

    // A plain Windows bitmap as the picture loader reads it: every depth such a file may have,
    // its colour table only where its pixels are indices (all entries of the depth when it
    // names no count), its colour masks, the pixel offset of its file header and, for
    // uncompressed rows, an image size of 0. It leaves a 40-byte info header, the colour table
    // or the masks, and the pixels: what a bitmap file with a 40-byte header holds.
    TileStatus readPlainPicture(uint32_t headerBytes, const uint8_t* rest)
    {
        BmpInfoHeader& ih = r_.info;
        if (!dibKindReadable(ih.bitCount, ih.compression))
            return TileStatus::DepthUnreadable;
        std::vector<uint8_t> table;
        if (ih.compression == kCompressionBitfields) {
            // The three masks: inside a longer header, else right behind the 40 bytes.
            table.resize(12);
            // rest is filled only up to headerBytes - 40, so the masks may be taken from it only
            // when the header reaches byte 52.
            if (headerBytes >= kInfoHeaderSize + 12) {
                std::copy(rest, rest + 12, table.begin());
            } else if (!readExact(table.data(), 12)) {
                r_.colourTable.assign(table.begin(), table.begin() + ptrdiff_t(r_.bytesRead));
                return TileStatus::ColourTableShort;
            } else {
                headerBytes += 12;
            }
        }
        // As a signed number, a count of 2^31 or more turns negative and is refused too.
        const int32_t used = int32_t(ih.clrUsed);
        if (used > 256 || used < 0)
            return TileStatus::ColourCountTooLarge;
        size_t entries = 0;
        // A 4-bit picture that names no count has 1 << 4 = 16 entries, 64 bytes.
        if (ih.bitCount <= 8)
            entries = used >= 1 ? size_t(used) : size_t(1) << ih.bitCount;
        else
            entries = size_t(used);  // a table that only suggests colours; the pixels do not use it
        const size_t at = table.size();
        table.resize(at + entries * 4);
        if (entries && !readExact(table.data() + at, entries * 4)) {
            table.resize(at + r_.bytesRead);
            r_.colourTable = std::move(table);
            return TileStatus::ColourTableShort;
        }
        r_.colourTable = std::move(table);

        // Bytes between the table and the pixels, when the file header says where they start.
        const uint64_t read = uint64_t(kFileHeaderSize) + headerBytes + entries * 4;
        // An 8-bit file with a 40-byte header and a full table has been read up to 14 + 40 + 1024
        // = 1078; an offset of 1200 leaves 122 bytes to skip. An offset at or below the position
        // reached changes nothing.
        if (r_.fileHeader.pixelOffset > read) {
            uint64_t gap = r_.fileHeader.pixelOffset - read;
            if (gap > kMaxImageBytes || gap >= in_.remaining())
                return TileStatus::PixelDataShort;
            uint8_t skip[4096];
            while (gap > 0) {
                const size_t n = size_t(std::min<uint64_t>(gap, sizeof skip));
                if (!readExact(skip, n))
                    return TileStatus::PixelDataShort;
                gap -= n;
            }
        }
        // The length of run-length data does not follow from width and height, so its size field
        // is taken as it is, and 0 fails in readPixels.
        if (ih.compression != kCompressionRle8) {
            if (!pictureSizeAllowed(ih.width, ih.height))
                return TileStatus::TooLarge;
            const int64_t h = ih.height < 0 ? -int64_t(ih.height) : ih.height;
            // 10 x 10 pixels at 24 bits need 32 bytes a row, 320 in all; a size field of 300 is
            // raised to that.
            const int64_t rows = rowBytes(ih.width, ih.bitCount) * h;
            if (rows > int64_t(kMaxImageBytes))
                return TileStatus::TooLarge;
            // The rows are what the pixels need: a size of 0, or one that says less or more
            // than the file holds, is the rows' size.
            if (ih.imageSize < uint64_t(rows) || ih.imageSize > in_.remaining())
                ih.imageSize = uint32_t(rows);
        }
        ih.size = kInfoHeaderSize;
        return readPixels();
    }

    // Last step for every kind that is read, with the input standing at the first pixel byte.
    // Limits and the remaining length are checked before the buffer is made, so a header that
    // promises more than a file of known length holds costs no memory.
    TileStatus readPixels()
    {
        const uint32_t size = r_.info.imageSize;
        if (size == 0)
            return TileStatus::ImageSizeZero;
        if (!pictureSizeAllowed(r_.info.width, r_.info.height) || size > kMaxImageBytes)
            return TileStatus::TooLarge;
        if (o_.faults.failAlloc)
            return TileStatus::NoMemory;
        if (o_.faults.failLock)
            return TileStatus::LockFailed;
        if (in_.remaining() < size) {
            r_.bytesRead = in_.remaining();
            r_.bytesExpected = size;
            return TileStatus::PixelDataShort;
        }
        try {
            r_.pixels.resize(size);
        } catch (const std::bad_alloc&) {
            return TileStatus::NoMemory;
        }
        if (!readExact(r_.pixels.data(), size)) {
            r_.pixels.clear();
            return TileStatus::PixelDataShort;
        }
        return TileStatus::Ok;
    }

    TileInput& in_;
    const TileReadOptions& o_;
    TileReadResult& r_;
};

}  // namespace

TileReadResult readTile(TileInput& in, const TileReadOptions& options)
{
    TileReadResult r;
    r.status = Reader(in, options, r).run();
    // Failure paths in Reader can return with the input still open; this closes it for them all.
    // Headers and colour table read so far stay in the result after a failure, only the pixels are
    // dropped.
    in.close();
    if (r.status != TileStatus::Ok)
        r.pixels.clear();
    return r;
}

// Several statuses share a number, so a code does not lead back to one cause: a missing key and a
// failed reopen both give -110.
int sceneErrorCode(TileStatus s)
{
    switch (s) {
    case TileStatus::Ok: return 0;
    case TileStatus::OpenFailed: return -103;
    case TileStatus::MagicShort:
    case TileStatus::Q2MagicShort: return -104;
    case TileStatus::KindQP: return -105;
    case TileStatus::KindQG: return -106;
    case TileStatus::KindUnknown: return -107;
    case TileStatus::NoPalette:
    case TileStatus::NoDevice: return -109;
    case TileStatus::ReopenFailed:
    case TileStatus::NoKey: return -110;
    case TileStatus::FileHeaderShort:
    case TileStatus::Q2HeaderShort: return -111;
    case TileStatus::InfoHeaderShort:
    case TileStatus::Qg4HeaderShort: return -112;
    case TileStatus::Q2CheckMismatch: return -113;
    case TileStatus::ColourTableShort:
    case TileStatus::ColourCountTooLarge: return -114;
    case TileStatus::ImageSizeZero: return -115;
    case TileStatus::TooLarge:
    case TileStatus::PixelDataShort:
    case TileStatus::DepthUnreadable: return -116;
    case TileStatus::NoMemory: return -120;
    case TileStatus::LockFailed: return -121;
    }
    return -107;
}

// ok says that the head was right, not that the table is complete: the caller has to compare
// entriesRead with entryCount. A count of 0 passes with no entries.
PaletteReadResult readPaletteFile(TileInput& in, PaletteTable& table)
{
    PaletteReadResult r;
    if (!in.open())
        return r;
    uint8_t head[6];
    if (in.read(head, 6) == 6 && head[0] == 'Q' && head[1] == 'P') {
        r.entryCount = getU16(head + 2);
        if (r.entryCount <= 256) {
            const size_t got = in.read(table.data(), size_t(r.entryCount) * 4);
            // A partial entry is not counted: 10 bytes give 2 entries, though the table has
            // received the 2 extra bytes.
            r.entriesRead = int(got / 4);
            r.ok = true;
        }
    }
    in.close();
    return r;
}

}  // namespace tiles
