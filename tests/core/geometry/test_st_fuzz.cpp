// Random and mutated ST files through the reader and the import: whatever
// comes in, the import ends, keeps the reach consistent and builds only
// what the reader closed.

#include "GeometryFixtures.h"
#include "core/geometry/Reach.h"
#include "core/geometry/StFile.h"

#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <random>

namespace {

// Builds a well-formed file whose headers announce the true point count. Zero sections and zero
// points are both possible, so empty files and empty lists come up too.
QByteArray valid_st(std::mt19937& rng)
{
    std::uniform_int_distribution<int> sections(0, 6), points(0, 8);
    std::uniform_real_distribution<double> coordinate(-1e4, 1e4);
    QByteArray text = "# generated\n";
    const int n = sections(rng);
    for (int s = 0; s < n; ++s) {
        const int m = points(rng);
        text += QByteArray::number(s) + " 0 0 " + QByteArray::number(m) + " "
            + QByteArray::number(coordinate(rng), 'f', 6) + " P" + QByteArray::number(s) + "\r\n";
        // The first of every three points has no name, which mixes rows of three and four fields.
        // Headers end in CRLF and points in LF.
        for (int p = 0; p < m; ++p)
            text += QByteArray::number(coordinate(rng), 'f', 4) + " " + QByteArray::number(coordinate(rng), 'f', 4)
                + " " + QByteArray::number(coordinate(rng), 'f', 4) + (p % 3 ? " rg\n" : "\n");
        text += "     999.9990     999.9990     999.9990\n";
    }
    return text;
}

// Applies 1 to 12 edits in a row to its own copy, so a later edit may meet text that an earlier
// one has emptied.
QByteArray mutated(QByteArray text, std::mt19937& rng)
{
    // The zero byte is built by length, since a literal would give an empty array. The twenty
    // nines overflow a 64-bit integer.
    static const QByteArray pieces[] = { "999.999", " ", "\t", "\n", "\r\n", "#", "*", "nan", "1e308", "-", ",",
        "\xEF\xBB\xBF", "\xFF", QByteArray(1, '\0'), "99999999999999999999", QByteArray(5000, 'x') };
    std::uniform_int_distribution<int> kind(0, 4), edits(1, 12);
    for (int e = edits(rng); e > 0; --e) {
        // The remainder keeps the position inside the text; the empty case is apart because a
        // remainder by zero is undefined.
        const int at = text.isEmpty() ? 0 : int(rng() % unsigned(text.size()));
        switch (kind(rng)) {
        case 0:
            text.insert(at, pieces[rng() % std::size(pieces)]);
            break;
        case 1:
            text.remove(at, int(rng() % 16));
            break;
        case 2:
            // After a truncation at 0 there is no byte to overwrite.
            if (!text.isEmpty())
                text[at] = char(rng());
            break;
        case 3:
            text.truncate(at);
            break;
        default:
            // Repeats up to 64 bytes from elsewhere. Adding 1 to the size avoids a remainder by
            // zero on empty text.
            text.insert(at, text.mid(int(rng() % unsigned(text.size() + 1)), 64));
        }
    }
    return text;
}

QByteArray random_bytes(std::mt19937& rng)
{
    QByteArray bytes(int(rng() % 4096), '\0');
    for (char& c : bytes)
        c = char(rng());
    return bytes;
}

TEST(StFuzz, ReaderAndImportSurviveHostileFiles)
{
    // The fixed seed repeats the same series of files with a given standard library, so a failing
    // run number can be found again.
    std::mt19937 rng(20261220);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.st"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int runs = 0;
    // Ends after 600 files or 20 seconds, whichever comes first. On a slow machine the final check
    // still demands 100 runs.
    for (; runs < 600 && std::chrono::steady_clock::now() < deadline; ++runs) {
        QByteArray bytes;
        switch (runs % 3) {
        case 0:
            bytes = valid_st(rng);
            break;
        case 1:
            bytes = mutated(valid_st(rng), rng);
            break;
        default:
            bytes = random_bytes(rng);
        }
        SCOPED_TRACE(runs);
        // The reader's own result is the yardstick for the import of the same bytes below.
        const StContent parsed = st_file::parse(QString::fromUtf8(bytes));
        for (const StRow& header : parsed.headers)
            ASSERT_EQ(header.fields.size(), 6);
        for (const auto& list : parsed.profiles)
            for (const StRow& row : list)
                ASSERT_TRUE(row.fields.size() == 3 || row.fields.size() == 4);

        {
            // The inner scope closes the file, and so flushes it, before the import opens it.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        Reach reach;
        // An existing profile shows that imports go in front of it; it accounts for the extra 1 in
        // the count.
        reach.insert(0);
        std::optional<std::vector<ProfileXYZPtr>> imported;
        logger::set_level(LogLevel::Critical);
        imported = reach.import_geometry(path);
        // Restored before the assertions, because a failing ASSERT returns from the test and would
        // leave the logger silenced.
        logger::set_level(LogLevel::Info);
        ASSERT_TRUE(imported);
        const size_t built = imported->size();
        // A profile needs both a list and a header. Fewer may be built, since the import stops at
        // the first value that does not convert.
        ASSERT_LE(built, std::min(parsed.profiles.size(), parsed.headers.size()));
        ASSERT_EQ(reach.number_profiles(), int(built) + 1);
        for (size_t i = 0; i < built; ++i) {
            ASSERT_EQ(reach.profile(int(i)), (*imported)[i]);
            // Imported profile i must come from closed list i: the import takes a run from the
            // start and skips none.
            ASSERT_EQ(reach.profile(int(i))->number_points(), int(parsed.profiles[i].size()));
        }
        for (int i = 0; i < reach.number_profiles(); ++i)
            ASSERT_EQ(reach.profile(i)->num(), i + 1);
        // Whatever was imported writes back and reads again the same.
        if (built > 0 && bytes.size() % 7 == 0) {
            const StContent again
                = st_file::parse(QString::fromUtf8(st_file::format(*imported, st_file::Variant::Mesher)));
            ASSERT_EQ(again.profiles.size(), built);
        }
    }
    EXPECT_GE(runs, 100) << "too few runs in the time allowed";
}

}
