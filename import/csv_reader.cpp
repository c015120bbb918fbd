/*
 * Cuts delimited text into records out of a sliding buffer that is filled from a device chunk by
 * chunk. next() skips to a record's start, lets parse() try the bytes from pos_ to end_, and when
 * these do not suffice calls fill() and parses again from pos_. A line without quotes is split in
 * place, so its fields point into buffer_; a quoted record is unescaped into unquoted_ and its
 * fields point there. recover() rereads a doubtful record as one plain line. As fill() moves and
 * resizes buffer_, no pointer into it may be kept across that call.
 */
#include "import/csv_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace imports {

namespace {

// Null when c is not in the range; begin must not lie past end, as the difference becomes an
// unsigned length.
const char* find(const char* begin, const char* end, char c)
{
    return static_cast<const char*>(std::memchr(begin, c, std::size_t(end - begin)));
}

}  // namespace

// Both sizes are raised to at least 1: with a chunk of 0 bytes, fill() would read nothing and take
// that for the end of the device.
CsvReader::CsvReader(QIODevice& device, char separator, qsizetype maxRecordBytes, qsizetype chunkBytes)
    : device_(device),
      separator_(separator),
      maxRecordBytes_(std::max<qsizetype>(maxRecordBytes, 1)),
      chunkBytes_(std::max<qsizetype>(chunkBytes, 1))
{
}

CsvReader::CsvReader(QIODevice& device, const CsvReader& like, qsizetype chunkBytes)
    : CsvReader(device, like.separator_, like.maxRecordBytes_, chunkBytes)
{
    // Only settings are taken over; the buffer, the position and the end-of-input state start
    // afresh.
    expected_ = like.expected_;
}

// To be called before the first next() or position(): start() then does nothing, and bytesRead_
// counts from this offset.
void CsvReader::startAt(qint64 offset)
{
    origin_ = offset;
    started_ = true;
}

// Moves on to the next record's start and may refill the buffer, so the fields of the last record
// are not to be used afterwards. With an origin of 1000, 4096 bytes read and 96 of them pending,
// the result is 5000.
qint64 CsvReader::position()
{
    start();
    toRecordStart();
    return origin_ + bytesRead_ - qint64(pending());
}

void CsvReader::trim()
{
    // A copy of just the unread bytes is swapped in, because shrinking a vector by resize() would
    // keep its memory. The fields are dropped as well, since what they point to is freed here.
    std::vector<char>(buffer_.begin() + std::ptrdiff_t(pos_), buffer_.begin() + std::ptrdiff_t(end_))
        .swap(buffer_);
    end_ -= pos_;
    pos_ = 0;
    std::string().swap(unquoted_);
    std::vector<std::size_t>().swap(boundaries_);
    std::vector<QByteArrayView>().swap(fields_);
}

// True means only that there are bytes to go on with: skippingLine_ stays set until a newline is
// found, and toRecordStart() calls again while it is.
bool CsvReader::skipRestOfLine()
{
    const char* begin = buffer_.data() + pos_;
    const char* newline = find(begin, buffer_.data() + end_, '\n');
    if (newline) {
        pos_ = std::size_t(newline - buffer_.data()) + 1;
        skippingLine_ = false;
        return true;
    }
    // Everything buffered belongs to the unwanted line, so fill() can reuse the whole buffer and a
    // line of any length takes no more memory.
    pos_ = end_;
    return fill();
}

bool CsvReader::fill()
{
    if (atEnd_)
        return false;
    // Moving the unread bytes to the front keeps the buffer from growing with the file; it grows
    // only while one record stays unfinished.
    if (pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
    }
    // No buffer of a whole chunk for a small file: what is left of it, and a byte to find its end.
    qint64 want = chunkBytes_;
    // A sequential device has no size to go by. With 100 bytes left and a larger chunk, 101 are
    // asked for.
    if (!device_.isSequential())
        want = std::min(want, std::max<qint64>(device_.size() - device_.pos(), 0) + 1);
    if (buffer_.size() < end_ + std::size_t(want))
        buffer_.resize(end_ + std::size_t(want));
    const qint64 n = device_.read(buffer_.data() + end_, want);
    // An error ends the input just as the true end does, so callers learn of a cut-off file only
    // from readError().
    if (n <= 0) {
        if (n < 0)
            readError_ = device_.errorString();
        atEnd_ = true;
        return false;
    }
    end_ += std::size_t(n);
    bytesRead_ += n;
    return true;
}

void CsvReader::splitPlain(const char* begin, const char* end)
{
    fields_.clear();
    const char* start = begin;
    const char* p = begin;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time: a row of an export has a separator every few bytes, so one call to find
        // each would cost more than the scan.
        constexpr std::uint64_t ones = 0x0101010101010101u;
        constexpr std::uint64_t lows = 0x7F7F7F7F7F7F7F7Fu;
        const std::uint64_t pattern = ones * static_cast<unsigned char>(separator_);
        for (; end - p >= 8; p += 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            // A separator becomes a zero byte. For 0x00 the sum is 0x7F, and the inversion below
            // leaves 0x80; for 0x01 the sum is 0x80, and nothing is left. No sum exceeds 0xFE, so
            // none carries into the next byte.
            const std::uint64_t x = word ^ pattern;
            // The high bit of each byte that is the separator, exactly (no borrow between bytes).
            std::uint64_t found = ~(((x & lows) + lows) | x | lows);
            // Clearing the lowest set bit each time visits the separators from left to right. Byte
            // 2 has its high bit at bit 23, and 23 / 8 is 2; this order of bytes holds only on
            // little-endian machines.
            for (; found != 0; found &= found - 1) {
                const char* separator = p + std::countr_zero(found) / 8;
                fields_.emplace_back(start, separator - start);
                start = separator + 1;
            }
        }
    }
    // The last seven bytes at most, or the whole line on a big-endian machine.
    for (; p < end; ++p) {
        if (*p == separator_) {
            fields_.emplace_back(start, p - start);
            start = p + 1;
        }
    }
    // The field after the last separator, empty when the line ends in one: "a," gives two fields.
    fields_.emplace_back(start, end - start);
}

const char* CsvReader::splitPlainLine(const char* begin, const char* end, bool& quoted)
{
    fields_.clear();
    const char* start = begin;
    const auto field = [&](const char* separator) {
        fields_.emplace_back(start, separator - start);
        start = separator + 1;
    };
    const char* p = begin;
#if defined(__SSE2__)
    // Sixteen bytes a step, looking for the three at once: most lines of an export hold no quote, and
    // are then read once.
    const __m128i separators = _mm_set1_epi8(separator_);
    const __m128i newlines = _mm_set1_epi8('\n');
    const __m128i quotes = _mm_set1_epi8('"');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        auto found = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, separators)));
        const auto stops = unsigned(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, newlines), _mm_cmpeq_epi8(bytes, quotes))));
        // Separators past the first newline or quote are not this line's. With the first stop at
        // byte 5 the mask is 31, which keeps bytes 0 to 4.
        if (stops != 0)
            found &= (1u << std::countr_zero(stops)) - 1;
        for (; found != 0; found &= found - 1)
            field(p + std::countr_zero(found));
        if (stops != 0) {
            p += std::countr_zero(stops);
            break;
        }
    }
#endif
    for (; p < end && *p != '\n' && *p != '"'; ++p)
        if (*p == separator_)
            field(p);
    quoted = p < end && *p == '"';
    // The fields found so far are left incomplete; parse() builds them anew from the start of the
    // record.
    if (quoted)
        return p;
    const char* text = p;
    if (text > begin && text[-1] == '\r')
        --text;
    fields_.emplace_back(start, text - start);
    return p;
}

// Leaves pos_ alone, so that the same record can be parsed again after fill() or reread by
// recover(). Once atEnd_ is set it no longer returns 0, which is what ends the loop in next().
// recordEnd is set only when 1 is returned.
int CsvReader::parse(std::size_t& recordEnd, bool& fast)
{
    const char* const base = buffer_.data();
    const char* const begin = base + pos_;
    const char* const end = base + end_;
    bool quoted = false;
    const char* const stop = splitPlainLine(begin, end, quoted);
    fast = !quoted;
    if (fast) {
        // At the end of the input a line without a newline is complete.
        if (stop == end && !atEnd_)
            return 0;  // the line goes on past what was read
        recordEnd = stop == end ? end_ : std::size_t(stop - base) + 1;
        return 1;
    }
    // No line end comes before the quote.
    if (!find(stop, end, '\n') && !atEnd_)
        return 0;

    // Quotes: the record may run over several lines, and its fields are unescaped into unquoted_.
    unquoted_.clear();
    boundaries_.clear();
    // A quote opens quoting only in FieldStart; after a closing quote the state is Unquoted, where
    // a further quote is plain text.
    enum { FieldStart, Unquoted, Quoted } state = FieldStart;
    const char* p = begin;
    for (;;) {
        if (p == end) {
            if (!atEnd_)
                return 0;
            if (state == Quoted)
                return -1;
            // The input's end closes the last field, which may be empty.
            boundaries_.push_back(unquoted_.size());
            recordEnd = end_;
            break;
        }
        const char c = *p;
        if (state == Quoted) {
            if (c != '"') {
                const char* quote = find(p, end, '"');
                const char* stop = quote ? quote : end;
                unquoted_.append(p, std::size_t(stop - p));
                p = stop;
                continue;
            }
            // Whether this quote closes the field or is the first of a doubled pair depends on a
            // byte not read yet.
            if (p + 1 == end && !atEnd_)
                return 0;
            if (p + 1 < end && p[1] == '"') {
                unquoted_ += '"';
                p += 2;
                continue;
            }
            state = Unquoted;
            ++p;
            continue;
        }
        if (state == FieldStart && c == '"') {
            state = Quoted;
            ++p;
            continue;
        }
        // Set before the character is looked at, as any one but an opening quote ends the field's
        // start; a separator sets FieldStart again.
        state = Unquoted;
        if (c == separator_) {
            boundaries_.push_back(unquoted_.size());
            state = FieldStart;
            ++p;
        } else if (c == '\n') {
            boundaries_.push_back(unquoted_.size());
            recordEnd = std::size_t(p - base) + 1;
            break;
        } else if (c == '\r' && (p + 1 < end || !atEnd_)) {
            // A newline may follow in the next chunk, and the two would then be one line end.
            if (p + 1 == end)
                return 0;
            if (p[1] == '\n') {
                boundaries_.push_back(unquoted_.size());
                recordEnd = std::size_t(p - base) + 2;
                break;
            }
            // A carriage return without a newline after it is part of the field.
            unquoted_ += c;
            ++p;
        } else if (c == '\r') {  // the last byte of the input
            boundaries_.push_back(unquoted_.size());
            recordEnd = end_;
            break;
        } else {
            // The rest of an unquoted field at once.
            const char* stop = p + 1;
            while (stop < end && *stop != separator_ && *stop != '\n' && *stop != '\r')
                ++stop;
            unquoted_.append(p, std::size_t(stop - p));
            p = stop;
        }
    }
    // The views are made only now, because appending to unquoted_ may move its text. Boundaries 1,
    // 3 and 4 over "abcd" give "a", "bc" and "d".
    fields_.clear();
    std::size_t start = 0;
    for (std::size_t boundary : boundaries_) {
        fields_.emplace_back(unquoted_.data() + start, qsizetype(boundary - start));
        start = boundary;
    }
    return 1;
}

// Always moves pos_ past the first line or, if its end is not buffered, past all that is, so
// next() cannot meet the same bytes again.
CsvReader::Status CsvReader::recover()
{
    const char* const base = buffer_.data();
    const char* const begin = base + pos_;
    const char* const end = base + end_;
    const char* newline = find(begin, end, '\n');
    fields_.clear();
    if (!newline && !atEnd_) {
        // A line longer than the limit: none of it is kept, not even to find its end.
        skippingLine_ = true;
        pos_ = end_;
        return Status::Malformed;
    }
    const char* lineEnd = newline ? newline : end;
    pos_ = newline ? std::size_t(newline - base) + 1 : end_;
    if (lineEnd - begin > maxRecordBytes_)
        return Status::Malformed;
    if (lineEnd > begin && lineEnd[-1] == '\r')
        --lineEnd;
    splitPlain(begin, lineEnd);
    // With no expected count, any line within the limit is a record.
    if (expected_ == 0 || fields_.size() == std::size_t(expected_))
        return Status::Record;
    fields_.clear();
    return Status::Malformed;
}

bool CsvReader::spansLinesButFirstLineFits(std::size_t recordEnd) const
{
    const char* const begin = buffer_.data() + pos_;
    const char* const newline = find(begin, buffer_.data() + recordEnd, '\n');
    // A newline that is the record's own line end does not make it span lines.
    if (!newline || std::size_t(newline - buffer_.data()) + 1 >= recordEnd)
        return false;
    return std::count(begin, newline, separator_) + 1 == expected_;
}

void CsvReader::start()
{
    if (started_)
        return;
    // A device may hand over fewer than three bytes at a time, so reading goes on until the mark
    // can be compared or the input ends.
    while (end_ < 3 && fill()) {
    }
    if (end_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0)
        pos_ = 3;
    started_ = true;
}

// When true, at least one byte is pending and pos_ is not at an empty line. The rest of an
// overlong line goes first, as it must not be read as a record.
bool CsvReader::toRecordStart()
{
    for (;;) {
        if (skippingLine_) {
            if (!skipRestOfLine())
                return false;
            continue;
        }
        if (pending() == 0) {
            if (!fill())
                return false;
            continue;
        }
        const char first = buffer_[pos_];
        if (first == '\n') {  // an empty line is no record
            ++pos_;
            continue;
        }
        if (first == '\r') {
            // The byte after the carriage return decides; once more is read, the loop looks at
            // both. If nothing follows, it counts as an empty line.
            if (pending() == 1 && fill())
                continue;
            if (pending() == 1) {
                ++pos_;
                continue;
            }
            if (buffer_[pos_ + 1] == '\n') {
                pos_ += 2;
                continue;
            }
        }
        return true;
    }
}

CsvReader::Status CsvReader::next()
{
    fields_.clear();
    start();
    for (;;) {
        if (!toRecordStart())
            return Status::End;
        std::size_t recordEnd = 0;
        bool fast = false;
        const int parsed = parse(recordEnd, fast);
        if (parsed == 0) {
            if (pending() > maxRecordBytes_ + 2)  // the record and its line end
                return recover();
            // The result can be ignored: on failure atEnd_ is set, and the next parse() settles
            // the record with what there is.
            fill();
            continue;
        }
        // recordEnd is still 0 when parsed is negative, so that test has to come first.
        if (parsed < 0 || qsizetype(recordEnd - pos_) > maxRecordBytes_ + 2)
            return recover();
        if (!fast && expected_ != 0 && spansLinesButFirstLineFits(recordEnd))
            return recover();
        if (expected_ != 0 && fields_.size() != std::size_t(expected_)) {
            // A line without quotes would split the same way again, so only a quoted record is
            // worth rereading.
            if (!fast)
                return recover();
            fields_.clear();
            pos_ = recordEnd;
            return Status::Malformed;
        }
        pos_ = recordEnd;
        return Status::Record;
    }
}

}  // namespace imports
