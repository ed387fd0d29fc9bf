// The numbered texts and pictures of the program, compiled in from data/texts and
// data/pictures.
#include "config/clsZRM3Cfg.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <limits>

namespace {

const QString kTextFile = QStringLiteral(":/ZRM3Cfg/texts/texts.tsv");
const QString kPictureFolder = QStringLiteral(":/ZRM3Cfg/pictures/table/");

// number <TAB> origin <TAB> text; lines starting with "#" are comments.
QHash<qint32, QString> loadTexts()
{
    // If the file cannot be opened, the empty table is returned, and texts() then keeps it for the
    // rest of the run, so each lookup falls back to its default.
    QHash<qint32, QString> table;
    QFile f(kTextFile);
    if (!f.open(QIODevice::ReadOnly))
        return table;
    const QString all = QString::fromUtf8(f.readAll());
    for (QStringView line : QStringView(all).split(QLatin1Char('\n'))) {
        // The split is at the line feed only, so a CRLF file would otherwise leave a carriage
        // return at the end of each text.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype t1 = line.indexOf(QLatin1Char('\t'));
        // Only the first two tabs separate fields; further tabs stay part of the text. A line with
        // fewer than two is skipped.
        const qsizetype t2 = t1 < 0 ? -1 : line.indexOf(QLatin1Char('\t'), t1 + 1);
        if (t2 < 0)
            continue;
        bool ok = false;
        const qint32 number = line.left(t1).toInt(&ok);
        if (ok)
            table.insert(number, line.mid(t2 + 1).toString());
    }
    return table;
}

const QHash<qint32, QString>& texts()
{
    // Loaded at the first call and unchanged afterwards, so references and iterators into the
    // table stay valid.
    static const QHash<qint32, QString> table = loadTexts();
    return table;
}

QString pictureFile(qint32 number) { return kPictureFolder + QString::number(number) + QStringLiteral(".png"); }

// n x 2000 in 16-bit arithmetic plus id; nothing when the product (or for pictures the sum)
// leaves the 16-bit range.
std::optional<qint32> resourceNumber(qint16 language, qint64 id, bool sumIn16Bit)
{
    // Widened to 32 bits first, so the product itself cannot overflow before the range check.
    // Languages -16 to 16 pass; 17 gives 34000 and yields nothing.
    const qint32 product = static_cast<qint32>(language) * 2000;
    if (product > std::numeric_limits<qint16>::max() || product < std::numeric_limits<qint16>::min())
        return std::nullopt;
    const qint64 sum = product + id;
    // With language 16, picture 767 gives 32767 and passes, while 768 yields nothing; a text may
    // go beyond that.
    if (sumIn16Bit
        && (sum > std::numeric_limits<qint16>::max() || sum < std::numeric_limits<qint16>::min()))
        return std::nullopt;
    if (sum > std::numeric_limits<qint32>::max() || sum < std::numeric_limits<qint32>::min())
        return std::nullopt;
    return static_cast<qint32>(sum);
}

}  // namespace

QString clsZRM3Cfg::ResourceString(const QString& strKomponente, const QString& strQuelltextmodul,
                                   qint32 lngID, const QString& strDefault) const
{
    Q_UNUSED(strKomponente);
    Q_UNUSED(strQuelltextmodul);
    // The fallback is set first and replaced only by a text that is found, even an empty one. It
    // names the plain id, without the language offset.
    QString result = strDefault == QLatin1String("x?x")
                         ? QStringLiteral("?? ID=%1 ??").arg(lngID)
                         : strDefault;
    // Language 1 and id 1157 look up number 3157. A gap in that language does not fall back to the
    // German text.
    if (const auto number = resourceNumber(intSprache, lngID, false)) {
        if (const auto text = TextByNumber(*number))
            result = *text;
    }
    // Done last, so a default passed by the caller gets its line breaks too.
    result.replace(QLatin1String("#p"), QLatin1String("\n"));
    return result;
}

QPixmap clsZRM3Cfg::ResourcePic(qint16 intID) const
{
    const auto number = resourceNumber(intSprache, intID, true);
    if (!number)
        return QPixmap();
    return PictureByNumber(*number);
}

std::optional<QString> clsZRM3Cfg::TextByNumber(qint32 resourceNumber)
{
    const auto& table = texts();
    const auto it = table.constFind(resourceNumber);
    if (it == table.constEnd())
        return std::nullopt;
    return *it;
}

bool clsZRM3Cfg::SpracheVorhanden(qint16 sprache)
{
    if (sprache == 0)
        return true;
    const auto erste = resourceNumber(sprache, 0, false);
    if (!erste)
        return false;
    const auto& table = texts();
    // A language owns the 2000 numbers from its offset, 2000 to 3999 for language 1, and one text
    // among them is enough. The hash has no order, so the keys are scanned.
    for (auto it = table.constBegin(); it != table.constEnd(); ++it)
        if (it.key() >= *erste && it.key() < *erste + 2000)
            return true;
    return false;
}

QPixmap clsZRM3Cfg::PictureByNumber(qint32 resourceNumber)
{
    if (resourceNumber <= 0)
        return QPixmap();
    const QString file = pictureFile(resourceNumber);
    if (!QFile::exists(file))
        return QPixmap();
    return QPixmap(file);
}

QIcon clsZRM3Cfg::WindowIcon()
{
    return QIcon(QStringLiteral(":/ZRM3Cfg/pictures/icon101.png"));
}

std::vector<qint32> clsZRM3Cfg::TextNumbers()
{
    std::vector<qint32> numbers;
    for (auto it = texts().constBegin(); it != texts().constEnd(); ++it)
        numbers.push_back(it.key());
    // Hash order is arbitrary; sorting gives callers a stable ascending list.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::vector<qint32> clsZRM3Cfg::PictureNumbers()
{
    std::vector<qint32> numbers;
    const QStringList files = QDir(kPictureFolder).entryList({QStringLiteral("*.png")}, QDir::Files);
    for (const QString& f : files) {
        bool ok = false;
        // The filter guarantees the four characters of ".png"; names that are not plain numbers
        // are left out.
        const qint32 n = QStringView(f).chopped(4).toInt(&ok);
        if (ok)
            numbers.push_back(n);
    }
    // The folder listing is ordered by name, which puts 10 before 9, so the numbers are sorted by
    // value.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}
