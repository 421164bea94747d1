// The whole import without the window: the input is written into a file in memory and read
// back through its name as a load reads a file (opened, locked, sized and read within the
// load's memory budget), cut into lines as a text track load reads them and held as the GPX
// load scans them (the two must read alike), the GPX scan cuts
// out every track point element, each goes into a point table defined as the
// window's, and the path text built from them is read as the track shape reads it. The text
// track branch runs over the same lines. All of it is the code Button4Click runs: its two point
// sources and the pieces they are made of; only the window, its dialog and its pauses for
// pending events are left out.
#include "import/GpxPointSource.h"
#include "import/PathDataBuilder.h"
#include "import/PathText.h"
#include "import/TextPointSource.h"
#include "import/TrackPointRecord.h"
#include "tools/harness/PointTable.h"

#include "toolkit/data/ClientDataSet.h"
#include "toolkit/data/FloatField.h"
#include "toolkit/data/StringField.h"
#include "toolkit/graphics/PathData.h"
#include "toolkit/rtl/Exception.h"
#include "toolkit/rtl/MemoryBudget.h"
#include "toolkit/rtl/ScanText.h"
#include "toolkit/rtl/StringList.h"

#include <QStringDecoder>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_import: %s\n", what);
    std::abort();
}

// The window's point table, with the fields the scan stores into.
struct ScanTable : PointTable {
    [[nodiscard]] track::PointTableFields fields() { return {&table, lat, lon, ele, time}; }
};

bool inside(std::string_view part, std::string_view whole)
{
    return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

void checkLines(const tk::StringList& lines)
{
    qsizetype total = 0;
    for (qsizetype i = 0; i < lines.count(); ++i) {
        const QStringView line = lines.line(i);
        if (line.contains(u'\r') || line.contains(u'\n') || line.contains(u'\0'))
            fail("a line holds a line break or a NUL");
        total += line.size() + 2;
    }
    if (total != lines.text().size())
        fail("the joined text is not the lines with CR LF after each");
}

bool holdsBlanks(QStringView text)
{
    return text.contains(u'\t') || text.contains(u'\r') || text.contains(u'\n');
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// One table for the whole run: setting up a table and its fields costs more than scanning a
// short input. It is closed when an input is done, as a load closes the window's before the
// next one, so an input gives back everything it took: libFuzzer runs an input that ends with
// more allocations than releases a second time to look for a leak.
ScanTable& reusedTable()
{
    static ScanTable table;
    return table;
}

struct ClosedAfterInput {
    ScanTable& table;
    ~ClosedAfterInput() { table.table.close(); }
};

// The scan's text, decoded whole, must be the list's joined text: the same characters, with
// CR LF for every line break and after the last line. A lone UTF-16 surrogate, which the scan
// text holds as UTF-8, comes back as U+FFFD.
void checkScanText(const tk::ScanText& scanText, const tk::StringList& lines)
{
    QString decoded;
    scanText.decode(scanText.text(), decoded);
    if (!decoded.isEmpty() && !decoded.endsWith(u"\r\n"))
        decoded += u"\r\n";
    QString expected = lines.text();
    if (scanText.isUtf8()) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        expected = utf8.decode(expected.toUtf8());
    }
    if (decoded != expected)
        fail("the scan text does not read as the joined lines");
}

void scanGpx(tk::ScanText& scanText)
{
    ScanTable& table = reusedTable();
    const ClosedAfterInput closing{table};
    const std::string_view text = scanText.text();
    std::string path;
    int points = 0;
    bool rejected = false;
    std::ptrdiff_t lastEnd = 0;
    // The window's AddTrackPoint, with every element and its values checked on the way.
    auto addTrackPoint = [&](const track::TrackPointElement& element, track::TrackPointTexts& texts) {
        std::string tagName(1, '<');
        tagName.append(element.prefix).append("trkpt");
        if (!inside(element.text, text) || !inside(element.startTag, element.text)
            || !inside(element.content, element.text) || !element.text.starts_with(tagName)
            || std::string_view(" \t\r\n").find(element.text[tagName.size()]) == std::string_view::npos || !element.startTag.ends_with('>'))
            fail("an element is not a track point element of the text");
        if (element.startTag.find('>') != element.startTag.size() - 1)
            fail("a start tag runs past its first \">\"");
        const bool selfClosing = element.startTag.ends_with("/>");
        if (selfClosing != (element.text.size() == element.startTag.size()))
            fail("a self-closing element is not its start tag alone, or another one is");
        if (!selfClosing && !element.text.ends_with("</" + std::string(element.prefix) + "trkpt>"))
            fail("an element does not end in its own end tag");
        if (!inside(element.ele, element.content) || !inside(element.time, element.content))
            fail("an element's ele or time text is not inside its content");
        if (element.text.data() < text.data() + lastEnd)
            fail("an element starts before the end of the one before it");
        lastEnd = element.text.data() + element.text.size() - text.data();
        track::splitTrackPoint(element, texts);
        if (holdsBlanks(texts.lat.text()) || holdsBlanks(texts.lon.text()) || holdsBlanks(texts.ele.text()))
            fail("a number text still holds a tab or a line break");
        const QString time = texts.time.text();
        if (!time.isEmpty() && (isBlank(time.front()) || isBlank(time.back())))
            fail("the time text keeps blanks at its ends");
        track::storeTrackPoint(table.fields(), texts);
    };
    track::GpxPointSource source(scanText, addTrackPoint);
    track::PointSource::Point point;
    track::PathDataBuilder built;
    try {
        while (source.next(point)) {
            track::appendPathPoint(path, points == 0, point.x, point.y);
            const std::byte* record = table.table.currentRecord();
            built.add(point.x, table.lon->valueInRecord(record), point.y, table.lat->valueInRecord(record));
            ++points;
        }
    } catch (const tk::EDatabaseError&) {
        rejected = true; // the table refuses a number: the load ends here
    }
    if (!rejected && points > 0 && table.table.recordCount() != points)
        fail("the table does not hold one record per point");
    if (!rejected) {
        const tk::PathData read = tk::PathData::fromText(path);
        (void)read.bounds();
        const std::optional<tk::PathData> data = built.take();
        if (data && !(*data == read))
            fail("the points built with the path text are not what it reads as");
    }
}

void readTextTrack(const tk::StringList& lines)
{
    std::string path;
    track::TextPointSource source(lines);
    track::PointSource::Point point;
    qsizetype i = 0;
    for (; source.next(point); ++i) {
        if (!point.x.ascii.empty() || !point.y.ascii.empty() || point.x.text != lines.nameAt(i) || point.y.text != lines.valueAt(i))
            fail("a text point is not its line's two halves");
        track::appendPathPoint(path, i == 0, point.x, point.y);
    }
    if (i != lines.count())
        fail("the text points are not one per line");
    (void)tk::PathData::fromText(path).bounds();
}

// A load holds about four bytes of memory for every byte of the file it reads.
constexpr double kLoadBytesPerFileByte = 4.0;

// The file every input is written into: a file in memory, made once for the whole run and
// emptied before each input, read back through its name in /proc/self/fd as any file is.
class InputFile {
public:
    InputFile()
        : m_fd(::memfd_create("fuzz_import", MFD_CLOEXEC))
    {
        if (m_fd < 0)
            fail("cannot make the input file");
        m_name = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
    }
    ~InputFile() { ::close(m_fd); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const QString& write(const std::uint8_t* data, std::size_t size)
    {
        if (::ftruncate(m_fd, 0) != 0)
            fail("cannot empty the input file");
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::pwrite(m_fd, data + done, size - done, static_cast<off_t>(done));
            if (n <= 0)
                fail("cannot write the input file");
            done += static_cast<std::size_t>(n);
        }
        return m_name;
    }

private:
    int m_fd;
    QString m_name;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static InputFile file;
    // A load measures what memory the process can get each time; here it is measured once for
    // the run: what it finds does not depend on the input, and the two reads of /proc it takes
    // would cost as much as the rest of a short input's reading.
    static const tk::MemoryBudget budget(kLoadBytesPerFileByte);
    const QString& fileName = file.write(data, size);
    tk::StringList lines;
    lines.loadFromFile(fileName, budget);
    checkLines(lines);
    int pieces = 0;
    const auto countPiece = [&pieces] { ++pieces; };
    tk::ScanText scanText = tk::ScanText::fromFile(fileName, budget, countPiece);
    if (pieces != 0)
        fail("a file of one piece was read with a pause between pieces");
    const tk::ScanText fromBytes = tk::ScanText::fromBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (scanText.text() != fromBytes.text() || scanText.isUtf8() != fromBytes.isUtf8())
        fail("the file read back does not read as the bytes written into it");
    checkScanText(scanText, lines);
    scanGpx(scanText);
    // The load gives the bytes back once the points are read; a text this short at once.
    scanText.release(countPiece);
    if (!scanText.text().empty() || pieces != 0)
        fail("a released scan text is not empty, or a short one was given back in pieces");
    readTextTrack(lines);
    return 0;
}
